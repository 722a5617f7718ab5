// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class CClientCapture;
class QWidget;

/// What a program run without windows ("--batch") needs besides its own steps: the platform to
/// start on, pictures rendered off the screen, and the file names of its command line.
namespace BatchSupport {

/// Largest side of a picture: far beyond any page, well inside what a renderer can take.
constexpr int kMaxPictureSide = 8192;

/// The message when pictures are asked for and there is no display.
QString noDisplayMessage();

/// Reads "WIDTHxHEIGHT" (or "X"), each side from 1 to kMaxPictureSide. False for anything else.
bool parsePictureSize(const QString& text, QSize& size);

/// A file named on the command line, taken relative to the current directory.
QString commandLinePath(const QString& path);

/// Chooses the window-system platform before the application object exists, unless the user
/// chose one: the display when there is one, else offscreen. Pictures need a display with
/// OpenGL, numbers alone need none; a display that cannot be reached falls back to offscreen so
/// that the run can say so itself. False with `error` when pictures are wanted and there is no
/// display at all.
[[nodiscard]] bool choosePlatform(bool wantsPicture, QString& error);

/// Whether this process can render a picture: a display with OpenGL. False with `error` (one
/// line) saying what is missing.
[[nodiscard]] bool canRenderPictures(QString& error);

/// What a rendered picture holds: the view as the screen shows it, child widgets (push
/// buttons) included, as Save bitmap captures it; or the plot alone, as exports hold it.
enum class PictureContent { Window, PlotOnly };

/// Renders `view` (a plot view never shown on the screen) at `size` pixels and captures
/// `content`. False with `error` when no OpenGL context can be had or nothing could be
/// captured at that size.
[[nodiscard]] bool renderPicture(QWidget& view, const QSize& size, CClientCapture& capture,
                                 QString& error,
                                 PictureContent content = PictureContent::Window);

/// The PNG file of a captured picture.
[[nodiscard]] bool pngBytes(const CClientCapture& capture, QByteArray& bytes);

} // namespace BatchSupport

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/BatchCommandLine.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class CClientCapture;
class ConsolePrompter;
class SolverRun;
class QWidget;

/// What a program run without windows ("--batch") needs besides its own steps: the platform to
/// start on, pictures rendered off the screen, and the file names of its command line.
namespace BatchSupport {

// Command-line sizes and file names are those of every batch command line.
using BatchCommandLine::commandLinePath;
using BatchCommandLine::kMaxPictureSide;
using BatchCommandLine::parsePictureSize;

/// The message when pictures are asked for and there is no display.
QString noDisplayMessage();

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

/// Checks, before anything is written, that the folder of every output exists and that no
/// output names a folder. False with `error` naming the output.
[[nodiscard]] bool checkOutputs(const QStringList& outputs, QString& error);

/// Writes the outputs `options` asks for, each replaced whole: the captured picture as BMP, its
/// PNG bytes and the CSV text. False with `error` at the first that cannot be written.
[[nodiscard]] bool writeOutputs(const BatchCommandLine::Options& options,
                                const CClientCapture& capture, const QByteArray& png,
                                const QByteArray& csv, QString& error);

/// Shows the solver's progress: every line it prints goes to standard output as it comes.
void echoSolverOutput(SolverRun& run);

/// What the shared batch program needs of a program.
struct Program {
    QString name;            ///< the message prefix ("lamivel")
    QString applicationName; ///< the settings name ("Lamivel")
    /// Reads the command line (program name first); false with a one-line `error`.
    std::function<bool(const QStringList& arguments, QString& error)> parse;
    /// The shared part of the options `parse` read.
    std::function<const BatchCommandLine::Options&()> options;
    /// The text --help prints.
    std::function<QString()> usage;
    /// Runs the batch on the application object; returns the exit status.
    std::function<int(ConsolePrompter& console)> run;
};

/// The whole program in batch mode or for --help: reads the command line (status 2 and one
/// line on standard error when it is wrong), prints the usage for --help, makes the
/// application object (without a display when no picture is asked for) with the console
/// prompter installed and runs. Returns the exit status.
int programMain(int argc, char* argv[], const Program& program);

} // namespace BatchSupport

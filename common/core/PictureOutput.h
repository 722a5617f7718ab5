// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

/// Where a view's captured picture goes: the printed page and the folder of saved bitmaps.
namespace PictureOutput {

/// The printed picture: the printable width, the client area's proportions kept in physical
/// units (h x horzRes x logPixelsY / (w x logPixelsX), truncated). Empty for a degenerate input.
QRect printDestination(int clientWidth, int clientHeight, int horzRes, int logPixelsX,
                       int logPixelsY);

/// The folder "bmp_file" under `workDir`, created when missing; `workDir` itself when it can be
/// neither found nor created.
QString bitmapFolder(const QString& workDir);

} // namespace PictureOutput

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

/// Where a view's captured picture goes on a printed page.
namespace PictureOutput {

/// The printed picture: the printable width, the client area's proportions kept in physical
/// units (h x horzRes x logPixelsY / (w x logPixelsX), truncated). Empty for a degenerate input.
QRect printDestination(int clientWidth, int clientHeight, int horzRes, int logPixelsX,
                       int logPixelsY);

} // namespace PictureOutput

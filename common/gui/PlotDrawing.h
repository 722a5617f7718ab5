// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PlotGeometry.h"

#include <QByteArray>

/// The immediate-mode drawing steps both plot views share. Every function needs the view's
/// context current; coordinates are those of the current model-view matrix (view pixels, or
/// frame pixels after the caller's translation).

/// glColor of a colour given as intensities.
void setGlColor(const PlotGeometry::Rgb& color);

/// One separate line primitive from (x0, y0) to (x1, y1) at `depth`.
void drawGlLine(float x0, float y0, float x1, float y1, float depth);

/// The plot frame with lower-left corner (a, b) (PlotGeometry::frameLines): line width 1.0, the
/// frame colour, four separate lines at depth 0.5.
void drawPlotFrame(float a, float b);

/// Draws `text` through the bitmap glyph lists at `base` with its baseline starting at (x, y),
/// in the colour set last. Starts the raster position at the origin (the frame corner, always
/// inside the viewport) and moves from there without drawing, so a label that begins outside
/// the viewport keeps its glyphs that fall inside.
void drawBitmapText(unsigned int base, float x, float y, const QByteArray& text);

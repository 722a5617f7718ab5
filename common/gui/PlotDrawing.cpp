// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PlotDrawing.h"

#include "gui/GlyphLists.h"

#include <GL/gl.h>

void setGlColor(const PlotGeometry::Rgb& color)
{
    glColor3f(color.r, color.g, color.b);
}

void drawGlLine(float x0, float y0, float x1, float y1, float depth)
{
    // Each segment gets its own begin/end pair, and both vertices share the one depth.
    glBegin(GL_LINES);
    glVertex3f(x0, y0, depth);
    glVertex3f(x1, y1, depth);
    glEnd();
}

void drawPlotFrame(float a, float b)
{
    glLineWidth(1.f);
    setGlColor(PlotGeometry::kFrameColor);
    // All four edges are drawn at depth 0.5 in the frame colour set just above.
    for (const PlotGeometry::Line& line : PlotGeometry::frameLines(a, b))
        drawGlLine(line.x0, line.y0, line.x1, line.y1, 0.5f);
}

void drawBitmapText(unsigned int base, float x, float y, const QByteArray& text)
{
    // The raster colour is latched by glRasterPos: the caller's colour is already set.
    glRasterPos3f(0.f, 0.f, 0.f);
    // The origin must be set first: a raster position set directly at (x, y) outside the viewport
    // would be invalid and nothing would be drawn.
    moveRasterPosition(x, y);
    drawListText(base, text);
}

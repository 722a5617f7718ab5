// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PlotMath.h"

#include "core/DBDoc.h"
#include "core/Format.h"

#include <algorithm>
#include <cmath>

namespace PlotMath {

namespace {

// Used for the window spans, the mapped pixel ends, the surface scale and the surface points, so
// NaN and infinities never reach a segment.
bool finite(double value)
{
    return std::isfinite(value);
}

} // namespace

double roundTrip(const char* format, double value)
{
    // Format::cformat prints in the C locale and QString::toDouble reads in it.
    return Format::cformat(format, value).toDouble();
}

QByteArray xLabelText(double value)
{
    return Format::cformat("%3.1f", value).toLatin1();
}

QByteArray yLabelText(double value)
{
    return PlotGeometry::tickLabelText(value, "%3.2f");
}

// Negative pans also round towards zero: pan −3 takes the odd branch and gives (−3 + 1) / 2 = −1,
// while pan 3 gives 2 and pan −2 gives −1.
int labelOffset(int pan)
{
    return pan % 2 == 0 ? pan / 2 : (pan + 1) / 2;
}

// Label k reads (offset + k)·step + viewMin, so panning renames the labels by whole divisions
// while their positions stay fixed on the frame. Example: viewMin 0, step 2.5, pan 2 gives offset
// 1; on a 400-pixel axis the labels at 0, 100, 200, 300 and 400 read 2.5, 5, 7.5, 10 and 12.5.
AxisLayout axisLayout(double viewMin, double step, int pan, float plotSize, bool yAxis)
{
    AxisLayout layout;
    const int offset = labelOffset(pan);
    const bool even = pan % 2 == 0;
    const auto label = [&](int k, float position) {
        const double value = (offset + k) * step + viewMin;
        layout.labels.push_back({position, value, yAxis ? yLabelText(value) : xLabelText(value)});
    };
    // With an even pan the frame edges fall on divisions, so the labels include both ends (k = 0
    // and 4) but the ticks skip them, where the frame's own sides stand.
    if (even) {
        for (int k = 1; k <= 3; ++k)
            layout.ticks.push_back(plotSize * float(k) / 4.f);
        for (int k = 0; k <= 4; ++k)
            label(k, plotSize * float(k) / 4.f);
    } else {
        // With an odd pan the view is half a division off, so ticks and labels sit at 1/8, 3/8,
        // 5/8 and 7/8 of the axis.
        for (int k = 0; k <= 3; ++k)
            layout.ticks.push_back(plotSize * (float(k) + 0.5f) / 4.f);
        for (int k = 0; k <= 3; ++k)
            label(k, plotSize * (float(k) + 0.5f) / 4.f);
    }
    return layout;
}

Axes prepareAxes(CDBDoc& doc, int panX, int panY, float frameX, float frameY)
{
    Axes axes;
    // The x step and minimum are used unrounded; only the y values go through roundTrip, and only
    // the y minimum is written back into the document.
    const double sx = (doc.m_dViewXMax - doc.m_dViewXMin) / 4.0;
    axes.x = axisLayout(doc.m_dViewXMin, sx, panX, 2.f * frameX, false);
    // The step is taken before the minimum is rounded; both are then rounded to two decimals.
    double sy = (doc.m_dViewYMax - doc.m_dViewYMin) / 4.0;
    // Example: a y window from 0.004 to 1.0 gives the step 0.249, read back as 0.25, and the
    // minimum 0.00, which later calls start from.
    doc.m_dViewYMin = roundTrip("%3.2f", doc.m_dViewYMin);
    sy = roundTrip("%3.2f", sy);
    axes.y = axisLayout(doc.m_dViewYMin, sy, panY, 2.f * frameY, true);
    return axes;
}

VisibleWindow visibleWindow(double xMin, double xMax, double yMin, double yMax, int panX,
                            int panY)
{
    VisibleWindow window;
    // Each pan step moves both ends by an eighth of the span and keeps the width: x from 0 to 8
    // with panX 3 becomes 3 to 11.
    window.xLo = float(panX * (xMax - xMin) / 8.0 + xMin);
    window.xHi = float(panX * (xMax - xMin) / 8.0 + xMax);
    window.yLo = float(panY * (yMax - yMin) / 8.0 + yMin);
    window.yHi = float(panY * (yMax - yMin) / 8.0 + yMax);
    return window;
}

std::vector<Segment> curveSegments(const CDBDoc& doc, const VisibleWindow& window, float width,
                                   float height)
{
    std::vector<Segment> segments;
    const float hx = width / 2.f;
    const float hy = height / 2.f;
    // A full displayed span maps onto half the client size (hx, hy), the size of the frame.
    const double sx = doc.m_dViewXMax - doc.m_dViewXMin;
    const double sy = doc.m_dViewYMax - doc.m_dViewYMin;
    // A window without extent has no mapping: draw no curve rather than divide by zero.
    if (!(sx != 0.0 && sy != 0.0 && finite(sx) && finite(sy)))
        return segments;
    // Column 1 supplies the x values and curves start at column 2, so fewer than two stored
    // columns leave nothing to draw.
    if (doc.m_column.size() < 2)
        return segments;
    // Columns and rows are both bounded by the stored vectors as well as by m_nCols and m_nRows,
    // so a count larger than the data never indexes past a vector.
    const int columns = std::min<int>(doc.m_nCols, int(doc.m_column.size()));
    const auto& xs = doc.m_column[1].m_dValue;
    for (int i = 2; i < columns; ++i) {
        const CCurveColumn& column = doc.m_column[i];
        if (column.m_bVisible != 1)
            continue;
        const int rows = std::min<int>({doc.m_nRows, int(xs.size()), int(column.m_dValue.size())});
        for (int j = 0; j + 1 < rows; ++j) {
            const double x0 = xs[j], x1 = xs[j + 1];
            const double y0 = column.m_dValue[j], y1 = column.m_dValue[j + 1];
            if (!segmentInside(window, x0, y0, x1, y1))
                continue;
            // Dashing depends on the row index, not on how many segments were drawn: a dashed
            // column keeps rows 0–1, 2–3, … and drops 1–2, 3–4, … even after culling.
            if (column.m_bSolid != 1 && j % 2 != 0)
                continue;
            Segment s;
            // Example: width 800, xLo 0 and sx 10 map x = 5 to 400·5/10 = 200 pixels from the
            // frame's left edge.
            s.x0 = float(hx * (x0 - window.xLo) / sx);
            s.y0 = float(hy * (y0 - window.yLo) / sy);
            s.x1 = float(hx * (x1 - window.xLo) / sx);
            s.y1 = float(hy * (y1 - window.yLo) / sy);
            // A value overflowing float is dropped segment by segment; the rest of the curve is
            // still drawn.
            if (!(finite(s.x0) && finite(s.y0) && finite(s.x1) && finite(s.y1)))
                continue;
            s.color = {column.m_fColor[0], column.m_fColor[1], column.m_fColor[2]};
            s.record = i;
            s.index = j;
            segments.push_back(s);
        }
    }
    return segments;
}

PanelLayout sixPanelLayout(float width, float height)
{
    PanelLayout layout;
    // Landscape: side H/3, the leftover width W − H split into four gaps, and the H/3 left by two
    // rows split into three margins of H/9. Portrait: side W/4, so three panels and four gaps of
    // W/16 fill the width exactly.
    if (height < width) {
        layout.size = height / 3.f;
        layout.gap = (width - height) / 4.f;
        layout.margin = height / 9.f;
    } else {
        layout.size = width / 4.f;
        layout.gap = layout.size / 4.f;
        layout.margin = (height - 2.f * layout.size) / 3.f;
    }
    const float s = layout.size, g = layout.gap, v = layout.margin;
    // Centre x in a row is (n+1)·g + n·s + s/2 for the panel's place n; the lower row sits at v +
    // s/2, the upper at 2v + 3s/2. Example 900 x 600: s 200, g 75, v 66.7, panel 0 at (175,
    // 166.7).
    for (int p = 0; p < 6; ++p) {
        if (p < 3)
            layout.centre[p] = QPointF((p + 1) * g + s / 2.f + p * s, s / 2.f + v);
        else
            layout.centre[p] = QPointF((p - 2) * g + s / 2.f + (p - 3) * s, 2.f * v + s / 2.f + s);
    }
    return layout;
}

float singlePanelSize(float width, float height)
{
    return height < width ? 3.f * height / 4.f : 3.f * width / 4.f;
}

int pickPanel(const PanelLayout& layout, float px, float py)
{
    const double h = layout.size / 2.0;
    // Panels are tested in order with inclusive borders, so a point on the borders of two squares
    // goes to the lower-numbered panel.
    for (int p = 0; p < 6; ++p) {
        const QPointF c = layout.centre[p];
        if (c.x() - h <= px && px <= c.x() + h && c.y() - h <= py && py <= c.y() + h)
            return p;
    }
    return -1;
}

std::vector<Line> gridSquare(float x, float y, float s)
{
    const float h = s / 2.f;
    return {{x - h, y - h, x - h, y + h},
            {x - h, y + h, x + h, y + h},
            {x + h, y - h, x + h, y + h},
            {x - h, y - h, x + h, y - h}};
}

std::vector<Line> gridRays(float x, float y, float s)
{
    const float h = s / 2.f;
    std::vector<Line> rays = {{x - h, y - h, x + h, y + h},
                              {x + h, y - h, x - h, y + h},
                              {x - h, y, x + h, y},
                              {x, y - h, x, y + h}};
    // Each t adds eight rays from the centre to the border at ±t from the midlines; the pass with
    // t = h ends at the corners, along the diagonals, for 28 lines in all.
    for (const float t : {h / 3.f, 2.f * h / 3.f, h}) {
        const QPointF ends[8] = {{x + h, y + t}, {x + t, y - h}, {x + h, y - t}, {x + t, y + h},
                                 {x - t, y + h}, {x - t, y - h}, {x - h, y - t}, {x - h, y + t}};
        for (const QPointF& end : ends)
            rays.push_back({x, y, float(end.x()), float(end.y())});
    }
    return rays;
}

std::array<float, 5> circleRadii(float s)
{
    std::array<float, 5> radii{};
    // s = 200 gives radii 20, 40, 60, 80 and 100; the largest is half the side and touches the
    // square.
    for (int k = 0; k < 5; ++k)
        radii[k] = s / 10.f * float(k + 1);
    return radii;
}

double surfaceScale(float size, double surfMax)
{
    // A zero, negative or NaN surfMax gives an infinite, negative or NaN scale, all returned as 0.
    // Otherwise the outer circle, at s/2 pixels, stands for 1.25·surfMax.
    const double scale = size / (surfMax * 2.5);
    return finite(scale) && scale > 0.0 ? scale : 0.0;
}

std::array<QByteArray, 6> radiusLabels(double surfMax)
{
    std::array<QByteArray, 6> labels;
    // Example: surfMax 10 gives the step 2.50 and labels 0.0, 2.50, 5.00, 7.50, 10.00 and 12.50,
    // the last matching 1.25·surfMax at the outer circle.
    const double step = roundTrip("%3.2f", surfMax / 4.0);
    labels[0] = Format::cformat("%3.1f", 0.0).toLatin1();
    for (int k = 1; k < 6; ++k)
        labels[k] = Format::cformat("%3.2f", k * step).toLatin1();
    return labels;
}

std::vector<Segment> surfaceSegments(const CDBDoc& doc, int block)
{
    std::vector<Segment> segments;
    if (block < 0 || block >= int(doc.m_surface.size()))
        return segments;
    const auto& records = doc.m_surface[block];
    // Records that got no points in their block's last load are marked invisible by the
    // reader, block by block; m_nSurfCurves only tells the header of the last file read, which
    // may differ from this block's, so it decides nothing here.
    const int drawable = std::min<int>(3, int(records.size()));
    // Points form the outer loop, so the three records' segments come interleaved: point 0 of each
    // record, then point 1, and so on.
    for (int q = 0; q + 1 < doc.m_nSurfPoints; ++q) {
        for (int r = 0; r < drawable; ++r) {
            const CWaveSurface& record = records[r];
            if (record.m_bVisible != 1)
                continue;
            // Each record is also bounded by its own vectors, so a short record stops early
            // without cutting the others.
            if (q + 1 >= int(record.m_dX.size()) || q + 1 >= int(record.m_dY.size()))
                continue;
            if (record.m_bSolid != 1 && q % 2 != 0)
                continue;
            const double x0 = record.m_dX[q], y0 = record.m_dY[q];
            const double x1 = record.m_dX[q + 1], y1 = record.m_dY[q + 1];
            if (!(finite(x0) && finite(y0) && finite(x1) && finite(y1)))
                continue;
            Segment s;
            s.x0 = float(x0);
            s.y0 = float(y0);
            s.x1 = float(x1);
            s.y1 = float(y1);
            s.color = {record.m_fColor[0], record.m_fColor[1], record.m_fColor[2]};
            s.record = r;
            s.index = q;
            segments.push_back(s);
        }
    }
    return segments;
}

std::array<QRect, 4> pushButtonRects(int width, int height)
{
    // The fixed block: 2 x 2 buttons of 75 x 25 pixels, 5 apart across and 25 apart down.
    constexpr int blockLeft = 630, blockTop = 80, blockWidth = 155, blockHeight = 75;
    constexpr int pad = 5;
    // Sizes and offsets are floored at the given scale: at 0.5 the buttons are 37 x 12, the right
    // column 40 pixels across and the lower row 25 down.
    const auto place = [](int left, int top, double scale) {
        const auto px = [scale](int value) { return int(std::floor(value * scale)); };
        std::array<QRect, 4> rects;
        const int w = px(75), h = px(25);
        rects[0] = QRect(left, top, w, h);                     // Down
        rects[1] = QRect(left + px(80), top, w, h);            // Up
        rects[2] = QRect(left, top + px(50), w, h);            // Left
        rects[3] = QRect(left + px(80), top + px(50), w, h);   // Right
        return rects;
    };
    const QRect client(0, 0, width, height);
    // The frame with one pixel to spare on each side, in client coordinates (y downwards).
    const QRect frame(QPoint(width / 4 - 1, height / 4 - 1),
                      QPoint(int(std::ceil(3.0 * width / 4.0)) + 1,
                             int(std::ceil(3.0 * height / 4.0)) + 1));
    const QRect fixed(blockLeft, blockTop, blockWidth, blockHeight);
    // Example: client 1000 x 600 gives the frame 249..751 across and from 149 down, which the
    // block at 630..784 by 80..154 intersects, so the block moves.
    if (client.contains(fixed) && !fixed.intersects(frame))
        return place(blockLeft, blockTop, 1.0);

    // Right margin: from just right of the frame to the client's right edge.
    const int rightLeft = frame.right() + 1 + pad;
    const int rightWidth = width - pad - rightLeft;
    const int rightHeight = height - 2 * pad;
    // The largest factor up to 1 at which the 155 x 75 block fits the room; a room that is
    // negative clamps it to 0.
    const double rightScale = std::clamp(
        std::min(double(rightWidth) / blockWidth, double(rightHeight) / blockHeight), 0.0, 1.0);
    // Band above the frame.
    const int topWidth = width - 2 * pad;
    const int topHeight = frame.top() - 2 * pad;
    const double topScale = std::clamp(
        std::min(double(topWidth) / blockWidth, double(topHeight) / blockHeight), 0.0, 1.0);

    // Ties go to the right margin. In the 1000 x 600 case both scales are 1: rightLeft 757, room
    // 238, so left = 757 + (238 − 155) / 2 = 798 and top stays 80.
    if (rightScale >= topScale) {
        const int w = int(std::floor(blockWidth * rightScale));
        const int h = int(std::floor(blockHeight * rightScale));
        const int left = rightLeft + std::max(0, (rightWidth - w) / 2);
        // The fixed top of 80 is kept when the block fits below it, else moved up to stay inside
        // the client area, but never above 5.
        const int top = std::clamp(blockTop, pad, std::max(pad, height - pad - h));
        return place(left, top, rightScale);
    }
    const int w = int(std::floor(blockWidth * topScale));
    const int h = int(std::floor(blockHeight * topScale));
    const int left = width - pad - w;
    const int top = pad + std::max(0, (topHeight - h) / 2);
    return place(left, top, topScale);
}

} // namespace PlotMath

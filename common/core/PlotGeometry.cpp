// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PlotGeometry.h"

#include "core/Format.h"

#include <algorithm>
#include <cmath>

namespace PlotGeometry {

std::array<Line, 4> frameLines(float a, float b)
{
    // The four sides of the rectangle from (a, b) to (3a, 3b): bottom, left, right and top.
    return {{{a, b, 3.f * a, b},
             {a, b, a, 3.f * b},
             {3.f * a, 3.f * b, 3.f * a, b},
             {3.f * a, 3.f * b, a, 3.f * b}}};
}

QByteArray tickLabelText(double value, const char* format)
{
    // Zero always uses "%3.1f" and so reads "0.0", whatever the format used for the other ticks.
    return Format::cformat(value == 0.0 ? "%3.1f" : format, value).toLatin1();
}

bool segmentInside(const VisibleWindow& w, double x0, double y0, double x1, double y1)
{
    return x0 >= w.xLo && x1 <= w.xHi && y0 >= w.yLo && y1 >= w.yLo && y0 <= w.yHi
        && y1 <= w.yHi;
}

DataPoint zoomPointToData(const QPoint& point, int width, int height, const VisibleWindow& visible)
{
    // The plot fills the middle half of the view, from width/4 to 3*width/4, and y is flipped so
    // that it grows upward; with width 800 and x from 0 to 10, qx is 200 and pixel 600 gives fx
    // 400, which maps to 10*400/400 = 10.
    const int qx = width / 4;
    const int qy = height / 4;
    const int fx = point.x() - qx;
    const int fy = (height - point.y()) - qy;
    DataPoint p;
    p.x = visible.xLo + (visible.xHi - visible.xLo) * fx / (2 * qx);
    p.y = visible.yLo + (visible.yHi - visible.yLo) * fy / (2 * qy);
    return p;
}

std::optional<ViewWindow> zoomWindow(const QPoint& anchor, const QPoint& corner, int width,
                                     int height, const VisibleWindow& visible)
{
    // Rules out the division by 2*qx or 2*qy being by zero in zoomPointToData, as for a view
    // narrower than 4 pixels.
    if (width / 4 <= 0 || height / 4 <= 0)
        return std::nullopt;
    // A drag without width or height spans no rectangle, so it is rejected before any mapping.
    if (anchor.x() == corner.x() || anchor.y() == corner.y())
        return std::nullopt;
    const DataPoint a = zoomPointToData(anchor, width, height, visible);
    const DataPoint c = zoomPointToData(corner, width, height, visible);
    ViewWindow w;
    // The rectangle the two points span, whatever the direction of the drag.
    w.xMin = std::min(a.x, c.x);
    w.xMax = std::max(a.x, c.x);
    w.yMin = std::min(a.y, c.y);
    w.yMax = std::max(a.y, c.y);
    // A visible window without width or height maps every pixel to one value.
    if (w.xMin == w.xMax || w.yMin == w.yMax || !std::isfinite(w.xMin) || !std::isfinite(w.xMax)
        || !std::isfinite(w.yMin) || !std::isfinite(w.yMax))
        return std::nullopt;
    return w;
}

} // namespace PlotGeometry

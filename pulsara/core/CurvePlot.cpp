// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CurvePlot.h"

#include "core/PulsaraDoc.h"
#include "core/PulsaraRecords.h"

#include <algorithm>
#include <cmath>

namespace CurvePlot {

namespace {

/// Raster offsets of the labels and titles from their tick or axis.
constexpr float kXLabelDx = -5.f, kXLabelY = -15.f;
// The y labels sit left of the frame, a zero label 30 pixels nearer to it, all 2.5 pixels below
// their quarter line; the y title stands 10 pixels above the top of the y axis and the x title 10
// pixels past the right end of the x axis.
constexpr float kYLabelX = -55.f, kYZeroLabelX = -25.f, kYLabelDy = -2.5f;
constexpr float kYTitleX = -5.f, kYTitleDy = 10.f;
constexpr float kXTitleDx = 10.f, kXTitleY = 1.f;

} // namespace

QByteArray xLabelText(double value)
{
    return PlotGeometry::tickLabelText(value, "%3.2f");
}

QByteArray yLabelText(double value)
{
    return PlotGeometry::tickLabelText(value, "%3.4f");
}

QByteArray componentTitle(int component)
{
    switch (component) {
    case 1:
        return QByteArrayLiteral("U");
    case 2:
        return QByteArrayLiteral("V");
    case 3:
        return QByteArrayLiteral("W");
    default:
        return {};
    }
}

// p and q are twice the frame corner, which is the frame's width and height when the corner lies
// at a quarter of the client area: an 800 x 600 area puts the corner at (200, 150), so p = 400, q
// = 300, and the three inner x ticks stand at 100, 200 and 300 pixels.
Axes axes(const VisibleWindow& window, float frameX, float frameY, int showComponent)
{
    const float p = 2.f * frameX;
    const float q = 2.f * frameY;
    Axes result;
    // The step is a quarter of the span in double precision and each label is xLo plus i steps. A
    // window 0..2 gives labels 0, 0.5, 1, 1.5 and 2.
    const double sx = (double(window.xHi) - double(window.xLo)) / 4.0;
    for (int k = 1; k <= 3; ++k)
        result.xTicks.push_back({p * float(k) / 4.f, 0.f, p * float(k) / 4.f,
                                 PlotGeometry::kTickLength});
    // The five labels include both frame edges (i = 0 and 4), while only the three inner quarter
    // lines get ticks.
    for (int i = 0; i <= 4; ++i) {
        const double v = double(window.xLo) + i * sx;
        result.xLabels.push_back({p * float(i) / 4.f + kXLabelDx, kXLabelY, xLabelText(v), false});
    }
    const double sy = (double(window.yHi) - double(window.yLo)) / 4.0;
    for (int k = 1; k <= 3; ++k)
        result.yTicks.push_back({0.f, q * float(k) / 4.f, PlotGeometry::kTickLength,
                                 q * float(k) / 4.f});
    for (int i = 0; i <= 4; ++i) {
        const double v = double(window.yLo) + i * sy;
        // The exact comparison catches a zero the arithmetic lands on, as in a window -1..1 where
        // i = 2 gives -1 + 2·0.5 = 0; a value merely near zero keeps the usual offset.
        const float x = v == 0.0 ? kYZeroLabelX : kYLabelX;
        result.yLabels.push_back({x, q * float(i) / 4.f + kYLabelDy, yLabelText(v), false});
    }
    const QByteArray letter = componentTitle(showComponent);
    // A component outside 1 to 3 leaves the y axis untitled, so titles then holds only "T".
    if (!letter.isEmpty())
        result.titles.push_back({kYTitleX, q + kYTitleDy, letter, true});
    result.titles.push_back({p + kXTitleDx, kXTitleY, QByteArrayLiteral("T"), true});
    return result;
}

std::vector<Line> curveSegments(const std::vector<CCurvePoint>& points, int count,
                                const VisibleWindow& window, float width, float height)
{
    std::vector<Line> segments;
    const float spanX = window.xHi - window.xLo;
    const float spanY = window.yHi - window.yLo;
    // An empty window has no mapping: no segment rather than infinities handed to GL.
    if (!(spanX > 0.f && spanY > 0.f && std::isfinite(spanX) && std::isfinite(spanY)))
        return segments;
    // Each data unit covers kx pixels: a window 0..10 on an 800-pixel-wide area gives kx = 40, so
    // t = 2.5 maps to X = 100.
    const float kx = (width / 2.f) / spanX;
    const float ky = (height / 2.f) / spanY;
    // A header may announce more samples than were read, or a negative number.
    const int n = std::min(count, int(points.size()));
    // i + 1 < n keeps b in range and yields no segment when n is 0, 1 or negative.
    for (int i = 0; i + 1 < n; ++i) {
        const CCurvePoint& a = points[std::size_t(i)];
        const CCurvePoint& b = points[std::size_t(i) + 1];
        // Culled segments are dropped whole, with no clipping at the edge, so the drawn curve may
        // break into separate runs.
        if (!PlotGeometry::segmentInside(window, a.m_fTime, a.m_fValue, b.m_fTime, b.m_fValue))
            continue;
        segments.push_back({(a.m_fTime - window.xLo) * kx, (a.m_fValue - window.yLo) * ky,
                            (b.m_fTime - window.xLo) * kx, (b.m_fValue - window.yLo) * ky});
    }
    return segments;
}

VisibleWindow displayedWindow(const CPulsaraDoc& doc)
{
    // The document's four displayed bounds pass straight through; setDisplayedWindow writes them
    // back in the same pairing.
    return {doc.m_fXMin, doc.m_fXMax, doc.m_fYMin, doc.m_fYMax};
}

std::optional<VisibleWindow> zoomRectangle(const QPoint& anchor, const QPoint& corner, int width,
                                           int height, const VisibleWindow& window)
{
    // band is the zoomed window in double precision; its nullopt already covers a band with no
    // pixel width or height.
    const auto band = PlotGeometry::zoomWindow(anchor, corner, width, height, window);
    if (!band)
        return std::nullopt;
    VisibleWindow zoomed;
    // Narrowed to float, the precision of the document's bounds and of the samples, before the
    // emptiness check below.
    zoomed.xLo = float(band->xMin);
    zoomed.xHi = float(band->xMax);
    zoomed.yLo = float(band->yMin);
    zoomed.yHi = float(band->yMax);
    // A band narrower than a float step of the data would leave an empty window.
    if (!(zoomed.xLo < zoomed.xHi && zoomed.yLo < zoomed.yHi))
        return std::nullopt;
    return zoomed;
}

void setDisplayedWindow(CPulsaraDoc& doc, const VisibleWindow& window)
{
    doc.m_fXMin = window.xLo;
    doc.m_fXMax = window.xHi;
    doc.m_fYMin = window.yLo;
    doc.m_fYMax = window.yHi;
}

bool overview(CPulsaraDoc& doc)
{
    // Only the exact value 1 counts as loaded; the full extents are copied as stored.
    if (doc.m_bCurveLoaded != 1)
        return false;
    doc.m_fXMin = doc.m_fFullXMin;
    doc.m_fYMin = doc.m_fFullYMin;
    doc.m_fXMax = doc.m_fFullXMax;
    doc.m_fYMax = doc.m_fFullYMax;
    return true;
}

int continuousComponent(int timerCount)
{
    // Tick 1 gives 1, tick 2 gives 2, tick 3 leaves remainder 0 and so gives 3, and tick 4 starts
    // over at 1.
    const int r = timerCount % 3;
    return r == 0 ? 3 : r;
}

bool lineWidthAccepted(float width)
{
    // NaN and infinities fail isfinite; zero or a negative width fails the comparison.
    return std::isfinite(width) && width > 0.f;
}

} // namespace CurvePlot

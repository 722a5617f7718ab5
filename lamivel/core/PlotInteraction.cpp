// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PlotInteraction.h"

#include "core/DBDoc.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace PlotInteraction {

namespace {

/// Running choice of the nearest segment: the first candidate, then any strictly nearer one.
struct NearestSegment {
    // best is meaningful only once found is true.
    float best = 0;
    bool found = false;
    // result starts as the caller's "none" value: 0 for curve columns and -1 for surface records.
    int result;

    explicit NearestSegment(int none) : result(none) {}

    /// Offers the segment (x0, y0)-(x1, y1) for the click (x, y) and its box. Returns true when
    /// the click lies on the segment's first point, which ends the search.
    bool offer(int index, double x0, double y0, double x1, double y1, float x, float y, float dx,
               float dy)
    {
        // Only the segment's first point is tested against the box.
        if (!(x0 >= x - dx && x0 <= x + dx && y0 >= y - dy && y0 <= y + dy))
            return false;
        const float px = float(x0), py = float(y0);
        const float toPoint = std::hypot(x - px, y - py);
        // A click that nearly coincides with the first point selects the segment at once, and the
        // caller stops the search.
        if (toPoint < kCoincidence) {
            result = index;
            return true;
        }
        // Distance to the infinite line through the segment: a x + b y + c = 0.
        const float a = float(y1) - py;
        const float b = px - float(x1);
        // c is chosen so that the first point satisfies a·px + b·py + c = 0.
        const float c = -b * py - a * px;
        const float norm = std::sqrt(a * a + b * b);
        // A segment of zero length has no line through it: measure to its point instead of
        // dividing by zero (a NaN would win every later comparison by never losing one).
        const float d = norm > 0 ? std::fabs(a * x + b * y + c) / norm : toPoint;
        // The comparison is strict, so among equal distances the earliest offered index stays
        // chosen.
        if (!found || d < best) {
            found = true;
            best = d;
            result = index;
        }
        return false;
    }
};

bool inBlock(const CDBDoc& doc, int panel, int record)
{
    // A record counts only when it is 0, 1 or 2 and the panel's block holds that many surfaces.
    const int block = panelBlock(panel);
    return block >= 0 && record >= 0 && record <= 2
           && record < int(doc.m_surface[block].size());
}

} // namespace

// The plot area is the middle half of the view, and Qt's downward y is flipped. With width 800 and
// a visible x from 0 to 10, point.x = 400 gives fx = 200, so x = 10·200/400 = 5.
DataPoint zoomPointToData(const QPoint& point, int width, int height, const VisibleWindow& visible)
{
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
    // Views narrower or shorter than 4 px would make the divisor 2·qx zero inside zoomPointToData.
    if (width / 4 <= 0 || height / 4 <= 0)
        return std::nullopt;
    // A drag with no width or no height in pixels gives no window.
    if (anchor.x() == corner.x() || anchor.y() == corner.y())
        return std::nullopt;
    const DataPoint a = zoomPointToData(anchor, width, height, visible);
    const DataPoint c = zoomPointToData(corner, width, height, visible);
    ViewWindow w;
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

// The window is copied as given, with no checks. zoomWindow already ensures min < max and finite
// values.
void applyViewWindow(CDBDoc& doc, const ViewWindow& window)
{
    doc.m_dViewXMin = window.xMin;
    doc.m_dViewYMin = window.yMin;
    doc.m_dViewXMax = window.xMax;
    doc.m_dViewYMax = window.yMax;
}

CurvePick curvePickBox(const QPoint& point, int width, int height, const VisibleWindow& visible,
                       double viewYMin, double viewYMax)
{
    // The same mapping as zoomPointToData, but the quarters are computed in float, so an odd width
    // is not rounded down.
    const float fx = float(width) / 4;
    const float fy = float(height) / 4;
    const int px = point.x() - width / 4;
    const int py = (height - point.y()) - height / 4;
    CurvePick pick;
    pick.point.x = visible.xLo + (visible.xHi - visible.xLo) * px / (2 * fx);
    pick.point.y = visible.yLo + (visible.yHi - visible.yLo) * py / (2 * fy);
    // The box half-width is one fiftieth of the visible x span.
    pick.dx = (visible.xHi - visible.xLo) / 50;
    // The vertical span enters twice: the box is the square of the span over ten.
    pick.dy = float((visible.yHi - visible.yLo) / 10 * (viewYMax - viewYMin));
    return pick;
}

int PickCurveLine(const CDBDoc& doc, float x, float y, float dx, float dy)
{
    NearestSegment nearest(0);
    const int cols = std::min(doc.m_nCols, int(doc.m_column.size()));
    if (cols <= 2)
        return 0;
    const std::vector<double>& xs = doc.m_column[1].m_dValue;
    // Columns from index 2 on are candidates, against the x values of column 1. Only a column with
    // m_bVisible == 1 takes part.
    for (int i = 2; i < cols; ++i) {
        const CCurveColumn& column = doc.m_column[i];
        if (column.m_bVisible != 1)
            continue;
        const int rows = std::min({doc.m_nRows, int(xs.size()), int(column.m_dValue.size())});
        for (int j = 0; j + 1 < rows; ++j) {
            if (nearest.offer(i, xs[j], column.m_dValue[j], xs[j + 1], column.m_dValue[j + 1], x,
                              y, dx, dy))
                return i;
        }
    }
    return nearest.result;
}

int PickSurfaceLine(const std::vector<CWaveSurface>& records, int points, float x, float y,
                    float dx, float dy)
{
    NearestSegment nearest(-1);
    // At most the first three records are searched.
    const int count = std::min(3, int(records.size()));
    for (int r = 0; r < count; ++r) {
        const CWaveSurface& record = records[r];
        if (record.m_bVisible != 1)
            continue;
        const int n = std::min({points, int(record.m_dX.size()), int(record.m_dY.size())});
        for (int q = 0; q + 1 < n; ++q) {
            if (nearest.offer(r, record.m_dX[q], record.m_dY[q], record.m_dX[q + 1],
                              record.m_dY[q + 1], x, y, dx, dy))
                return r;
        }
    }
    return nearest.result;
}

int panelBlock(int panel)
{
    // Panels outside 0..kSurfaceBlocks-1 map to -1, which inBlock rejects.
    return panel >= 0 && panel < kSurfaceBlocks ? PlotMath::kPanelBlock[panel] : -1;
}

std::optional<SurfacePick> surfacePickPoint(const QPoint& point, int width, int height,
                                            double surfMax)
{
    const float s = PlotMath::singlePanelSize(float(width), float(height));
    // The negated comparisons also reject NaN sizes and a NaN surfMax.
    if (!(surfMax > 0) || !(s > 0))
        return std::nullopt;
    // surfMax spans s/2.5 pixels from the view centre. With s = 500 and surfMax = 2, m = 100, so a
    // click 100 px right of centre gives x = 1.
    const double m = s / (2.5 * surfMax); // pixels per data unit
    SurfacePick pick;
    pick.x = float((point.x() - width / 2.0) / m);
    pick.y = float(((height - point.y()) - height / 2.0) / m);
    pick.tolerance = float(surfMax / 10);
    return pick;
}

void colorRefToFloats(quint32 color, float rgb[3])
{
    const PlotMath::Rgb c = PlotMath::colorRefToRgb(color);
    rgb[0] = c.r;
    rgb[1] = c.g;
    rgb[2] = c.b;
}

bool applyEditLineToColumn(CCurveColumn& column, EditLineOutcome& outcome)
{
    // Delete hides the column and returns before any style change is applied.
    if (outcome.bDelete == 1) {
        column.m_bVisible = 0;
        return true;
    }
    // Dash is applied before solid, so when both flags are set the line ends up solid.
    if (outcome.bDash == 1)
        column.m_bSolid = 0;
    if (outcome.bSolid == 1)
        column.m_bSolid = 1;
    // A hidden column still takes the dash or solid change. Its colour is not applied, and bColor
    // is cleared in the caller's outcome.
    if (column.m_bVisible == 0) {
        outcome.bColor = 0;
        return false;
    }
    if (outcome.bColor == 1)
        colorRefToFloats(outcome.crLine, column.m_fColor);
    return true;
}

// Unlike the column version, the colour is applied whether or not the record is visible, and the
// result is always true.
bool applyEditLineToSurface(CWaveSurface& record, const EditLineOutcome& outcome)
{
    if (outcome.bDelete == 1) {
        record.m_bVisible = 0;
        return true;
    }
    if (outcome.bDash == 1)
        record.m_bSolid = 0;
    if (outcome.bSolid == 1)
        record.m_bSolid = 1;
    if (outcome.bColor == 1)
        colorRefToFloats(outcome.crLine, record.m_fColor);
    return true;
}

bool applyEditLine(CDBDoc& doc, int curve, EditLineOutcome& outcome)
{
    switch (static_cast<DisplayMode>(doc.m_nDisplay)) {
    case DisplayMode::Frequency:
    case DisplayMode::GroupVelocity:
        // Only the curve index is checked here. Whether it is a mode column (index 2 or above) is
        // up to the caller.
        if (curve < 0 || curve >= int(doc.m_column.size()))
            return false;
        return applyEditLineToColumn(doc.m_column[curve], outcome);
    case DisplayMode::SinglePanel:
        // In single-panel mode, the selected panel and surface curve pick the record, not the
        // `curve` argument.
        if (!inBlock(doc, doc.m_nSelPanel, doc.m_nSelSurfCurve))
            return false;
        return applyEditLineToSurface(
            doc.m_surface[panelBlock(doc.m_nSelPanel)][doc.m_nSelSurfCurve], outcome);
    default:
        return false;
    }
}

// nullopt means there is no valid selection for the current display mode. Otherwise the value is
// the line's m_bSolid flag.
std::optional<int> pickedLineSolid(const CDBDoc& doc)
{
    switch (static_cast<DisplayMode>(doc.m_nDisplay)) {
    case DisplayMode::Frequency:
    case DisplayMode::GroupVelocity:
        if (doc.m_nSelCurve < 0 || doc.m_nSelCurve >= int(doc.m_column.size()))
            return std::nullopt;
        return doc.m_column[doc.m_nSelCurve].m_bSolid;
    case DisplayMode::SinglePanel:
        if (!inBlock(doc, doc.m_nSelPanel, doc.m_nSelSurfCurve))
            return std::nullopt;
        return doc.m_surface[panelBlock(doc.m_nSelPanel)][doc.m_nSelSurfCurve].m_bSolid;
    default:
        return std::nullopt;
    }
}

} // namespace PlotInteraction

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PlotGeometry.h"

#include <QByteArray>
#include <QPointF>
#include <QRect>

#include <array>
#include <vector>

class CDBDoc;

/// The plot view's arithmetic without any drawing: the displayed and visible windows, tick
/// positions and label texts, the data-to-pixel mapping and culling of curve segments, the
/// wave-surface panel layout, the polar grid and the push-button placement. The view turns
/// what these functions return into GL calls; everything here is testable without a display.
namespace PlotMath {

// Colours and their conversions are those of both programs.
using ::Rgb;
using Colors::colorRefToRgb;
using Colors::rgbToColorRef;
// So are the frame and its ticks.
using PlotGeometry::kFrameColor;
using PlotGeometry::kTickLength;
using PlotGeometry::Line;

/// Raster offsets of the tick labels relative to the tick (x axis) or frame (y axis).
inline constexpr float kXLabelDx = -5.f, kXLabelDy = -15.f;
inline constexpr float kYLabelDx = -35.f, kYLabelDy = -2.5f;

/// `value` printed with the C format `format` and read back (the view's rounding of the
/// displayed window's y minimum, its y step and the radius step).
double roundTrip(const char* format, double value);
/// An x tick label: "%3.1f".
QByteArray xLabelText(double value);
/// A y tick label: "%3.1f" for a value exactly 0.0, "%3.2f" otherwise.
QByteArray yLabelText(double value);
/// Whole divisions the labels are shifted by for `pan` eighth-steps: pan / 2 when even, else
/// (pan + 1) / 2, dividing towards zero.
int labelOffset(int pan);

/// One tick label: where its raster position lies along the axis (frame pixels), its value and
/// its text.
struct AxisLabel {
    float position = 0.f;
    double value = 0.0;
    QByteArray text;
};

/// Ticks and labels of one axis in frame pixels, origin at the frame's lower-left corner.
struct AxisLayout {
    std::vector<float> ticks;      ///< positions of the tick marks along the axis
    std::vector<AxisLabel> labels; ///< labels, position = tick position (no label offset)
};

/// Ticks and labels of one axis of length `plotSize` pixels: step `step` per quarter, values
/// counted from `viewMin`, `pan` eighth-steps of panning. Even pans give three interior ticks
/// and five labels at the quarters; odd pans four ticks and labels at the mid-quarters.
AxisLayout axisLayout(double viewMin, double step, int pan, float plotSize, bool yAxis);

/// Both axes of a curve plot, after rounding the document's `m_dViewYMin` in place (it is
/// printed with "%3.2f" and read back, as is the y step). `frameX`, `frameY` are the frame's
/// lower-left corner, so the plot is 2·frameX by 2·frameY pixels.
struct Axes {
    AxisLayout x;
    AxisLayout y;
};
Axes prepareAxes(CDBDoc& doc, int panX, int panY, float frameX, float frameY);

/// The part of the data the curve plot shows: the displayed window shifted by pan eighths.
using PlotGeometry::VisibleWindow;
VisibleWindow visibleWindow(double xMin, double xMax, double yMin, double yMax, int panX,
                            int panY);

using PlotGeometry::segmentInside;

/// One line to draw, with the record it comes from.
struct Segment {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    Rgb color;
    int record = 0; ///< table column or wave-surface record
    int index = 0;  ///< row (table) or point (wave surface) where the segment starts
};

/// The curve segments of the document's table, in drawing order (column by column, row by
/// row), mapped into frame pixels of a `width` x `height` client area: X = W/2·(x − xLo)/sx,
/// Y = H/2·(y − yLo)/sy with sx, sy the spans of the displayed window. Deleted columns, culled
/// segments and the odd segments of dashed columns are left out. A displayed window of zero or
/// non-finite width or height gives no segment.
std::vector<Segment> curveSegments(const CDBDoc& doc, const VisibleWindow& window, float width,
                                   float height);

/// Panel p shows block kPanelBlock[p] under the label kPanelLabel[p]; panels 0 to 2 form the
/// bottom row, 3 to 5 the top row.
inline constexpr int kPanelBlock[6] = {1, 3, 5, 0, 2, 4};
inline constexpr const char* kPanelLabel[6] = {"GVS", "GSS", "GWS", "PVS", "PSS", "PWS"};
/// Degrees to radians as the circles are drawn (3.14159/180, not the exact value).
inline constexpr double kGridDegToRad = 3.14159 / 180.0;
/// Grid colour, widths and depths of the wave-surface panels.
inline constexpr float kGridLineWidth = 0.1f;
inline constexpr float kGridDepth = 0.1f;
inline constexpr float kSurfaceLineWidth = 3.f;
/// Widths of the line the Edit Line dialog works on while it is open, so that the user sees
/// which one Delete, Dashes or Color will change: a curve of a curve plot, a wave surface.
inline constexpr float kPickedCurveLineWidth = 4.f;
inline constexpr float kPickedSurfaceLineWidth = 8.f;

/// The six-panel grid of a `width` x `height` client area (y upwards).
struct PanelLayout {
    float size = 0.f;   ///< s, the side of each square panel
    float gap = 0.f;    ///< g, horizontal gap
    float margin = 0.f; ///< v, vertical margin
    std::array<QPointF, 6> centre;
};
PanelLayout sixPanelLayout(float width, float height);
/// Side of the single panel: 3H/4 when H < W, else 3W/4; its centre is (W/2, H/2).
float singlePanelSize(float width, float height);
/// The first panel whose square holds (px, py) (view pixels, y upwards, borders included), or
/// −1 when none does.
int pickPanel(const PanelLayout& layout, float px, float py);

/// The panel's square frame around (x, y) with side s, in drawing order.
std::vector<Line> gridSquare(float x, float y, float s);
/// The diagonals, the horizontal, the vertical, then eight rays for each of t = h/3, 2h/3, h.
std::vector<Line> gridRays(float x, float y, float s);
/// Radii of the five circles, s/10 to 5s/10.
std::array<float, 5> circleRadii(float s);

/// Pixels per data unit of a panel of side `size` for a block whose largest radius is
/// `surfMax`: s / (2.5·surfMax). Returns 0 when that scale is not a positive finite number.
double surfaceScale(float size, double surfMax);
/// The six radius labels of a block: "0.0", then k·step with "%3.2f" for k = 1..5, the step
/// being surfMax/4 rounded to two decimals.
std::array<QByteArray, 6> radiusLabels(double surfMax);
/// The curve segments of block `block`, in data units, in drawing order (point by point, then
/// records 0, 1, 2). Records not marked visible (deleted, or given no points by the block's
/// last load) are left out, so are the odd segments of dashed records and segments with a
/// non-finite end.
std::vector<Segment> surfaceSegments(const CDBDoc& doc, int block);

/// Client rectangles (y downwards) of the push buttons "Down", "Up", "Left", "Right", in this
/// order, for a `width` x `height` client area. The fixed rectangles (630, 80)–(705, 105),
/// (710, 80)–(785, 105), (630, 130)–(705, 155), (710, 130)–(785, 155) are kept while they lie
/// inside the client area without touching the plot frame. Otherwise the same 2 x 2 block
/// moves into the margin right of the frame, or else into the band above it, and shrinks
/// when that margin is too small for it, so it never covers the frame.
std::array<QRect, 4> pushButtonRects(int width, int height);

} // namespace PlotMath

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PlotGeometry.h"

#include <QByteArray>
#include <QPoint>

#include <optional>
#include <vector>

class CCurvePoint;
class CPulsaraDoc;

/// The time-history plot's arithmetic without any drawing: the ticks, labels and titles of the
/// frame, the curve's segments after culling and mapping, the rubber-band zoom, "Overview",
/// the component cycle of the continuous mode and the line width the view accepts. The view
/// turns what these functions return into GL calls; everything here is testable without a
/// display. Positions are in frame pixels (origin at the frame's lower-left corner, y up) for a
/// frame of W/2 x H/2 pixels starting at (W/4, H/4) of a W x H client area.
namespace CurvePlot {

using PlotGeometry::Line;
using PlotGeometry::Rgb;
using PlotGeometry::VisibleWindow;

/// Colour of tick labels (that of the frame) and of the axis titles.
inline constexpr Rgb kLabelColor = PlotGeometry::kFrameColor;
inline constexpr Rgb kTitleColor{0.f, 0.f, 1.f};
/// Depth of the curve and the ticks in frame coordinates.
inline constexpr float kCurveDepth = 0.5f;
/// Rubber band: red, width 0.5, depth 0.
inline constexpr Rgb kRubberBandColor{1.f, 0.f, 0.f};
inline constexpr float kRubberBandWidth = 0.5f;

/// An x label: "%3.2f", or "%3.1f" for a value of exactly 0.0.
QByteArray xLabelText(double value);
/// A y label: "%3.4f", or "%3.1f" for a value of exactly 0.0.
QByteArray yLabelText(double value);
/// The y title of component 1, 2, 3 ("U", "V", "W"); empty for any other value.
QByteArray componentTitle(int component);

/// One text of the frame: raster position in frame pixels, text, and whether it is an axis
/// title (blue) rather than a tick label.
struct Label {
    float x = 0.f, y = 0.f;
    QByteArray text;
    bool title = false;
};

/// Ticks, labels and titles of the frame, in drawing order.
struct Axes {
    std::vector<Line> xTicks;   ///< three, 5 pixels up from the bottom edge
    std::vector<Label> xLabels; ///< five, at 0 to 4 quarters of the width
    std::vector<Line> yTicks;   ///< three, 5 pixels right from the left edge
    std::vector<Label> yLabels; ///< five, at 0 to 4 quarters of the height
    std::vector<Label> titles;  ///< the component's letter (when 1 to 3), then "T"
};

/// The frame's furniture for the displayed window `window` (xLo..xHi in time, yLo..yHi in
/// value), a frame corner (frameX, frameY) and the shown component. Label values run from the
/// window's minimum in steps of a quarter of its span, computed in double precision; a zero
/// y label sits 30 pixels further right than the others.
Axes axes(const VisibleWindow& window, float frameX, float frameY, int showComponent);

/// The segments of the curve `points` (the first `count` of them, in file order) that lie in
/// `window`, mapped into frame pixels of a `width` x `height` client area:
/// X = (t − xLo)·(W/2)/(xHi − xLo), Y = (y − yLo)·(H/2)/(yHi − yLo). A segment is drawn only
/// when its start is not left of the window, its end not right of it and both values inside
/// (edges included), so a sample outside removes both segments touching it. A window without a
/// positive finite width or height gives no segment: all samples at one time, or a constant
/// curve, draws the frame alone.
std::vector<Line> curveSegments(const std::vector<CCurvePoint>& points, int count,
                                const VisibleWindow& window, float width, float height);

/// The displayed window of the document (m_fXMin .. m_fYMax) as the view draws it.
VisibleWindow displayedWindow(const CPulsaraDoc& doc);

/// The window a rubber band from `anchor` to `corner` (client pixels, y down) selects in
/// `window` on a `width` x `height` client area. The band is the same rectangle whichever
/// corner the drag started from. nullopt when it has no width or height, in pixels or once
/// mapped to data.
std::optional<VisibleWindow> zoomRectangle(const QPoint& anchor, const QPoint& corner, int width,
                                           int height, const VisibleWindow& window);

/// Makes `window` the document's displayed window.
void setDisplayedWindow(CPulsaraDoc& doc, const VisibleWindow& window);

/// "Overview": the displayed window back to the loaded curve's extents. Only for a document
/// with a curve loaded; returns whether it did anything.
bool overview(CPulsaraDoc& doc);

/// Milliseconds between two curves of the continuous mode.
inline constexpr int kContinuousPeriod = 700;
/// The component the continuous mode loads on tick `timerCount` (counted from 1): U, V, W, U, ...
int continuousComponent(int timerCount);

/// Whether the curve can be drawn with `width` pixels: a positive, finite width (GL refuses
/// anything else and would keep the width set last).
bool lineWidthAccepted(float width);

} // namespace CurvePlot

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Colors.h"

#include <QByteArray>
#include <QPoint>
#include <QtGlobal>

#include <array>
#include <optional>

/// What both programs' curve plots compute the same way: the frame and its colour, the culling
/// of a curve segment against the visible window, the tick label text with its own zero, and
/// the rubber-band zoom. Pure arithmetic, testable without a display; each view turns the
/// results into GL calls.
namespace PlotGeometry {

/// Frame, tick and tick label colour of the curve plots.
inline constexpr Rgb kFrameColor{0.1f, 0.5f, 0.1f};
/// Pixels of a tick mark, drawn into the frame from its bottom or left edge.
inline constexpr float kTickLength = 5.f;

/// A straight line in view pixels.
struct Line {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
};

/// The plot frame with lower-left corner (a, b): from (a, b) to (3a, 3b), as four separate
/// lines (bottom, left, right, top), so a frame at a quarter of the client area spans its
/// middle half.
std::array<Line, 4> frameLines(float a, float b);

/// A tick label: `value` with the C format `format`, except that a value of exactly 0.0 is
/// written "%3.1f" ("0.0"), however many decimals the other labels show.
QByteArray tickLabelText(double value, const char* format);

/// The part of the data a curve plot shows, in data units.
struct VisibleWindow {
    float xLo = 0.f, xHi = 0.f, yLo = 0.f, yHi = 0.f;
};

/// The culling tests of a curve segment from (x0, y0) to (x1, y1): x0 ≥ xLo, x1 ≤ xHi and both
/// y within [yLo, yHi], edges included. A segment failing any test is dropped whole; samples
/// are expected in increasing x, so the start is only tested against the left edge and the end
/// only against the right one.
bool segmentInside(const VisibleWindow& window, double x0, double y0, double x1, double y1);

/// A displayed window in data units.
struct ViewWindow {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

/// A point in data units.
struct DataPoint {
    float x = 0, y = 0;
};

/// Data coordinates of client point `point` (y downwards) for the zoom: the frame's lower-left
/// corner is (width / 4, height / 4) in integer pixels and the frame spans half the client area.
DataPoint zoomPointToData(const QPoint& point, int width, int height, const VisibleWindow& visible);

/// The displayed window a rubber band from `anchor` to `corner` gives: the rectangle the two
/// points span, whatever the direction of the drag. nullopt when the band has no width or no
/// height (a press and release without a move), which would leave an empty window to divide by.
std::optional<ViewWindow> zoomWindow(const QPoint& anchor, const QPoint& corner, int width,
                                     int height, const VisibleWindow& visible);

} // namespace PlotGeometry

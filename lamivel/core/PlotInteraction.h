// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PictureOutput.h"
#include "core/PlotMath.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class CDBDoc;
struct CCurveColumn;
class CWaveSurface;

/// What the mouse and the line editing of the plot view compute: the rubber-band zoom, the
/// nearest-line picks, the outcome of the Edit Line dialog applied to the document, and the
/// picture's place on a printed page. Everything here works on numbers and the document, so it
/// is tested without a display.
namespace PlotInteraction {

/// Visible window of a curve plot in data units (the view's m_fXLo .. m_fYHi).
using VisibleWindow = PlotMath::VisibleWindow;

/// A displayed window (the document's m_dViewXMin .. m_dViewYMax).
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

/// Stores `window` as the document's displayed window.
void applyViewWindow(CDBDoc& doc, const ViewWindow& window);

/// Data point and pick box of a double-click on a curve plot: the point mapped like the zoom
/// (float quarter sizes), half width = visible width / 50, half height = visible height / 10
/// times the displayed window's height.
struct CurvePick {
    DataPoint point;
    float dx = 0, dy = 0;
};
CurvePick curvePickBox(const QPoint& point, int width, int height, const VisibleWindow& visible,
                       double viewYMin, double viewYMax);

/// Two points closer than this (in data units) count as the same point: a click on a data point
/// picks its curve at once.
inline constexpr float kCoincidence = 0.0001f;

/// Table column (2 .. m_nCols - 1) whose segment, among those whose first point lies in the box
/// (x +- dx, y +- dy), is nearest to (x, y) measured to the line through the segment; visible
/// columns only; ties keep the first found (lower column, then lower row). 0 when none qualifies.
int PickCurveLine(const CDBDoc& doc, float x, float y, float dx, float dy);

/// The same rule over records 0, 1 and 2 of a wave-surface block (points m_dX/m_dY, the first
/// `points` of them). -1 when no segment qualifies.
int PickSurfaceLine(const std::vector<CWaveSurface>& records, int points, float x, float y,
                    float dx, float dy);

/// Block shown by panel p of the six-panel grid (-1 outside 0..5).
int panelBlock(int panel);

/// Where a double-click on the single panel lands, in data units from the panel centre, and the
/// pick tolerance (a tenth of the block's largest radius). nullopt when the block has no radius
/// to scale by.
struct SurfacePick {
    float x = 0, y = 0, tolerance = 0;
};
std::optional<SurfacePick> surfacePickPoint(const QPoint& point, int width, int height,
                                            double surfMax);

/// The answers of one Edit Line visit (the view's m_crLine, m_bDelete, m_bColor, m_bDash,
/// m_bSolid).
struct EditLineOutcome {
    quint32 crLine = 0; ///< 32-bit RGB, red in the low byte
    int bDelete = 0;
    int bColor = 0;
    int bDash = 0;
    int bSolid = 0;
};

/// Document colour (0..1 floats) from a 32-bit RGB value with red in the low byte.
void colorRefToFloats(quint32 color, float rgb[3]);

/// Applies an accepted outcome to a table column: delete hides it and ends; otherwise dashed,
/// then solid (so both end solid); a hidden column takes no colour and clears `outcome.bColor`;
/// a chosen colour is stored. Returns true when the view must repaint.
bool applyEditLineToColumn(CCurveColumn& column, EditLineOutcome& outcome);
/// The same for a wave-surface record (a hidden record still takes a chosen colour).
bool applyEditLineToSurface(CWaveSurface& record, const EditLineOutcome& outcome);

/// Applies an accepted outcome to the line the view picked: table column `curve` in display
/// modes 1 and 3, record m_nSelSurfCurve of the picked panel's block in mode 4. Indices outside
/// the document's records touch nothing. Returns true when the view must repaint.
bool applyEditLine(CDBDoc& doc, int curve, EditLineOutcome& outcome);

/// The solid flag of the line the Edit Line dialog works on (column m_nSelCurve in modes 1 and
/// 3, record m_nSelSurfCurve of the picked panel's block in mode 4); nullopt in other modes or
/// when the index names no record.
std::optional<int> pickedLineSolid(const CDBDoc& doc);

// The printed page and the bitmap folder are the same for every program's view.
using PictureOutput::bitmapFolder;
using PictureOutput::printDestination;

} // namespace PlotInteraction

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulsaraDoc.h"
#include "gui/ClientCapture.h"
#include "gui/CommandTarget.h"
#include "gui/GlPlotView.h"

#include <QOpenGLWidget>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <functional>

class QContextMenuEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QPrinter;

/// Command identifiers of the curve view.
namespace ViewCmd {
enum : int {
    FileSave = 57603, ///< "&Save bitmap"
    FilePrint = 57607,
    FilePrintDirect = 57608,
    FilePrintPreview = 57609,

    DisplayCurrentComU = 32778,
    BackgroundColor = 32779,
    CurveColor = 32780,
    DisplayCurrentComV = 32781,
    DisplayCurrentComW = 32782,
    ZoomIn = 32783,
    Overview = 32784,
    LineStyle = 32785,
    DrawContinuously = 32787,
    DisplayExistingComU = 32788,
    DisplayExistingComV = 32789,
    DisplayExistingComW = 32790,
    DisplayCurrentFgmU = 32793,
    DisplayCurrentFgmV = 32794,
    DisplayCurrentFgmW = 32795,
    DisplayExistingFgmU = 32796,
    DisplayExistingFgmV = 32797,
    DisplayExistingFgmW = 32798,
};
} // namespace ViewCmd

/// The time-history view of a project window: the document's loaded curve (displacement U, V or
/// W against time T) as a polyline in a fixed frame with ticks, labels and axis titles, drawn
/// with immediate-mode OpenGL in client pixels (origin at the lower left, y up). The view keeps
/// display state only (colours, line width, the zoom gesture, the continuous mode, glyph
/// lists); the samples and the displayed window are the document's, so every view of one
/// document shows the same curve and window. It loads curves through the document's readers
/// (the Display commands), zooms by a rubber band, saves the picture as a BMP file and prints it.
///
/// The display state members are public like the document's fields: the view's commands, the
/// line width dialog and the tests read and set them directly.
class CPulsaraView : public GlPlotView, public CommandTarget {
    Q_OBJECT
public:
    CPulsaraView(CPulsaraDoc* doc, QWidget* parent = nullptr);
    ~CPulsaraView() override;
    CPulsaraView(const CPulsaraView&) = delete;
    CPulsaraView& operator=(const CPulsaraView&) = delete;

    CPulsaraDoc* GetDocument() const { return m_pDoc.data(); }
    /// Runs (ui == nullptr) or reports the state of the view's commands: the twelve Display
    /// commands, colours, line style, Overview, Zoom in, drawing continuously, Save bitmap and
    /// the printing commands.
    bool OnCmdMsg(int id, CommandUI* ui) override;

    /// A Display command: sets the document's shown and read component to that of `id` (1 U,
    /// 2 V, 3 W), then loads the curve with the reader of `id`'s branch (composite or FGM,
    /// current or existing); the reader redraws the document's views. Returns the reader's
    /// result, 0 for an id that is no Display command.
    int OnDisplayCurve(int id);

    /// "Background Color" and "Select curve color": a colour dialog starting at black.
    void OnBackgroundColor();
    void OnCurveColor();
    /// "Line style": the curve's line width in the Line width dialog.
    void OnLineStyle();
    /// "Overview": the displayed window back to the loaded curve's extents, zoom disarmed.
    void OnOverview();
    /// "Zoom in": arms the rubber band once a curve is loaded; it stays armed until "Overview".
    void OnZoomIn();

    /// "Drawing curve continuously": starts or stops loading the current composite U, V and W
    /// curves in turn every 700 ms; its check mark shows whether it runs.
    void OnDrawContinuously();
    /// One tick of the continuous mode: the next component's current composite curve. A read
    /// that fails ends the mode, so its message comes once.
    void OnTimer();

    /// Starts a rubber-band drag at `point` (client pixels, y down) while the zoom is armed.
    void OnLButtonDown(const QPoint& point);
    /// Moves the rubber band's corner while a drag is in progress.
    void OnMouseMove(const QPoint& point);
    /// Ends the drag: the band from the press point to the last corner becomes the displayed
    /// window, whichever way it was dragged; a band without width or height changes nothing.
    void OnLButtonUp(const QPoint& point);
    /// Shows the popup menu ("Zoom in", "Overview", "Drawing curve continuously") at
    /// `globalPos`.
    void OnContextMenu(const QPoint& globalPos);
    /// The popup menu of the view; the caller owns it.
    QMenu* CreateContextMenu(QWidget* parent);

    /// Draws one frame and captures the client area into m_capture; false when nothing could be
    /// captured.
    bool Grab();
    /// "Save bitmap": a BMP file chosen in the folder "bmp_file" under the work directory, with a
    /// fresh picture of the view; a picture that cannot be captured or written is told.
    void OnSaveBitmap();
    /// "Print...": captures the plot, asks for the printer and prints one page.
    void OnFilePrint();
    /// Prints one page on the shared printer without asking.
    void OnFilePrintDirect();
    /// "Print Preview": captures the plot first, so the page shows it as it is now.
    void OnFilePrintPreview();
    /// Draws the printed page: the captured picture across the printable width, its proportions
    /// kept in physical units.
    void OnPrint(QPainter& painter, QPrinter& printer);

    quint32 m_crBackground = 0xFFFFFF; ///< clear colour (red in the low byte), white
    quint32 m_crCurve = 0xFF0000;      ///< curve colour, blue
    float m_fLineWidth = 0.5f;         ///< curve line width
    float m_fXLo = 0.f, m_fXHi = 0.f, m_fYLo = 0.f, m_fYHi = 0.f; ///< window of the last paint
    float m_fFrameX = 0.f, m_fFrameY = 0.f; ///< the frame's lower-left corner in pixels
    int m_bZoomArmed = 0;
    int m_bDragging = 0;
    QPoint m_ptAnchor; ///< client point where a zoom drag started
    QPoint m_ptCorner; ///< the drag's moving corner
    int m_bContinuous = 0; ///< the continuous mode is on
    int m_nTimerCount = 0; ///< ticks of the continuous mode so far
    CClientCapture m_capture; ///< the client area captured for saving and printing

    /// The continuous mode's timer.
    const QTimer& timer() const { return m_timer; }

protected:
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    /// One paint: clear, then the plot once a curve is loaded.
    void OnDraw();
    void DrawPlot();
    void DrawPlotFrame(float x0, float y0);
    void DrawAxes(float x0, float y0);
    void DrawLabel(float x, float y, const QByteArray& text, bool bTitle);
    void DrawCurve();
    void DrawRubberBand();

    unsigned int CreateBitmapLists();
    void DrawListText(unsigned int base, const QByteArray& text);

private:
    void stopContinuous();
    /// OnPrint as the shared print flows call it.
    std::function<void(QPainter&, QPrinter&)> pagePainter();

    QPointer<CPulsaraDoc> m_pDoc;
    QTimer m_timer;
};

/// The view of a new project window: a CPulsaraView when an OpenGL context can be had,
/// otherwise (after telling the user once) a plain widget that paints nothing.
QWidget* CreatePulsaraView(CPulsaraDoc* doc, QWidget* parent);

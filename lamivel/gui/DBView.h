// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DBDoc.h"
#include "gui/CapturePrint.h"
#include "gui/ClientCapture.h"
#include "gui/CommandTarget.h"
#include "gui/GlPlotView.h"

#include <QFont>
#include <QOpenGLWidget>
#include <QPoint>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class QContextMenuEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QPrinter;
class QPushButton;

/// The plot view of a project window. It draws the document's results with immediate-mode
/// OpenGL in client pixels (origin at the lower left, y up): the dispersion and group-velocity
/// curves in a frame with axes, or the six wave-surface panels, or one panel alone. The view
/// keeps only display state (colours, fonts, pan steps, glyph lists); the data, the displayed
/// window and the display mode are the document's. The mouse zooms the curve plots by a
/// rubber band and picks lines for the Edit Line dialog; the picture can be saved as a BMP file
/// or printed.
///
/// The display state members are public like the document's fields: the view's commands, the
/// line and colour dialogs and the tests read and set them directly.
class CDBView : public GlPlotView, public CommandTarget {
    Q_OBJECT
public:
    CDBView(CDBDoc* doc, QWidget* parent = nullptr);
    ~CDBView() override;
    CDBView(const CDBView&) = delete;
    CDBView& operator=(const CDBView&) = delete;

    CDBDoc* GetDocument() const { return m_pDoc.data(); }
    /// Runs (ui == nullptr) or reports the state of the view's commands: the four pan steps
    /// and "Zoom All", then zoom, colours, font, bitmap and printing, then the view's dialog
    /// commands.
    bool OnCmdMsg(int id, CommandUI* ui) override;

    /// Display > Adjust Coordinate: shift the curve plot's visible window by 1/8 of its span.
    void OnAdjustUp();
    void OnAdjustDown();
    void OnAdjustLeft();
    void OnAdjustRight();
    /// Curve plots: back to the data bounds, no pan, zoom disarmed. Single panel: back to the
    /// six panels. Other modes: nothing.
    void OnZoomAll();
    /// A double-click at `point` (client pixels, y down): in the six-panel display it picks
    /// the panel shown alone.
    void OnLButtonDblClk(const QPoint& point);
    /// Makes the panel under `point` (or none, −1) the document's picked panel and shows it
    /// alone (display mode 4).
    void PickSurfacePanel(const QPoint& point);

    /// The four push buttons "Down", "Up", "Left", "Right" (children of the view).
    QPushButton* button(int index) const { return m_pButton[std::size_t(index)]; }

    /// Font of the outline glyph lists; null means the bitmap glyphs' font.
    std::unique_ptr<QFont> m_pLogFont;
    /// Font the bitmap glyph lists are built from (the font chosen with "Font", if any).
    QFont m_bitmapFont;
    quint32 m_crBackground = 0xFFFFFF; ///< clear colour (red in the low byte)
    quint32 m_crTitle = 0xFF0000;      ///< axis titles (blue)
    std::array<quint32, 6> m_crSurface = {0x0000FF, 0x0000FF, 0x0000FF,
                                          0x0000FF, 0x0000FF, 0x0000FF};
    int m_bSurfaceColor = 0; ///< the single panel is drawn in m_crSurface of its panel
    float m_fXLo = 0.f, m_fXHi = 0.f, m_fYLo = 0.f, m_fYHi = 0.f; ///< visible window
    float m_fFrameX = 0.f, m_fFrameY = 0.f; ///< the frame's lower-left corner in pixels
    int m_nPanX = 0, m_nPanY = 0;           ///< pan in eighths of the displayed span
    int m_bZoomArmed = 0;
    int m_bDragging = 0;
    QPoint m_ptAnchor; ///< client point where a zoom drag started
    QPoint m_ptCorner; ///< the drag's moving corner

    // Mouse zoom and picking, line editing, colours and font (DBViewInteraction.cpp).

    /// "Zoom in": arms the rubber band in the curve plots; it stays armed until "Zoom All".
    void OnZoomIn();
    /// Starts a rubber-band drag at `point` (client pixels, y down) while the zoom is armed.
    void OnLButtonDown(const QPoint& point);
    /// Moves the rubber band's corner while a drag is in progress.
    void OnMouseMove(const QPoint& point);
    /// Ends the drag: the band from the press point to the last corner becomes the displayed
    /// window. A band without width or height, or a release without a press, changes nothing.
    void OnLButtonUp(const QPoint& point);
    /// Shows the popup menu ("Zoom in", "AutoScale", "Execute", "Parameter for layers",
    /// "Font") at `globalPos` and runs the chosen command through the frame's routing.
    void OnContextMenu(const QPoint& globalPos);
    /// The popup menu of the view; its actions run their commands through the frame's routing
    /// (the view alone when it has no frame). The caller owns the menu.
    QMenu* CreateContextMenu(QWidget* parent);
    /// The wave number and solver column of the curve point nearest to `point` (client pixels,
    /// y down) of a curve plot: the column the Edit Line pick finds, its row nearest to the
    /// point. nullopt away from any curve or outside the curve plots.
    std::optional<ModeShapeChoice> ModeShapeAt(const QPoint& point) const;
    /// "Mode shape here": runs the solver for the mode at ModeShapeAt(point) and shows it.
    void OnModeShapeHere(const QPoint& point);
    QPoint m_ptContext; ///< client point of the last popup menu request
    /// Picks the table column nearest to `point` and runs the Edit Line dialog for it.
    void EditCurveLine(const QPoint& point);
    /// Picks the curve of the single panel nearest to `point` and runs the Edit Line dialog for
    /// it; nothing happens when no curve is near.
    void EditSurfaceLine(const QPoint& point);
    /// "Background Color": the clear colour from a colour dialog starting at black.
    void OnBackgroundColor();
    /// "Lamivel Color" (single panel only): turns the panel colour override on and asks for the
    /// picked panel's colour.
    void OnSurfaceColor();
    /// "Font": a font and title colour; the chosen font serves glyph lists built from now on.
    void OnFont();

    // Save bitmap and printing (DBViewPrint.cpp).

    /// Draws one frame and captures the client area into m_capture; false when nothing could be
    /// captured.
    bool Grab();
    /// "Save bitmap": a BMP file chosen in the folder "bmp_file" under the work directory.
    void OnSaveBitmap();
    /// "Print...": captures the plot, asks for the printer and prints one page.
    void OnFilePrint();
    /// Prints one page on the current printer without asking.
    void OnFilePrintDirect();
    /// "Print Preview": captures the plot and shows the page as it would be printed.
    void OnFilePrintPreview();
    /// Draws the printed page: the captured picture across the printable width, its
    /// proportions kept in physical units, and the banner "Zavinor" at device (1600, 0).
    void OnPrint(QPainter& painter, QPrinter& printer);

    int m_nCurve = 0;     ///< table column picked by the last double-click on a curve plot
    /// While the Edit Line dialog is open: the table column (curve plots) or the record of the
    /// single panel's block that it works on, drawn wider than the others; -1 otherwise.
    int m_nPickedLine = -1;
    quint32 m_crLine = 0; ///< colour last chosen in the Edit Line dialog
    int m_bDelete = 0, m_bColor = 0, m_bDash = 0, m_bSolid = 0; ///< last Edit Line outcome
    CClientCapture m_capture; ///< the client area captured for saving and printing

protected:
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    /// One paint: clear, then what the display mode asks for.
    void OnDraw();

    void DrawFrequency();
    void DrawGroupVelocity();
    void DrawPlotFrame(float x0, float y0);
    void DrawFrequencyTitles();
    void DrawVelocityTitles();
    void DrawAxes(float x0, float y0);
    void DrawTickLabel(float x, float y, const QByteArray& text);
    void UpdateVisibleWindow();
    void DrawCurves();
    void DrawRubberBand();

    /// Display mode 5: the mode shape's displacements against z/H, interfaces dashed, legend.
    void DrawModeShape();

    void DrawSixPanels();
    void DrawSelectedSurface();
    void RecolorSelectedSurface();
    void DrawPolarGrid(float x, float y, float s);
    void DrawGridSquare(float x, float y, float s);
    void DrawGridRays(float x, float y, float s);
    enum CircleMode { CircleOutline = 0, CircleFilled = 1 };
    void DrawCircle(float r, float x, float y, int mode);
    void DrawSurface(float x, float y, float s, int panel);

    unsigned int CreateOutlineLists();
    unsigned int CreateBitmapLists();
    void DrawListText(unsigned int base, const QByteArray& text);

private:
    void drawCurvePlot(bool frequency);
    void drawTitles(const char* yTitle, float yTitleY);
    void showButtons(bool show);
    void layoutButtons();

    QPointer<CDBDoc> m_pDoc;
    std::array<QPushButton*, 4> m_pButton{};
};

/// The view of a new project window: a CDBView when an OpenGL context can be had, otherwise
/// (after telling the user once) a plain widget that paints nothing.
QWidget* CreateProjectView(CDBDoc* doc, QWidget* parent);

/// Database > Material Selected (ViewDialogCommands.cpp).
bool handleViewDialogCommands(CDBView& view, int id, CommandUI* ui);

/// Zoom in, Background Color, Lamivel Color, Font, Save bitmap, Print, Print Preview
/// (DBViewInteraction.cpp).
bool handleViewInteractionCommands(CDBView& view, int id, CommandUI* ui);


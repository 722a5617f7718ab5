// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBView.h"

#include "core/DBDoc.h"
#include "core/PlotInteraction.h"
#include "core/PlotMath.h"
#include "core/Prompter.h"
#include "gui/CommandPopup.h"
#include "gui/DBDocCommands.h"
#include "gui/EditLineColor.h"
#include "gui/MdiMainFrame.h"
#include "gui/Resource.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// True only for an existing document whose display mode is the frequency or the group-velocity
// curve plot; a null document gives false, so callers may dereference it once this returns true.
bool isCurvePlot(const CDBDoc* doc)
{
    return doc
           && (doc->m_nDisplay == int(DisplayMode::Frequency)
               || doc->m_nDisplay == int(DisplayMode::GroupVelocity));
}

// True only for an existing document showing one wave-surface panel alone, the mode
// PickSurfacePanel switches to.
bool isSinglePanel(const CDBDoc* doc)
{
    return doc && doc->m_nDisplay == int(DisplayMode::SinglePanel);
}

/// The items of the view's popup menu, in order.
const QList<PopupItem> kPopupItems = {{Cmd::ZoomIn, "Zoom in"},
                                      {Cmd::ZoomAll, "AutoScale"},
                                      {Cmd::Execute, "Execute"},
                                      {Cmd::ParameterForLayers, "Parameter for layers"},
                                      {Cmd::Font, "Font"}};

} // namespace

// Maps a command id to the view's handler and its enabled state. Zoom in is enabled only in the
// curve plots and Lamivel Color only in the single panel; the others are always enabled here.
// Unknown ids return false so the command routing can try other handlers.
bool handleViewInteractionCommands(CDBView& view, int id, CommandUI* ui)
{
    const CDBDoc* doc = view.GetDocument();
    void (CDBView::*handler)() = nullptr;
    bool enabled = true;
    switch (id) {
    case Cmd::ZoomIn:
        handler = &CDBView::OnZoomIn;
        enabled = isCurvePlot(doc);
        break;
    case Cmd::BackgroundColor:
        handler = &CDBView::OnBackgroundColor;
        break;
    case Cmd::SurfaceColor:
        handler = &CDBView::OnSurfaceColor;
        enabled = isSinglePanel(doc);
        break;
    case Cmd::Font:
        handler = &CDBView::OnFont;
        break;
    case Cmd::FileSave:
        handler = &CDBView::OnSaveBitmap;
        break;
    case Cmd::FilePrint:
        handler = &CDBView::OnFilePrint;
        break;
    case Cmd::FilePrintDirect:
        handler = &CDBView::OnFilePrintDirect;
        break;
    case Cmd::FilePrintPreview:
        handler = &CDBView::OnFilePrintPreview;
        break;
    default:
        return false;
    }
    // A non-null ui is a state query: the enabled flag is reported and nothing runs. Without one
    // the handler runs, and it is never null here because the default case has already returned.
    if (ui)
        ui->enabled = enabled;
    else
        (view.*handler)();
    return true;
}

// Outside the curve plots this does nothing. Once armed, the zoom stays armed across drags.
void CDBView::OnZoomIn()
{
    if (isCurvePlot(GetDocument()))
        m_bZoomArmed = 1;
}

void CDBView::OnLButtonDown(const QPoint& point)
{
    if (m_bZoomArmed != 1)
        return;
    // Anchor and corner start at the same point, so a click without a move ends in a band with no
    // width or height.
    m_bDragging = 1;
    m_ptAnchor = point;
    m_ptCorner = point;
}

void CDBView::OnMouseMove(const QPoint& point)
{
    // Qt keeps sending moves to the view that took the press, also outside it, until the
    // release: that is the drag's capture.
    if (m_bZoomArmed != 1 || m_bDragging != 1)
        return;
    m_ptCorner = point;
    // Repaints so the band follows the mouse.
    update();
}

void CDBView::OnLButtonUp(const QPoint&)
{
    if (m_bZoomArmed != 1 || m_bDragging != 1)
        return;
    // The drag ends before the window is computed, so every release ends it, even one that yields
    // no new window.
    m_bDragging = 0;
    CDBDoc* doc = GetDocument();
    // The release point itself is not used: the band runs to the last corner seen.
    const auto window = PlotInteraction::zoomWindow(m_ptAnchor, m_ptCorner, m_nWidth, m_nHeight,
                                                    {m_fXLo, m_fXHi, m_fYLo, m_fYHi});
    // The displayed window is the document's. An empty result from zoomWindow, such as a band with
    // no width, leaves the window as it was.
    if (doc && window)
        PlotInteraction::applyViewWindow(*doc, *window);
    // The pan steps are kept.
    update();
}

void CDBView::mousePressEvent(QMouseEvent* event)
{
    // Positions become integer client points, y down, as the On... handlers expect. The event is
    // accepted so it does not go on to the parent.
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    event->accept();
}

void CDBView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event's button() is always NoButton, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        OnMouseMove(event->position().toPoint());
    event->accept();
}

void CDBView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    event->accept();
}

void CDBView::contextMenuEvent(QContextMenuEvent* event)
{
    // The click's client point is kept for "Mode shape here". The menu itself opens at the global
    // position.
    m_ptContext = event->pos();
    OnContextMenu(event->globalPos());
    event->accept();
}

QMenu* CDBView::CreateContextMenu(QWidget* parent)
{
    QMenu* menu = createCommandPopup(this, this, kPopupItems, parent);
    // The menu and its actions can outlive this call, so the lambda holds a guarded pointer and a
    // copy of the click point rather than this and m_ptContext.
    QPointer<CDBView> self(this);
    // A curve plot also offers the mode of the curve point under the click.
    if (isCurvePlot(GetDocument())) {
        menu->addSeparator();
        QAction* action = menu->addAction(QStringLiteral("Mode shape here"));
        action->setData(int(Cmd::ModeShapeHere));
        // Matches ModeShapeAt, which finds nothing without dispersion results.
        action->setEnabled(GetDocument()->HasDispersionResults());
        const QPoint point = m_ptContext;
        // The menu is the connection's context, so the slot is dropped when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu, [self, point] {
            if (self)
                self->OnModeShapeHere(point);
        });
    }
    return menu;
}

std::optional<ModeShapeChoice> CDBView::ModeShapeAt(const QPoint& point) const
{
    const CDBDoc* doc = GetDocument();
    if (!isCurvePlot(doc) || !doc->HasDispersionResults())
        return std::nullopt;
    const PlotMath::VisibleWindow visible{m_fXLo, m_fXHi, m_fYLo, m_fYHi};
    // Turns the pixel point into a data point and a pick box, using the visible window and the
    // document's y view range.
    const PlotInteraction::CurvePick pick = PlotInteraction::curvePickBox(
        point, m_nWidth, m_nHeight, visible, doc->m_dViewYMin, doc->m_dViewYMax);
    const int column = PlotInteraction::PickCurveLine(*doc, pick.point.x, pick.point.y, pick.dx, pick.dy);
    // Columns 0 and 1 are no curves to pick; column 1 supplies the wave number of the chosen row.
    if (column < 2)
        return std::nullopt;
    // For example, table column 3 nearest at row 7 gives the wave number m_column[1] row 7 and
    // solver column 4.
    const int row = NearestCurveRow(*doc, column, pick.point.x, pick.point.y, visible);
    if (row < 0)
        return std::nullopt;
    // Table column c (0-based) is the solver's column c + 1.
    return ModeShapeChoice{doc->m_column[1].m_dValue[std::size_t(row)], column + 1};
}

void CDBView::OnModeShapeHere(const QPoint& point)
{
    CDBDoc* doc = GetDocument();
    if (!doc)
        return;
    const auto choice = ModeShapeAt(point);
    if (!choice) {
        prompter().message(QStringLiteral("There is no curve near the point clicked: right-click "
                                          "on a curve to see the mode shape of its point."));
        return;
    }
    // The run tells the user itself why it failed.
    (void)RunModeShape(*doc, *choice, window());
}

// popup() does not block, so the chosen action runs later; WA_DeleteOnClose frees the menu once it
// closes.
void CDBView::OnContextMenu(const QPoint& globalPos)
{
    QMenu* menu = CreateContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void CDBView::EditCurveLine(const QPoint& point)
{
    CDBDoc* doc = GetDocument();
    if (!doc)
        return;
    const PlotInteraction::CurvePick pick = PlotInteraction::curvePickBox(
        point, m_nWidth, m_nHeight, {m_fXLo, m_fXHi, m_fYLo, m_fYHi}, doc->m_dViewYMin,
        doc->m_dViewYMax);
    // The pick goes both to the view and to the document's selected curve.
    m_nCurve = PlotInteraction::PickCurveLine(*doc, pick.point.x, pick.point.y, pick.dx, pick.dy);
    doc->m_nSelCurve = m_nCurve;

    // The outcome starts from the view's last Edit Line values, and they are written back after
    // the dialogs.
    PlotInteraction::EditLineOutcome outcome{m_crLine, m_bDelete, m_bColor, m_bDash, m_bSolid};
    bool repaint = false;
    {
        // The picked curve stands out while the dialog is open (column 0 picks nothing).
        QScopedValueRollback<int> picked(m_nPickedLine, m_nCurve > 0 ? m_nCurve : -1);
        update();
        repaint = RunEditLineSequence(*doc, m_nCurve, outcome);
    }
    // Repaints after the restore so the highlight goes away.
    update();
    m_crLine = outcome.crLine;
    m_bDelete = outcome.bDelete;
    m_bColor = outcome.bColor;
    m_bDash = outcome.bDash;
    m_bSolid = outcome.bSolid;
    // Line styles are the document's: every view of it shows them.
    if (repaint)
        doc->UpdateAllViews();
}

void CDBView::EditSurfaceLine(const QPoint& point)
{
    CDBDoc* doc = GetDocument();
    if (!doc)
        return;
    // The picked panel's data block; a negative block means there is nothing to pick from.
    const int block = PlotInteraction::panelBlock(doc->m_nSelPanel);
    if (block < 0)
        return;
    const auto pick =
        PlotInteraction::surfacePickPoint(point, m_nWidth, m_nHeight, doc->m_dSurfMax[block]);
    if (!pick)
        return;
    // Records 0 to 2 are the ones a panel draws; the reader hides those the last load left
    // without points.
    doc->m_nSelSurfCurve =
        PlotInteraction::PickSurfaceLine(doc->m_surface[std::size_t(block)], doc->m_nSurfPoints,
                                         pick->x, pick->y, pick->tolerance, pick->tolerance);
    // With no curve near, the negative pick stays in the document and no dialog opens.
    if (doc->m_nSelSurfCurve < 0)
        return;

    PlotInteraction::EditLineOutcome outcome{m_crLine, m_bDelete, m_bColor, m_bDash, m_bSolid};
    bool repaint = false;
    {
        QScopedValueRollback<int> picked(m_nPickedLine, doc->m_nSelSurfCurve);
        update();
        repaint = RunEditLineSequence(*doc, doc->m_nSelSurfCurve, outcome);
    }
    update();
    m_crLine = outcome.crLine;
    m_bDelete = outcome.bDelete;
    m_bColor = outcome.bColor;
    m_bDash = outcome.bDash;
    m_bSolid = outcome.bSolid;
    if (repaint)
        doc->UpdateAllViews();
}

void CDBView::OnBackgroundColor()
{
    // The dialog starts at 0, black. Cancelling it keeps the current background.
    if (const auto chosen = prompter().color(0)) {
        m_crBackground = *chosen;
        update();
    }
}

void CDBView::OnSurfaceColor()
{
    CDBDoc* doc = GetDocument();
    if (!isSinglePanel(doc))
        return;
    // The override stays on even when the colour dialog is cancelled.
    m_bSurfaceColor = 1;
    // Only a panel index within the six colours gets a colour dialog.
    if (doc->m_nSelPanel >= 0 && doc->m_nSelPanel < int(m_crSurface.size())) {
        if (const auto chosen = prompter().color(0))
            m_crSurface[std::size_t(doc->m_nSelPanel)] = *chosen;
    }
    update();
}

void CDBView::OnFont()
{
    const auto chosen = prompter().font(FontChoice{});
    if (!chosen)
        return;
    QFont font(chosen->family);
    // A size of zero or less keeps the default size of a font made from the family alone.
    if (chosen->pointSize > 0)
        font.setPointSize(chosen->pointSize);
    font.setBold(chosen->bold);
    font.setItalic(chosen->italic);
    // From here on the outline glyph lists use this font rather than the bitmap glyphs' font.
    if (m_pLogFont)
        *m_pLogFont = font;
    else
        m_pLogFont = std::make_unique<QFont>(font);
    // The font stays selected for the bitmap glyphs built from now on; lists already built
    // keep their glyphs.
    m_bitmapFont = font;
    m_crTitle = chosen->color;
    // Bitmap lists are built only when none exist yet and the GL context is valid. makeCurrent is
    // needed because this runs outside paintGL.
    if (m_nBitmapBase == 0 && isValid()) {
        makeCurrent();
        m_nBitmapBase = CreateBitmapLists();
        doneCurrent();
    }
    update();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PulsaraView.h"

#include "core/CurvePlot.h"
#include "core/Prompter.h"
#include "gui/CommandPopup.h"
#include "gui/LineWidth.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

/// The items of the view's popup menu, in order.
const QList<PopupItem> kPopupItems = {{ViewCmd::ZoomIn, "Zoom in"},
                                      {ViewCmd::Overview, "Overview"},
                                      {ViewCmd::DrawContinuously, "Drawing curve continuously"}};

/// The Display commands: id, component, reader.
struct DisplayCommand {
    int id;
    int component;
    // The document member that loads the curve; OnDisplayCurve returns whatever int it gives.
    int (CPulsaraDoc::*reader)();
};
// Each branch and component pair appears once. Components are 1 for U, 2 for V and 3 for W, as
// OnDisplayCurve writes them into the document.
constexpr DisplayCommand kDisplayCommands[] = {
    {ViewCmd::DisplayCurrentComU, 1, &CPulsaraDoc::ReadCurrentCom},
    {ViewCmd::DisplayCurrentComV, 2, &CPulsaraDoc::ReadCurrentCom},
    {ViewCmd::DisplayCurrentComW, 3, &CPulsaraDoc::ReadCurrentCom},
    {ViewCmd::DisplayExistingComU, 1, &CPulsaraDoc::ReadExistingCom},
    {ViewCmd::DisplayExistingComV, 2, &CPulsaraDoc::ReadExistingCom},
    {ViewCmd::DisplayExistingComW, 3, &CPulsaraDoc::ReadExistingCom},
    {ViewCmd::DisplayCurrentFgmU, 1, &CPulsaraDoc::ReadCurrentFgm},
    {ViewCmd::DisplayCurrentFgmV, 2, &CPulsaraDoc::ReadCurrentFgm},
    {ViewCmd::DisplayCurrentFgmW, 3, &CPulsaraDoc::ReadCurrentFgm},
    {ViewCmd::DisplayExistingFgmU, 1, &CPulsaraDoc::ReadExistingFgm},
    {ViewCmd::DisplayExistingFgmV, 2, &CPulsaraDoc::ReadExistingFgm},
    {ViewCmd::DisplayExistingFgmW, 3, &CPulsaraDoc::ReadExistingFgm},
};

// Searches the twelve entries in order; nullptr for any other id, which OnCmdMsg uses to tell
// Display commands from the rest.
const DisplayCommand* findDisplayCommand(int id)
{
    for (const DisplayCommand& command : kDisplayCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

/// The current composite curve of each component, the continuous mode's cycle.
constexpr int kCurrentCom[3] = {ViewCmd::DisplayCurrentComU, ViewCmd::DisplayCurrentComV,
                                ViewCmd::DisplayCurrentComW};

// A null document counts as having no curve, and only the value 1 counts as loaded.
bool curveLoaded(const CPulsaraDoc* doc)
{
    return doc && doc->m_bCurveLoaded == 1;
}

} // namespace

bool CPulsaraView::OnCmdMsg(int id, CommandUI* ui)
{
    // Display commands always report enabled; their check state is left untouched.
    if (findDisplayCommand(id)) {
        if (ui)
            ui->enabled = true;
        else
            OnDisplayCurve(id);
        return true;
    }
    // The switch only picks the handler and its state. The shared tail then either reports that
    // state (ui set) or runs the handler (ui null).
    void (CPulsaraView::*handler)() = nullptr;
    bool enabled = true;
    bool checked = false;
    switch (id) {
    case ViewCmd::BackgroundColor:
        handler = &CPulsaraView::OnBackgroundColor;
        break;
    case ViewCmd::CurveColor:
        handler = &CPulsaraView::OnCurveColor;
        break;
    case ViewCmd::LineStyle:
        handler = &CPulsaraView::OnLineStyle;
        break;
    case ViewCmd::Overview:
        handler = &CPulsaraView::OnOverview;
        break;
    case ViewCmd::ZoomIn:
        handler = &CPulsaraView::OnZoomIn;
        // Zoom in is enabled only once a curve is loaded, and it shows checked while the zoom is
        // armed.
        enabled = curveLoaded(GetDocument());
        checked = m_bZoomArmed == 1;
        break;
    case ViewCmd::FileSave:
        handler = &CPulsaraView::OnSaveBitmap;
        break;
    case ViewCmd::FilePrint:
        handler = &CPulsaraView::OnFilePrint;
        break;
    case ViewCmd::FilePrintDirect:
        handler = &CPulsaraView::OnFilePrintDirect;
        break;
    case ViewCmd::FilePrintPreview:
        handler = &CPulsaraView::OnFilePrintPreview;
        break;
    case ViewCmd::DrawContinuously:
        handler = &CPulsaraView::OnDrawContinuously;
        checked = m_bContinuous == 1;
        break;
    default:
        // Returning false tells the caller that the view does not handle this id.
        return false;
    }
    if (ui) {
        ui->enabled = enabled;
        ui->checked = checked;
    } else {
        (this->*handler)();
    }
    return true;
}

int CPulsaraView::OnDisplayCurve(int id)
{
    const DisplayCommand* command = findDisplayCommand(id);
    CPulsaraDoc* doc = GetDocument();
    if (!command || !doc)
        return 0;
    // Both component fields are written before the reader is called. For example,
    // DisplayExistingFgmV sets 2 in each and then calls ReadExistingFgm.
    doc->m_nShowComponent = command->component;
    doc->m_nReadComponent = command->component;
    return (doc->*command->reader)();
}

void CPulsaraView::OnDrawContinuously()
{
    // A second call stops the mode. m_nTimerCount is not reset, so the cycle resumes from the tick
    // it had reached.
    if (m_bContinuous) {
        stopContinuous();
        return;
    }
    m_bContinuous = 1;
    m_timer.start();
}

void CPulsaraView::stopContinuous()
{
    m_bContinuous = 0;
    m_timer.stop();
}

void CPulsaraView::OnTimer()
{
    // A tick delivered after the mode was switched off does nothing.
    if (!m_bContinuous)
        return;
    ++m_nTimerCount;
    // A failing read shows a message box; no further tick may run inside its event loop.
    m_timer.stop();
    // The read can show a message box or redraw. The guarded pointer detects a view destroyed
    // meanwhile, after which no member may be touched.
    QPointer<CPulsaraView> self(this);
    // The component must be 1 to 3, because it indexes kCurrentCom from 0.
    const int component = CurvePlot::continuousComponent(m_nTimerCount);
    const int loaded = OnDisplayCurve(kCurrentCom[component - 1]);
    if (!self)
        return;
    // A read returning 0 ends the mode without restarting the timer. Otherwise the timer restarts
    // only if the mode is still on after the read.
    if (!loaded)
        m_bContinuous = 0;
    else if (m_bContinuous)
        m_timer.start();
    update();
}

void CPulsaraView::OnBackgroundColor()
{
    // The dialog starts at 0 (black); a cancelled dialog yields no value and leaves the colour
    // unchanged.
    if (const auto chosen = prompter().color(0)) {
        m_crBackground = *chosen;
        update();
    }
}

void CPulsaraView::OnCurveColor()
{
    if (const auto chosen = prompter().color(0)) {
        m_crCurve = *chosen;
        update();
    }
}

void CPulsaraView::OnLineStyle()
{
    CLineWidth dialog(this);
    dialog.m_fWidth = m_fLineWidth;
    // The width is taken only on OK; DrawCurve falls back to 1.0 when GL would refuse it.
    if (dialog.exec() == QDialog::Accepted) {
        m_fLineWidth = dialog.m_fWidth;
        update();
    }
}

void CPulsaraView::OnOverview()
{
    CPulsaraDoc* doc = GetDocument();
    // When CurvePlot::overview returns false, the zoom state and the views stay as they are.
    if (!doc || !CurvePlot::overview(*doc))
        return;
    // The zoom is disarmed and any drag is cancelled, so presses do nothing until Zoom in is
    // chosen again.
    m_bZoomArmed = 0;
    m_bDragging = 0;
    // The window is the document's: every view of it shows the whole curve again.
    doc->UpdateAllViews();
    update();
}

void CPulsaraView::OnZoomIn()
{
    if (curveLoaded(GetDocument()))
        m_bZoomArmed = 1;
}

void CPulsaraView::OnLButtonDown(const QPoint& point)
{
    // Presses are ignored unless Zoom in has armed the view.
    if (m_bZoomArmed != 1)
        return;
    m_bDragging = 1;
    // Anchor and corner start equal, so a click without moving gives a band with no width or
    // height, which changes nothing.
    m_ptAnchor = point;
    m_ptCorner = point;
}

void CPulsaraView::OnMouseMove(const QPoint& point)
{
    // Qt keeps sending moves to the view that took the press, also outside it, until the
    // release: that is the drag's capture.
    if (m_bZoomArmed != 1 || m_bDragging != 1)
        return;
    m_ptCorner = point;
    update();
}

void CPulsaraView::OnLButtonUp(const QPoint&)
{
    if (m_bZoomArmed != 1 || m_bDragging != 1)
        return;
    // The drag ends here, but the zoom stays armed for further bands.
    m_bDragging = 0;
    CPulsaraDoc* doc = GetDocument();
    if (doc) {
        // The release point itself is not used: the band runs to the last corner seen.
        const auto zoomed = CurvePlot::zoomRectangle(m_ptAnchor, m_ptCorner, m_nWidth, m_nHeight,
                                                     CurvePlot::displayedWindow(*doc));
        // The window belongs to the document, so all its views are updated. An empty result leaves
        // the window unchanged.
        if (zoomed) {
            CurvePlot::setDisplayedWindow(*doc, *zoomed);
            doc->UpdateAllViews();
        }
    }
    // The view repaints in either case, which removes the rubber band.
    update();
}

void CPulsaraView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    event->accept();
}

void CPulsaraView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are forwarded only while the left button is held.
    if (event->buttons() & Qt::LeftButton)
        OnMouseMove(event->position().toPoint());
    event->accept();
}

void CPulsaraView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    event->accept();
}

void CPulsaraView::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(event->globalPos());
    event->accept();
}

QMenu* CPulsaraView::CreateContextMenu(QWidget* parent)
{
    return createCommandPopup(this, this, kPopupItems, parent);
}

void CPulsaraView::OnContextMenu(const QPoint& globalPos)
{
    QMenu* menu = CreateContextMenu(this);
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

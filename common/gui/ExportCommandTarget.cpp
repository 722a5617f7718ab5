// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ExportCommandTarget.h"

#include "gui/DocTemplate.h"
#include "gui/MdiChildFrame.h"
#include "gui/MdiMainFrame.h"

// Only the two export ids are handled; any other id returns false so the next target is asked.
bool ExportCommandTarget::OnCmdMsg(int id, CommandUI* ui)
{
    if (id != m_nExportData && id != m_nSavePicture)
        return false;
    MdiDocument* document = m_pFrame ? m_pFrame->activeDocument() : nullptr;
    QObject* doc = document ? document->document() : nullptr;
    // A document or view of another kind counts as none.
    if (doc && !isProjectDocument(doc))
        doc = nullptr;
    MdiChildFrame* child = m_pFrame ? m_pFrame->activeChild() : nullptr;
    QWidget* view = child ? child->view() : nullptr;
    if (view && !isPlotView(view))
        view = nullptr;
    // For a UI request only the enabled state is set: export needs a project document, a picture
    // also needs a plot view.
    if (ui) {
        ui->enabled = doc && (id == m_nExportData || view);
        return true;
    }
    if (!doc)
        return true;
    if (id == m_nExportData)
        exportData(doc);
    else if (view)
        savePicture(doc, view);
    return true;
}

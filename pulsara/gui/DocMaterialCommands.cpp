// SPDX-License-Identifier: GPL-3.0-or-later
// "Material selected" and "LayerPara".
#include "core/PulsaraDoc.h"
#include "gui/LayerNumber.h"
#include "gui/Mateselect.h"
#include "gui/PulsaraDocCommands.h"
#include "gui/Resource.h"

bool OnMaterialSelected(CPulsaraDoc& doc, QWidget* window)
{
    // The set as it was, given back when the dialog is cancelled or cannot run: the dialog
    // changes the document's set directly while it is open.
    const std::vector<CMateCon> previous = doc.m_aSelMat;
    const int previousCount = doc.m_nSelMat;

    CMateselect dlg(&doc, window);
    dlg.m_pSet = &doc.m_set;
    doc.ClearSelMat();
    const bool accepted = dlg.OnInitDialog() && dlg.exec() == QDialog::Accepted;
    if (!accepted) {
        doc.m_aSelMat = previous;
        doc.m_nSelMat = previousCount;
        return false;
    }
    doc.NumberSelMat();
    return true;
}

bool OnLayerPara(CPulsaraDoc& doc, QWidget* window)
{
    CLayerNumber dlg(window);
    dlg.m_nLayers = doc.m_nLayers;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    doc.m_nLayers = dlg.m_nLayers;
    return true;
}

bool handleMaterialCommands(CPulsaraDoc* doc, QWidget* window, int id, CommandUI* ui)
{
    if (id != Cmd::MaterialSelected && id != Cmd::LayerPara)
        return false;
    if (ui) {
        ui->enabled = doc != nullptr;
        return true;
    }
    if (!doc)
        return true;
    if (id == Cmd::MaterialSelected)
        OnMaterialSelected(*doc, window);
    else
        OnLayerPara(*doc, window);
    return true;
}

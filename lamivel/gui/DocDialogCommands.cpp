// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"
#include "gui/AllParameter.h"
#include "gui/DBDocCommands.h"
#include "gui/ParaOriDlg.h"
#include "gui/Resource.h"

namespace {

/// Preprocess > LayerPara: the count always starts at 1; OK gives it to the document.
void OnLayerPara(CDBDoc& doc, QWidget* window)
{
    CParaOriDlg dlg(window);
    if (dlg.exec() == QDialog::Accepted)
        doc.m_nLayers = dlg.m_nLayers;
}

/// Preprocess > Parameter for layers: layers change while the dialog is open; the run options
/// go back to the document, which renumbers the types and writes its files, only on OK.
void OnParameterForLayers(CDBDoc& doc, QWidget* window)
{
    CAllParameter dlg(&doc, window);
    dlg.SetFromDocument(doc);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // ApplyParameters tells the user itself when a file cannot be written.
    (void)doc.ApplyParameters(dlg.options());
}

} // namespace

bool handleDocDialogCommands(CDBDocCommands& target, int id, CommandUI* ui)
{
    if (id != Cmd::LayerPara && id != Cmd::ParameterForLayers)
        return false;
    if (ui) {
        ui->enabled = true;
        return true;
    }
    if (id == Cmd::LayerPara)
        OnLayerPara(*target.document(), target.window());
    else
        OnParameterForLayers(*target.document(), target.window());
    return true;
}

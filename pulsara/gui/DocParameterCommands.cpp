// SPDX-License-Identifier: GPL-3.0-or-later
// "Input composite parameters" and "Input FGM parameters".
#include "core/PulsaraDoc.h"
#include "gui/AllPara.h"
#include "gui/FGM.h"
#include "gui/ProjectCommands.h"

void OnInputComposite(CPulsaraDoc& doc, QWidget* window)
{
    CAllPara dlg(&doc, window);
    dlg.SetParameters(doc.ComInput());
    // The layer list changes in the document while the dialog is open, whatever its ending.
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The document tells the user itself when a file cannot be written.
    (void)doc.ApplyComParameters(dlg.parameters());
}

void OnInputFgm(CPulsaraDoc& doc, QWidget* window)
{
    CFGM dlg(&doc, window);
    dlg.SetParameters(doc.FgmInput());
    if (dlg.exec() != QDialog::Accepted)
        return;
    (void)doc.ApplyFgmParameters(dlg.parameters());
}

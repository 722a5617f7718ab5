// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBView.h"

#include "core/DBDoc.h"
#include "gui/General.h"
#include "gui/Resource.h"

// Handles only the material-database command. A UI query just marks it enabled, and an invocation
// opens material selection for the view's document when there is one.
bool handleViewDialogCommands(CDBView& view, int id, CommandUI* ui)
{
    if (id != Cmd::MaterialDatabase)
        return false;
    if (ui) {
        ui->enabled = true;
        return true;
    }
    if (CDBDoc* doc = view.GetDocument())
        OnMaterialSelected(*doc, &view);
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBDocCommands.h"

bool CDBDocCommands::OnCmdMsg(int id, CommandUI* ui)
{
    // Handlers are tried in order, and the first one that claims the id ends the search.
    return handleDocFileCommands(*this, id, ui) || handleDocDialogCommands(*this, id, ui)
           || handleDocHelpCommands(*this, id, ui);
}

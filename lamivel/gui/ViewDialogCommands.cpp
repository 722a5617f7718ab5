// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBView.h"

bool handleViewDialogCommands(CDBView&, int, CommandUI*)
{
    return false;
}

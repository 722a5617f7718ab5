// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBDocCommands.h"

bool handleDocHelpCommands(CDBDocCommands&, int, CommandUI*)
{
    return false;
}

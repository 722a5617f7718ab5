// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBDocCommands.h"

bool handleDocFileCommands(CDBDocCommands&, int, CommandUI*)
{
    return false;
}

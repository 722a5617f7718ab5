// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PulsaraDocCommands.h"

#include "gui/ProjectCommands.h"

// Material commands are asked first; project commands see only the ids the material group
// declines.
bool CPulsaraDocCommands::OnCmdMsg(int id, CommandUI* ui)
{
    return handleMaterialCommands(m_pDoc, m_pWindow, id, ui)
           || handleProjectCommands(m_pDoc, m_pWindow, id, ui);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DeleteRecord.h"

#include "core/Prompter.h"

QString CDeleteRecord::text()
{
    return QStringLiteral("Delete this record ?");
}

QString CDeleteRecord::title()
{
    return QStringLiteral("Database");
}

bool CDeleteRecord::DoModal()
{
    return prompter().confirm(text(), title());
}

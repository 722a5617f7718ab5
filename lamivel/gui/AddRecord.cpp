// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AddRecord.h"

QString CAddRecord::text()
{
    // Both question() and any caller read this one text.
    return QStringLiteral("Add this new record ?");
}

QString CAddRecord::title()
{
    return QStringLiteral("Database");
}

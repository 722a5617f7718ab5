// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/UpdateRecord.h"

// Supplies the fixed question text and title for the record-update prompt.
QString CUpdateRecord::text()
{
    return QStringLiteral("Update this record ?");
}

QString CUpdateRecord::title()
{
    return QStringLiteral("Database");
}

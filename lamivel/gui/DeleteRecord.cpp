// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DeleteRecord.h"

// Static, so the wording can be read without an instance. The question() and caption() overrides
// return these.
QString CDeleteRecord::text()
{
    return QStringLiteral("Delete this record ?");
}

QString CDeleteRecord::title()
{
    return QStringLiteral("Database");
}

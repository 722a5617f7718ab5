// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DeleteRecord.h"

// The question names no record, so one text serves every deletion.
QString CDeleteRecord::text()
{
    return QStringLiteral("Delete this record from the material set?");
}

QString CDeleteRecord::title()
{
    return QStringLiteral("Dialog");
}

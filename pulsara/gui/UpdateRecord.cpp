// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/UpdateRecord.h"

QString CUpdateRecord::text()
{
    // The header's question() override returns this text, so the confirmation shows it.
    return QStringLiteral("Update this record in the material set?");
}

QString CUpdateRecord::title()
{
    return QStringLiteral("Dialog");
}

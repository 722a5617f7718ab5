// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumericLocale.h"

#include <QLocale>

NumericLocaleGuard::NumericLocaleGuard()
{
    // setlocale returns storage that a later call may overwrite, so the name is copied before
    // switching to "C".
    if (const char* current = std::setlocale(LC_NUMERIC, nullptr))
        m_previous = current;
    std::setlocale(LC_NUMERIC, "C");
}

NumericLocaleGuard::~NumericLocaleGuard()
{
    if (!m_previous.empty())
        std::setlocale(LC_NUMERIC, m_previous.c_str());
}

void pinNumericConventions()
{
    // Process-wide and never undone, unlike the guard; the QLocale default applies to QLocale
    // objects created afterwards.
    std::setlocale(LC_NUMERIC, "C");
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(c);
}

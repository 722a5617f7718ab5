// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <clocale>
#include <string>

/// Pins the C library's numeric conventions to "C" (decimal point) for the guard's lifetime,
/// so printf/scanf-style file text never depends on the user's locale.
class NumericLocaleGuard {
public:
    NumericLocaleGuard();
    ~NumericLocaleGuard();
    NumericLocaleGuard(const NumericLocaleGuard&) = delete;
    NumericLocaleGuard& operator=(const NumericLocaleGuard&) = delete;

private:
    std::string m_previous;
};

/// Called once at program start: C numeric conventions for the C library and for QLocale's
/// default, whatever the desktop's language.
void pinNumericConventions();

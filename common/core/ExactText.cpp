// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExactText.h"

#include "core/NumericLocale.h"
#include "core/TextOut.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

template <typename Number>
Number readBack(const char* text);

template <>
double readBack<double>(const char* text)
{
    return std::strtod(text, nullptr);
}

template <>
float readBack<float>(const char* text)
{
    return std::strtof(text, nullptr);
}

template <typename Number>
void appendExactNumber(QByteArray& out, const char* numberFormat, Number value)
{
    QByteArray fixed;
    appendFormat(fixed, numberFormat, double(value));
    bool same = !std::isfinite(value);
    if (!same) {
        NumericLocaleGuard locale;
        same = readBack<Number>(fixed.constData()) == value;
    }
    if (same) {
        out += fixed;
        return;
    }
    // std::to_chars without a format gives the shortest text that reads back as the same value
    // of this precision, in plain or exponential notation, whichever is shorter.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, int(result.ptr - buffer));
}

} // namespace

void appendExact(QByteArray& out, const char* numberFormat, double value)
{
    appendExactNumber(out, numberFormat, value);
}

void appendExact(QByteArray& out, const char* numberFormat, float value)
{
    appendExactNumber(out, numberFormat, value);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Format.h"

#include "core/NumericLocale.h"

#include <QRegularExpression>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Format {

namespace {

// A text without a point gets one ("45" gives "45."), so the point alone stays when all decimals
// are zero ("1.000000" gives "1.").
QString stripZeros(QString digits)
{
    // Keep the decimal point, drop the zeros after the last significant digit.
    if (!digits.contains(QLatin1Char('.')))
        return digits + QLatin1Char('.');
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return digits;
}

} // namespace

QString gcvt7(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // Also catches -0.0, which compares equal to 0, so negative zero is written "0.".
    if (value == 0.0)
        return QStringLiteral("0.");

    NumericLocaleGuard locale;
    constexpr int digits = 7;
    char buffer[64];
    // The exponent after rounding to 7 digits decides between the two forms.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    const char* e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);

    // Below 0.1 after rounding, or from 1e7 up: 0.05 gives "5.000000e-02", so mantissa "5." and
    // tail "e-002".
    if (exponent < -1 || exponent >= digits) {
        const QString mantissa = stripZeros(QString::fromLatin1(buffer, int(e - buffer)));
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + QLatin1String(tail);
    }
    // 6 - exponent decimals give 7 significant digits: 45 has exponent 1, "%.5f" gives "45.00000",
    // stripped to "45."; 0.5 has exponent -1 and gives "0.5000000", then "0.5".
    std::snprintf(buffer, sizeof buffer, "%.*f", digits - 1 - exponent, value);
    return stripZeros(QString::fromLatin1(buffer));
}

QString fieldDouble(double value)
{
    return cformat("%.15g", value);
}

QString fieldFloat(float value)
{
    return cformat("%.6g", double(value));
}

QString fieldInt(int value)
{
    return QString::number(value);
}

bool parseDouble(const QString& text, double& value)
{
    // toLatin1 turns characters outside Latin-1 into '?', which the test below refuses.
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    // Decimal numbers only: strtod would also take "inf", "nan" and hexadecimal forms.
    for (char c : bytes)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-'
              || c == 'e' || c == 'E'))
            return false;
    NumericLocaleGuard locale;
    char* end = nullptr;
    // Cleared first so a stale ERANGE from an earlier call is not taken for this one.
    errno = 0;
    const double parsed = std::strtod(bytes.constData(), &end);
    // The number must fill the whole text: "1.5x" and "1..2" are refused, and so is an overflow
    // such as "1e400".
    if (end != bytes.constData() + bytes.size() || errno == ERANGE)
        return false;
    value = parsed;
    return true;
}

bool parseFloat(const QString& text, float& value)
{
    double parsed = 0;
    // A finite double beyond the float range is refused: "1e39" gives false; anything smaller is
    // rounded to the nearest float.
    if (!parseDouble(text, parsed) || std::fabs(parsed) > 3.402823466e38)
        return false;
    value = float(parsed);
    return true;
}

bool parseInt(const QString& text, int& value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    // The number is the whole text: a NUL inside it would end strtol's reading early.
    char* end = nullptr;
    errno = 0;
    // Base 10 only: "0x10" stops after the "0" and fails the end check below.
    const long parsed = std::strtol(bytes.constData(), &end, 10);
    // long may be wider than int, so the int range is checked apart from ERANGE: "3000000000" is
    // refused.
    if (end != bytes.constData() + bytes.size() || errno == ERANGE || parsed < INT_MIN
        || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

bool isNumberBeingTyped(const QString& text)
{
    // A beginning of "[blanks][sign][digits][.digits][e[sign]digits]" with no blank after it,
    // the exponent only after a digit.
    static const QRegularExpression start(
        QStringLiteral("^\\s*[+-]?(?:[0-9]*\\.?[0-9]*|(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)[eE][+-]?[0-9]*)$"));
    // Takes "", "-", ".", "1.", "1e", "1e-" and " +.5e3"; refuses "e5" and "1 ", since no blank
    // may follow.
    return start.match(text).hasMatch();
}

bool isIntegerBeingTyped(const QString& text)
{
    // Takes "", "-", "+" and "12", but not "1 2".
    static const QRegularExpression start(QStringLiteral("^\\s*[+-]?[0-9]*$"));
    return start.match(text).hasMatch();
}

QString quoteItem(const QString& item)
{
    QString quoted;
    int shown = 0;
    for (const QChar c : item) {
        // Tested before each character, so "..." is added only when more remain: exactly 60
        // characters come back whole, while 61 give the first 60 and "...".
        if (shown == kMaxQuotedItem)
            return quoted + QStringLiteral("...");
        // Tab gives "\x09" and DEL "\x7f"; Other_Control also catches C1 controls such as U+0085.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            quoted += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            quoted += c;
        ++shown;
    }
    return quoted;
}

QString quoteItem(const QByteArray& item)
{
    // Only the first characters are shown: no need to decode a huge item whole.
    return quoteItem(QString::fromUtf8(item.left(4 * (kMaxQuotedItem + 1))));
}

QString cformat(const char* format, double value)
{
    // Set so "%f"-style conversions use the decimal point whatever the locale; snprintf cuts the
    // text at 511 characters.
    NumericLocaleGuard locale;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

QString cformat(const char* format, int value)
{
    // No locale guard: an integer conversion writes no decimal separator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

} // namespace Format

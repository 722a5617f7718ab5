// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextOut.h"

#include "core/NumericLocale.h"

#include <cstdarg>
#include <cstdio>

void appendFormat(QByteArray& out, const char* format, ...)
{
    // The guard stays alive for the whole function, so both formatting passes use the C numeric
    // conventions.
    NumericLocaleGuard locale;
    char buffer[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a copy is kept for the second pass when the text does
    // not fit.
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative result is a formatting error, and nothing is appended.
    if (length < 0) {
        va_end(again);
        return;
    }
    if (length < int(sizeof buffer)) {
        out.append(buffer, length);
    } else {
        // A huge number ("%f" of 1e300) needs more room than the buffer.
        QByteArray big(length + 1, '\0');
        // vsnprintf returned the full length without the terminating NUL, so length + 1 bytes hold
        // all of it; only length bytes are appended.
        std::vsnprintf(big.data(), big.size(), format, again);
        out.append(big.constData(), length);
    }
    va_end(again);
}

void appendOneLine(QByteArray& out, const QString& text)
{
    QString line = text;
    // CR and LF are replaced one by one, so a CRLF break becomes two blanks.
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out += line.toUtf8();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// Appends printf-style text to `out` with the C library's numeric conventions (decimal point),
/// whatever the user's locale. Used by the writers of the program's text files.
void appendFormat(QByteArray& out, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

/// Appends `text` in UTF-8 with every line break turned into a blank: a break inside a value
/// would shift every later line of the file.
void appendOneLine(QByteArray& out, const QString& text);

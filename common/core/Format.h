// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Number texts shown in dialogs and written into labels. All of them use the decimal point.
namespace Format {

/// The C library's gcvt with 7 significant digits as the programs' dialogs show it:
/// 0.5 -> "0.5", 45 -> "45.", 1/3 -> "0.3333333", 0 -> "0.", 0.05 -> "5.e-002",
/// 1e-4 -> "1.e-004". Exponential form below 0.1 and from 1e7 up, with three exponent digits.
QString gcvt7(double value);

/// A double in a dialog field: 15 significant digits ("%.15g").
QString fieldDouble(double value);
/// A float in a dialog field: 6 significant digits ("%.6g").
QString fieldFloat(float value);
/// An int in a dialog field.
QString fieldInt(int value);

/// Parses a dialog field as a number the way the dialogs' data exchange does: leading and
/// trailing blanks allowed, anything else after the number refused. Returns false when the
/// text is not a number; `value` is then untouched.
bool parseDouble(const QString& text, double& value);
bool parseFloat(const QString& text, float& value);
/// Parses a dialog field as an int (optional sign, decimal digits, blanks around).
bool parseInt(const QString& text, int& value);

/// `item` (a bad value, a line of a file) as a message quotes it: control characters written
/// as \xNN, and at most kMaxQuotedItem characters followed by "..." so that a huge item cannot
/// make a huge message.
QString quoteItem(const QString& item);
/// The same for raw bytes, read as UTF-8.
QString quoteItem(const QByteArray& item);
inline constexpr int kMaxQuotedItem = 60;

/// Whether a field's text, though no number yet, can still become one as the user goes on
/// typing: empty, "-", ".", "-.", "1e", "1e-" and the like. Such a text is not refused while it
/// is typed; it is refused where an action needs the value.
bool isNumberBeingTyped(const QString& text);
/// The same for whole numbers: empty, "-" or "+".
bool isIntegerBeingTyped(const QString& text);

/// printf-style formatting of one value in the C locale, for file formats.
QString cformat(const char* format, double value);
QString cformat(const char* format, int value);

} // namespace Format

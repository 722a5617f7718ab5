// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

/// Appends `value` formatted with the fixed printf-style `numberFormat` (one conversion, such
/// as "%.4f") when that text reads back as the same double; otherwise the shortest decimal
/// text that does ("0.000125" where "%.4f" would write "0.0001"). Files stay byte-identical to
/// their fixed format wherever the fixed format loses nothing.
void appendExact(QByteArray& out, const char* numberFormat, double value);
/// The same for a single-precision value: the text must read back as the same float.
void appendExact(QByteArray& out, const char* numberFormat, float value);

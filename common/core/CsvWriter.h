// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The pieces of a comma-separated export: fields, numbers, the header row and writing the file
/// whole. Text is UTF-8, lines end with LF, numbers carry a decimal point whatever the locale.
namespace CsvWriter {

/// One CSV field: quoted (inner quotes doubled) when it holds a comma, a quote or a line break.
QString quoteField(const QString& field);
/// A double in its shortest round-trip form ("0.25", "1e-07", "-3"); "nan", "inf", "-inf"
/// for values that are no numbers.
QByteArray formatNumber(double value);
/// The header row: each name quoted as needed, joined by commas, ending with LF.
QByteArray headerLine(const QStringList& header);

/// Writes `bytes` to `path` in one step: the file is replaced whole or left as it was. False
/// with `error` naming the file and the reason.
[[nodiscard]] bool writeWhole(const QString& path, const QByteArray& bytes, QString& error);

} // namespace CsvWriter

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CsvWriter.h"

#include <QSaveFile>

#include <charconv>
#include <cmath>

namespace CsvWriter {

QString quoteField(const QString& field)
{
    // A field without comma, quote, CR or LF is returned as it stands, blanks at its ends
    // included.
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
        && !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the field is enclosed: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray formatNumber(double value)
{
    // The special values are written first so they always get these three spellings.
    if (std::isnan(value))
        return QByteArrayLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("inf") : QByteArrayLiteral("-inf");
    char buffer[64];
    // to_chars without a format is locale-independent and gives the shortest text that reads back
    // as the same double; 64 bytes hold any such text.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, int(result.ptr - buffer));
}

QByteArray headerLine(const QStringList& header)
{
    QStringList fields;
    for (const QString& name : header)
        fields << quoteField(name);
    return fields.join(QLatin1Char(',')).toUtf8() + '\n';
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    // QSaveFile writes beside the target and replaces it only on commit, so a failure at any step
    // leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        // Cancelled so that the short write is never committed.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace CsvWriter

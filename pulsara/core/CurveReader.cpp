// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CurveReader.h"

#include "core/Format.h"
#include "core/TextItems.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

/// Result files are text of a few megabytes at most; anything far larger is not one.
constexpr qint64 kMaxResultFileBytes = qint64(256) * 1024 * 1024;

} // namespace

// TextItems hands out one white-space-separated item at a time and sets line to the line it came
// from; bad() reports the item and line current when it is called and always returns false, so
// callers can return it directly.
bool ParseCurve(const QByteArray& text, const QString& name, Curve& curve, QString& error)
{
    TextItems items(text);
    QByteArray item;
    int line = 1;
    auto bad = [&](const QString& what) {
        error = QStringLiteral("Line %1 of %2: \"%3\" is not %4.")
                    .arg(line)
                    .arg(name, QString::fromLatin1(item), what);
        return false;
    };
    int count = 0;
    // Both header integers are parsed into count, so the first is only checked to be an integer
    // and the second is the one kept.
    for (int i = 0; i < 2; ++i) {
        if (!items.next(item, line)) {
            error = QStringLiteral("%1 ends before its header of two integers, the second the "
                                   "number of samples.")
                        .arg(name);
            return false;
        }
        if (!Format::parseInt(QString::fromLatin1(item), count))
            return bad(QStringLiteral("an integer of the header"));
    }
    if (count < 0)
        return bad(QStringLiteral("a number of samples"));

    Curve read;
    // Capping the reservation at 2^20 points keeps a header that announces a huge count from
    // allocating before the samples exist; the vector still grows past the cap as samples arrive.
    read.points.reserve(std::min(count, 1 << 20));
    for (int i = 0; i < count; ++i) {
        CCurvePoint point;
        float* fields[2] = {&point.m_fTime, &point.m_fValue};
        for (float* field : fields) {
            if (!items.next(item, line)) {
                error = QStringLiteral("%1 announces %2 samples but holds only %3.")
                            .arg(name)
                            .arg(count)
                            .arg(i);
                return false;
            }
            float value = 0;
            // Infinite or NaN numbers are refused, so the extents and the plot mapping only ever
            // see finite samples.
            if (!Format::parseFloat(QString::fromLatin1(item), value) || !std::isfinite(value))
                return bad(field == fields[0] ? QStringLiteral("a time") : QStringLiteral("a value"));
            *field = value;
        }
        // The first sample seeds the extents; with a count of 0 they keep their defaults of 0.
        if (i == 0) {
            read.xMin = read.xMax = point.m_fTime;
            read.yMin = read.yMax = point.m_fValue;
        } else {
            read.xMin = std::min(read.xMin, point.m_fTime);
            read.xMax = std::max(read.xMax, point.m_fTime);
            read.yMin = std::min(read.yMin, point.m_fValue);
            read.yMax = std::max(read.yMax, point.m_fValue);
        }
        read.points.push_back(point);
    }
    // curve is replaced only here, so on any failure the caller's curve is left as it was.
    curve = std::move(read);
    return true;
}

CurveStatus ReadCurveFile(const QString& path, Curve& curve, QString& error)
{
    QFile file(path);
    // A directory or other non-file, or a file that cannot be opened, gives CannotOpen with error
    // left untouched.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return CurveStatus::CannotOpen;
    const QString name = QFileInfo(path).fileName();
    // The size limit is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxResultFileBytes) {
        error = QStringLiteral("%1 is too large to be a result file.").arg(name);
        return CurveStatus::Malformed;
    }
    const QByteArray text = file.readAll();
    // A read error after opening is also CannotOpen, without a message.
    if (file.error() != QFileDevice::NoError)
        return CurveStatus::CannotOpen;
    return ParseCurve(text, name, curve, error) ? CurveStatus::Ok : CurveStatus::Malformed;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulsaraRecords.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// One time history as a result file holds it: a header of two integers, the second the
/// number of samples, then that many pairs of time and value.
struct Curve {
    std::vector<CCurvePoint> points;
    /// Extents of the samples; meaningful only when there is at least one.
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

/// How a result file failed to load. "No file" and "malformed" stay apart even where the user
/// sees the same box for both.
enum class CurveStatus { Ok, CannotOpen, Malformed };

/// Parses a result file's text. Numbers are separated by any white space (CR tolerated) and
/// line breaks carry no meaning; text after the announced samples is ignored. A zero count
/// gives no samples. Returns false with `error` naming the line of the first bad item, or
/// saying how many samples the file holds when it ends early; a negative count is refused.
[[nodiscard]] bool ParseCurve(const QByteArray& text, const QString& name, Curve& curve,
                              QString& error);

/// Reads and parses the file at `path`.
CurveStatus ReadCurveFile(const QString& path, Curve& curve, QString& error);

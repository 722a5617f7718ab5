// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CPulsaraDoc;

/// The loaded time history as comma-separated text: a header row naming the two columns and
/// their units (the solvers' dimensionless time and displacement), then one row per sample in
/// file order. Values are the samples the plot draws, each in the shortest form that reads back
/// to the same single-precision number; lines end with LF; the text is UTF-8.
namespace CurveCsv {

/// The header: the time, then the displacement component 1 U, 2 V, 3 W (any other: a
/// displacement without a name).
QStringList header(int component);

/// The document's loaded curve with its header. False with `error` (a sentence for the user)
/// when no curve is loaded or it holds no sample.
[[nodiscard]] bool documentCsv(const CPulsaraDoc& doc, QByteArray& text, QString& error);

} // namespace CurveCsv

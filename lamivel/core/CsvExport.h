// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CsvWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class CDBDoc;

/// The numbers behind a plot as comma-separated text: one header row naming each column and
/// its unit, then one row per point. Values are written in the shortest form that reads back
/// to the same double, with a decimal point whatever the locale; lines end with LF; the text
/// is UTF-8.
namespace CsvExport {

/// What a loaded result holds, as far as the export is concerned.
enum class Content { Nothing, Frequency, GroupVelocity, WaveSurface, ModeShape };

/// What the document's display mode shows: the frequency or group-velocity table, the wave
/// surfaces (six panels or one of them), the mode shape, or nothing.
Content contentOf(const CDBDoc& doc);

/// Header of a table export: "point", the wave number and one column per mode.
QStringList tableHeader(int columns, bool groupVelocity);
/// The loaded table (m_nRows x m_nCols) with its header.
QByteArray tableCsv(const CDBDoc& doc, bool groupVelocity);

/// Header of the wave-surface export: for each block in file order and each of its modes, the
/// angle column then the radius column.
QStringList waveSurfaceHeader(const CDBDoc& doc);
/// The six loaded wave-surface blocks: m_nSurfPoints rows; per block and mode the angle in
/// degrees and the radius as plotted (negative radii are 0, as the reader leaves them).
QByteArray waveSurfaceCsv(const CDBDoc& doc);

/// The export of what the document shows. False with `error` (a sentence for the user) when
/// nothing is loaded.
[[nodiscard]] bool documentCsv(const CDBDoc& doc, QByteArray& text, QString& error);

// Fields, numbers and whole-file writing are those of every export.
using CsvWriter::formatNumber;
using CsvWriter::quoteField;
using CsvWriter::writeWhole;

} // namespace CsvExport

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CsvExport.h"

#include "core/DBDoc.h"
#include "core/ResultReaders.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace CsvExport {

using CsvWriter::headerLine;

namespace {

/// The wave number and frequency symbols: k and omega with a combining macron.
const QString kWaveNumber = QStringLiteral(u"wave number k\u0304 (kH)");
const QString kFrequency = QStringLiteral(u"frequency \u03C9\u0304 (\u03C9H/c_ref)");
const QString kGroupVelocity = QStringLiteral("group velocity (c_ref)");

/// What each block's radius is, with its unit; blocks in file order (see kSurfaceFiles).
const char* const kBlockQuantity[kSurfaceBlocks] = {
    "phase velocity (c_ref)",       "group velocity (c_ref)",
    "phase slowness (1/c_ref)",     "group slowness (1/c_ref)",
    "phase wave surface (c_ref)",   "group wave surface (c_ref)"};

/// Modes of block b in the last load: its file's columns from the third on.
int blockModes(const CDBDoc& doc, int block)
{
    // The min keeps a column count larger than the records actually held from indexing past them;
    // the first two file columns are not modes. A file of 5 columns gives 5 - 2 = 3 modes, and one
    // of 0 or 1 column gives 0 rather than a negative count.
    const int curves = std::min(doc.m_nBlockCurves[block], int(doc.m_surface[block].size()));
    return std::max(curves - 2, 0);
}

} // namespace

// The int display mode is cast without a range check, so a value matching no enumerator falls out
// of the switch and ends at Nothing. A single panel exports all six wave-surface blocks, the same
// as the six-panel view. A mode-shape display whose shape holds no data exports nothing.
Content contentOf(const CDBDoc& doc)
{
    switch (DisplayMode(doc.m_nDisplay)) {
    case DisplayMode::Frequency:
        return Content::Frequency;
    case DisplayMode::GroupVelocity:
        return Content::GroupVelocity;
    case DisplayMode::WaveSurface:
    case DisplayMode::SinglePanel:
        return Content::WaveSurface;
    case DisplayMode::ModeShape:
        return doc.m_modeShape.empty() ? Content::Nothing : Content::ModeShape;
    case DisplayMode::Nothing:
        break;
    }
    return Content::Nothing;
}

// The entries follow the file's columns: column 0 is "point", column 1 the wave number, and each
// column j from 2 on is mode j - 1. With 4 columns this gives point, wave number, mode 1, mode 2.
// With 0 columns the list is empty.
QStringList tableHeader(int columns, bool groupVelocity)
{
    QStringList header;
    if (columns > 0)
        header << QStringLiteral("point");
    if (columns > 1)
        header << kWaveNumber;
    for (int j = 2; j < columns; ++j)
        header << QStringLiteral("mode %1 %2").arg(j - 1).arg(groupVelocity ? kGroupVelocity
                                                                            : kFrequency);
    return header;
}

QByteArray tableCsv(const CDBDoc& doc, bool groupVelocity)
{
    // Bounded by both the loaded count and the stored columns, so a count larger than m_column
    // never indexes past it.
    const int columns = std::min(doc.m_nCols, int(doc.m_column.size()));
    QByteArray text = headerLine(tableHeader(columns, groupVelocity));
    for (int i = 0; i < doc.m_nRows; ++i) {
        for (int j = 0; j < columns; ++j) {
            if (j > 0)
                text += ',';
            const std::vector<double>& values = doc.m_column[std::size_t(j)].m_dValue;
            // A column shorter than m_nRows is padded with 0, so every row keeps the same number
            // of fields as the header.
            text += formatNumber(std::size_t(i) < values.size() ? values[std::size_t(i)] : 0.0);
        }
        text += '\n';
    }
    return text;
}

QStringList waveSurfaceHeader(const CDBDoc& doc)
{
    QStringList header;
    for (int block = 0; block < kSurfaceBlocks; ++block) {
        // The block's data file name in upper case labels its columns, in the same file order as
        // kBlockQuantity.
        const QString label = QString::fromLatin1(kSurfaceFiles[std::size_t(block)]).toUpper();
        for (int mode = 1; mode <= blockModes(doc, block); ++mode) {
            header << QStringLiteral("%1 mode %2 angle (deg)").arg(label).arg(mode);
            header << QStringLiteral("%1 mode %2 %3")
                          .arg(label)
                          .arg(mode)
                          .arg(QLatin1String(kBlockQuantity[block]));
        }
    }
    return header;
}

QByteArray waveSurfaceCsv(const CDBDoc& doc)
{
    QByteArray text = headerLine(waveSurfaceHeader(doc));
    // Reads past the end of a vector give 0, so blocks with fewer points still fill every row.
    auto at = [](const std::vector<double>& values, int i) {
        return std::size_t(i) < values.size() ? values[std::size_t(i)] : 0.0;
    };
    for (int i = 0; i < doc.m_nSurfPoints; ++i) {
        bool first = true;
        for (int block = 0; block < kSurfaceBlocks; ++block) {
            const std::vector<CWaveSurface>& records = doc.m_surface[std::size_t(block)];
            // Blocks with their own angle file keep each mode's angles in its record's m_dAlpha.
            // The others share the angles held as record 0's radius values.
            const bool ownAngles = kSurfaceAngleFiles[std::size_t(block)] != nullptr;
            for (int mode = 1; mode <= blockModes(doc, block); ++mode) {
                // Mode m is file column m + 1; the shared angle is column 0.
                const CWaveSurface& record = records[std::size_t(mode + 1)];
                const double angle = ownAngles ? at(record.m_dAlpha, i)
                                               : at(records[0].m_dRadius, i);
                // `first` spans all blocks, so only the very first pair of a row has no comma
                // before it. This matches the header's order of angle column, then radius column.
                if (!first)
                    text += ',';
                first = false;
                text += formatNumber(angle);
                text += ',';
                text += formatNumber(at(record.m_dRadius, i));
            }
        }
        text += '\n';
    }
    return text;
}

// On failure `text` is left as it was and only `error` is set.
bool documentCsv(const CDBDoc& doc, QByteArray& text, QString& error)
{
    switch (contentOf(doc)) {
    case Content::Frequency:
        text = tableCsv(doc, false);
        return true;
    case Content::GroupVelocity:
        text = tableCsv(doc, true);
        return true;
    case Content::WaveSurface:
        text = waveSurfaceCsv(doc);
        return true;
    case Content::ModeShape:
        text = modeShapeCsv(doc.m_modeShape);
        return true;
    case Content::Nothing:
        break;
    }
    error = QStringLiteral("There are no results to export: show them with a Display command "
                           "first.");
    return false;
}

} // namespace CsvExport

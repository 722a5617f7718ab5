// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CurveCsv.h"

#include "core/CsvWriter.h"
#include "core/PulsaraDoc.h"

#include <algorithm>

namespace CurveCsv {

// Turns the curve a document currently displays into CSV text. header picks the displacement
// column's title by component. documentCsv checks that a curve is loaded and holds samples, then
// writes the header line and one time,value row per sample using CsvWriter's formatting. Failures
// return false with a message in error, and text is written only on success.
QStringList header(int component)
{
    // The solvers write t c_ref / H and u G_ref / F (docs/pulscomp.html, "Units").
    QString displacement;
    switch (component) {
    case int(Component::U):
        displacement = QStringLiteral(u"displacement U u\u0304 (uG_ref/F)");
        break;
    case int(Component::V):
        displacement = QStringLiteral(u"displacement V v\u0304 (vG_ref/F)");
        break;
    case int(Component::W):
        displacement = QStringLiteral(u"displacement W w\u0304 (wG_ref/F)");
        break;
    // Any other component number gets a generic title with no displacement symbol.
    default:
        displacement = QStringLiteral(u"displacement (G_ref/F)");
        break;
    }
    return {QStringLiteral(u"time t\u0304 (tc_ref/H)"), displacement};
}

bool documentCsv(const CPulsaraDoc& doc, QByteArray& text, QString& error)
{
    // Only the value 1 counts as loaded; anything else is refused.
    if (doc.m_bCurveLoaded != 1) {
        error = QStringLiteral("There are no results to export: show them with a Display "
                               "command first.");
        return false;
    }
    // Bounded by both the stated count and the stored array, e.g. m_nPoints 500 with 480 stored
    // points writes 480 rows.
    const int samples = std::min(doc.m_nPoints, int(doc.m_aPoints.size()));
    if (samples <= 0) {
        error = QStringLiteral("The curve shown holds no samples: there is nothing to export.");
        return false;
    }
    // Replaces text rather than appending, and every row ends with a newline.
    text = CsvWriter::headerLine(header(doc.m_nShowComponent));
    for (int i = 0; i < samples; ++i) {
        const CCurvePoint& point = doc.m_aPoints[std::size_t(i)];
        text += CsvWriter::formatFloat(point.m_fTime);
        text += ',';
        text += CsvWriter::formatFloat(point.m_fValue);
        text += '\n';
    }
    return true;
}

} // namespace CurveCsv

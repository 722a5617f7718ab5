// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ModeShape.h"

#include "core/CsvWriter.h"
#include "core/DBDoc.h"
#include "core/Format.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

/// A whole number token as a finite double; false for anything else (nan, inf, trailing text).
bool finiteNumber(const QByteArray& token, double& value)
{
    // An empty token must be rejected here, because strtod leaves end at the start of the text,
    // and for an empty string that is also its end, so "" would pass as 0.
    if (token.isEmpty())
        return false;
    // The copy gives a NUL-terminated buffer whose known length lets the end pointer be checked
    // against the whole token.
    const std::string text = token.toStdString();
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // The whole token must be consumed: "1.5x" stops at 'x' and fails. "nan" and "inf" are
    // consumed fully but fail the finiteness test.
    if (end != text.c_str() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

QString lineError(const QString& name, int line, const QString& what)
{
    return QStringLiteral("Line %1 of the file %2: %3").arg(line).arg(name, what);
}

} // namespace

// Only adjacent equal values count, so z = {0, 0.5, 0.5, 1} gives {0.5}, and three equal
// neighbours {0.5, 0.5, 0.5} give 0.5 twice.
std::vector<double> ModeShapeData::interfaces() const
{
    std::vector<double> result;
    for (std::size_t i = 1; i < z.size(); ++i)
        if (z[i] == z[i - 1])
            result.push_back(z[i]);
    return result;
}

bool ParseModeShape(const QByteArray& text, const QString& name, ModeShapeData& data,
                    QString& error)
{
    // A NUL byte marks binary content, and the text is refused before any line is split or parsed.
    if (text.indexOf('\0') >= 0) {
        error = QStringLiteral("The file %1 holds a NUL byte: it is not a mode-shape file.").arg(name);
        return false;
    }
    // Whitespace-only text is reported as empty here, before any line is looked at.
    if (text.trimmed().isEmpty()) {
        error = QStringLiteral("The file %1 is empty.").arg(name);
        return false;
    }
    // All lines are parsed into a local value, so `data` keeps its old contents whenever a line
    // fails.
    ModeShapeData parsed;
    // Only '\n' splits lines. A trailing '\r' from CRLF text is whitespace and is removed by
    // simplified() below.
    const QList<QByteArray> lines = text.split('\n');
    bool header = true;
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        // simplified() trims the ends and turns each run of spaces or tabs into one space, so
        // split(' ') yields no empty tokens.
        const QByteArray simplified = lines[i].simplified();
        // Splitting an empty array would still give one empty token, so a blank line is mapped to
        // an empty list instead.
        const QList<QByteArray> tokens =
            simplified.isEmpty() ? QList<QByteArray>{} : simplified.split(' ');
        // The header must be on the first line, so a blank line before it is an error. Blank lines
        // among the points are skipped.
        if (tokens.isEmpty()) {
            if (header) {
                error = lineError(name, line,
                                  QStringLiteral("the header (k H, angle, w H / c_ref, group "
                                                 "velocity) is missing."));
                return false;
            }
            continue;
        }
        // A header line must hold exactly four values and every point line exactly seven. Extra or
        // missing values fail the line.
        const int expected = header ? 4 : 7;
        if (tokens.size() != expected) {
            error = lineError(name, line,
                              QStringLiteral("%1 values where %2 belong.").arg(tokens.size()).arg(expected));
            return false;
        }
        // The array is sized for a point line. A header line fills only the first four slots.
        double values[7] = {};
        for (int t = 0; t < expected; ++t) {
            if (!finiteNumber(tokens[t], values[t])) {
                error = lineError(name, line,
                                  QStringLiteral("\"%1\" is not a finite number.")
                                      .arg(Format::quoteItem(tokens[t])));
                return false;
            }
        }
        // Only the wave number (slot 0) and the frequency (slot 2) must be non-negative. The angle
        // and the group velocity may be negative.
        if (header) {
            if (values[0] < 0.0 || values[2] < 0.0) {
                error = lineError(name, line,
                                  QStringLiteral("a negative wave number or frequency."));
                return false;
            }
            parsed.waveNumber = values[0];
            parsed.angle = values[1];
            parsed.omega = values[2];
            parsed.group = values[3];
            header = false;
            continue;
        }
        // Both ends are accepted, so 0 and 1 are valid z/H values.
        if (values[0] < 0.0 || values[0] > 1.0) {
            error = lineError(name, line,
                              QStringLiteral("z/H = %1 lies outside 0 to 1.").arg(values[0]));
            return false;
        }
        // An equal z/H is accepted, because that is how a layer interface appears. Only a decrease
        // fails, e.g. 0.4 after 0.5.
        if (!parsed.z.empty() && values[0] < parsed.z.back()) {
            error = lineError(name, line,
                              QStringLiteral("z/H = %1 is below the point before it; the points "
                                             "run from the bottom face to the top.")
                                  .arg(values[0]));
            return false;
        }
        // The seven vectors are always pushed together, so they keep the same length and points()
        // can index any of them.
        parsed.z.push_back(values[0]);
        parsed.ux.push_back(values[1]);
        parsed.uy.push_back(values[2]);
        parsed.uz.push_back(values[3]);
        parsed.szz.push_back(values[4]);
        parsed.sxz.push_back(values[5]);
        parsed.syz.push_back(values[6]);
    }
    if (header) {
        error = QStringLiteral("The file %1 is empty.").arg(name);
        return false;
    }
    // A header alone, or a header with one point, is refused.
    if (parsed.points() < 2) {
        error = QStringLiteral("The file %1 holds %2 points through the thickness; a profile needs "
                               "at least two.")
                    .arg(name)
                    .arg(parsed.points());
        return false;
    }
    // The file has no column, so the caller's column is kept. The caller must set data.column
    // before parsing.
    parsed.column = data.column;
    data = std::move(parsed);
    return true;
}

// Error messages name only the file name, not its directory. An open failure passes on Qt's own
// error text.
ReadStatus ReadModeShape(const QString& path, ModeShapeData& data, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return ReadStatus::CannotOpen;
    }
    // A profile has a few thousand points at most; a huge file is no mode shape.
    constexpr qint64 kMaxBytes = 64 << 20;
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxBytes) {
        error = QStringLiteral("The file %1 is too large for a mode shape.")
                    .arg(QFileInfo(path).fileName());
        return ReadStatus::Malformed;
    }
    const QByteArray text = file.readAll();
    return ParseModeShape(text, QFileInfo(path).fileName(), data, error) ? ReadStatus::Ok
                                                                          : ReadStatus::Malformed;
}

// The table need not be sorted. Only the first n entries are used, n being the smallest of rows
// and both vector lengths.
std::optional<double> InterpolateTableColumn(const std::vector<double>& waveNumbers,
                                             const std::vector<double>& values, int rows,
                                             double waveNumber)
{
    const int n = std::min({rows, int(waveNumbers.size()), int(values.size())});
    // A NaN or infinite wave number has no row to match or bracket.
    if (n < 1 || !std::isfinite(waveNumber))
        return std::nullopt;
    // An exact match returns that row's value directly, even where neighbouring rows share the
    // same wave number.
    for (int j = 0; j < n; ++j)
        if (waveNumbers[j] == waveNumber)
            return values[j];
    for (int j = 0; j + 1 < n; ++j) {
        const double k0 = waveNumbers[j], k1 = waveNumbers[j + 1];
        // The product is zero or negative only when waveNumber lies between k0 and k1, in either
        // order. Equal neighbours are skipped to avoid dividing by zero. With k0 = 1, k1 = 2,
        // values 10 and 20 and a wave number of 1.25, t = 0.25 and the result is 12.5. The first
        // bracketing pair wins.
        if ((waveNumber - k0) * (waveNumber - k1) <= 0.0 && k1 != k0) {
            const double t = (waveNumber - k0) / (k1 - k0);
            return values[j] + t * (values[j + 1] - values[j]);
        }
    }
    return std::nullopt;
}

// Table index 0 is one column, index 1 holds the wave numbers and modes start at index 2. So
// choice.column 3..m_nCols maps to table indices 2..m_nCols-1, which is why at least three columns
// are required.
QString CheckModeShapeChoice(const CDBDoc& doc, const ModeShapeChoice& choice)
{
    if (doc.m_nRows < 1 || doc.m_nCols < 3 || int(doc.m_column.size()) < doc.m_nCols)
        return QStringLiteral("No dispersion results are loaded: run Computing > Execute on a "
                              "dispersion project first.");
    if (choice.column < 3 || choice.column > doc.m_nCols)
        return QStringLiteral("The mode column must be from 3 to %1 (the modes of the table).")
            .arg(doc.m_nCols);
    const auto& ks = doc.m_column[1].m_dValue;
    const int rows = std::min(doc.m_nRows, int(ks.size()));
    // The range is the minimum and maximum over the rows, not the first and last row, so a
    // descending table is checked the same way.
    const auto [lo, hi] = std::minmax_element(ks.begin(), ks.begin() + rows);
    if (!std::isfinite(choice.waveNumber) || choice.waveNumber < *lo || choice.waveNumber > *hi)
        return QStringLiteral("The wave number must lie within the run's range, %1 to %2.")
            .arg(QString::number(*lo, 'g', 7), QString::number(*hi, 'g', 7));
    // An empty string means the choice was accepted.
    return {};
}

int NearestCurveRow(const CDBDoc& doc, int tableColumn, float x, float y,
                    const PlotMath::VisibleWindow& window)
{
    // Index 0 and the wave-number column 1 are refused, as is any index at or past either m_nCols
    // or m_column.size().
    if (tableColumn < 2 || tableColumn >= std::min(doc.m_nCols, int(doc.m_column.size())))
        return -1;
    const auto& ks = doc.m_column[1].m_dValue;
    const auto& vs = doc.m_column[std::size_t(tableColumn)].m_dValue;
    const int rows = std::min({doc.m_nRows, int(ks.size()), int(vs.size())});
    // Each axis is divided by its visible span, so x and y count equally whatever their units. In
    // a window with x from 0 to 10 and y from 0 to 2, an offset of 1 in x and one of 0.2 in y both
    // count as 0.1. A span that is not positive falls back to 1, which means raw units.
    const double sx = window.xHi > window.xLo ? double(window.xHi) - window.xLo : 1.0;
    const double sy = window.yHi > window.yLo ? double(window.yHi) - window.yLo : 1.0;
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int j = 0; j < rows; ++j) {
        const double d = std::hypot((ks[j] - x) / sx, (vs[j] - y) / sy);
        // The comparison is strict, so on a tie the earlier row is kept. With no rows the result
        // stays -1.
        if (d < bestDistance) {
            bestDistance = d;
            best = j;
        }
    }
    return best;
}

QStringList modeShapeHeader()
{
    // The order of these labels matches the value order written per row by modeShapeCsv.
    return {QStringLiteral("z/H"),
            QStringLiteral("u_x (largest component = 1)"),
            QStringLiteral("u_y (largest component = 1)"),
            QStringLiteral("u_z/i (largest component = 1)"),
            QStringLiteral("sigma_zz/i (G12 of material 1)"),
            QStringLiteral("sigma_xz (G12 of material 1)"),
            QStringLiteral("sigma_yz (G12 of material 1)")};
}

QByteArray modeShapeCsv(const ModeShapeData& data)
{
    QByteArray text = CsvWriter::headerLine(modeShapeHeader());
    // Each row is the seven values in header order, separated by commas and ended by '\n', with no
    // trailing comma.
    for (int i = 0; i < data.points(); ++i) {
        const double row[7] = {data.z[i],   data.ux[i],  data.uy[i], data.uz[i],
                               data.szz[i], data.sxz[i], data.syz[i]};
        for (int c = 0; c < 7; ++c) {
            if (c)
                text += ',';
            text += CsvWriter::formatNumber(row[c]);
        }
        text += '\n';
    }
    return text;
}

namespace ModeShapePlot {

// u = -kProfileSpan maps to W/4 and u = +kProfileSpan maps to 3W/4. With width 800, u = 0 gives
// 200 + 0.5·400 = 400, and u = 1.2 gives 600. Values beyond the span land outside the frame;
// nothing clips them.
float pixelX(double u, float width)
{
    const float x0 = width / 4.f;
    return float(x0 + (u + kProfileSpan) / (2.0 * kProfileSpan) * (width / 2.f));
}

// z = 0 maps to H/4 and z = 1 maps to 3H/4. With height 600, z = 0.5 gives 150 + 150 = 300.
float pixelY(double z, float height)
{
    const float y0 = height / 4.f;
    return float(y0 + z * (height / 2.f));
}

QByteArray title(const ModeShapeData& data)
{
    // snprintf truncates a title longer than 159 characters. %.6g prints six significant digits.
    char text[160];
    std::snprintf(text, sizeof text, "Mode shape, column %d: kH = %.6g, wH/c = %.6g", data.column,
                  data.waveNumber, data.omega);
    return QByteArray(text);
}

Profile profile(const ModeShapeData& data, float width, float height)
{
    Profile p;
    p.x0 = width / 4.f;
    p.y0 = height / 4.f;
    p.x1 = 3.f * width / 4.f;
    p.y1 = 3.f * height / 4.f;
    // The frame corners are set before this check, so a zero-sized view gets the corners but no
    // lines, curves or labels.
    if (width <= 0.f || height <= 0.f)
        return p;
    p.frame = {{p.x0, p.y0, p.x1, p.y0}, {p.x0, p.y0, p.x0, p.y1},
               {p.x1, p.y1, p.x1, p.y0}, {p.x1, p.y1, p.x0, p.y1}};
    // The zero line and ticks: displacements -1, -0.5, 0, 0.5, 1; z/H in quarters.
    const float xZero = pixelX(0.0, width);
    p.frame.push_back({xZero, p.y0, xZero, p.y1});
    const PlotMath::Rgb frameColor = PlotMath::kFrameColor;
    // t/2 gives ticks at -1, -0.5, 0, 0.5 and 1. They rise kTickLength from the bottom edge, since
    // y0 is the bottom with y pointing up.
    for (int t = -2; t <= 2; ++t) {
        const double u = 0.5 * t;
        const float x = pixelX(u, width);
        p.frame.push_back({x, p.y0, x, p.y0 + PlotMath::kTickLength});
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", u);
        p.labels.push_back({x - 10.f, p.y0 - 15.f, QByteArray(text), frameColor});
    }
    // z/H ticks at 0, 0.25, 0.5, 0.75 and 1 run inward from the left edge, with labels to their
    // left.
    for (int t = 0; t <= 4; ++t) {
        const double z = 0.25 * t;
        const float y = pixelY(z, height);
        p.frame.push_back({p.x0, y, p.x0 + PlotMath::kTickLength, y});
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", z);
        p.labels.push_back({p.x0 - 35.f, y - 2.5f, QByteArray(text), frameColor});
    }
    const PlotMath::Rgb black{0.f, 0.f, 0.f};
    // With y up, the title sits 20 px above the frame top, and "displacement" sits below the
    // bottom tick labels.
    p.labels.push_back({p.x0, p.y1 + 20.f, title(data), black});
    p.labels.push_back({(p.x0 + p.x1) / 2.f - 40.f, p.y0 - 35.f,
                        QByteArrayLiteral("displacement"), black});
    p.labels.push_back({p.x0 - 40.f, p.y1 + 12.f, QByteArrayLiteral("z/H"), black});

    // Only the three displacements are drawn. The traction vectors are not plotted.
    const std::vector<double>* components[3] = {&data.ux, &data.uy, &data.uz};
    for (int c = 0; c < 3; ++c) {
        const auto& u = *components[c];
        // There is one segment per pair of neighbouring points. record holds the component and
        // index holds the first point. At an interface the two points share z, so a jump in u
        // shows as a horizontal segment.
        for (int i = 0; i + 1 < data.points(); ++i) {
            PlotMath::Segment s;
            s.x0 = pixelX(u[i], width);
            s.y0 = pixelY(data.z[i], height);
            s.x1 = pixelX(u[i + 1], width);
            s.y1 = pixelY(data.z[i + 1], height);
            s.color = kComponentColor[c];
            s.record = c;
            s.index = i;
            p.curves.push_back(s);
        }
        // Legend right of the frame, one line per component from the top.
        const float ly = p.y1 - 20.f * float(c + 1);
        PlotMath::Segment sample;
        sample.x0 = p.x1 + 10.f;
        sample.x1 = p.x1 + 35.f;
        sample.y0 = sample.y1 = ly;
        sample.color = kComponentColor[c];
        sample.record = c;
        p.legendLines.push_back(sample);
        p.labels.push_back({p.x1 + 40.f, ly - 4.f, QByteArray(kComponentLabel[c]), kComponentColor[c]});
    }
    // Dashes start every kDash + kGap pixels across the frame, and the last one is cut at x1. With
    // width 800 the frame runs from 200 to 600, so 40 dashes start at 200, 210, and so on.
    for (const double z : data.interfaces()) {
        const float y = pixelY(z, height);
        for (float x = p.x0; x < p.x1; x += kDash + kGap)
            p.interfaceDashes.push_back({x, y, std::min(x + kDash, p.x1), y});
    }
    return p;
}

} // namespace ModeShapePlot

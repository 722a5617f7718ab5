// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ResultReaders.h"

#include "core/Format.h"
#include "core/NumericLocale.h"
#include "core/TextItems.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

// Indexed by block: blocks 0 to 5 read pvs, gvs, pss, gss, pws, gws; only blocks 4 and 5 have a
// separate angle file, the others take their angles from column 0.
const std::array<const char*, kSurfaceBlocks> kSurfaceFiles = {"pvs", "gvs", "pss",
                                                                "gss", "pws", "gws"};
const std::array<const char*, kSurfaceBlocks> kSurfaceAngleFiles = {nullptr, nullptr, nullptr,
                                                                     nullptr, "pvalpha", "gvalphae"};

namespace {

/// Result files are small text; anything far larger is not one of them.
constexpr qint64 kMaxResultFileBytes = qint64(256) * 1024 * 1024;

using Tokens = TextItems;

/// The number is the whole token: strtol and strtod stop at a NUL, which must not hide what
/// follows it.
bool wholeToken(const QByteArray& token, const char* end)
{
    // An empty token is refused outright: strtol and strtod leave `end` at the start, which would
    // otherwise match a zero-length token.
    return !token.isEmpty() && end == token.constData() + token.size();
}

bool toInt(const QByteArray& token, int& value)
{
    char* end = nullptr;
    // errno is reset so that an ERANGE seen below comes from this call; the int range check is
    // still needed where long is wider than int, e.g. "3000000000" fits a 64-bit long but not an
    // int.
    errno = 0;
    const long parsed = std::strtol(token.constData(), &end, 10);
    if (!wholeToken(token, end) || errno == ERANGE || parsed < INT_MIN
        || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

// The character filter also refuses "inf" and "nan"; isfinite then refuses overflow such as
// "1e999", which strtod turns into infinity.
bool toDouble(const QByteArray& token, double& value)
{
    // Decimal numbers only: strtod would also take hexadecimal forms ("0x1A").
    for (const char c : token)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(token.constData(), &end);
    if (!wholeToken(token, end) || !std::isfinite(parsed))
        return false;
    value = parsed; // an underflow to 0 or a denormal is still a number
    return true;
}

} // namespace

bool ParseNumberTable(const QByteArray& text, const QString& name, NumberTable& table,
                      QString& error)
{
    // Result files are text: a NUL byte anywhere means the file is damaged, even in the
    // text after the announced values that is otherwise not read.
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0) {
        // The reported line is one more than the number of line breaks before the NUL.
        error = QStringLiteral("Line %1 of the file %2 holds a NUL byte: it is not a result file.")
                    .arg(text.left(nul).count('\n') + 1)
                    .arg(name);
        return false;
    }
    NumericLocaleGuard locale;
    Tokens tokens(text);
    QByteArray token;
    int line = 1;
    int header[2] = {0, 0};
    // Pass 0 reads the row count, pass 1 the column count; both must be whole numbers of at least
    // 1.
    for (int h = 0; h < 2; ++h) {
        if (!tokens.next(token, line)) {
            error = QStringLiteral("The file %1 is empty or ends before its header (the number of "
                                   "rows and of columns).")
                        .arg(name);
            return false;
        }
        if (!toInt(token, header[h]) || header[h] < 1) {
            error = QStringLiteral("Line %1 of the file %2: \"%3\" is not a valid number of %4 "
                                   "(a whole number of at least 1).")
                        .arg(line)
                        .arg(name, Format::quoteItem(token),
                             h == 0 ? QStringLiteral("rows") : QStringLiteral("columns"));
            return false;
        }
    }
    const int rows = header[0];
    const int cols = header[1];
    // Every value takes at least one character, so a header announcing more values than the
    // file has characters is refused before anything is allocated for them.
    const qint64 announced = qint64(rows) * qint64(cols);
    // The product is taken in 64 bits so two large int counts cannot overflow: a header "100000
    // 100000" announces 10^10 values, and a file of a few kilobytes is refused here.
    if (announced > qint64(text.size())) {
        error = QStringLiteral("The file %1 announces %2 rows of %3 values but is far too short "
                               "for them.")
                    .arg(name)
                    .arg(rows)
                    .arg(cols);
        return false;
    }
    // The file lists row after row, but values are stored column by column: value c of row i goes
    // to columns[c][i], and every column is sized up front from the header.
    auto columns = std::vector<std::vector<double>>(std::size_t(cols), std::vector<double>(std::size_t(rows)));
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < cols; ++c) {
            if (!tokens.next(token, line)) {
                // The count reached is i*cols + c: for 3 rows of 2 values, running out at row 1,
                // column 1 reports 3 of the 6 values.
                error = QStringLiteral("The file %1 ends after %2 of the %3 values its header "
                                       "announces (%4 rows of %5).")
                            .arg(name)
                            .arg(qint64(i) * cols + c)
                            .arg(announced)
                            .arg(rows)
                            .arg(cols);
                return false;
            }
            if (!toDouble(token, columns[c][i])) {
                error = QStringLiteral("Line %1 of the file %2: \"%3\" is not a number.")
                            .arg(line)
                            .arg(name, Format::quoteItem(token));
                return false;
            }
        }
    }
    // `table` is written only here, so on any failure it keeps what it held before the call.
    table.rows = rows;
    table.cols = cols;
    table.columns = std::move(columns);
    return true;
}

ReadStatus ReadNumberTable(const QString& path, NumberTable& table, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return ReadStatus::CannotOpen;
    }
    const QString name = QFileInfo(path).fileName();
    // The size is checked before readAll, so an oversized file is never loaded; it counts as
    // malformed, not as unopenable.
    if (file.size() > kMaxResultFileBytes) {
        error = QStringLiteral("The file %1 is too large to be a result file.").arg(name);
        return ReadStatus::Malformed;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("The file %1 could not be read: %2").arg(name, file.errorString());
        return ReadStatus::CannotOpen;
    }
    return ParseNumberTable(text, name, table, error) ? ReadStatus::Ok : ReadStatus::Malformed;
}

bool PutSurfaceBlock(WaveSurfaceSet& set, int block, const NumberTable& data,
                     const NumberTable* angles, QString& error)
{
    Q_ASSERT(block >= 0 && block < kSurfaceBlocks);
    const bool ownAngles = kSurfaceAngleFiles[block] != nullptr;
    // Blocks without their own angle file ignore `angles`, which may then be null.
    if (ownAngles && (!angles || angles->rows != data.rows || angles->cols != data.cols)) {
        error = QStringLiteral("The angle file %1 does not have the shape of %2 (%3 rows of %4 "
                               "values).")
                    .arg(QLatin1String(kSurfaceAngleFiles[block]),
                         QLatin1String(kSurfaceFiles[block]))
                    .arg(data.rows)
                    .arg(data.cols);
        return false;
    }
    const int points = data.rows;
    const int curves = data.cols;
    std::vector<CWaveSurface>& records = set.surface[block];
    // Records 2 to 4 take part in the maximum whatever the number of columns.
    const std::size_t recordCount = std::max<std::size_t>({records.size(), std::size_t(kSurfaceCurves),
                                                           std::size_t(curves)});
    records.resize(recordCount);
    // Records and their point arrays only grow: a smaller file leaves longer arrays, and cells
    // past its last row keep earlier values or the zero fill.
    const std::size_t pointCount = std::size_t(std::max(points, kSurfacePoints));
    for (CWaveSurface& record : records) {
        if (record.m_dAlpha.size() < pointCount) {
            record.m_dAlpha.resize(pointCount, 0.0);
            record.m_dRadius.resize(pointCount, 0.0);
            record.m_dX.resize(pointCount, 0.0);
            record.m_dY.resize(pointCount, 0.0);
        }
    }

    static constexpr float red[3] = {1, 0, 0};
    static constexpr float blue[3] = {0, 0, 1};
    static constexpr float brown[3] = {0.7f, 0.3f, 0};
    for (int c = 0; c < curves; ++c) {
        CWaveSurface& record = records[c];
        // Column 1 is blue, column 2 brown, column 0 and columns from 3 on red.
        const float* colour = c == 1 ? blue : c == 2 ? brown : red;
        std::copy(colour, colour + 3, record.m_fColor);
        record.m_bVisible = 1;
        record.m_bSolid = 1;
        // Record c takes column c's raw values as radii, column 0 included, which blocks 0 to 3
        // later read as each row's angle.
        std::copy(data.columns[c].begin(), data.columns[c].end(), record.m_dRadius.begin());
        if (ownAngles)
            std::copy(angles->columns[c].begin(), angles->columns[c].end(), record.m_dAlpha.begin());
    }
    // Records from N-2 on hold no points of this load: they must not be drawn or picked.
    for (std::size_t r = std::size_t(std::max(curves - 2, 0)); r < records.size(); ++r)
        records[r].m_bVisible = 0;

    // Starts from record 2's first radius and scans rows 0 to points-1 of records 2, 3 and 4, even
    // those this file did not fill, where the zero fill or an earlier load's values count.
    auto blockMaximum = [&] {
        double maximum = records[2].m_dRadius[0];
        for (int i = 0; i < points; ++i)
            for (int r = 2; r <= 4; ++r)
                maximum = std::max(maximum, records[r].m_dRadius[i]);
        return maximum;
    };
    // The phase-velocity block is scaled by its raw values, before negatives are cut to 0.
    if (block == 0)
        set.surfMax[block] = blockMaximum();
    constexpr double pi = 3.141592;
    // Column c from 2 on gives record c-2 its points: radius r at angle a degrees becomes x = r
    // cos(2*pi*a/360), y = r sin of the same; radius 2 at 90 degrees gives about (0, 2). The
    // clipping to 0 is done in place in record c, so the later maximum sees the clipped radii.
    for (int i = 0; i < points; ++i) {
        for (int c = 2; c < curves; ++c) {
            double& radius = records[c].m_dRadius[i];
            if (radius < 0)
                radius = 0;
            const double angle = ownAngles ? records[c].m_dAlpha[i] : records[0].m_dRadius[i];
            const double theta = 2 * pi * angle / 360;
            records[c - 2].m_dX[i] = radius * std::cos(theta);
            records[c - 2].m_dY[i] = radius * std::sin(theta);
        }
    }
    if (block != 0)
        set.surfMax[block] = blockMaximum();
    // The set's `points` and `curves` are overwritten by each block, so after several calls they
    // hold the last file's shape.
    set.blockCurves[block] = curves;
    set.points = points;
    set.curves = curves;
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulsaraFiling.h"

#include "core/CsvWriter.h"
#include "core/Format.h"
#include "core/ProjectTitle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

/// A force history is a short table; anything far larger is not one.
constexpr qint64 kMaxForceFileBytes = qint64(64) * 1024 * 1024;

// Reads the whole file at `path` into `bytes`. It fails with `error` when the path is no regular
// file or cannot be opened, is larger than `limit` bytes, or the read reports an error.
bool readWhole(const QString& path, QByteArray& bytes, qint64 limit, QString& error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open %1 for reading.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded; `bytes` is only
    // assigned after this check.
    if (file.size() > limit) {
        error = QStringLiteral("%1 is too large.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path),
                                                         file.errorString());
        return false;
    }
    return true;
}

} // namespace

// Maps 1, 2, 3 to "_u", "_v", "_w" after the stem, so for the composite files 3 gives
// "result_w.dat". Any other number gives an empty string, which callers treat as a component that
// names no file.
QString RunFiles::componentFile(int component) const
{
    static const char* const suffix[] = {"_u", "_v", "_w"};
    if (component < 1 || component > 3)
        return {};
    return resultStem + QLatin1String(suffix[component - 1]) + QStringLiteral(".dat");
}

const RunFiles& ComRunFiles()
{
    // Built once on the first call and shared. The values follow the RunFiles field order: input
    // folder, bin folder, output folder, solver name, solver input, result stem.
    static const RunFiles files{QStringLiteral("input"),    QStringLiteral("bin"),
                                QStringLiteral("output"),   QStringLiteral("pulscomp"),
                                QStringLiteral("input.d"),  QStringLiteral("result")};
    return files;
}

const RunFiles& FgmRunFiles()
{
    static const RunFiles files{QStringLiteral("inputFGM"),     QStringLiteral("binFGM"),
                                QStringLiteral("outputFGM"),    QStringLiteral("pulsgrad"),
                                QStringLiteral("inputfgm.dat"), QStringLiteral("resultfgm")};
    return files;
}

int CheckForceText(const QByteArray& text, QString& error)
{
    const QList<QByteArray> lines = text.split('\n');
    int pairs = 0;
    double lastTime = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Everything from the first '#' on is dropped, so "0.5 2 # peak" is checked as "0.5 2".
        if (const int hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        const QList<QByteArray> items = line.simplified().split(' ');
        // Blank and comment-only lines are skipped and not counted; line numbers in messages still
        // count them, starting at 1.
        if (line.simplified().isEmpty())
            continue;
        auto fail = [&](const QString& what) {
            error = QStringLiteral("Line %1 of the force file is wrong: %2").arg(i + 1).arg(what);
            return -1;
        };
        double time = 0;
        double force = 0;
        // simplified collapses runs of blanks and tabs, so exactly two tokens must remain: "0 1 2"
        // fails with three. Values that parse but are not finite, such as infinity, are refused
        // too.
        if (items.size() != 2 || !Format::parseDouble(QString::fromLatin1(items[0]), time)
            || !Format::parseDouble(QString::fromLatin1(items[1]), force) || !std::isfinite(time)
            || !std::isfinite(force))
            return fail(QStringLiteral("\"%1\" is not a pair of numbers, time and force.")
                            .arg(QString::fromUtf8(line.trimmed())));
        // The first pair only sets lastTime; each later time must be strictly greater, so times 0,
        // 0.1, 0.1 fail on the third pair.
        if (pairs > 0 && !(time > lastTime))
            return fail(QStringLiteral("the time %1 does not follow the time %2 of the line "
                                       "before; times must increase.")
                            .arg(QString::fromLatin1(items[0]))
                            .arg(lastTime));
        lastTime = time;
        ++pairs;
    }
    // An empty file, or one holding only comments and blanks, has no pairs and is refused.
    if (pairs == 0) {
        error = QStringLiteral("The force file holds no pair of time and force.");
        return -1;
    }
    return pairs;
}

// Reads with a 64 MiB cap and checks the bytes before making the folder or writing, so a bad
// source stops before any file is touched. The bytes written are exactly the bytes read.
bool ImportForceFile(const QString& source, const QString& folder, QString& error)
{
    QByteArray bytes;
    if (!readWhole(source, bytes, kMaxForceFileBytes, error))
        return false;
    QString why;
    if (CheckForceText(bytes, why) < 0) {
        error = QStringLiteral("%1\n%2 was not copied.").arg(why, QFileInfo(source).fileName());
        return false;
    }
    const QString target = QDir(folder).filePath(kForceFileName);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("The folder %1 could not be made: the force file was not copied.")
                    .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    if (!CsvWriter::writeWhole(target, bytes, why)) {
        error = why + QStringLiteral("\nThe force file was not copied.");
        return false;
    }
    return true;
}

bool FileRunResult(const QString& workDir, const RunFiles& files, const QString& title,
                   int component, QString& error)
{
    // Repeats the title and component checks RunSolver makes, so this function refuses bad values
    // on its own.
    if (const QString why = CheckProjectTitle(title); !why.isEmpty()) {
        error = why + QStringLiteral(" The result was not filed.");
        return false;
    }
    const QString target = files.componentFile(component);
    if (target.isEmpty()) {
        error = QStringLiteral("The output component %1 is none of U (1), V (2), W (3): the "
                               "result was not filed.")
                    .arg(component);
        return false;
    }
    const QDir root(workDir);
    const QDir bin(root.filePath(files.binFolder));
    QByteArray result;
    QString why;
    // The result is read whole with a limit of 2^40 bytes. A missing or unreadable result both
    // give the same "left no" message, and the reason from readWhole is not passed on.
    if (!QFileInfo(bin.filePath(files.resultFile())).isFile()
        || !readWhole(bin.filePath(files.resultFile()), result, qint64(1) << 40, why)) {
        error = QStringLiteral("The solver left no %1 in %2: nothing was filed.")
                    .arg(files.resultFile(), files.binFolder);
        return false;
    }

    // The output folder is made first, then output/title below it, one level per step.
    const QString steps[] = {files.outputFolder,
                             files.outputFolder + QLatin1Char('/') + title};
    for (const QString& step : steps) {
        const QString path = root.filePath(step);
        const QFileInfo info(path);
        // A link at either level is refused before mkdir, so the result is not written through
        // that link.
        if (info.isSymLink()) {
            error = QStringLiteral("%1 is a link: the result is filed only into a real folder "
                                   "below the work directory. Nothing was filed.")
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
        // mkdir makes only the one missing level, because its parent was handled in the step
        // before.
        if (!info.isDir() && !root.mkdir(step)) {
            error = QStringLiteral("The folder %1 could not be made: the result was not filed.")
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
        // A fresh QFileInfo is needed because `info` describes the path as it was before mkdir.
        const QFileInfo made(path);
        if (!made.isDir() || !made.isWritable() || !made.isExecutable()) {
            error = QStringLiteral("The folder %1 cannot be entered or written: the result was "
                                   "not filed.")
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    // The bin copy is written first. If the output copy then fails, the bin copy stays, which is
    // why the message says "not filed completely".
    const QString copies[] = {bin.filePath(target), QDir(root.filePath(steps[1])).filePath(target)};
    for (const QString& copy : copies) {
        if (!CsvWriter::writeWhole(copy, result, why)) {
            error = why + QStringLiteral("\nThe result was not filed completely.");
            return false;
        }
    }
    return true;
}

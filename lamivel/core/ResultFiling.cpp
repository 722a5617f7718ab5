// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ResultFiling.h"

#include "core/ProjectFile.h"
#include "core/SolverRun.h"
#include "core/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

// Pairs each name the solver writes in the computing folder with the name it is filed under; only
// the first two are renamed ("frequency1" to "frequency.dsp", "gvs1" to "gvs.dat"). The list is a
// function-local static built once on first call, and its order is the copy order FileResults
// follows.
const std::vector<std::pair<QString, QString>>& ResultFileNames()
{
    static const std::vector<std::pair<QString, QString>> names = {
        {QStringLiteral("frequency1"), QStringLiteral("frequency.dsp")},
        {QStringLiteral("gvs1"), QStringLiteral("gvs.dat")},
        {QStringLiteral("gss"), QStringLiteral("gss")},
        {QStringLiteral("gvalphae"), QStringLiteral("gvalphae")},
        {QStringLiteral("gvs"), QStringLiteral("gvs")},
        {QStringLiteral("gws"), QStringLiteral("gws")},
        {QStringLiteral("pss"), QStringLiteral("pss")},
        {QStringLiteral("pvalpha"), QStringLiteral("pvalpha")},
        {QStringLiteral("pvs"), QStringLiteral("pvs")},
        {QStringLiteral("pws"), QStringLiteral("pws")},
        {QStringLiteral("Lamivel.wav"), QStringLiteral("Lamivel.wav")},
    };
    return names;
}

QStringList SolverResultNames()
{
    QStringList names;
    for (const auto& [solverName, filedName] : ResultFileNames())
        names << solverName;
    return names;
}

// Each result name is followed by the same name with kTemporarySuffix appended, so the eleven
// result names give twenty-two entries.
QStringList StaleResultNames()
{
    QStringList names;
    for (const QString& name : SolverResultNames())
        names << name << name + QLatin1String(solverfiles::kTemporarySuffix);
    return names;
}

// The removal itself is done by SolverRun::removeStaleResults, handed the full stale list for this
// folder.
bool RemoveOldResults(const QString& computingFolder, QString& error)
{
    return SolverRun::removeStaleResults(computingFolder, StaleResultNames(), error);
}

bool FileResults(const QString& workDir, const QString& title, int model, QStringList& filed,
                 QString& error)
{
    // Cleared first so that a call failing before any copy leaves an empty list rather than one
    // from an earlier call.
    filed.clear();
    if (const QString why = CheckProjectTitle(title); !why.isEmpty()) {
        error = why + QStringLiteral(" The results were not filed.");
        return false;
    }
    if (model != 0 && model != 1) {
        error = QStringLiteral("The structure model %1 is neither plate (0) nor shell (1): the "
                               "results were not filed.")
                    .arg(model);
        return false;
    }
    const QDir root(workDir);
    const QDir computing(root.filePath(ProjectFolder::Computing));
    const auto& names = ResultFileNames();
    // At least one result must be a regular file before any folder is made, so a run that produced
    // nothing leaves no empty title folders behind.
    if (std::none_of(names.begin(), names.end(), [&computing](const auto& name) {
            return QFileInfo(computing.filePath(name.first)).isFile();
        })) {
        error = QStringLiteral("The solver left no result files in %1: nothing was filed.")
                    .arg(ProjectFolder::Computing);
        return false;
    }
    const QString modelFolder = model == 0 ? QStringLiteral("plate") : QStringLiteral("shell");
    // Ordered parent before child because QDir::mkdir makes one level only: title "beam" with
    // model 1 gives Output_file, Output_file/beam, Output_file/beam/shell.
    const QString steps[] = {ProjectFolder::Output, ProjectFolder::Output + QLatin1Char('/') + title,
                             ProjectFolder::Output + QLatin1Char('/') + title + QLatin1Char('/')
                                 + modelFolder};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const QString& step = steps[i];
        const QString path = root.filePath(step);
        // The title's folders are the program's own: a link planted there would file the
        // results wherever it points, outside the work folder.
        if (i > 0 && QFileInfo(path).isSymLink()) {
            error = QStringLiteral("The folder %1 is a symbolic link: the results were not filed.")
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
        // A folder is made only when missing; the check below then runs whether it existed or was
        // just made, so a file of that name or a folder lacking write or search permission is
        // caught before any copy.
        if (!QFileInfo(path).isDir() && !root.mkdir(step)) {
            error = QStringLiteral("The folder %1 could not be made: the results were not filed.")
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
        if (!QFileInfo(path).isDir() || !QFileInfo(path).isWritable()
            || !QFileInfo(path).isExecutable()) {
            error = QStringLiteral("The folder %1 cannot be entered or written: the results were "
                                   "not filed.")
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    const QDir target(root.filePath(steps[2]));

    QStringList failures;
    // A failed copy does not stop the loop: later files are still copied, and each failure is
    // recorded with the reason Qt reports.
    for (const auto& [solverName, filedName] : names) {
        const QString source = computing.filePath(solverName);
        if (!QFileInfo(source).isFile())
            continue;
        const QString destination = target.filePath(filedName);
        // QFile::copy does not overwrite an existing file, so the earlier copy is removed first.
        QFile old(destination);
        if (old.exists() && !old.remove()) {
            failures << QStringLiteral("%1 (the old copy could not be replaced: %2)")
                            .arg(filedName, old.errorString());
            continue;
        }
        QFile file(source);
        if (!file.copy(destination)) {
            failures << QStringLiteral("%1 (%2)").arg(filedName, file.errorString());
            continue;
        }
        filed << filedName;
    }
    // On this failure `filed` still lists the copies that succeeded.
    if (!failures.isEmpty()) {
        error = QStringLiteral("These results could not be filed in %1:\n%2")
                    .arg(QDir::toNativeSeparators(target.path()), failures.join(QLatin1Char('\n')));
        return false;
    }
    return true;
}

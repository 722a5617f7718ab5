// SPDX-License-Identifier: GPL-3.0-or-later
// The two solver runs of the document.
#include "core/PulsaraDoc.h"

#include "core/ProjectTitle.h"
#include "core/Prompter.h"
#include "core/SolverRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Runs the composite solver with the composite folders and the document's composite title, output
// component, load type and solver path; the dialog name only appears in messages.
bool CPulsaraDoc::OnExecuteComposite(const SolverWait& wait)
{
    return RunSolver(ComRunFiles(), m_strComTitle, m_nComOutput, m_nComLoadType,
                     m_strComSolverPath, QStringLiteral("Parameter for Laminates"), wait);
}

bool CPulsaraDoc::OnExecuteFgm(const SolverWait& wait)
{
    return RunSolver(FgmRunFiles(), m_strFgmTitle, m_nFgmOutput, m_nFgmLoadType,
                     m_strFgmSolverPath, QStringLiteral("Parameter for FGM"), wait);
}

// Checks the title, the output component, the solver folder with its input and, for the load type
// AnyHistory, the force file, in that order; each refusal shows one message ending in " Nothing
// was run." and returns false before any process starts. After a successful start, `wait` may
// watch the run, the run is awaited to its end, and the result is filed.
bool CPulsaraDoc::RunSolver(const RunFiles& files, const QString& title, int component,
                            int loadType, const QString& solverPath, const QString& dialogName,
                            const SolverWait& wait)
{
    const QString nothingRun = QStringLiteral(" Nothing was run.");
    if (const QString why = CheckProjectTitle(title); !why.isEmpty()) {
        prompter().message(why + nothingRun);
        return false;
    }
    // componentFile is empty for any component outside 1 to 3, for example 0 or 4.
    if (files.componentFile(component).isEmpty()) {
        prompter().message(QStringLiteral("The output component %1 is none of U (1), V (2), W "
                                          "(3).")
                               .arg(component)
                           + nothingRun);
        return false;
    }
    const QString bin = FolderPath(files.binFolder);
    const QFileInfo folder(bin);
    // The folder must be enterable and writable because the solver runs in it and writes its
    // result there.
    if (!folder.isDir() || !folder.isExecutable() || !folder.isWritable()
        || !QFileInfo(QDir(bin).filePath(files.solverInput)).isFile()) {
        prompter().message(QStringLiteral("There is no solver input %1 in %2 (or the folder cannot "
                                          "be entered): confirm \"%3\" first.")
                               .arg(files.solverInput, files.binFolder, dialogName)
                           + nothingRun);
        return false;
    }
    // Only this load type reads force.dat, and its content is checked by CheckForceText, the same
    // check an import makes.
    if (loadType == int(LoadType::AnyHistory)) {
        const QString forcePath = QDir(bin).filePath(kForceFileName);
        QFile force(forcePath);
        if (!QFileInfo(forcePath).isFile() || !force.open(QIODevice::ReadOnly)) {
            prompter().message(QStringLiteral("The load type \"Any f(t)\" needs the force history "
                                              "%1 in %2: choose it with \"Force file...\" in "
                                              "\"%3\".")
                                   .arg(kForceFileName, files.binFolder, dialogName)
                               + nothingRun);
            return false;
        }
        QString error;
        if (CheckForceText(force.readAll(), error) < 0) {
            prompter().message(QStringLiteral("%1/%2: %3").arg(files.binFolder, kForceFileName, error)
                               + nothingRun);
            return false;
        }
    }

    // An empty solver path means the solver is looked up by its name.
    const QString program =
        solverPath.isEmpty() ? SolverRun::findSolver(files.solverName) : solverPath;
    SolverRun run(program, bin);
    run.setSolverName(files.solverName);
    // A result left by an earlier run must never be filed as this run's.
    run.setStaleResults({files.resultFile()});
    if (!run.start()) {
        prompter().message(run.message());
        return false;
    }
    if (wait)
        wait(run);
    // `wait` may be empty or may return before the end, so the run is finished here either way and
    // the status below is final.
    if (run.isRunning())
        run.waitForFinished();
    // The solver ran on these inputs: confirming a dialog arms the next run.
    ArmRun(RunReady::None);
    if (run.status() != SolverRun::Status::Succeeded) {
        prompter().message(run.message());
        return false;
    }
    QString error;
    // Copies bin's result file to the component's name in bin and in the output folder of the
    // title.
    if (!FileRunResult(m_szWorkDir, files, title, component, error)) {
        prompter().message(error);
        return false;
    }
    return true;
}

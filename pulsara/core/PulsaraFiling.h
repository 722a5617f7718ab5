// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// The folders and file names of one kind of project (composite or FGM) below the work
/// directory.
struct RunFiles {
    QString inputFolder;  ///< project files: "input" / "inputFGM"
    QString binFolder;    ///< solver folder: "bin" / "binFGM"
    QString outputFolder; ///< kept results, one folder per title: "output" / "outputFGM"
    QString solverName;   ///< "pulscomp" / "pulsgrad"
    QString solverInput;  ///< "input.d" / "inputfgm.dat"
    QString resultStem;   ///< "result" / "resultfgm": the solver writes stem + ".dat"

    /// The solver's result file name ("result.dat").
    QString resultFile() const { return resultStem + QStringLiteral(".dat"); }
    /// The file a component's result is filed under ("result_v.dat" for 2); empty for a
    /// component other than 1, 2, 3.
    QString componentFile(int component) const;
};

/// The composite project's folders and files.
const RunFiles& ComRunFiles();
/// The FGM project's folders and files.
const RunFiles& FgmRunFiles();

/// The force history a solver reads for the load type "Any f(t)", in its folder.
inline const QString kForceFileName = QStringLiteral("force.dat");

/// Checks a force history: pairs of time and force, one pair a line, "#" starting a comment
/// that runs to the line end, blank lines allowed; at least one pair, finite numbers, times
/// strictly increasing. Returns the number of pairs, or -1 with `error` naming the line that
/// is wrong.
int CheckForceText(const QByteArray& text, QString& error);

/// Checks the force history at `source` and copies it whole to `folder`/force.dat, making the
/// folder when missing; an earlier force.dat is replaced only by a good file. False with
/// `error` saying why.
[[nodiscard]] bool ImportForceFile(const QString& source, const QString& folder, QString& error);

/// Files the result of a run: copies `workDir`/bin/result.dat to the component's name in
/// "bin" and in output/`title`, making "output" and the title folder when missing. False with
/// `error` when the title or the component cannot name a file, the solver left no result, a
/// folder cannot be made or entered (a title folder that is a link is refused), or a copy
/// fails; a target is replaced whole or left as it was.
[[nodiscard]] bool FileRunResult(const QString& workDir, const RunFiles& files,
                                 const QString& title, int component, QString& error);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

/// The folders below a project's work directory.
namespace ProjectFolder {
inline const QString Computing = QStringLiteral("Computing_file");
inline const QString Input = QStringLiteral("Input_file");
inline const QString Output = QStringLiteral("Output_file");
} // namespace ProjectFolder

/// The solver's result files and the names they are filed under, in copy order.
const std::vector<std::pair<QString, QString>>& ResultFileNames();

/// The names the solver gives its result files, in copy order.
QStringList SolverResultNames();

/// What a run removes from the computing folder before it starts: the result files and the
/// temporary files a stopped solver may have left beside them.
QStringList StaleResultNames();

/// Removes the result files of an earlier run from `computingFolder`, and the temporary files
/// a stopped solver may have left beside them, so that what is there
/// after the next run came from that run. Returns false with `error` naming a file that exists
/// and could not be removed.
[[nodiscard]] bool RemoveOldResults(const QString& computingFolder, QString& error);

/// Copies the solver's result files from `workDir`/Computing_file into
/// `workDir`/Output_file/`title`/plate (model 0) or shell (model 1), in copy order, replacing
/// what is there. Returns false with `error` when a folder cannot be made, the title or the
/// model cannot name one, the title's folder or its plate/shell folder is a symbolic link, no
/// result file is there, or a copy fails (the others are still made);
/// `filed` lists the names filed.
[[nodiscard]] bool FileResults(const QString& workDir, const QString& title, int model,
                               QStringList& filed, QString& error);

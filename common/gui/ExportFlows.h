// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

/// File > "Save picture..." and File > "Export data..." of a project window, the same in both
/// programs: each asks for a file through the prompter and writes it whole.
namespace ExportFlows {

/// Asks for a PNG file in the folder "bmp_file" under `workDir` (made when missing; the work
/// directory itself when it cannot be) and writes `view`'s picture there, the picture Save
/// bitmap writes. Shows `cannotWrite` when the picture cannot be captured or the file cannot be
/// written; true when written, false also when cancelled.
bool savePicture(const QString& workDir, QWidget* view, const QString& cannotWrite);

/// Asks for a CSV file in `workDir` and writes `text` there. Shows `cannotWrite` when the file
/// cannot be written; true when written, false also when cancelled.
bool exportData(const QString& workDir, const QByteArray& text, const QString& cannotWrite);

} // namespace ExportFlows

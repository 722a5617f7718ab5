// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileChoice.h"

#include "core/Prompter.h"

#include <QDir>
#include <QFileInfo>

QString chooseFileInFolder(const QString& workDir, const QString& folder,
                           const QString& whyMissing, const QString& pattern,
                           const QString& suffix, const QString& caption)
{
    // The folder is taken under `workDir`; a plain file of that name counts as missing too, and
    // then no dialog is shown.
    const QString path = QDir(workDir).filePath(folder);
    if (!QFileInfo(path).isDir()) {
        prompter().message(QStringLiteral("There is no folder %1 in %2: %3")
                               .arg(folder, QDir::toNativeSeparators(workDir), whyMissing));
        return {};
    }
    FileDialogRequest request;
    request.directory = path;
    // The pattern serves both as the initial name and as the filter.
    request.initialName = pattern;
    request.filter = pattern;
    request.defaultSuffix = suffix;
    request.caption = caption;
    return prompter().openFileName(request);
}

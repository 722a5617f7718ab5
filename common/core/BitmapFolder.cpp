// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/BitmapFolder.h"

#include <QDir>

// mkpath also succeeds when the folder already exists, so an existing folder is reused.
QString bitmapFolder(const QString& workDir)
{
    QDir dir(workDir);
    if (dir.mkpath(QStringLiteral("bmp_file")))
        return dir.filePath(QStringLiteral("bmp_file"));
    return workDir;
}

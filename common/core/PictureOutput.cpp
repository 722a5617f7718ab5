// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PictureOutput.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace PictureOutput {

QRect printDestination(int clientWidth, int clientHeight, int horzRes, int logPixelsX,
                       int logPixelsY)
{
    if (clientWidth <= 0 || clientHeight <= 0 || horzRes <= 0 || logPixelsX <= 0
        || logPixelsY <= 0)
        return {};
    // Computed in 64 bits because the product overflows int: an 800x600 client area, horzRes 4800
    // and 600 dpi both ways gives 600*4800*600/(800*600) = 3600.
    const qint64 bottom = qint64(clientHeight) * horzRes * logPixelsY
                          / (qint64(clientWidth) * logPixelsX);
    return QRect(0, 0, horzRes, int(std::min<qint64>(bottom, std::numeric_limits<int>::max())));
}

QString bitmapFolder(const QString& workDir)
{
    QDir dir(workDir);
    // mkpath also succeeds when the folder already exists.
    if (dir.mkpath(QStringLiteral("bmp_file")))
        return dir.filePath(QStringLiteral("bmp_file"));
    return workDir;
}

} // namespace PictureOutput

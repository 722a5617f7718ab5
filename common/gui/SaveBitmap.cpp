// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SaveBitmap.h"

#include "core/BitmapFolder.h"
#include "core/Prompter.h"
#include "gui/ClientCapture.h"

#include <QWidget>

bool saveViewBitmap(QWidget* view, CClientCapture& capture, const QString& workDir)
{
    FileDialogRequest request;
    request.directory = bitmapFolder(workDir);
    request.initialName = QStringLiteral("*.bmp");
    request.filter = QStringLiteral("*.bmp");
    request.defaultSuffix = QStringLiteral("bmp");
    const QString path = prompter().saveFileName(request);
    if (path.isEmpty())
        return false;
    // The dialog has just covered the view: grab() draws a fresh frame before copying it.
    // A failed capture leaves the object empty, which WriteDIB refuses.
    capture.CaptureClient(view, view->rect());
    if (!capture.WriteDIB(path)) {
        prompter().message(QString::fromLatin1(kCannotWriteBitmap));
        return false;
    }
    return true;
}

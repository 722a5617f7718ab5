// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ExportFlows.h"

#include "core/CsvWriter.h"
#include "core/PictureOutput.h"
#include "core/Prompter.h"
#include "gui/BatchSupport.h"
#include "gui/ClientCapture.h"

#include <QWidget>

namespace ExportFlows {

// Returns false on cancel (the dialog gives an empty path) and on any failure; the one cannotWrite
// message covers a missing view, a failed capture, PNG encoding and the write.
bool savePicture(const QString& workDir, QWidget* view, const QString& cannotWrite)
{
    FileDialogRequest request;
    // Pictures go where Save bitmap puts them.
    request.directory = PictureOutput::bitmapFolder(workDir);
    request.initialName = QStringLiteral("*.png");
    request.filter = QStringLiteral("*.png");
    request.defaultSuffix = QStringLiteral("png");
    const QString path = prompter().saveFileName(request);
    if (path.isEmpty())
        return false;
    CClientCapture capture;
    QByteArray bytes;
    QString error;
    // The plot alone, without the push buttons a window may show over it.
    if (!view || !capture.CapturePicture(view)
        || !BatchSupport::pngBytes(capture, bytes) || !CsvWriter::writeWhole(path, bytes, error)) {
        prompter().message(cannotWrite);
        return false;
    }
    return true;
}

// Same dialog flow as savePicture, but in workDir itself, with `text` written as given.
bool exportData(const QString& workDir, const QByteArray& text, const QString& cannotWrite)
{
    FileDialogRequest request;
    request.directory = workDir;
    request.initialName = QStringLiteral("*.csv");
    request.filter = QStringLiteral("*.csv");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = prompter().saveFileName(request);
    if (path.isEmpty())
        return false;
    QString error;
    // The writer's own error text is dropped; the user sees only the caller's cannotWrite message.
    if (!CsvWriter::writeWhole(path, text, error)) {
        prompter().message(cannotWrite);
        return false;
    }
    return true;
}

} // namespace ExportFlows

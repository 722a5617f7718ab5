// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ExportCommands.h"

#include "core/CsvExport.h"
#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/BatchSupport.h"
#include "gui/ClientCapture.h"
#include "gui/DBView.h"
#include "gui/MdiChildFrame.h"
#include "gui/MdiMainFrame.h"
#include "gui/DocTemplate.h"
#include "gui/Resource.h"

#include <QDir>

namespace {
/// Pictures go where Save bitmap puts them.
const QString kPictureFolder = QStringLiteral("bmp_file");
} // namespace

bool ExportCommands::OnCmdMsg(int id, CommandUI* ui)
{
    if (id != Cmd::ExportData && id != Cmd::SavePicture)
        return false;
    // The document and view are resolved on every call, so the command acts on whichever child
    // window is active at that moment. A missing frame, document or view simply leaves the pointer
    // null.
    MdiDocument* document = m_pFrame ? m_pFrame->activeDocument() : nullptr;
    CDBDoc* doc = document ? qobject_cast<CDBDoc*>(document->document()) : nullptr;
    MdiChildFrame* child = m_pFrame ? m_pFrame->activeChild() : nullptr;
    CDBView* view = child ? qobject_cast<CDBView*>(child->view()) : nullptr;
    if (ui) {
        // A picture needs a plot view (a window without OpenGL has none).
        ui->enabled = doc && (id == Cmd::ExportData || view);
        return true;
    }
    // A command that arrives without a project document is reported as handled and does nothing.
    if (!doc)
        return true;
    if (id == Cmd::ExportData)
        OnExportData(*doc);
    else if (view)
        OnSavePicture(*doc, view);
    return true;
}

bool ExportCommands::OnExportData(CDBDoc& doc)
{
    // The CSV is built before any file is asked for, so an export that cannot be produced is
    // reported without the file dialog ever opening.
    QByteArray text;
    QString error;
    if (!CsvExport::documentCsv(doc, text, error)) {
        prompter().message(error);
        return false;
    }
    FileDialogRequest request;
    request.directory = doc.m_szWorkDir;
    request.initialName = QStringLiteral("*.csv");
    request.filter = QStringLiteral("*.csv");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = prompter().saveFileName(request);
    // An empty path means the dialog was cancelled. The function returns false without a message.
    if (path.isEmpty())
        return false;
    if (!CsvExport::writeWhole(path, text, error)) {
        // The user sees the general cannot-write message, not the text the writer put into error.
        prompter().message(DocText::CannotWrite);
        return false;
    }
    return true;
}

bool ExportCommands::OnSavePicture(CDBDoc& doc, QWidget* view)
{
    FileDialogRequest request;
    // A folder that cannot be made leaves the dialog in the work directory.
    request.directory = QDir(doc.m_szWorkDir).mkpath(kPictureFolder)
                            ? QDir(doc.m_szWorkDir).filePath(kPictureFolder)
                            : doc.m_szWorkDir;
    request.initialName = QStringLiteral("*.png");
    request.filter = QStringLiteral("*.png");
    request.defaultSuffix = QStringLiteral("png");
    const QString path = prompter().saveFileName(request);
    if (path.isEmpty())
        return false;
    // Capture, PNG encoding and writing are chained, so the first failure stops the rest. Any
    // failure, including a null view, produces the same cannot-write message.
    CClientCapture capture;
    QByteArray bytes;
    QString error;
    if (!view || !capture.CapturePicture(view) || !BatchSupport::pngBytes(capture, bytes)
        || !CsvExport::writeWhole(path, bytes, error)) {
        prompter().message(DocText::CannotWrite);
        return false;
    }
    return true;
}

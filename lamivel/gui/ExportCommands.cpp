// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ExportCommands.h"

#include "core/CsvExport.h"
#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/DBView.h"
#include "gui/ExportFlows.h"
#include "gui/Resource.h"

ExportCommands::ExportCommands(MdiMainFrame* frame)
    : ExportCommandTarget(frame, Cmd::ExportData, Cmd::SavePicture)
{
}

bool ExportCommands::isProjectDocument(QObject* document) const
{
    return qobject_cast<CDBDoc*>(document) != nullptr;
}

bool ExportCommands::isPlotView(QWidget* view) const
{
    return qobject_cast<CDBView*>(view) != nullptr;
}

void ExportCommands::exportData(QObject* document)
{
    OnExportData(*qobject_cast<CDBDoc*>(document));
}

void ExportCommands::savePicture(QObject* document, QWidget* view)
{
    OnSavePicture(*qobject_cast<CDBDoc*>(document), view);
}

bool ExportCommands::OnExportData(CDBDoc& doc)
{
    QByteArray text;
    QString error;
    if (!CsvExport::documentCsv(doc, text, error)) {
        prompter().message(error);
        return false;
    }
    return ExportFlows::exportData(doc.m_szWorkDir, text, DocText::CannotWrite);
}

bool ExportCommands::OnSavePicture(CDBDoc& doc, QWidget* view)
{
    return ExportFlows::savePicture(doc.m_szWorkDir, view, DocText::CannotWrite);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ExportCommands.h"

#include "core/CurveCsv.h"
#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "core/PulsaraText.h"
#include "gui/ExportFlows.h"
#include "gui/PulsaraView.h"

// The base target is given both command ids; it calls back into the overrides below.
ExportCommands::ExportCommands(MdiMainFrame* frame)
    : ExportCommandTarget(frame, ExportCmd::ExportData, ExportCmd::SavePicture)
{
}

bool ExportCommands::OnExportData(CPulsaraDoc& doc)
{
    QByteArray text;
    QString error;
    // When CSV building fails, for example because nothing is loaded, the user sees its message
    // and no file is asked for.
    if (!CurveCsv::documentCsv(doc, text, error)) {
        prompter().message(error);
        return false;
    }
    // The file dialog starts in the project's work directory; CannotWrite is the text used when
    // writing fails.
    return ExportFlows::exportData(doc.m_szWorkDir, text, PulsaraText::CannotWrite);
}

bool ExportCommands::OnSavePicture(CPulsaraDoc& doc, QWidget* view)
{
    return ExportFlows::savePicture(doc.m_szWorkDir, view, PulsaraText::CannotWrite);
}

bool ExportCommands::isProjectDocument(QObject* document) const
{
    return qobject_cast<CPulsaraDoc*>(document) != nullptr;
}

bool ExportCommands::isPlotView(QWidget* view) const
{
    return qobject_cast<CPulsaraView*>(view) != nullptr;
}

// The cast relies on `document` being a CPulsaraDoc, the type isProjectDocument tests for.
void ExportCommands::exportData(QObject* document)
{
    OnExportData(*qobject_cast<CPulsaraDoc*>(document));
}

void ExportCommands::savePicture(QObject* document, QWidget* view)
{
    OnSavePicture(*qobject_cast<CPulsaraDoc*>(document), view);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

class MdiMainFrame;
class QObject;
class QWidget;

/// File > "Export data..." and File > "Save picture..." of a main frame: both act on the active
/// project window and are disabled without one; a picture also needs the window's plot view (a
/// window without OpenGL has none). The program says what its document and its view are and
/// what each command does with them. The main frame asks this target after the application.
class ExportCommandTarget : public CommandTarget {
public:
    ExportCommandTarget(MdiMainFrame* frame, int exportDataId, int savePictureId)
        : m_pFrame(frame), m_nExportData(exportDataId), m_nSavePicture(savePictureId)
    {
    }

    bool OnCmdMsg(int id, CommandUI* ui) override;

protected:
    /// Whether `document` is one of the program's documents.
    virtual bool isProjectDocument(QObject* document) const = 0;
    /// Whether `view` is the program's plot view.
    virtual bool isPlotView(QWidget* view) const = 0;
    virtual void exportData(QObject* document) = 0;
    virtual void savePicture(QObject* document, QWidget* view) = 0;

private:
    MdiMainFrame* m_pFrame;
    int m_nExportData;
    int m_nSavePicture;
};

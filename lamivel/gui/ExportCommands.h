// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/ExportCommandTarget.h"

class CDBDoc;
class MdiMainFrame;
class QWidget;

/// File > "Export data..." and File > "Save picture...": the numbers behind the active project
/// window's plot as CSV, and its picture as PNG. The main frame asks this target after the
/// application.
class ExportCommands : public ExportCommandTarget {
public:
    explicit ExportCommands(MdiMainFrame* frame);

    /// Asks for a file in the work directory and writes the loaded results there as CSV. Tells
    /// the user when nothing is loaded or the file cannot be written; true when written.
    static bool OnExportData(CDBDoc& doc);
    /// Asks for a file in "bmp_file" and writes `view`'s plot there as PNG: the plot alone,
    /// without the push buttons Save bitmap captures. Tells the user when the file cannot be
    /// written; true when written.
    static bool OnSavePicture(CDBDoc& doc, QWidget* view);

protected:
    bool isProjectDocument(QObject* document) const override;
    bool isPlotView(QWidget* view) const override;
    void exportData(QObject* document) override;
    void savePicture(QObject* document, QWidget* view) override;
};

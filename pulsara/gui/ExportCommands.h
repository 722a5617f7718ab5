// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/ExportCommandTarget.h"

class CPulsaraDoc;
class MdiMainFrame;
class QWidget;

/// Command identifiers of the File menu's two exports, beside "&Save bitmap".
namespace ExportCmd {
enum : int {
    ExportData = 32840,  ///< File > "Export data..." (CSV)
    SavePicture = 32841, ///< File > "Save picture..." (PNG)
};
} // namespace ExportCmd

/// File > "Export data..." and File > "Save picture...": the active project window's time
/// history as CSV, and its plot as PNG.
class ExportCommands : public ExportCommandTarget {
public:
    explicit ExportCommands(MdiMainFrame* frame);

    /// Asks for a file in the work directory and writes the loaded curve there as CSV. Tells
    /// the user when nothing is loaded or the file cannot be written; true when written.
    static bool OnExportData(CPulsaraDoc& doc);
    /// Asks for a file in "bmp_file" and writes `view`'s picture there as PNG, the picture Save
    /// bitmap writes. Tells the user when it cannot be written; true when written.
    static bool OnSavePicture(CPulsaraDoc& doc, QWidget* view);

protected:
    bool isProjectDocument(QObject* document) const override;
    bool isPlotView(QWidget* view) const override;
    void exportData(QObject* document) override;
    void savePicture(QObject* document, QWidget* view) override;
};

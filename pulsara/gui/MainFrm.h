// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/MdiMainFrame.h"

#include <memory>

class CPulsaraDoc;
class ExportCommands;
class DocTemplate;

/// Impulsa's main window: the project windows, the toolbar, the status bar and the two menu
/// bars (File, View, Help without a project; the full set with one). Help > Help Topics is its
/// own command.
class CMainFrame : public MdiMainFrame {
    Q_OBJECT
public:
    /// `docTemplate` makes the project windows; `application` receives the application's
    /// commands (neither is owned).
    CMainFrame(DocTemplate* docTemplate, CommandTarget* application, QWidget* parent = nullptr);
    ~CMainFrame() override;

    /// The document of the active project window, or null.
    CPulsaraDoc* GetActiveDocument() const;

    /// The frame's own commands (Help Topics) before the framework's.
    bool OnCmdMsg(int id, CommandUI* ui) override;
    /// Help > Help Topics: the contents of Impulsa's help.
    void OnHelpFinder();

    /// Impulsa's commands: menu texts, prompts and tool tips, accelerators, toolbar pictures.
    static QList<CommandInfo> Commands();
    /// The menu bar shown while no project window is open.
    static MenuLayout MainMenu();
    /// The menu bar shown while a project window is open.
    static MenuLayout ProjectMenu();
    /// The toolbar's buttons left to right (0 for a separator).
    static QList<int> ToolBarButtons();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// File > "Save picture..." and "Export data..." on the active project window.
    std::unique_ptr<ExportCommands> m_pExportCommands;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/MdiMainFrame.h"

#include <memory>

class CDBDoc;
class CDBDocCommands;
class DocTemplate;
class ExportCommands;

/// Lamivel's main window: the project windows, the toolbar, the status bar and the two menu
/// bars (File, View, Help without a project; the full set with one). It shows the splash screen
/// the first time it appears.
class CMainFrame : public MdiMainFrame {
    Q_OBJECT
public:
    /// `docTemplate` makes the project windows; `application` receives the application's
    /// commands (neither is owned).
    CMainFrame(DocTemplate* docTemplate, CommandTarget* application, QWidget* parent = nullptr);
    ~CMainFrame() override;

    /// The document of the active project window, or null.
    CDBDoc* GetActiveDocument() const;

    /// Lamivel's commands: menu texts, prompts and tool tips, accelerators, toolbar pictures.
    static QList<CommandInfo> Commands();
    /// The menu bar shown while no project window is open.
    static MenuLayout MainMenu();
    /// The menu bar shown while a project window is open.
    static MenuLayout ProjectMenu();
    /// The toolbar's buttons left to right (0 for a separator).
    static QList<int> ToolBarButtons();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_bSplashShown = false;
    std::unique_ptr<ExportCommands> m_pExportCommands;
};

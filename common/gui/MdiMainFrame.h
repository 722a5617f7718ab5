// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"
#include "gui/FrameCommands.h"
#include "gui/RecentFileList.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class DocTemplate;
class LockKeyState;
class MdiChildFrame;
class MdiDocument;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

/// The main window of a multiple-document program: the project windows in an MDI area, one
/// toolbar, a status bar with the prompt pane and the CAP, NUM and SCRL indicators, and two
/// menu bars (one while no project window is open, one while at least one is).
///
/// Every menu entry, toolbar button and accelerator is a command id. A command goes to the
/// active project window's view, then to its document, then to this frame, then to the
/// application targets, in that order; the first that handles it runs it. A command nobody
/// handles is disabled. States are refreshed when a menu opens, when a window is activated and
/// on a short idle timer (which keeps the toolbar current).
class MdiMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    explicit MdiMainFrame(QWidget* parent = nullptr);
    ~MdiMainFrame() override;

    /// The program's name: the frame's title alone, or before " - " and the active document.
    void setAppTitle(const QString& title);
    QString appTitle() const { return m_strAppTitle; }
    /// Creates one action per command (an id given twice keeps the first).
    void setCommands(const QList<CommandInfo>& commands);
    /// The two menu bars; only commands given to setCommands appear.
    void setMenus(const MenuLayout& withoutDocument, const MenuLayout& withDocument);
    /// The toolbar's buttons left to right; 0 is a separator.
    void setToolBarButtons(const QList<int>& ids);
    /// The document kind File > New, Window > New Window and opened files use (not owned).
    void setDocTemplate(DocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
    /// Adds an application-level target, asked after this frame (not owned).
    void addCommandTarget(CommandTarget* target);
    /// Readies the frame, before it is first shown, for project windows holding OpenGL views.
    /// Otherwise the first such view makes the windowing system rebuild the whole frame
    /// window, which then loses the keyboard focus (and flickers). Does nothing when no
    /// OpenGL context can be had. Returns whether OpenGL is available.
    bool prepareForOpenGLViews();

    QMdiArea* mdiArea() const { return m_pMdiArea; }
    QToolBar* toolBar() const { return m_pToolBar; }
    /// The action of command `id`, or null.
    QAction* commandAction(int id) const { return m_actions.value(id); }
    /// The top-level menus currently in the menu bar.
    QList<QMenu*> currentMenus() const;
    /// True while the project-window menu bar is shown.
    bool documentMenuShown() const { return m_bDocumentMenu; }

    /// The active project window (also while a dialog has the focus), or null.
    MdiChildFrame* activeChild() const;
    /// The active project window's document, or null.
    MdiDocument* activeDocument() const;
    /// The open project windows, oldest first (windows being closed are left out).
    QList<MdiChildFrame*> childFrames() const;

    RecentFileList& recentFiles() { return m_recentFiles; }

    /// File > New: a new document in a new, maximised project window; null if it failed.
    MdiChildFrame* OnFileNew();
    /// A project window for `path` (a file named on the command line, dropped, or picked from
    /// the recent-file list): the file's document window is activated when it is open already;
    /// otherwise a new document titled after the file is made and the path goes into the
    /// recent-file list. A file that does not exist gets "Failed to open document." and no
    /// window. Returns the window, or null.
    MdiChildFrame* OpenDocumentFile(const QString& path);
    /// Window > New Window: another window on the active document.
    MdiChildFrame* OnWindowNew();
    /// File > Close: closes every window of the active document, without asking anything.
    void OnFileClose();
    /// Window > Tile Orizontally / Tile Vertically / Cascade / Arrange Icons.
    void OnWindowTileHorz();
    void OnWindowTileVert();
    void OnWindowCascade();
    void OnWindowArrange();

    /// The frame's own commands: Close, the recent files, the Window and View entries.
    bool OnCmdMsg(int id, CommandUI* ui) override;
    /// Sends `id` along the routing; true when some target handles it (see CommandTarget).
    bool routeCommand(int id, CommandUI* ui);
    /// Runs `id` if some target handles it and reports it enabled; returns whether it ran.
    bool runCommand(int id);
    /// Refreshes the enabled and checked state of every command action.
    void updateCommandStates();

    /// Rectangles for `count` tiled windows in `area`. Qt::Horizontal stacks wide windows one
    /// above the other (more than three go into columns); Qt::Vertical puts tall windows side
    /// by side (more than three go into rows).
    static QList<QRect> tileRects(const QRect& area, int count, Qt::Orientation orientation);

signals:
    /// A project window was created and shown.
    void childFrameCreated(MdiChildFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MdiChildFrame* addFrame(std::shared_ptr<MdiDocument> document);
    QMenu* buildMenu(const QString& title, const QList<MenuEntry>& entries, QWidget* parent);
    void showMenus(bool withDocument);
    void refreshFrameState();
    void scheduleRefresh();
    void onSubWindowActivated(QMdiSubWindow* window);
    void refreshRecentFileEntries();
    void refreshWindowList();
    void updateMenuStates(QMenu* menu);
    void updateIndicators();
    void tile(Qt::Orientation orientation);

    QString m_strAppTitle;
    QMdiArea* m_pMdiArea = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pIdleLabel = nullptr;
    QLabel* m_pCapsPane = nullptr;
    QLabel* m_pNumPane = nullptr;
    QLabel* m_pScrollPane = nullptr;
    QTimer* m_pIdleTimer = nullptr;
    std::unique_ptr<LockKeyState> m_pLockKeys;

    QHash<int, QAction*> m_actions;
    QList<QMenu*> m_menusWithout;
    QList<QMenu*> m_menusWith;
    bool m_bDocumentMenu = false;
    bool m_bMenusShown = false;

    // Places the frame fills in itself: the recent files (before the disabled "Recent File"
    // placeholder, which shows only while the list is empty) and the open windows (at the end).
    struct DynamicPlace {
        QPointer<QMenu> menu;
        QAction* placeholder = nullptr;
        QList<QAction*> actions;

        /// Takes the entries the frame put here out of the menu and deletes them.
        void removeActions();
    };
    QList<DynamicPlace> m_recentFilePlaces;
    QList<DynamicPlace> m_windowListPlaces;

    DocTemplate* m_pDocTemplate = nullptr;
    QList<CommandTarget*> m_appTargets;
    QList<QPointer<MdiChildFrame>> m_children;
    RecentFileList m_recentFiles;
    int m_nUntitledCount = 0;
    bool m_bArranging = false;
    bool m_bRefreshPending = false;
};

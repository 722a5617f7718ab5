// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MdiMainFrame.h"

#include "core/Prompter.h"
#include "gui/DocTemplate.h"
#include "gui/LockKeyState.h"
#include "gui/MdiChildFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <cmath>

namespace {

// Often enough that a toolbar button follows the state of the program without the user
// noticing a lag, seldom enough that asking every target costs nothing.
constexpr int kIdleMilliseconds = 250;

// Sunken panel whose minimum width fits the widest text it ever shows plus 8 pixels, so the pane
// keeps its width while blank and the status bar does not shift when a lock key changes.
QLabel* makeIndicatorPane(const QString& widest)
{
    auto* pane = new QLabel;
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 8);
    return pane;
}

// Called on every idle tick; the text is only set when it differs, so an unchanged indicator is
// not touched four times a second.
void showIndicator(QLabel* pane, const QString& text, const std::optional<bool>& on)
{
    // Blank when the key is off and when the platform does not say.
    const QString shown = on.value_or(false) ? text : QString();
    if (pane->text() != shown)
        pane->setText(shown);
}

} // namespace

// Builds the MDI area, toolbar, status bar and idle timer, and reads the recent-file list. No
// document template is set yet, so File > New and opening files return null until setDocTemplate
// is called.
MdiMainFrame::MdiMainFrame(QWidget* parent) : QMainWindow(parent)
{
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_pMdiArea);
    // Each activation may re-maximise the window and always refreshes numbering, menus and title.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &MdiMainFrame::onSubWindowActivated);

    m_pToolBar = addToolBar(QStringLiteral("Standard"));
    m_pToolBar->setObjectName(QStringLiteral("toolBar"));
    m_pToolBar->setIconSize(QSize(16, 15));
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);

    m_pIdleLabel = new QLabel(QStringLiteral("Ready"));
    m_pIdleLabel->setObjectName(QStringLiteral("idlePane"));
    // Stretch 1 lets the prompt pane take the remaining width, with the permanent indicator panes
    // on the right.
    statusBar()->addWidget(m_pIdleLabel, 1);
    m_pCapsPane = makeIndicatorPane(QStringLiteral("CAP"));
    m_pNumPane = makeIndicatorPane(QStringLiteral("NUM"));
    m_pScrollPane = makeIndicatorPane(QStringLiteral("SCRL"));
    m_pCapsPane->setObjectName(QStringLiteral("capPane"));
    m_pNumPane->setObjectName(QStringLiteral("numPane"));
    m_pScrollPane->setObjectName(QStringLiteral("scrlPane"));
    statusBar()->addPermanentWidget(m_pCapsPane);
    statusBar()->addPermanentWidget(m_pNumPane);
    statusBar()->addPermanentWidget(m_pScrollPane);
    // The idle timer's handler reads the lock-key state on every tick.
    m_pLockKeys = std::make_unique<LockKeyState>();

    m_pIdleTimer = new QTimer(this);
    m_pIdleTimer->setInterval(kIdleMilliseconds);
    // Each tick re-asks every target about every command and refreshes the three indicator panes;
    // this is what keeps toolbar buttons current between menu openings.
    connect(m_pIdleTimer, &QTimer::timeout, this, [this] {
        updateCommandStates();
        updateIndicators();
    });
    m_pIdleTimer->start();

    setAcceptDrops(true);
    // The list is written again in closeEvent.
    m_recentFiles.ReadList();
}

MdiMainFrame::~MdiMainFrame()
{
    // No idle tick may run while members are being torn down.
    m_pIdleTimer->stop();
    // From here on nothing may call back into this half-destroyed frame.
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    // Deleting a window emits destroyed, which is connected to scheduleRefresh; these connections
    // are cut first so deleting the windows below does not queue a refresh on this frame.
    for (const QPointer<MdiChildFrame>& child : m_children)
        if (child)
            disconnect(child.data(), nullptr, this, nullptr);
    // Windows go first: their views hold pointers into their documents.
    for (const QPointer<MdiChildFrame>& child : m_children)
        delete child.data();
}

void MdiMainFrame::setAppTitle(const QString& title)
{
    m_strAppTitle = title;
    refreshFrameState();
}

// Calling this again only adds ids not seen before; an existing action keeps its text, icon and
// shortcut.
void MdiMainFrame::setCommands(const QList<CommandInfo>& commands)
{
    for (const CommandInfo& info : commands) {
        if (m_actions.contains(info.id))
            continue;
        auto* action = new QAction(info.icon, info.text, this);
        action->setObjectName(QStringLiteral("command%1").arg(info.id));
        action->setData(info.id);
        action->setStatusTip(info.statusTip());
        action->setToolTip(info.toolTip());
        if (!info.shortcut.isEmpty()) {
            action->setShortcut(info.shortcut);
            // The shortcut fires while any widget of this main window has the focus, including
            // inside a project window.
            action->setShortcutContext(Qt::WindowShortcut);
        }
        const int id = info.id;
        // Triggers go through runCommand, which asks the routing again first, so an action whose
        // enabled state is stale still cannot run a command nobody handles now.
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        // Accelerators work whichever menu bar is shown.
        addAction(action);
        m_actions.insert(id, action);
    }
}

// Recursive: each submenu is built the same way and gets its own aboutToShow refresh. A Command
// entry whose id was never given to setCommands is dropped without a trace.
QMenu* MdiMainFrame::buildMenu(const QString& title, const QList<MenuEntry>& entries,
                               QWidget* parent)
{
    auto* menu = new QMenu(title, parent);
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Command:
            if (QAction* action = m_actions.value(entry.id))
                menu->addAction(action);
            break;
        case MenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuEntry::Kind::Submenu:
            menu->addMenu(buildMenu(entry.text, entry.children, menu));
            break;
        case MenuEntry::Kind::RecentFiles: {
            // The disabled placeholder marks where recent files go; entries are inserted before
            // it.
            QAction* placeholder = menu->addAction(QStringLiteral("Recent File"));
            placeholder->setEnabled(false);
            m_recentFilePlaces.append({menu, placeholder, {}});
            break;
        }
        case MenuEntry::Kind::WindowList:
            // Window-list places have no placeholder; their entries are appended at the end of the
            // menu.
            m_windowListPlaces.append({menu, nullptr, {}});
            break;
        }
    }
    // Recent files, window list and command states are rebuilt just before the menu opens, so an
    // open menu never shows stale entries.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        refreshRecentFileEntries();
        refreshWindowList();
        updateMenuStates(menu);
    });
    return menu;
}

void MdiMainFrame::setMenus(const MenuLayout& withoutDocument, const MenuLayout& withDocument)
{
    m_menusWithout.clear();
    m_menusWith.clear();
    for (const MenuEntry& entry : withoutDocument)
        m_menusWithout << buildMenu(entry.text, entry.children, this);
    for (const MenuEntry& entry : withDocument)
        m_menusWith << buildMenu(entry.text, entry.children, this);
    // Clearing this flag makes showMenus rebuild the menu bar even when the with-document choice
    // is the same as before.
    m_bMenusShown = false;
    refreshRecentFileEntries();
    refreshFrameState();
}

// The actions are owned by the frame, so clearing the toolbar only takes the buttons out; ids
// without an action are skipped.
void MdiMainFrame::setToolBarButtons(const QList<int>& ids)
{
    m_pToolBar->clear();
    for (int id : ids) {
        if (id == 0)
            m_pToolBar->addSeparator();
        else if (QAction* action = m_actions.value(id))
            m_pToolBar->addAction(action);
    }
}

void MdiMainFrame::addCommandTarget(CommandTarget* target)
{
    // Null and duplicate targets are ignored; routeCommand asks targets in the order they were
    // added.
    if (target && !m_appTargets.contains(target))
        m_appTargets << target;
}

bool MdiMainFrame::prepareForOpenGLViews()
{
    // The probe context exists only to test whether OpenGL works and goes away on return.
    QOpenGLContext probe;
    if (!probe.create())
        return false;
    // A GL widget that is never shown is enough to have the frame's window made for
    // OpenGL-composed content from the start.
    auto* marker = new QOpenGLWidget(this);
    marker->setObjectName(QStringLiteral("openGLSurfaceMarker"));
    marker->setFixedSize(1, 1);
    marker->hide();
    return true;
}

QList<QMenu*> MdiMainFrame::currentMenus() const
{
    // Before showMenus has ever run this is the without-document set.
    return m_bDocumentMenu ? m_menusWith : m_menusWithout;
}

void MdiMainFrame::showMenus(bool withDocument)
{
    // Refreshes call this often; the bar is only rebuilt when the wanted set changes.
    if (m_bMenusShown && withDocument == m_bDocumentMenu)
        return;
    m_bMenusShown = true;
    m_bDocumentMenu = withDocument;
    // The same menu bar stays: a maximised project window keeps its buttons in its corner.
    menuBar()->clear();
    for (QMenu* menu : withDocument ? m_menusWith : m_menusWithout)
        menuBar()->addMenu(menu);
}

MdiChildFrame* MdiMainFrame::activeChild() const
{
    // currentSubWindow, not activeSubWindow: a dialog taking the focus must not make the
    // project window it works on "inactive".
    auto* child = qobject_cast<MdiChildFrame*>(m_pMdiArea->currentSubWindow());
    // qobject_cast gives null for a subwindow that is not a project frame; a hidden frame counts
    // as no active window.
    return child && !child->isHidden() ? child : nullptr;
}

MdiDocument* MdiMainFrame::activeDocument() const
{
    MdiChildFrame* child = activeChild();
    return child ? child->document() : nullptr;
}

QList<MdiChildFrame*> MdiMainFrame::childFrames() const
{
    QList<MdiChildFrame*> frames;
    // m_children is in creation order; null pointers (deleted frames) and hidden ones are skipped.
    for (const QPointer<MdiChildFrame>& child : m_children)
        if (child && !child->isHidden())
            frames << child.data();
    return frames;
}

MdiChildFrame* MdiMainFrame::addFrame(std::shared_ptr<MdiDocument> document)
{
    Q_ASSERT(m_pDocTemplate);
    // The view is created with the frame as parent and only then put into it, with its command
    // target as given by the template.
    MdiChildFrame* frame = m_pDocTemplate->createFrame(document);
    QWidget* view = m_pDocTemplate->createView(*document, frame);
    frame->setView(view, m_pDocTemplate->viewCommands(view));
    m_pMdiArea->addSubWindow(frame);
    m_children << frame;
    // Both connections go through scheduleRefresh; a shared document gets one titleChanged
    // connection per window, and the pending flag folds them into one refresh.
    connect(frame, &QObject::destroyed, this, &MdiMainFrame::scheduleRefresh);
    connect(document.get(), &MdiDocument::titleChanged, this, &MdiMainFrame::scheduleRefresh);
    frame->showMaximized();
    m_pMdiArea->setActiveSubWindow(frame);
    // Renumbers windows on the same document and switches to the with-document menus before
    // listeners hear of the new window.
    refreshFrameState();
    emit childFrameCreated(frame);
    return frame;
}

MdiChildFrame* MdiMainFrame::OnFileNew()
{
    if (!m_pDocTemplate)
        return nullptr;
    // An empty path means the document has no file.
    std::unique_ptr<QObject> object = m_pDocTemplate->createDocument(QString());
    if (!object)
        return nullptr;
    // The counter rises only after the document was created and never goes down: with documentName
    // "Lamivel", the first two new documents are "Lamivel1" and "Lamivel2", even if the first was
    // closed meanwhile.
    const QString title =
        QStringLiteral("%1%2").arg(m_pDocTemplate->documentName()).arg(++m_nUntitledCount);
    auto document = std::make_shared<MdiDocument>(std::move(object), title, QString());
    document->setCommands(m_pDocTemplate->createCommands(*document, this));
    return addFrame(std::move(document));
}

MdiChildFrame* MdiMainFrame::OpenDocumentFile(const QString& path)
{
    if (!m_pDocTemplate || path.isEmpty())
        return nullptr;
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    // The duplicate check comes before the file check, so a document already open is activated
    // even if its file has since gone.
    for (MdiChildFrame* frame : childFrames()) {
        if (frame->document()->pathName() == absolute) {
            m_pMdiArea->setActiveSubWindow(frame);
            return frame;
        }
    }
    if (!file.isFile() || !file.isReadable()) {
        prompter().message(QStringLiteral("Failed to open document."));
        return nullptr;
    }
    std::unique_ptr<QObject> object = m_pDocTemplate->createDocument(absolute);
    if (!object)
        return nullptr;
    auto document = std::make_shared<MdiDocument>(std::move(object), file.fileName(), absolute);
    document->setCommands(m_pDocTemplate->createCommands(*document, this));
    // Only a successfully created document enters the recent-file list.
    m_recentFiles.Add(absolute);
    refreshRecentFileEntries();
    return addFrame(std::move(document));
}

MdiChildFrame* MdiMainFrame::OnWindowNew()
{
    MdiChildFrame* active = activeChild();
    if (!active || !m_pDocTemplate)
        return nullptr;
    // The new window shares the document; after refreshFrameState the two windows read
    // "Lamivel1:1" and "Lamivel1:2".
    return addFrame(active->sharedDocument());
}

void MdiMainFrame::OnFileClose()
{
    MdiDocument* document = activeDocument();
    if (!document)
        return;
    // Windows are matched by document pointer, so every visible window on the active document
    // closes.
    for (MdiChildFrame* frame : childFrames())
        if (frame->document() == document)
            frame->close();
}

void MdiMainFrame::OnWindowTileHorz()
{
    tile(Qt::Horizontal);
}

void MdiMainFrame::OnWindowTileVert()
{
    tile(Qt::Vertical);
}

void MdiMainFrame::OnWindowCascade()
{
    // The flag stops onSubWindowActivated from re-maximising windows the cascade activates; the
    // refresh after it puts the document title back in the frame's title.
    m_bArranging = true;
    m_pMdiArea->cascadeSubWindows();
    m_bArranging = false;
    refreshFrameState();
}

void MdiMainFrame::OnWindowArrange()
{
    // Minimised windows in rows along the bottom edge, left to right, rows going upwards.
    const QRect area = m_pMdiArea->viewport()->rect();
    // Worked example, viewport 300 wide, minimised windows 160 by 30: the first goes to (0,
    // height-30); the second would end at 320 > 300, so it starts a new row at (0, height-60).
    int x = 0;
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (MdiChildFrame* frame : childFrames()) {
        if (!frame->isMinimized())
            continue;
        const QSize size = frame->size();
        // The x > 0 test puts a window wider than the area alone on its row instead of starting an
        // empty one.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        if (rowHeight == 0)
            rowHeight = size.height();
        frame->move(x, y - rowHeight);
        x += size.width();
        // A row is as tall as its tallest window, so the next row clears all of them.
        rowHeight = std::max(rowHeight, size.height());
    }
}

QList<QRect> MdiMainFrame::tileRects(const QRect& area, int count, Qt::Orientation orientation)
{
    QList<QRect> rects;
    // No windows or an empty area give no rectangles.
    if (count <= 0 || area.isEmpty())
        return rects;
    // "Lines" run across the tiling direction: rows of wide windows for Qt::Horizontal,
    // columns of tall windows for Qt::Vertical. Up to three windows share one line each;
    // beyond that a near-square grid, the last lines taking one window more.
    const bool horizontal = orientation == Qt::Horizontal;
    // Worked example, 5 windows, Qt::Horizontal, area 600 by 400: lines = floor(sqrt 5) = 2
    // columns of 300; the first holds 2 windows (heights 200, 200), the second 3 (0-133, 133-266,
    // 266-400).
    const int lines = count <= 3 ? 1 : int(std::floor(std::sqrt(double(count))));
    const int extent = horizontal ? area.width() : area.height();
    const int depth = horizontal ? area.height() : area.width();
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        // count / lines per line, plus one in the last count % lines lines; these add up to count
        // exactly.
        const int inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        // Edges come from cumulative integer division, so the pieces cover the whole extent with
        // no gap or overlap.
        const int lineStart = extent * line / lines;
        const int lineEnd = extent * (line + 1) / lines;
        for (int k = 0; k < inLine; ++k, ++placed) {
            const int start = depth * k / inLine;
            const int end = depth * (k + 1) / inLine;
            if (horizontal)
                rects << QRect(area.left() + lineStart, area.top() + start, lineEnd - lineStart,
                               end - start);
            else
                rects << QRect(area.left() + start, area.top() + lineStart, end - start,
                               lineEnd - lineStart);
        }
    }
    return rects;
}

void MdiMainFrame::tile(Qt::Orientation orientation)
{
    // Minimised windows keep their place and are not counted.
    QList<MdiChildFrame*> frames;
    for (MdiChildFrame* frame : childFrames())
        if (!frame->isMinimized())
            frames << frame;
    const QList<QRect> rects =
        tileRects(m_pMdiArea->viewport()->rect(), int(frames.size()), orientation);
    m_bArranging = true;
    for (int i = 0; i < frames.size() && i < rects.size(); ++i) {
        // A maximised window leaves that state first, so the new geometry is not replaced by one
        // filling the area.
        frames[i]->showNormal();
        frames[i]->setGeometry(rects[i]);
    }
    m_bArranging = false;
    refreshFrameState();
}

bool MdiMainFrame::OnCmdMsg(int id, CommandUI* ui)
{
    // A null ui means run the command; otherwise only report whether and how it is handled.
    const bool haveChild = activeChild() != nullptr;
    if (id >= FrameworkCmd::FileMruFirst && id <= FrameworkCmd::FileMruLast) {
        const int index = id - FrameworkCmd::FileMruFirst;
        // An MRU id beyond the current list is not handled and so shows disabled: with two files,
        // FileMruFirst+3 gives index 3 and false.
        if (index >= m_recentFiles.files().size())
            return false;
        if (!ui) {
            const QString path = m_recentFiles.files().at(index);
            // The entry is dropped only when opening failed and the file no longer exists; a file
            // that is there but could not be opened stays listed.
            if (!OpenDocumentFile(path) && !QFileInfo(path).isFile()) {
                m_recentFiles.Remove(index);
                refreshRecentFileEntries();
            }
        }
        return true;
    }
    switch (id) {
    case FrameworkCmd::FileClose:
    case FrameworkCmd::WindowNew:
    case FrameworkCmd::WindowArrange:
    case FrameworkCmd::WindowCascade:
    case FrameworkCmd::WindowTileHorz:
    case FrameworkCmd::WindowTileVert:
        // Without an active project window these fall through to the other targets and are
        // disabled if none takes them.
        if (!haveChild)
            return false;
        // ui is left as the caller set it; only handling is reported.
        if (ui)
            return true;
        if (id == FrameworkCmd::FileClose)
            OnFileClose();
        else if (id == FrameworkCmd::WindowNew)
            OnWindowNew();
        else if (id == FrameworkCmd::WindowArrange)
            OnWindowArrange();
        else if (id == FrameworkCmd::WindowCascade)
            OnWindowCascade();
        else if (id == FrameworkCmd::WindowTileHorz)
            OnWindowTileHorz();
        else
            OnWindowTileVert();
        return true;
    case FrameworkCmd::ViewToolbar:
        // isHidden reports the bar's own hidden state, so the check mark is right even before the
        // frame itself is shown, when isVisible would be false.
        if (ui)
            ui->checked = !m_pToolBar->isHidden();
        else
            m_pToolBar->setVisible(m_pToolBar->isHidden());
        return true;
    case FrameworkCmd::ViewStatusBar:
        if (ui)
            ui->checked = !statusBar()->isHidden();
        else
            statusBar()->setVisible(statusBar()->isHidden());
        return true;
    default:
        return false;
    }
}

bool MdiMainFrame::routeCommand(int id, CommandUI* ui)
{
    // The first target that reports the command handled ends the search; later ones are never
    // asked.
    if (MdiChildFrame* child = activeChild(); child && child->routeCommand(id, ui))
        return true;
    if (OnCmdMsg(id, ui))
        return true;
    for (CommandTarget* target : m_appTargets)
        if (target->OnCmdMsg(id, ui))
            return true;
    return false;
}

bool MdiMainFrame::runCommand(int id)
{
    CommandUI state;
    // The state is asked first and the command runs only when handled and enabled.
    const bool handled = routeCommand(id, &state) && state.enabled;
    if (handled)
        routeCommand(id, nullptr);
    // The command may have changed what the others show (a window opened, a table loaded).
    updateCommandStates();
    return handled;
}

void MdiMainFrame::updateCommandStates()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        CommandUI state;
        const bool handled = routeCommand(it.key(), &state);
        QAction* action = it.value();
        action->setEnabled(handled && state.enabled);
        // An action becomes checkable the first time any target reports it checked and stays
        // checkable; from then on its mark is set only while it is handled and checked.
        if (state.checked && !action->isCheckable())
            action->setCheckable(true);
        if (action->isCheckable())
            action->setChecked(handled && state.checked);
    }
}

// The menu argument is not used: every action is refreshed.
void MdiMainFrame::updateMenuStates(QMenu*)
{
    // One pass over every command is cheap and also keeps the accelerators current.
    updateCommandStates();
}

void MdiMainFrame::updateIndicators()
{
    showIndicator(m_pCapsPane, QStringLiteral("CAP"), m_pLockKeys->capsLock());
    showIndicator(m_pNumPane, QStringLiteral("NUM"), m_pLockKeys->numLock());
    showIndicator(m_pScrollPane, QStringLiteral("SCRL"), m_pLockKeys->scrollLock());
}

// window is null when no project window is active any more; the refresh still runs so the menus
// switch back.
void MdiMainFrame::onSubWindowActivated(QMdiSubWindow* window)
{
    // Project windows are always shown maximised when they become active, except while the
    // Window menu arranges them.
    if (window && !m_bArranging && !window->isMaximized() && !window->isHidden())
        window->showMaximized();
    refreshFrameState();
}

// Several signals in one event-loop pass cause a single refresh, run later from the event loop
// rather than from inside the signal that asked for it.
void MdiMainFrame::scheduleRefresh()
{
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bRefreshPending = false;
        refreshFrameState();
    });
}

void MdiMainFrame::refreshFrameState()
{
    // Drops pointers to deleted windows so m_children does not grow.
    m_children.removeAll(QPointer<MdiChildFrame>());
    const QList<MdiChildFrame*> frames = childFrames();

    // Windows on the same document are numbered 1, 2, ... in the order they were opened; a
    // document's only window carries no number.
    QHash<MdiDocument*, int> counts;
    // Worked example: document A with two windows and B with one give titles "A:1", "A:2" and "B".
    for (MdiChildFrame* frame : frames)
        ++counts[frame->document()];
    QHash<MdiDocument*, int> numbers;
    for (MdiChildFrame* frame : frames)
        frame->setWindowNumber(counts.value(frame->document()) > 1 ? ++numbers[frame->document()]
                                                                   : 0);

    // The with-document menu bar whenever any project window is visible.
    showMenus(!frames.isEmpty());

    // "Lamivel - Lamivel1" for a window that is not maximised; a maximised one adds its own
    // " - [Lamivel1]" to the frame's title.
    MdiChildFrame* active = activeChild();
    if (active && !active->isMinimized() && !active->isMaximized())
        setWindowTitle(QStringLiteral("%1 - %2").arg(m_strAppTitle, active->frameTitle()));
    else
        setWindowTitle(m_strAppTitle);

    refreshWindowList();
    updateCommandStates();
}

void MdiMainFrame::DynamicPlace::removeActions()
{
    // Only the entries the frame recorded here go; the placeholder stays.
    for (QAction* action : actions) {
        menu->removeAction(action);
        delete action;
    }
    actions.clear();
}

void MdiMainFrame::refreshRecentFileEntries()
{
    const QStringList files = m_recentFiles.files();
    const QString currentDir = QDir::currentPath();
    for (DynamicPlace& place : m_recentFilePlaces) {
        if (!place.menu)
            continue;
        place.removeActions();
        // Entry i runs command FileMruFirst + i, which OnCmdMsg maps back to file index i.
        for (int i = 0; i < files.size(); ++i) {
            auto* action = new QAction(m_recentFiles.menuText(i, currentDir), place.menu);
            action->setStatusTip(QStringLiteral("Open this document"));
            const int id = FrameworkCmd::FileMruFirst + i;
            connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
            place.menu->insertAction(place.placeholder, action);
            place.actions << action;
        }
        // The placeholder shows only while the list is empty.
        place.placeholder->setVisible(files.isEmpty());
    }
}

void MdiMainFrame::refreshWindowList()
{
    const QList<MdiChildFrame*> frames = childFrames();
    MdiChildFrame* active = activeChild();
    for (DynamicPlace& place : m_windowListPlaces) {
        if (!place.menu)
            continue;
        place.removeActions();
        // With no windows the place stays empty, without even a separator.
        if (frames.isEmpty())
            continue;
        // The separator is recorded with the entries so the next rebuild removes it too.
        place.actions << place.menu->addSeparator();
        for (int i = 0; i < frames.size(); ++i) {
            QString title = frames[i]->frameTitle();
            // A literal & in a title is doubled so it is shown rather than taken as a mnemonic;
            // the number gets the mnemonic, as "&1 Lamivel1".
            title.replace(QLatin1Char('&'), QLatin1String("&&"));
            QAction* action = place.menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
            action->setCheckable(true);
            action->setChecked(frames[i] == active);
            // Guarded pointer: an entry left over for a window closed since does nothing.
            QPointer<MdiChildFrame> target(frames[i]);
            connect(action, &QAction::triggered, this, [this, target] {
                if (target)
                    m_pMdiArea->setActiveSubWindow(target);
            });
            place.actions << action;
        }
    }
}

void MdiMainFrame::closeEvent(QCloseEvent* event)
{
    // Nothing is ever saved through the frame, so nothing is asked: every window just closes.
    for (MdiChildFrame* frame : childFrames())
        frame->close();
    m_recentFiles.WriteList();
    event->accept();
}

void MdiMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted when at least one URL is a local file; otherwise the drop is refused.
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
    event->ignore();
}

void MdiMainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // Brings the frame forward; each local file is then opened or, if already open, activated, and
    // other URLs are ignored.
    activateWindow();
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
}

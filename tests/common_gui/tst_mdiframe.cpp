// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MenuTexts.h"

#include "core/Prompter.h"
#include "gui/DocTemplate.h"
#include "gui/FrameCommands.h"
#include "gui/MdiChildFrame.h"
#include "gui/MdiMainFrame.h"
#include "gui/RecentFileList.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// Command ids of the fake program.
enum : int { CmdViewOnly = 100, CmdDocOnly, CmdBoth, CmdAppOnly, CmdNobody, CmdViewDisabled };

/// Handles the ids in `handles`; a query answers `states[id]`; running appends "name:id".
struct RecordingTarget : CommandTarget {
    // Label that starts each log entry, so running CmdBoth on the target named "view" appends
    // "view:102".
    QString name;
    // Ids this target claims; for any other id OnCmdMsg returns false and routing moves on to the
    // next target.
    QSet<int> handles;
    // Answers given to state queries; a claimed id with no entry answers a default CommandUI.
    QHash<int, CommandUI> states;
    // Points at the rig's shared log; while it is null, running a claimed command records nothing.
    QStringList* log = nullptr;

    // A non-null ui means a state query and a null ui means run. Either way a claimed id returns
    // true, so this target ends routing even when the state it answers is disabled, as the
    // CmdViewDisabled row relies on.
    bool OnCmdMsg(int id, CommandUI* ui) override
    {
        if (!handles.contains(id))
            return false;
        if (ui)
            *ui = states.value(id, CommandUI{});
        else if (log)
            log->append(QStringLiteral("%1:%2").arg(name).arg(id));
        return true;
    }
};

// A QObject, so views and tests can watch it with QPointer and see when it is destroyed.
struct FakeDocument : QObject {
    // Set from FakeTemplate::documentsMade, so the first document is 1 and the frame titles it
    // "Fake1".
    int number = 0;
};

/// A view that notes, when it goes, whether its document was still there.
class FakeView : public QWidget, public RecordingTarget {
public:
    // The flag pointer is FakeTemplate::documentAliveAtViewDeath, shared by every view the
    // template makes.
    FakeView(FakeDocument* document, QWidget* parent, bool* documentAliveAtViewDeath)
        : QWidget(parent), m_document(document), m_pAlive(documentAliveAtViewDeath)
    {
    }
    // Writes whether the document still existed when this view went. With several views, the view
    // destroyed last decides the final value.
    ~FakeView() override
    {
        if (m_pAlive)
            *m_pAlive = !m_document.isNull();
    }
    // Clears itself when the FakeDocument is destroyed, which is what the destructor tests.
    QPointer<FakeDocument> m_document;

private:
    // May be null, in which case the destructor records nothing.
    bool* m_pAlive;
};

// The frame builds documents, document command targets and views through this template. The public
// fields configure what gets built and record what happened, for the tests to read.
class FakeTemplate : public DocTemplate {
public:
    QStringList* log = nullptr;
    // Copied into each view when it is made, so this has to be set before the window is created.
    QSet<int> viewHandles;
    QSet<int> documentHandles;
    // Copied like viewHandles: routing inserts into it before OnFileNew, or the view would never
    // see the entry.
    QHash<int, CommandUI> viewStates;
    // Written by every FakeView destructor; windowsOnOneDocument resets it before the last close.
    bool documentAliveAtViewDeath = false;
    int documentsMade = 0;
    // The path exactly as the frame passed it; recentFilesInTheMenu expects it to be absolute
    // already.
    QStringList pathsMadeFor;

    QString documentName() const override { return QStringLiteral("Fake"); }
    // Ownership passes to the caller. The pre-increment numbers documents 1, 2, … in creation
    // order.
    std::unique_ptr<QObject> createDocument(const QString& pathName) override
    {
        pathsMadeFor << pathName;
        auto document = std::make_unique<FakeDocument>();
        document->number = ++documentsMade;
        return document;
    }
    // A fresh document-level target named "doc" that claims documentHandles and has no states, so
    // any query it claims answers a default CommandUI.
    std::unique_ptr<CommandTarget> createCommands(MdiDocument&, QWidget*) override
    {
        auto target = std::make_unique<RecordingTarget>();
        target->name = QStringLiteral("doc");
        target->handles = documentHandles;
        target->log = log;
        return target;
    }
    // The static_cast holds because every document the frame gets from this template comes from
    // createDocument as a FakeDocument.
    QWidget* createView(MdiDocument& document, QWidget* parent) override
    {
        auto* view =
            new FakeView(static_cast<FakeDocument*>(document.document()), parent,
                         &documentAliveAtViewDeath);
        view->name = QStringLiteral("view");
        view->handles = viewHandles;
        view->states = viewStates;
        view->log = log;
        return view;
    }
    // Valid only for widgets made by createView, which are all FakeViews.
    CommandTarget* viewCommands(QWidget* view) const override
    {
        return static_cast<FakeView*>(view);
    }
};

// The six test ids get the text "Command N" and no prompt; this text is what the Tools menu shows,
// e.g. "Command 100". The FileNew prompt holds a newline, so it becomes both a status tip and a
// tool tip.
QList<CommandInfo> fakeCommands()
{
    QList<CommandInfo> commands;
    for (int id : {CmdViewOnly, CmdDocOnly, CmdBoth, CmdAppOnly, CmdNobody, CmdViewDisabled})
        commands.append({id, QStringLiteral("Command %1").arg(id), QString(), {}, {}});
    commands.append({FrameworkCmd::FileNew, QStringLiteral("&New"),
                     QStringLiteral("Create a new document\nNew"), {}, {}});
    commands.append({FrameworkCmd::FileClose, QStringLiteral("&Close"), {}, {}, {}});
    commands.append({FrameworkCmd::WindowNew, QStringLiteral("&New Window"), {}, {}, {}});
    commands.append({FrameworkCmd::WindowTileHorz, QStringLiteral("Tile"), {}, {}, {}});
    commands.append({FrameworkCmd::ViewToolbar, QStringLiteral("&Toolbar"), {}, {}, {}});
    commands.append({FrameworkCmd::ViewStatusBar, QStringLiteral("&Status Bar"), {}, {}, {}});
    return commands;
}

} // namespace

/// The multiple-document frame: command routing and states, the two menu bars, windows on a
/// shared document, window arrangement and the recent-file list.
class TestMdiFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void routing_data();
    void routing();
    void frameCommandsNeedAWindow();
    void toolbarAndStatusBarToggleAndShowChecks();
    void menuBarFollowsTheWindows();
    void windowsOnOneDocument();
    void closeClosesEveryWindowOfTheDocument();
    void windowsAreMaximisedWhenCreatedAndActivated();
    void tileRectsCoverTheAreaExactly_data();
    void tileRectsCoverTheAreaExactly();
    void tileRectsLayout_data();
    void tileRectsLayout();
    void recentFileList_data();
    void recentFileList();
    void recentFileMenuText();
    void recentFilesInTheMenu();
    void missingRecentFileIsReportedAndDropped();
    void promptSplitsIntoStatusTipAndToolTip_data();
    void promptSplitsIntoStatusTipAndToolTip();

private:
    // The frame is declared last, so it is destroyed first and never outlives the template, the
    // application target or the log it holds pointers to.
    struct Rig {
        QStringList log;
        FakeTemplate docTemplate;
        RecordingTarget application;
        std::unique_ptr<MdiMainFrame> frame;
    };
    // Returned on the heap, so the Rig never moves and the addresses handed to the frame stay
    // valid.
    std::unique_ptr<Rig> makeRig(const QSet<int>& viewHandles = {},
                                 const QSet<int>& documentHandles = {},
                                 const QSet<int>& appHandles = {});
};

// Test mode keeps QStandardPaths away from the user's real locations. The organisation and
// application names pick the QSettings store that the recent-file tests read and clear.
void TestMdiFrame::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Lamivel Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_mdiframe"));
    // Closing the last window must not stop the event loop that the QTRY_ macros spin.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TestMdiFrame::init()
{
    // Clears the group that RecentFileList stores in before every test, so files added by an
    // earlier test or run do not show up.
    QSettings().remove(QStringLiteral("Recent File List"));
}

std::unique_ptr<TestMdiFrame::Rig> TestMdiFrame::makeRig(const QSet<int>& viewHandles,
                                                         const QSet<int>& documentHandles,
                                                         const QSet<int>& appHandles)
{
    auto rig = std::make_unique<Rig>();
    rig->docTemplate.log = &rig->log;
    rig->docTemplate.viewHandles = viewHandles;
    rig->docTemplate.documentHandles = documentHandles;
    rig->application.name = QStringLiteral("app");
    rig->application.handles = appHandles;
    rig->application.log = &rig->log;
    // The frame is made only after the template's and application's pointers are set. The
    // application target is added here and routing asks it last.
    rig->frame = std::make_unique<MdiMainFrame>();
    rig->frame->setAppTitle(QStringLiteral("Fake"));
    rig->frame->setDocTemplate(&rig->docTemplate);
    rig->frame->addCommandTarget(&rig->application);
    rig->frame->setCommands(fakeCommands());
    using E = MenuEntry;
    // The first list is the short bar used while no window is open: File holds only New and the
    // recent-file slot. The second is the long bar: Window lists the open windows, and Tools nests
    // CmdNobody in a submenu.
    rig->frame->setMenus(
        {E::submenu(QStringLiteral("&File"),
                    {E::command(FrameworkCmd::FileNew), E::separator(), E::recentFiles()})},
        {E::submenu(QStringLiteral("&File"),
                    {E::command(FrameworkCmd::FileNew), E::command(FrameworkCmd::FileClose)}),
         E::submenu(QStringLiteral("&Window"),
                    {E::command(FrameworkCmd::WindowNew), E::windowList()}),
         E::submenu(QStringLiteral("&Tools"),
                    {E::command(CmdViewOnly),
                     E::submenu(QStringLiteral("More"), {E::command(CmdNobody)})})});
    rig->frame->setToolBarButtons({FrameworkCmd::FileNew, 0, CmdViewOnly});
    rig->frame->resize(800, 600);
    rig->frame->show();
    return rig;
}

// A command goes to the view, then the document, then the frame, then the application; the
// first target that knows it decides both whether it is enabled and who runs it. A command no
// target knows is disabled and does not run.
void TestMdiFrame::routing_data()
{
    // An empty runner means nothing may appear in the log. Ids run from CmdViewOnly = 100 to
    // CmdViewDisabled = 105.
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("runner");
    QTest::newRow("view only") << int(CmdViewOnly) << true << "view";
    QTest::newRow("document only") << int(CmdDocOnly) << true << "doc";
    QTest::newRow("view before document") << int(CmdBoth) << true << "view";
    QTest::newRow("application last") << int(CmdAppOnly) << true << "app";
    QTest::newRow("nobody") << int(CmdNobody) << false << "";
    QTest::newRow("view disables, document not asked") << int(CmdViewDisabled) << false << "";
}

void TestMdiFrame::routing()
{
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(QString, runner);
    // CmdBoth is claimed at all three levels and CmdDocOnly by the application too. This shows
    // that the first claimant in view, document, application order wins: "view:102" and "doc:101".
    auto rig = makeRig({CmdViewOnly, CmdBoth, CmdViewDisabled},
                       {CmdDocOnly, CmdBoth, CmdViewDisabled}, {CmdAppOnly, CmdBoth, CmdDocOnly});
    // Set before OnFileNew because createView copies viewStates into the new view.
    rig->docTemplate.viewStates.insert(CmdViewDisabled, CommandUI{false, false});
    // A window is needed so that a view and a document target exist to be routed to.
    QVERIFY(rig->frame->OnFileNew());

    // Actions take their enabled state only from this refresh, which queries routing with a
    // CommandUI.
    rig->frame->updateCommandStates();
    QCOMPARE(rig->frame->commandAction(id)->isEnabled(), enabled);
    // QAction::trigger does nothing on a disabled action, so the disabled rows expect an empty
    // log.
    rig->frame->commandAction(id)->trigger();
    QCOMPARE(rig->log, runner.isEmpty() ? QStringList() : QStringList{runner + ":" + QString::number(id)});
}

// The window commands and Close belong to the frame and need a project window.
void TestMdiFrame::frameCommandsNeedAWindow()
{
    auto rig = makeRig();
    MdiMainFrame& frame = *rig->frame;
    for (int id : {int(FrameworkCmd::FileClose), int(FrameworkCmd::WindowNew),
                   int(FrameworkCmd::WindowTileHorz)}) {
        CommandUI ui;
        // With no window, none of the three ids is claimed and running them reports failure.
        QVERIFY2(!frame.routeCommand(id, &ui), qPrintable(QString::number(id)));
        QVERIFY(!frame.runCommand(id));
    }
    QVERIFY(frame.childFrames().isEmpty());
    // One window is enough for all three to turn enabled after the next refresh.
    frame.OnFileNew();
    frame.updateCommandStates();
    for (int id : {int(FrameworkCmd::FileClose), int(FrameworkCmd::WindowNew),
                   int(FrameworkCmd::WindowTileHorz)})
        QVERIFY2(frame.commandAction(id)->isEnabled(), qPrintable(QString::number(id)));
}

void TestMdiFrame::toolbarAndStatusBarToggleAndShowChecks()
{
    auto rig = makeRig();
    MdiMainFrame& frame = *rig->frame;
    QAction* toolbar = frame.commandAction(FrameworkCmd::ViewToolbar);
    QAction* status = frame.commandAction(FrameworkCmd::ViewStatusBar);
    // Both bars are visible from the start, so the refresh checks both actions.
    frame.updateCommandStates();
    QVERIFY(toolbar->isChecked());
    QVERIFY(status->isChecked());

    // Triggering flips the bar's visibility and its own check mark at once, with no further
    // refresh, and leaves the other action's check alone.
    toolbar->trigger();
    QVERIFY(frame.toolBar()->isHidden());
    QVERIFY(!toolbar->isChecked());
    QVERIFY(status->isChecked());
    status->trigger();
    QVERIFY(frame.statusBar()->isHidden());
    QVERIFY(!status->isChecked());
    toolbar->trigger();
    QVERIFY(!frame.toolBar()->isHidden());
    QVERIFY(toolbar->isChecked());
}

// Without a window the short menu bar; with one the long one, whose Window menu lists the
// windows; when the last window closes, the short one again.
void TestMdiFrame::menuBarFollowsTheWindows()
{
    auto rig = makeRig({CmdViewOnly});
    MdiMainFrame& frame = *rig->frame;
    // Top-level menu titles of the current bar, in order.
    auto titles = [&frame] {
        QStringList t;
        for (QAction* action : frame.menuBar()->actions())
            t << action->text();
        return t;
    };
    QCOMPARE(titles(), QStringList{"&File"});
    QVERIFY(!frame.documentMenuShown());

    // The bar is swapped as soon as OnFileNew returns; no waiting is needed here.
    MdiChildFrame* first = frame.OnFileNew();
    QCOMPARE(titles(), (QStringList{"&File", "&Window", "&Tools"}));
    QVERIFY(frame.documentMenuShown());
    // The window list follows a separator and numbers each window by its document's title, "&1
    // Fake1".
    QCOMPARE(menuTexts(frame.currentMenus().at(1)),
             (QStringList{"&New Window", "-", "&1 Fake1"}));
    // CmdNobody is listed in the nested menu although no target claims it.
    QCOMPARE(menuTexts(frame.currentMenus().at(2)),
             (QStringList{"Command 100", "More>[Command 104]"}));

    frame.OnFileNew();
    QCOMPARE(menuTexts(frame.currentMenus().at(1)),
             (QStringList{"&New Window", "-", "&1 Fake1", "&2 Fake2"}));
    // The title follows activation, which arrives through events, hence the wait. The brackets
    // mark a maximised active window; after tiling the title has none.
    QTRY_COMPARE(frame.windowTitle(), QStringLiteral("Fake - [Fake2]"));

    QPointer<MdiChildFrame> second = frame.activeChild();
    second->close();
    first->close();
    // The windows are deleted only after close returns, so the test waits on the QPointer.
    QTRY_VERIFY(second.isNull());
    QTRY_COMPARE(titles(), QStringList{"&File"});
    QCOMPARE(frame.windowTitle(), QStringLiteral("Fake"));
}

// New Window opens a second view on the same document; the windows are numbered while there
// are two; the document lives until its last window is gone, and outlives its views.
void TestMdiFrame::windowsOnOneDocument()
{
    auto rig = makeRig();
    MdiMainFrame& frame = *rig->frame;
    MdiChildFrame* first = frame.OnFileNew();
    // Watches the document object itself across the window closes below.
    QPointer<QObject> document = first->document()->document();
    // A second view on the active document: documentsMade stays at 1.
    MdiChildFrame* second = frame.OnWindowNew();
    QVERIFY(second);
    QCOMPARE(rig->docTemplate.documentsMade, 1);
    QCOMPARE(second->document(), first->document());
    QVERIFY(second->view() != first->view());
    // While two windows share one document, each title gets a ":n" suffix.
    QCOMPARE(first->windowTitle(), QStringLiteral("Fake1:1"));
    QCOMPARE(second->windowTitle(), QStringLiteral("Fake1:2"));
    QCOMPARE(frame.activeChild(), second);

    QPointer<MdiChildFrame> closing = second;
    second->close();
    QTRY_VERIFY(closing.isNull());
    QVERIFY(!document.isNull());
    // With one window left the suffix is gone.
    QTRY_COMPARE(first->windowTitle(), QStringLiteral("Fake1"));

    // Closing the second view has already written true; resetting makes the check below depend on
    // the first view's destructor alone.
    rig->docTemplate.documentAliveAtViewDeath = false;
    closing = first;
    first->close();
    QTRY_VERIFY(closing.isNull());
    QVERIFY(document.isNull());
    QVERIFY(rig->docTemplate.documentAliveAtViewDeath);
}

// File > Close ends the active document: every window on it closes, other documents stay.
void TestMdiFrame::closeClosesEveryWindowOfTheDocument()
{
    // Records any prompt; the test expects closing an untouched document to ask nothing.
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    auto rig = makeRig();
    MdiMainFrame& frame = *rig->frame;
    // This window is for the first document; the next two windows share a second document, which
    // is active when FileClose runs.
    MdiChildFrame* other = frame.OnFileNew();
    frame.OnFileNew();
    frame.OnWindowNew();
    QCOMPARE(frame.childFrames().size(), 3);

    QVERIFY(frame.runCommand(FrameworkCmd::FileClose));
    QTRY_COMPARE(frame.childFrames().size(), 1);
    QCOMPARE(frame.childFrames().constFirst(), other);
    QVERIFY(recorder.entries.isEmpty());
}

// A project window is maximised when it is created, and again whenever it is activated after
// the windows were tiled.
void TestMdiFrame::windowsAreMaximisedWhenCreatedAndActivated()
{
    auto rig = makeRig();
    MdiMainFrame& frame = *rig->frame;
    MdiChildFrame* first = frame.OnFileNew();
    QVERIFY(first->isMaximized());
    MdiChildFrame* second = frame.OnFileNew();
    QVERIFY(second->isMaximized());

    // Two windows stacked horizontally: each spans the full viewport width and their heights add
    // up to its height.
    frame.OnWindowTileHorz();
    QVERIFY(!first->isMaximized());
    QVERIFY(!second->isMaximized());
    const QRect area = frame.mdiArea()->viewport()->rect();
    QCOMPARE(first->geometry().width(), area.width());
    QCOMPARE(first->geometry().height() + second->geometry().height(), area.height());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Fake - Fake2"));

    // Activating a tiled window maximises it again, and the title regains its brackets.
    frame.mdiArea()->setActiveSubWindow(first);
    QVERIFY(first->isMaximized());
    QTRY_COMPARE(frame.windowTitle(), QStringLiteral("Fake - [Fake1]"));
}

// However many windows, the tiles fill the area without gaps or overlaps.
void TestMdiFrame::tileRectsCoverTheAreaExactly_data()
{
    // Qt::Orientation goes through the data table as an int and is cast back in the test.
    QTest::addColumn<int>("orientation");
    QTest::newRow("horizontal") << int(Qt::Horizontal);
    QTest::newRow("vertical") << int(Qt::Vertical);
}

void TestMdiFrame::tileRectsCoverTheAreaExactly()
{
    QFETCH(int, orientation);
    // An odd size and a non-zero origin make the remainders and offsets show; counts run from 1 to
    // 13.
    const QRect area(3, 5, 997, 611);
    for (int count = 1; count <= 13; ++count) {
        const QList<QRect> rects =
            MdiMainFrame::tileRects(area, count, Qt::Orientation(orientation));
        QCOMPARE(rects.size(), count);
        // Every tile lies inside the area and no two overlap, so equal total area proves there are
        // no gaps; qint64 keeps the products exact.
        qint64 covered = 0;
        for (int i = 0; i < rects.size(); ++i) {
            QVERIFY2(area.contains(rects[i]), qPrintable(QString::number(count)));
            QVERIFY(!rects[i].isEmpty());
            covered += qint64(rects[i].width()) * rects[i].height();
            for (int j = i + 1; j < rects.size(); ++j)
                QVERIFY2(!rects[i].intersects(rects[j]),
                         qPrintable(QStringLiteral("%1 windows: %2 and %3").arg(count).arg(i).arg(j)));
        }
        QCOMPARE(covered, qint64(area.width()) * area.height());
    }
}

// Expected tiles for a 600×400 area, listed column by column. For five: two columns of 300, the
// first holding two rows of 200. The last holds three rows of 400/3 = 133, and the final tile
// takes the remainder, 134.
void TestMdiFrame::tileRectsLayout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<QRect>>("expected");
    const int h = Qt::Horizontal, v = Qt::Vertical;
    QTest::newRow("one") << 1 << h << QList<QRect>{QRect(0, 0, 600, 400)};
    QTest::newRow("two stacked") << 2 << h
                                 << QList<QRect>{QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)};
    QTest::newRow("two side by side")
        << 2 << v << QList<QRect>{QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)};
    QTest::newRow("four in a grid")
        << 4 << h
        << QList<QRect>{QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 200),
                        QRect(300, 200, 300, 200)};
    QTest::newRow("five, last column takes three")
        << 5 << h
        << QList<QRect>{QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 133),
                        QRect(300, 133, 300, 133), QRect(300, 266, 300, 134)};
}

void TestMdiFrame::tileRectsLayout()
{
    QFETCH(int, count);
    QFETCH(int, orientation);
    QFETCH(QList<QRect>, expected);
    QCOMPARE(MdiMainFrame::tileRects(QRect(0, 0, 600, 400), count, Qt::Orientation(orientation)),
             expected);
}

// The list keeps four absolute paths, newest first, without duplicates, and is in the settings
// after every change.
void TestMdiFrame::recentFileList_data()
{
    // "again moves up" shows that re-adding a path moves it to the front without a second copy.
    // "case matters" shows that "/p/A" and "/p/a" are kept as two entries.
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one") << QStringList{"/p/a.dat"} << QStringList{"/p/a.dat"};
    QTest::newRow("newest first") << QStringList{"/p/a.dat", "/p/b.dat"}
                                  << QStringList{"/p/b.dat", "/p/a.dat"};
    QTest::newRow("again moves up") << QStringList{"/p/a.dat", "/p/b.dat", "/p/a.dat"}
                                    << QStringList{"/p/a.dat", "/p/b.dat"};
    QTest::newRow("fifth drops the oldest")
        << QStringList{"/p/1", "/p/2", "/p/3", "/p/4", "/p/5"}
        << QStringList{"/p/5", "/p/4", "/p/3", "/p/2"};
    QTest::newRow("case matters") << QStringList{"/p/A", "/p/a"} << QStringList{"/p/a", "/p/A"};
}

void TestMdiFrame::recentFileList()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    // Reads the group that init has just emptied, so the list starts empty.
    RecentFileList list;
    list.ReadList();
    for (const QString& path : added)
        list.Add(path);
    QCOMPARE(list.files(), expected);

    // Stored as File1 to File4; slots past the list's length must read as empty.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Recent File List"));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(settings.value(QStringLiteral("File%1").arg(i)).toString(),
                 i <= expected.size() ? expected.at(i - 1) : QString());

    // A fresh list read from settings proves the adds were saved. Remove(0) drops the newest entry
    // and must save too, which afterRemove checks.
    RecentFileList reread;
    reread.ReadList();
    QCOMPARE(reread.files(), expected);
    reread.Remove(0);
    RecentFileList afterRemove;
    afterRemove.ReadList();
    QCOMPARE(afterRemove.files(), expected.mid(1));
}

void TestMdiFrame::recentFileMenuText()
{
    // Newest first, so index 0 is plate.dat. It lies under the given directory and shows as a
    // relative name. The other path is shown in full with its "&" doubled so it is not taken as a
    // mnemonic. An index past the end gives an empty string.
    RecentFileList list;
    list.Add(QStringLiteral("/work/b&w.dat"));
    list.Add(QStringLiteral("/home/user/plate.dat"));
    QCOMPARE(list.menuText(0, QStringLiteral("/home/user")), QStringLiteral("&1 plate.dat"));
    QCOMPARE(list.menuText(1, QStringLiteral("/home/user")), QStringLiteral("&2 /work/b&&w.dat"));
    QCOMPARE(list.menuText(2, QStringLiteral("/home/user")), QString());
}

// The short File menu shows a disabled "Recent File" while the list is empty and the files
// once there are some; opening a file puts it there.
void TestMdiFrame::recentFilesInTheMenu()
{
    // The file only has to exist; the fake document never reads it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("laminate.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    auto rig = makeRig();
    MdiMainFrame& frame = *rig->frame;
    // This menu pointer is kept and read again after a window is open and the long bar is showing.
    QMenu* fileMenu = frame.currentMenus().constFirst();
    QCOMPARE(menuTexts(fileMenu), (QStringList{"&New", "-", "Recent File"}));
    const QAction* placeholder = fileMenu->actions().last();
    QVERIFY(!placeholder->isEnabled());

    MdiChildFrame* child = frame.OpenDocumentFile(path);
    QVERIFY(child);
    QCOMPARE(child->windowTitle(), QStringLiteral("laminate.dat"));
    QCOMPARE(child->document()->pathName(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(rig->docTemplate.pathsMadeFor, QStringList{QFileInfo(path).absoluteFilePath()});
    // The same file again only activates its window.
    frame.OnFileNew();
    QCOMPARE(frame.OpenDocumentFile(path), child);
    QCOMPARE(frame.activeChild(), child);
    QCOMPARE(frame.childFrames().size(), 2);

    const QStringList texts = menuTexts(fileMenu);
    QCOMPARE(texts.size(), 3);
    // Only the "&1 " prefix and the file name are checked; the middle depends on where the
    // temporary directory lies relative to the home directory.
    QVERIFY2(texts.at(2).startsWith(QStringLiteral("&1 ")) && texts.at(2).endsWith("laminate.dat"),
             qPrintable(texts.at(2)));
}

// A recent file that has gone meanwhile gets "Failed to open document.", opens no window and
// leaves the list.
void TestMdiFrame::missingRecentFileIsReportedAndDropped()
{
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    // Adding saves to settings, so the frame's list, made by makeRig after this, starts with this
    // one entry.
    RecentFileList seed;
    seed.Add(QStringLiteral("/nonexistent/folder/gone.dat"));

    auto rig = makeRig();
    MdiMainFrame& frame = *rig->frame;
    QCOMPARE(frame.recentFiles().files().size(), 1);
    // runCommand reports the command as run even though the open fails.
    QVERIFY(frame.runCommand(FrameworkCmd::FileMruFirst));
    QCOMPARE(recorder.messages(), QStringList{"Failed to open document."});
    QVERIFY(frame.childFrames().isEmpty());
    QVERIFY(frame.recentFiles().files().isEmpty());
    QCOMPARE(menuTexts(frame.currentMenus().constFirst()),
             (QStringList{"&New", "-", "Recent File"}));
    // The dropped entry was also removed from settings.
    RecentFileList reread;
    reread.ReadList();
    QVERIFY(reread.files().isEmpty());
}

void TestMdiFrame::promptSplitsIntoStatusTipAndToolTip_data()
{
    // Text before the newline becomes the status tip and text after it the tool tip, with blanks
    // on both sides kept. A prompt with no newline is all status tip.
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("both") << "Zoom in\nZoom in" << "Zoom in" << "Zoom in";
    QTest::newRow("blanks kept") << "Computing \nComputing " << "Computing " << "Computing ";
    QTest::newRow("leading blank in tip") << "Zoom All\n Zoom All" << "Zoom All" << " Zoom All";
    QTest::newRow("prompt only") << "Display current frequency" << "Display current frequency"
                                 << "";
}

void TestMdiFrame::promptSplitsIntoStatusTipAndToolTip()
{
    QFETCH(QString, prompt);
    QFETCH(QString, statusTip);
    QFETCH(QString, toolTip);
    // A bare frame with no rig: setCommands alone is enough to create the action.
    MdiMainFrame frame;
    frame.setCommands({{42, QStringLiteral("X"), prompt, {}, {}}});
    QCOMPARE(frame.commandAction(42)->statusTip(), statusTip);
    // The "prompt only" row expects no tool tip, so only its status tip is compared.
    if (!toolTip.isEmpty())
        QCOMPARE(frame.commandAction(42)->toolTip(), toolTip);
}

// Creates the application object the widgets need and runs every private slot, calling init before
// each.
QTEST_MAIN(TestMdiFrame)
#include "tst_mdiframe.moc"

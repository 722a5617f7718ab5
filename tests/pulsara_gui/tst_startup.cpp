// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HelpLinks.h"
#include "support/MenuTexts.h"
#include "support/ModalDriver.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/AboutDlg.h"
#include "gui/Help.h"
#include "gui/HelpWindow.h"
#include "gui/MainFrm.h"
#include "gui/MdiChildFrame.h"
#include "gui/Pulsara.h"
#include "gui/PulsaraView.h"
#include "gui/Resource.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// Gives one string per top-level menu: its title, ": ", then the menuTexts entries joined with
// '|', which is the shape the expected lists in the tests are written in.
QStringList menuBarTexts(const CMainFrame& frame)
{
    QStringList menus;
    for (QAction* action : frame.menuBar()->actions())
        menus << action->text() + QStringLiteral(": ")
                     + menuTexts(action->menu()).join(QLatin1Char('|'));
    return menus;
}

} // namespace

/// Impulsa's start-up and frames: no project at start and the short menu; File > New gives
/// maximised windows "Impulsa1", "Impulsa2" with the full menu; toolbar, prompts, accelerators,
/// command states, About and the help pages.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Test mode keeps QSettings and standard paths away from the user's own; keeping the
    // application alive when its last window closes lets each test start and drop its own frame.
    void initTestCase();
    void init();
    void cleanup();

    void startsWithAnEmptyMaximisedFrameAndTheShortMenu();
    void fileNewOpensNumberedMaximisedProjects();
    void toolbarOrderIconsAndTips_data();
    void toolbarOrderIconsAndTips();
    void acceleratorsAndCommandStates();
    void embeddingAndFilesOnTheCommandLine();
    void aboutBox();
    void helpTopicsAndPages();

private:
    // Starts the application with "pulsara" as the program name followed by extra; a start-up that
    // reports failure gives null.
    std::unique_ptr<CPulsaraApp> startApp(const QStringList& extra = {});

    // Created once for the whole test case; init makes it the current directory before each test.
    QTemporaryDir m_home;
    QString m_savedCurrent;
};

void TestStartup::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_home.isValid());
    m_savedCurrent = QDir::currentPath();
}

void TestStartup::init()
{
    // Documents take the current directory as their work directory, so every test works in the one
    // temporary home.
    QVERIFY(QDir::setCurrent(m_home.path()));
    // Organisation and application name decide where QSettings stores its values; removing the
    // recent-file list makes every start-up begin with an empty one.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Impulsa"));
    QSettings().remove(QStringLiteral("Recent File List"));
    // Undoes the empty help folder that helpTopicsAndPages sets.
    setHelpFolder(QString());
}

void TestStartup::cleanup()
{
    // The help window is a single shared instance, so it is closed here or the next test would
    // find it already open.
    HelpWindow::closeInstance();
    QDir::setCurrent(m_savedCurrent);
}

std::unique_ptr<CPulsaraApp> TestStartup::startApp(const QStringList& extra)
{
    auto app = std::make_unique<CPulsaraApp>();
    if (!app->InitInstance(QStringList{QStringLiteral("pulsara")} + extra))
        return nullptr;
    return app;
}

void TestStartup::startsWithAnEmptyMaximisedFrameAndTheShortMenu()
{
    auto app = startApp();
    QVERIFY(app);
    CMainFrame* frame = app->mainFrame();
    QVERIFY(frame->isVisible());
    QVERIFY(frame->windowState() & Qt::WindowMaximized);
    QCOMPARE(frame->windowTitle(), QStringLiteral("Impulsa"));
    QVERIFY(frame->childFrames().isEmpty());
    // The idle pane reads "Ready"; the caps, num and scroll panes only need to exist.
    QCOMPARE(frame->findChild<QLabel*>(QStringLiteral("idlePane"))->text(), QStringLiteral("Ready"));
    for (const char* pane : {"capPane", "numPane", "scrlPane"})
        QVERIFY2(frame->findChild<QLabel*>(QLatin1String(pane)), pane);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Impulsa"));
    QCOMPARE(menuBarTexts(*frame),
             (QStringList{
                 "&File: &New\tCtrl+N|&Open...\tCtrl+O|-|P&rint Setup...|-|Recent File|-|E&xit",
                 "&View: &Toolbar|&Status Bar",
                 "&Help: &Help Topics|-|&About Impulsa..."}));
    // Without a project the open entry has no handler; neither have the project's commands.
    frame->updateCommandStates();
    // These commands have no handler without a project, so updating the command states must leave
    // them disabled.
    for (int id : {int(Cmd::FileOpenWithoutProject), int(Cmd::FileOpen), int(Cmd::MaterialSelected),
                   int(Cmd::LayerPara), int(Cmd::InputComposite), int(Cmd::FileClose)})
        QVERIFY2(!frame->commandAction(id)->isEnabled(), qPrintable(QString::number(id)));
    // Commands of the frame itself stay enabled with no project open.
    for (int id : {int(Cmd::FileNew), int(Cmd::AppAbout), int(Cmd::HelpTopics), int(Cmd::AppExit),
                   int(Cmd::FilePrintSetup)})
        QVERIFY2(frame->commandAction(id)->isEnabled(), qPrintable(QString::number(id)));
}

void TestStartup::fileNewOpensNumberedMaximisedProjects()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    QVERIFY(frame->runCommand(Cmd::FileNew));
    MdiChildFrame* first = frame->activeChild();
    QVERIFY(first->isMaximized());
    QCOMPARE(first->windowTitle(), QStringLiteral("Impulsa1"));
    // The frame's title is polled because it may follow the child's only after events have been
    // processed.
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Impulsa - [Impulsa1]"));
    CPulsaraDoc* doc = frame->GetActiveDocument();
    QVERIFY(doc);
    QCOMPARE(doc->m_szWorkDir, QDir::currentPath());
    // The new document's record set has nine fields but is not open yet.
    QCOMPARE(doc->m_set.GetFieldCount(), 9);
    QVERIFY(!doc->m_set.IsOpen());
    auto* view = qobject_cast<CPulsaraView*>(first->view());
    QVERIFY(view);
    QCOMPARE(view->GetDocument(), doc);

    // With a project the short menu gives way to the full one, including the Window list naming
    // "Impulsa1" and the nested Display menus shown as name>[entries].
    QCOMPARE(menuBarTexts(*frame),
             (QStringList{
                 "&File: &New\tCtrl+N|&Open Composite File\tCtrl+O|Open FGM File|&Close|"
                 "&Save bitmap\tCtrl+S|Save picture...|Export data...|-|&Print...\tCtrl+P|"
                 "Print Pre&view|P&rint Setup...|-|"
                 "Recent File|-|E&xit",
                 "&View: &Toolbar|&Status Bar|-|Zoom in|Overview|Drawing curve continuously",
                 "&Window: &New Window|&Cascade|&Tile|&Arrange Icons|-|&1 Impulsa1",
                 "Pre-processing: Material selected|LayerPara|Input composite parameters|"
                 "Input FGM parameters",
                 "Computing: Execute composite|Execute FGM",
                 "Display: Composite>[Current>[Display curve(T- U)|Display curve(T- V)|"
                 "Display curve(T- W)]|Existing>[Display curve(T- U)|Display curve(T- V)|"
                 "Display curve(T- W)]]|FGM>[Current>[Display curve(T- U)|Display curve(T- V)|"
                 "Display curve(T- W)]|Existing>[Display curve(T- U)|Display curve(T- V)|"
                 "Display curve(T- W)]]",
                 "&Help: &Help Topics|-|&About Impulsa..."}));

    // A second File > New gives a new document numbered 2 rather than another window on the first.
    QVERIFY(frame->runCommand(Cmd::FileNew));
    QCOMPARE(frame->activeChild()->windowTitle(), QStringLiteral("Impulsa2"));
    QVERIFY(frame->activeChild()->isMaximized());
    QVERIFY(frame->GetActiveDocument() != doc);

    // A second window on a project opens maximised as well.
    QVERIFY(frame->runCommand(Cmd::WindowNew));
    QVERIFY(frame->activeChild()->isMaximized());
    // Two projects plus the second window on the latest one make three child frames.
    QCOMPARE(frame->childFrames().size(), 3);
}

void TestStartup::toolbarOrderIconsAndTips_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("prompt");
    // Row names are the numeric command ids; each prompt holds the status tip and the tooltip,
    // separated by a newline.
    QTest::newRow("32772") << int(Cmd::MaterialSelected) << "Selecting Materail\nSelecting Materail";
    QTest::newRow("32773") << int(Cmd::LayerPara)
                           << "Input the number of layers\nInput the number of layers";
    QTest::newRow("32774") << int(Cmd::InputComposite)
                           << "Input all parameters for composite\nInput all parameters for composite";
    QTest::newRow("32776") << int(Cmd::ExecuteComposite) << "Computing composite\nComputing composite";
    QTest::newRow("32779") << int(Cmd::BackgroundColor) << "Background Color\nBackground Color";
    QTest::newRow("32780") << int(Cmd::CurveColor) << "Select curve color\nSelect curve color";
    QTest::newRow("32781") << int(Cmd::DisplayCurrentComV)
                           << "Display curve (V-T) \nDisplay curve (V-T) ";
    QTest::newRow("32784") << int(Cmd::Overview) << "Overview \nOverview ";
    QTest::newRow("32785") << int(Cmd::LineStyle) << "Line style\nLine style";
    QTest::newRow("32788") << int(Cmd::DisplayExistingComU)
                           << "Display existing curve(T- U)\nDisplay existing curve(T- U)";
    QTest::newRow("32791") << int(Cmd::InputFgm)
                           << "Input all parameters for FGM\nInput all parameters for FGM";
    QTest::newRow("32792") << int(Cmd::ExecuteFgm) << "Computing FGM\nComputing FGM";
    QTest::newRow("32794") << int(Cmd::DisplayCurrentFgmV) << "Display curve(T- V)\nDisplay curve(T- V)";
    QTest::newRow("32799") << int(Cmd::OpenFgm) << "Open FGM File\nOpen FGM File";
    QTest::newRow("57601") << int(Cmd::FileOpen)
                           << "Open a composite document\nOpen a composite document";
}

void TestStartup::toolbarOrderIconsAndTips()
{
    QFETCH(int, id);
    QFETCH(QString, prompt);
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    QList<int> ids;
    // Separators are recorded as 0 so the expected list pins down where the groups break; each
    // command icon must be 16 by 15 pixels.
    for (QAction* action : frame->toolBar()->actions()) {
        ids << (action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            QCOMPARE(action->icon().actualSize(QSize(16, 15)), QSize(16, 15));
        }
    }
    QCOMPARE(ids, (QList<int>{Cmd::FileNew, Cmd::FileOpen, Cmd::OpenFgm, Cmd::FileSave, 0,
                              Cmd::FilePrint, 0, Cmd::MaterialSelected, Cmd::LayerPara, 0,
                              Cmd::InputComposite, Cmd::ExecuteComposite, 0, Cmd::InputFgm,
                              Cmd::ExecuteFgm, 0, Cmd::BackgroundColor, Cmd::CurveColor,
                              Cmd::LineStyle, 0, Cmd::Overview}));
    QAction* action = frame->commandAction(id);
    // Everything before the first newline is the status tip and everything after it the tooltip,
    // so the row "Overview \nOverview " keeps its trailing spaces on both sides.
    QCOMPARE(action->statusTip(), prompt.section('\n', 0, 0));
    QCOMPARE(action->toolTip(), prompt.section('\n', 1));
}

void TestStartup::acceleratorsAndCommandStates()
{
    // Ctrl+N, Ctrl+O (the composite open), Ctrl+S and Ctrl+P are bound; with a project both
    // Execute commands wait for their armed run while the input commands are always there.
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    QCOMPARE(frame->commandAction(Cmd::FileNew)->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(frame->commandAction(Cmd::FileOpen)->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(frame->commandAction(Cmd::FileSave)->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(frame->commandAction(Cmd::FilePrint)->shortcut(), QKeySequence("Ctrl+P"));
    // The key click reaches the shortcut only once the frame is the active window, and the new
    // child appears through event processing, hence the polling wait.
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(frame->childFrames().size(), 1);

    CPulsaraDoc* doc = frame->GetActiveDocument();
    // Refreshes the command states before every query, so each answer reflects the document's
    // state at that moment.
    auto enabled = [frame](int id) {
        frame->updateCommandStates();
        return frame->commandAction(id)->isEnabled();
    };
    for (int id : {int(Cmd::MaterialSelected), int(Cmd::LayerPara), int(Cmd::InputComposite),
                   int(Cmd::InputFgm), int(Cmd::FileOpen), int(Cmd::OpenFgm)})
        QVERIFY2(enabled(id), qPrintable(QString::number(id)));
    QVERIFY(!enabled(Cmd::ExecuteComposite));
    QVERIFY(!enabled(Cmd::ExecuteFgm));
    // Arming one run disarms the other: with FGM armed only Execute FGM is enabled, and arming
    // Composite swaps the two.
    doc->ArmRun(RunReady::Fgm);
    QVERIFY(!enabled(Cmd::ExecuteComposite));
    QVERIFY(enabled(Cmd::ExecuteFgm));
    doc->ArmRun(RunReady::Composite);
    QVERIFY(enabled(Cmd::ExecuteComposite));
    QVERIFY(!enabled(Cmd::ExecuteFgm));
}

void TestStartup::embeddingAndFilesOnTheCommandLine()
{
    // Embedding and automation starts need no window: start-up ends at once with success.
    for (const char* option : {"-Embedding", "/Automation"}) {
        CPulsaraApp app;
        // Start-up reports that it did not open a window, yet its exit code is 0, which is the
        // success the comment above names.
        QVERIFY(!app.InitInstance({"pulsara", option}));
        QCOMPARE(app.ExitCode(), 0);
        QVERIFY(!app.mainFrame());
    }
    // A file named on the command line opens a project window that loads nothing from it and
    // works in the current directory.
    QTemporaryDir other;
    const QString named = other.filePath("named.dat");
    QFile file(named);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a project\n");
    file.close();
    auto app = startApp({named});
    QVERIFY(app);
    CMainFrame* frame = app->mainFrame();
    QCOMPARE(frame->childFrames().size(), 1);
    QVERIFY(frame->activeChild()->isMaximized());
    CPulsaraDoc* doc = frame->GetActiveDocument();
    QCOMPARE(doc->m_szWorkDir, QDir::currentPath());
    // The named file's text is never read: the document keeps its default composite title and
    // material selection.
    QCOMPARE(doc->m_strComTitle, QStringLiteral("COM_project"));
    QCOMPARE(doc->m_nSelMat, 0);
}

void TestStartup::aboutBox()
{
    auto app = startApp();
    bool seen = false;
    // The driver acts on the modal box while it is shown; accepting it lets runCommand return, and
    // the result is kept in seen for the checks after the command.
    ModalDriver<CAboutDlg> driver([&seen](CAboutDlg* about) {
        seen = about->windowTitle() == QStringLiteral("About Impulsa")
               && about->findChild<QLabel*>("aboutText")->text()
                      == QStringLiteral("Impulsa Version 1.0")
               && !about->findChild<QLabel*>("aboutIcon")->pixmap().isNull();
        about->accept();
    });
    QVERIFY(app->mainFrame()->runCommand(Cmd::AppAbout));
    QVERIFY(driver.acted());
    QVERIFY(seen);
}

void TestStartup::helpTopicsAndPages()
{
    // Help Topics opens Impulsa's own contents page; every help context has a page of its own,
    // and the pages link only to pages and anchors that exist. Without the pages the user gets
    // "Failed to launch help." and no window.
    auto app = startApp();
    QVERIFY(app->mainFrame()->runCommand(Cmd::HelpTopics));
    // Help Topics opens the shared help window rather than a new one per call.
    HelpWindow* help = HelpWindow::instance();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Impulsa Help"));
    QCOMPARE(help->currentPage(), QStringLiteral("index.html"));
    QVERIFY(help->browser()->toPlainText().contains("transient response"));
    // With the folder reset in init, helpFolder gives the folder whose pages are checked here.
    const QDir docs(helpFolder());
    for (int context : {HelpContext::Contents, HelpContext::MaterialParameter,
                        HelpContext::LayerNumber})
        QVERIFY2(docs.exists(helpPageName(context)), qPrintable(helpPageName(context)));
    verifyHelpLinks(docs);
    HelpWindow::closeInstance();

    // The prompter scope is entered only now, so the first Help Topics call above runs without it;
    // an empty folder has no pages, which gives the single failure message and no help window.
    RecordingPrompter prompter;
    ScopedPrompter scoped(&prompter);
    QTemporaryDir empty;
    setHelpFolder(empty.path());
    QVERIFY(app->mainFrame()->runCommand(Cmd::HelpTopics));
    QCOMPARE(prompter.messages(), QStringList{"Failed to launch help."});
    QVERIFY(!HelpWindow::instance());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

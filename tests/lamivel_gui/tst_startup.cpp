// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HelpLinks.h"
#include "support/MenuTexts.h"
#include "support/ModalDriver.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/AboutDlg.h"
#include "gui/DB.h"
#include "gui/DBDocCommands.h"
#include "gui/DBView.h"
#include "gui/Help.h"
#include "gui/HelpWindow.h"
#include "gui/MainFrm.h"
#include "gui/MdiChildFrame.h"
#include "gui/Resource.h"
#include "gui/Splash.h"

#include <QDialog>
#include <QListWidget>
#include <QScreen>
#include <QAction>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// Builds one string per top-level menu, "title: entries", with the entries joined by '|'; the
// expected strings show separators as "-" and submenus as Name>[...].
QStringList menuBarTexts(const CMainFrame& frame)
{
    QStringList menus;
    for (QAction* action : frame.menuBar()->actions())
        menus << action->text() + QStringLiteral(": ")
                     + menuTexts(action->menu()).join(QLatin1Char('|'));
    return menus;
}

/// Catches the URLs the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Holds every URL handed to open(), in the order they were handed over.
    QList<QUrl> urls;
public slots:
    // setUrlHandler looks this slot up by its name "open", so renaming it breaks the URL catching.
    void open(const QUrl& url) { urls << url; }
};

/// Counts the mouse presses and key presses that reach one widget.
class PressCounter : public QObject {
public:
    int presses = 0;
    // Returning false lets every event go on to the watched widget; only mouse presses and key
    // presses are counted, so releases do not add to the count.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

QString lamivelProgram()
{
    // TEST_BIN_DIR is a build-time macro; the process tests need the built program at this path.
    return QStringLiteral(TEST_BIN_DIR "/lamivel");
}

} // namespace

/// Lamivel's start: the empty main frame, its two menu bars, project windows and their
/// commands, the splash screen, the About box, help, and the command line with its
/// registration switches.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parseCommandLine_data();
    void parseCommandLine();
    void startsWithAnEmptyMaximisedFrame();
    void menuBars();
    void toolbarOrderIconsAndTips_data();
    void toolbarOrderIconsAndTips();
    void acceleratorsRunTheirCommands();
    void fileNewOpensAProjectWithTheModelDefaults();
    void commandsFollowTheProjectWindow();
    void newWindowIsASecondViewOnTheSameProject();
    void closingNeverAsks();
    void fileOnTheCommandLineOrDroppedOpensAnEmptyProject();
    void missingFileOnTheCommandLineIsReportedAndTheProgramGoesOn();
    void goToZavinOpensTheMakersPage();
    void aboutBox();
    void helpPages_data();
    void helpPages();
    void helpPagesLinkOnlyToPagesThatExist();
    void helpTopicsAndMissingHelp();
    void helpStaysUsableBesideAModalDialog();
    void helpPlacement_data();
    void helpPlacement();
    void helpOpensOnScreenBesideTheDialog();
    void splashIsShownAtStartUnlessSwitchedOff_data();
    void splashIsShownAtStartUnlessSwitchedOff();
    void splashGoesAtAClickThatDoesNotReachTheFrame();
    void splashGoesAtAKeyThatGoesNowhereElse();
    void missingSplashPictureShowsNoSplash();
    void registrationSwitches_data();
    void registrationSwitches();
    void pathEndingInRegServerIsNoSwitch();
    void unknownOptionPrintsUsage_data();
    void unknownOptionPrintsUsage();

private:
    // The default argument keeps the splash off; only tests that pass other arguments can get one.
    std::unique_ptr<CDBApp> startApp(const QStringList& extra = {QStringLiteral("-nosplash")});
    QProcessEnvironment isolatedEnvironment() const;

    // A temporary folder that serves as the working folder of every test and as HOME for child
    // processes.
    QTemporaryDir m_home;
    QString m_savedCurrent;
};

void TestStartup::initTestCase()
{
    // In test mode QStandardPaths resolves to test locations instead of the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    // Without this, closing the last window (as AppExit does in closingNeverAsks) could quit the
    // application in the middle of the test run.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_home.isValid());
    m_savedCurrent = QDir::currentPath();
}

void TestStartup::init()
{
    // Every test starts in a clean work folder, with no recent files and no splash left over.
    QVERIFY(QDir::setCurrent(m_home.path()));
    // QSettings uses the organisation and application names to find its store, so they must be set
    // before the recent-file list is removed.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Lamivel"));
    QSettings().remove(QStringLiteral("Recent File List"));
    // The splash is switched off and its picture path restored because some tests turn it on or
    // point it at a missing picture.
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::SetBitmapPath(QStringLiteral(":/lamivel/splash.png"));
    // Clears any help folder a test has set, such as the empty folder in helpTopicsAndMissingHelp.
    setHelpFolder(QString());
}

void TestStartup::cleanup()
{
    // Closes the help window and the splash, both of which can outlive a test, and then returns to
    // the folder the run started in.
    HelpWindow::closeInstance();
    if (CSplashWnd* splash = CSplashWnd::Current())
        splash->HideSplashScreen();
    QDir::setCurrent(m_savedCurrent);
}

std::unique_ptr<CDBApp> TestStartup::startApp(const QStringList& extra)
{
    auto app = std::make_unique<CDBApp>();
    // "lamivel" is put first as the program name, as in argv; a failed InitInstance gives a null
    // pointer, which the tests check with QVERIFY(app).
    if (!app->InitInstance(QStringList{QStringLiteral("lamivel")} + extra))
        return nullptr;
    return app;
}

QProcessEnvironment TestStartup::isolatedEnvironment() const
{
    // HOME and the XDG folders are pointed into m_home, so files and settings a child process
    // writes land in the temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("LAMIVEL_NOSPLASH"), QStringLiteral("1"));
    return env;
}

// The framework's part of the command line: registration only as the whole last argument,
// the object-server starts anywhere, and one file to open.
void TestStartup::parseCommandLine_data()
{
    using Server = CDBApp::CommandLineInfo::Server;
    // server is the registration action, serverStart is whether the arguments ask to start as an
    // embedding or automation server, splash is the resulting showSplash, and file is the document
    // to open.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("serverStart");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("file");
    QTest::newRow("nothing") << QStringList{} << int(Server::None) << false << true << "";
    QTest::newRow("slash RegServer") << QStringList{"/RegServer"} << int(Server::Register)
                                     << false << true << "";
    QTest::newRow("dash, any case") << QStringList{"-rEGsERVER"} << int(Server::Register) << false
                                    << true << "";
    QTest::newRow("unregister") << QStringList{"/UNREGSERVER"} << int(Server::Unregister) << false
                                << true << "";
    // The switch only counts as the whole last argument; followed by "extra" it is ignored and
    // "extra" becomes the file.
    QTest::newRow("switch then more text")
        << QStringList{"-RegServer", "extra"} << int(Server::None) << false << true << "extra";
    // A switch with text after it, "-RegServerX", does not match, so nothing is registered.
    QTest::newRow("switch with a tail") << QStringList{"-RegServerX"} << int(Server::None) << false
                                        << true << "";
    // The token starts with '/' but as a whole it is a path, so it is the file to open, not the
    // switch.
    QTest::newRow("path ending in RegServer")
        << QStringList{"/home/user/RegServer"} << int(Server::None) << false << true
        << "/home/user/RegServer";
    QTest::newRow("no option character") << QStringList{"RegServer"} << int(Server::None) << false
                                         << true << "RegServer";
    // /Embedding and -automation start the server and turn the splash off, with no registration
    // action.
    QTest::newRow("embedding") << QStringList{"/Embedding"} << int(Server::None) << true << false
                               << "";
    QTest::newRow("automation, dash") << QStringList{"-automation"} << int(Server::None) << true
                                      << false << "";
    QTest::newRow("nosplash and a file")
        << QStringList{"-nosplash", "plate.dat"} << int(Server::None) << false << false
        << "plate.dat";
    // Only the first plain argument is kept as the file.
    QTest::newRow("first file wins") << QStringList{"a.dat", "b.dat"} << int(Server::None) << false
                                     << true << "a.dat";
}

void TestStartup::parseCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, server);
    QFETCH(bool, serverStart);
    QFETCH(bool, splash);
    QFETCH(QString, file);
    const auto info = CDBApp::ParseCommandLine(QStringList{"lamivel"} + arguments);
    QCOMPARE(int(info.server), server);
    // The column merges the two flags because either one counts as a server start.
    QCOMPARE(info.runEmbedded || info.runAutomated, serverStart);
    QCOMPARE(info.showSplash, splash);
    QCOMPARE(info.fileName, file);
}

void TestStartup::startsWithAnEmptyMaximisedFrame()
{
    auto app = startApp();
    QVERIFY(app);
    CMainFrame* frame = app->mainFrame();
    QVERIFY(frame->isVisible());
    QVERIFY(frame->windowState() & Qt::WindowMaximized);
    QCOMPARE(frame->windowTitle(), QStringLiteral("Lamivel"));
    QVERIFY(frame->childFrames().isEmpty());
    QVERIFY(frame->mdiArea()->subWindowList().isEmpty());
    // The status bar shows "Ready" in its idle pane, and the three key-state panes must exist by
    // object name.
    QCOMPARE(frame->findChild<QLabel*>(QStringLiteral("idlePane"))->text(), QStringLiteral("Ready"));
    for (const char* pane : {"capPane", "numPane", "scrlPane"})
        QVERIFY2(frame->findChild<QLabel*>(QLatin1String(pane)), pane);
    // The names set in init() are still in place after InitInstance, so settings go to the same
    // store.
    QCOMPARE(QCoreApplication::organizationName(),
             QStringLiteral("Local AppWizard-Generated Applications"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Lamivel"));
    // Numbers are written with a decimal point whatever the desktop's language.
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
}

// Both menu bars entry by entry: the short one without a project, the full one with one.
void TestStartup::menuBars()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    QCOMPARE(menuBarTexts(*frame),
             (QStringList{
                 "&File: &New\tCtrl+N|&Open...\tCtrl+O|-|P&rint Setup...|-|Recent File|-|E&xit",
                 "&View: &Toolbar|&Status Bar",
                 "&Help: &About Lamivel..."}));

    // Opening a project swaps in the full menu bar with the Window, Database, Preprocess,
    // Computing and Display menus.
    QVERIFY(frame->OnFileNew());
    QCOMPARE(menuBarTexts(*frame),
             (QStringList{
                 "&File: &New\tCtrl+N|&Open...\tCtrl+O|&Close|&Save bitmap\tCtrl+S|Save picture...|"
                 "Export data...|-|&Print...\tCtrl+P|"
                 "Print Pre&view|P&rint Setup...|-|E&xit",
                 "&View: &Toolbar|&Status Bar|-|Zoom in|Font",
                 "&Window: &New Window|&Cascade|&Tile Orizontally|Tile &Vertically|&Arrange Icons|-|"
                 "&1 Lamivel1",
                 "Database: Material Selected",
                 "Preprocess: LayerPara|Parameter for layers",
                 "Computing: Execute",
                 "Display: Current>[Frequency|Group Velocity|Wave Surface]|"
                 "Existing>[Frequency|Group Velocity|Wave Surface]|Mode Shape...|Zoom All|"
                 "Adjust Coordinate>[Up|Down|Left|Right]",
                 "&Help: &About Lamivel...|Help Topics|Go to ZAVIN"}));

    // The short menu bar comes back once the last project window closes; QTRY polls because the
    // close takes effect through the event loop.
    frame->activeChild()->close();
    QTRY_COMPARE(frame->menuBar()->actions().size(), 3);
    QCOMPARE(frame->menuBar()->actions().at(1)->text(), QStringLiteral("&View"));
}

// The toolbar's buttons in their order with their pictures, prompts and tips.
void TestStartup::toolbarOrderIconsAndTips_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("save bitmap") << int(Cmd::FileSave) << "Save the active document"
                                 << "Save the active document as bmp file";
    QTest::newRow("material") << int(Cmd::MaterialDatabase) << "Material Database"
                              << "Material Database";
    QTest::newRow("layers") << int(Cmd::LayerPara) << "Input the number of layers"
                            << "Input the number of layers";
    QTest::newRow("parameters") << int(Cmd::ParameterForLayers) << "Input all parameters for layers"
                                << "Input all parameters for layers";
    QTest::newRow("execute keeps its blank") << int(Cmd::Execute) << "Computing " << "Computing ";
    QTest::newRow("zoom all tip starts with a blank") << int(Cmd::ZoomAll) << "Zoom All"
                                                      << " Zoom All";
    QTest::newRow("background") << int(Cmd::BackgroundColor) << "Background Color"
                                << "Background Color";
    QTest::newRow("surface colour") << int(Cmd::SurfaceColor) << "Lamivel Color " << "Lamivel Color";
    QTest::newRow("help topics") << int(Cmd::HelpTopics) << "Help Topics" << "Help Topics";
    QTest::newRow("zoom in says what to do next")
        << int(Cmd::ZoomIn)
        << "Zoom in: then drag a rectangle on the curve plot around the part to see" << "Zoom in";
}

void TestStartup::toolbarOrderIconsAndTips()
{
    QFETCH(int, id);
    QFETCH(QString, statusTip);
    QFETCH(QString, toolTip);
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();

    QList<int> ids;
    for (QAction* action : frame->toolBar()->actions()) {
        // Separators are recorded as 0, so the expected list shows where the toolbar's groups
        // split.
        ids << (action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            // actualSize never exceeds the size asked for, so a 16 x 15 answer shows that each
            // icon's picture is at least that big.
            const QSize size = action->icon().actualSize(QSize(16, 15));
            QVERIFY2(size == QSize(16, 15), qPrintable(action->text()));
        }
    }
    QCOMPARE(ids, (QList<int>{Cmd::FileNew, Cmd::FileOpen, Cmd::FileSave, 0, Cmd::FilePrint, 0,
                              Cmd::MaterialDatabase, Cmd::LayerPara, Cmd::ParameterForLayers, 0,
                              Cmd::Execute, Cmd::ZoomAll, 0, Cmd::BackgroundColor,
                              Cmd::SurfaceColor, 0, Cmd::AppAbout, Cmd::HelpTopics}));
    // Each row checks the texts on the action that commandAction returns for its id, the same
    // action the toolbar button uses.
    QCOMPARE(frame->commandAction(id)->statusTip(), statusTip);
    QCOMPARE(frame->commandAction(id)->toolTip(), toolTip);
}

// Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+P are bound to their commands, whichever menu bar shows;
// Ctrl+N really opens a project window.
void TestStartup::acceleratorsRunTheirCommands()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    QCOMPARE(frame->commandAction(Cmd::FileNew)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(frame->commandAction(Cmd::FileOpen)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(frame->commandAction(Cmd::FileSave)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(frame->commandAction(Cmd::FilePrint)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

    // Shortcuts only fire in an active window, so the frame is activated and the test waits for
    // that.
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(frame->childFrames().size(), 1);
    // The second Ctrl+N goes to the project's view, so the shortcut also works while the full menu
    // bar is showing.
    QTest::keyClick(frame->activeChild()->view(), Qt::Key_N, Qt::ControlModifier);
    QTRY_COMPARE(frame->childFrames().size(), 2);
}

// File > New: a maximised project window whose project holds the model's defaults and whose
// base directory is the folder the program works in.
void TestStartup::fileNewOpensAProjectWithTheModelDefaults()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    // runCommand returns true when some target handled the command.
    QVERIFY(frame->runCommand(Cmd::FileNew));
    QCOMPARE(frame->childFrames().size(), 1);
    MdiChildFrame* child = frame->activeChild();
    QVERIFY(child->isMaximized());
    QCOMPARE(child->windowTitle(), QStringLiteral("Lamivel1"));
    // The frame's title follows the active child a little later, hence QTRY_COMPARE.
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Lamivel - [Lamivel1]"));

    CDBDoc* doc = frame->GetActiveDocument();
    QVERIFY(doc);
    // The working folder is the current folder, which init() set to m_home.
    QCOMPARE(doc->m_szWorkDir, QDir::currentPath());
    QCOMPARE(doc->m_strTitle, QStringLiteral("project"));
    QCOMPARE(doc->m_strDescription, QStringLiteral("Laminate(C0/G+45/G-45)"));
    QCOMPARE(doc->m_fMinWaveNo, 0.0f);
    QCOMPARE(doc->m_fMaxWaveNo, 4.0f);
    QCOMPARE(doc->m_fWaveNo, 1.57f);
    QCOMPARE(doc->m_fRadius, 1.0f);
    QCOMPARE(doc->m_dAngle, 0.0);
    QCOMPARE(doc->m_nModel, 0);
    QCOMPARE(doc->m_nOutput, 1);
    QCOMPARE(doc->m_nDisplay, 0);
    QCOMPARE(doc->m_nLayers, 0);
    QCOMPARE(doc->m_nMaterials, 0);
    QVERIFY(doc->m_layerList.empty());

    // The view of the window is a plot view on this very document.
    auto* view = qobject_cast<CDBView*>(child->view());
    QVERIFY(view);
    QCOMPARE(view->GetDocument(), doc);

    // The second project is numbered on.
    frame->OnFileNew();
    QCOMPARE(frame->activeChild()->windowTitle(), QStringLiteral("Lamivel2"));
    QVERIFY(frame->GetActiveDocument() != doc);
}

// Document and view commands are available only while a project window is open; a command
// no target handles is disabled, and the application's commands work either way.
void TestStartup::commandsFollowTheProjectWindow()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    frame->updateCommandStates();
    // Without a project, document, view and child-window commands are disabled after
    // updateCommandStates, which must run before the enabled flags are read.
    for (int id : {int(Cmd::FileOpen), int(Cmd::LayerPara), int(Cmd::MaterialDatabase),
                   int(Cmd::GoToZavin), int(Cmd::FileClose), int(Cmd::WindowNew), int(Cmd::ZoomOn)})
        QVERIFY2(!frame->commandAction(id)->isEnabled(), qPrintable(QString::number(id)));
    for (int id : {int(Cmd::FileNew), int(Cmd::AppAbout), int(Cmd::HelpTopics), int(Cmd::AppExit),
                   int(Cmd::ViewToolbar)})
        QVERIFY2(frame->commandAction(id)->isEnabled(), qPrintable(QString::number(id)));

    frame->OnFileNew();
    // File > Open and LayerPara belong to the document, Material Selected to the view.
    for (int id : {int(Cmd::FileOpen), int(Cmd::LayerPara), int(Cmd::MaterialDatabase),
                   int(Cmd::GoToZavin), int(Cmd::FileClose), int(Cmd::WindowNew)})
        QVERIFY2(frame->commandAction(id)->isEnabled(), qPrintable(QString::number(id)));
    // "Zoom on" has a prompt string but no handler anywhere.
    QVERIFY(!frame->commandAction(Cmd::ZoomOn)->isEnabled());
    // A command that no target handles is refused by runCommand as well.
    QVERIFY(!frame->runCommand(Cmd::ZoomOn));
}

void TestStartup::newWindowIsASecondViewOnTheSameProject()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    MdiChildFrame* first = frame->OnFileNew();
    CDBDoc* doc = frame->GetActiveDocument();
    QVERIFY(frame->runCommand(Cmd::WindowNew));
    MdiChildFrame* second = frame->activeChild();
    QVERIFY(second != first);
    QVERIFY(second->isMaximized());
    QCOMPARE(frame->GetActiveDocument(), doc);
    // Both windows return the same commands object, so commands run through either window act on
    // one project.
    QCOMPARE(second->document()->commands(), first->document()->commands());
    auto* commands = static_cast<CDBDocCommands*>(second->document()->commands());
    QCOMPARE(commands->document(), doc);
    QCOMPARE(qobject_cast<CDBView*>(second->view())->GetDocument(), doc);
    // With two windows on one project each title gets a ":n" suffix.
    QCOMPARE(first->windowTitle(), QStringLiteral("Lamivel1:1"));
    QCOMPARE(second->windowTitle(), QStringLiteral("Lamivel1:2"));

    // The project's title, once set, names both windows.
    doc->SetProjectTitle(QStringLiteral("carbon"));
    // Titles update later through the event loop, so the first check polls.
    QTRY_COMPARE(first->windowTitle(), QStringLiteral("carbon:1"));
    QCOMPARE(second->windowTitle(), QStringLiteral("carbon:2"));
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Lamivel - [carbon:2]"));
}

// Closing a project window or quitting never asks anything.
void TestStartup::closingNeverAsks()
{
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    frame->OnFileNew();
    // The project is changed before closing, to show that even a changed project closes without a
    // question.
    frame->GetActiveDocument()->m_nLayers = 5;
    frame->OnWindowNew();
    // This makes three windows: two on the first project and one on a second; FileClose closes the
    // active one and leaves two.
    frame->OnFileNew();
    QVERIFY(frame->runCommand(Cmd::FileClose));
    QTRY_COMPARE(frame->childFrames().size(), 2);
    QVERIFY(frame->runCommand(Cmd::AppExit));
    QVERIFY(!frame->isVisible());
    QTRY_VERIFY(frame->childFrames().isEmpty());
    // entries, not just messages, must be empty, so no prompt of any kind was shown.
    QVERIFY(recorder.entries.isEmpty());
}

// A file named on the command line, and a file dropped on the frame, open a project window
// that loads nothing and works in the current folder; both go into the recent-file list.
void TestStartup::fileOnTheCommandLineOrDroppedOpensAnEmptyProject()
{
    QTemporaryDir other;
    const QString named = other.filePath(QStringLiteral("named.dat"));
    const QString dropped = other.filePath(QStringLiteral("dropped.dat"));
    for (const QString& path : {named, dropped}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file has content, but the project still opens with 0 layers and 0 materials, so
        // nothing from it is loaded.
        file.write("Laminate\n3\n2\ncarbon\nglass\n");
    }

    auto app = startApp({QStringLiteral("-nosplash"), named});
    QVERIFY(app);
    CMainFrame* frame = app->mainFrame();
    QCOMPARE(frame->childFrames().size(), 1);
    QCOMPARE(frame->activeChild()->windowTitle(), QStringLiteral("named.dat"));
    CDBDoc* doc = frame->GetActiveDocument();
    QCOMPARE(doc->m_szWorkDir, QDir::currentPath());
    QCOMPARE(doc->m_nLayers, 0);
    QCOMPARE(doc->m_nMaterials, 0);
    QCOMPARE(doc->m_strDescription, QStringLiteral("Laminate(C0/G+45/G-45)"));

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dropped)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    // The frame must accept the drag enter, or the drop that follows would not count.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    QCOMPARE(frame->childFrames().size(), 2);
    QCOMPARE(frame->activeChild()->windowTitle(), QStringLiteral("dropped.dat"));

    QSettings settings;
    settings.beginGroup(QStringLiteral("Recent File List"));
    // The last file opened comes first: File1 is the dropped file and File2 the named one.
    QCOMPARE(settings.value(QStringLiteral("File1")).toString(), QFileInfo(dropped).absoluteFilePath());
    QCOMPARE(settings.value(QStringLiteral("File2")).toString(), QFileInfo(named).absoluteFilePath());
}

// A file that does not exist gets "Failed to open document."; the program still starts, with
// no project window and nothing in the recent-file list.
void TestStartup::missingFileOnTheCommandLineIsReportedAndTheProgramGoesOn()
{
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    auto app = startApp({QStringLiteral("-nosplash"), m_home.filePath(QStringLiteral("gone.dat"))});
    QVERIFY(app);
    QVERIFY(app->mainFrame()->isVisible());
    QVERIFY(app->mainFrame()->childFrames().isEmpty());
    QCOMPARE(recorder.messages(), QStringList{"Failed to open document."});
    // A file that failed to open is not added to the recent-file list.
    QVERIFY(app->mainFrame()->recentFiles().files().isEmpty());
}

// Help > Go to ZAVIN asks the desktop to open the maker's page; it is a document command.
void TestStartup::goToZavinOpensTheMakersPage()
{
    UrlCatcher catcher;
    // https URLs go to catcher.open instead of the desktop, so no browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    // Without a project no target handles the command and nothing is opened.
    QVERIFY(!frame->runCommand(Cmd::GoToZavin));
    QVERIFY(catcher.urls.isEmpty());
    frame->OnFileNew();
    QVERIFY(frame->runCommand(Cmd::GoToZavin));
    // The handler is removed before the compare, because a failing QCOMPARE returns early and
    // would leave the handler pointing at a destroyed local catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://zavinor.example/lamivel"))});
}

void TestStartup::aboutBox()
{
    auto app = startApp();
    QString title, text;
    bool hasIcon = false;
    AnyModalDriver driver([&](QWidget* modal) {
        auto* about = qobject_cast<CAboutDlg*>(modal);
        if (!about)
            return false;
        title = about->windowTitle();
        text = about->findChild<QLabel*>(QStringLiteral("aboutText"))->text();
        hasIcon = !about->findChild<QLabel*>(QStringLiteral("aboutIcon"))->pixmap().isNull();
        auto* box = about->findChild<QDialogButtonBox*>();
        // The About box must offer exactly one button, OK, which closes it.
        if (!box || box->buttons().size() != 1)
            return false;
        box->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(app->mainFrame()->runCommand(Cmd::AppAbout));
    QVERIFY(driver.done());
    QCOMPARE(title, QStringLiteral("About Lamivel"));
    QCOMPARE(text, QStringLiteral("LAMIVEL Version 1.0"));
    QVERIFY(hasIcon);
}

// Each help context opens its own page, and the page has a title and real content.
void TestStartup::helpPages_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("mentions");
    // mentions is a phrase that must appear in the page's plain text, proof that the page was
    // really loaded.
    QTest::newRow("contents") << int(HelpContext::Contents) << "index.html" << "Computing_file";
    QTest::newRow("layer count") << int(HelpContext::LayerCount) << "layercount.html"
                                 << "between 1 and 200";
    QTest::newRow("parameters") << int(HelpContext::LaminateParameters) << "parameters.html"
                                << "Parameter for layers";
    QTest::newRow("edit line") << int(HelpContext::EditLine) << "editline.html" << "Edit Line";
    QTest::newRow("material database") << int(HelpContext::MaterialDatabase) << "material.html"
                                       << "ODBC";
}

void TestStartup::helpPages()
{
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, mentions);
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    // showHelp works without an application object; no message means the page was found.
    showHelp(context);
    QVERIFY(recorder.messages().isEmpty());
    HelpWindow* help = HelpWindow::instance();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentPage(), page);
    QVERIFY(!help->browser()->documentTitle().isEmpty());
    QVERIFY2(help->browser()->toPlainText().contains(mentions), qPrintable(mentions));
}

// Every link between help pages leads to a page (and anchor) that exists.
void TestStartup::helpPagesLinkOnlyToPagesThatExist()
{
    // init() cleared the help folder, so helpFolder() here is the one help uses when no folder has
    // been set.
    verifyHelpLinks(QDir(helpFolder()));
}

// Help Topics opens the contents; a help folder without the page gives "Failed to launch
// help." and no window.
void TestStartup::helpTopicsAndMissingHelp()
{
    RecordingPrompter recorder;
    ScopedPrompter scope(&recorder);
    auto app = startApp();
    QVERIFY(app->mainFrame()->runCommand(Cmd::HelpTopics));
    QVERIFY(HelpWindow::instance());
    QCOMPARE(HelpWindow::instance()->currentPage(), QStringLiteral("index.html"));
    HelpWindow::closeInstance();

    QTemporaryDir empty;
    setHelpFolder(empty.path());
    // The command still counts as handled even though help fails; the failure comes as a message.
    QVERIFY(app->mainFrame()->runCommand(Cmd::HelpTopics));
    showHelp(HelpContext::LayerCount);
    // An unknown context gives the same message, so the three calls yield three identical
    // messages.
    showHelp(12345);
    QCOMPARE(recorder.messages(), (QStringList{"Failed to launch help.", "Failed to launch help.",
                                               "Failed to launch help."}));
    QVERIFY(!HelpWindow::instance());
}

// A dialog's Help button opens help while the dialog is modal: the help window belongs to the
// dialog so that it takes input, and stays open as a window of its own when the dialog ends.
void TestStartup::helpStaysUsableBesideAModalDialog()
{
    QDialog dialog;
    QWidget* parentWhileModal = nullptr;
    AnyModalDriver driver([&](QWidget* modal) {
        if (modal != &dialog)
            return false;
        showHelp(HelpContext::LayerCount);
        // The parent is read while the dialog is still modal, because after it ends the parent
        // changes.
        if (HelpWindow* help = HelpWindow::instance())
            parentWhileModal = help->parentWidget();
        dialog.accept();
        return true;
    });
    dialog.exec();
    QVERIFY(driver.done());
    QCOMPARE(parentWhileModal, &dialog);
    QTRY_VERIFY(HelpWindow::instance() && HelpWindow::instance()->isVisible());
    // Once the dialog has ended the help window has no parent and stays open on its own.
    QCOMPARE(HelpWindow::instance()->parentWidget(), nullptr);
    QCOMPARE(HelpWindow::instance()->currentPage(), QStringLiteral("layercount.html"));
}

void TestStartup::helpPlacement_data()
{
    // On a 1280 x 1024 screen whose free area starts 24 pixels down (a panel above).
    QTest::addColumn<QRect>("asker"); // null: nobody to stand beside
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("expected");
    // The asker's right edge is 100 + 300 = 400, and 400 + 800 = 1200 fits within 1280, so the
    // window goes at x 400, level with the asker's top.
    QTest::newRow("room on the right") << QRect(100, 100, 300, 300) << QSize(800, 600)
                                       << QRect(400, 100, 800, 600);
    // The right side leaves only 1280 - 1200 = 80 pixels; the left leaves 700, which fits 600, so
    // x = 700 - 600 = 100.
    QTest::newRow("room on the left only") << QRect(700, 200, 500, 300) << QSize(600, 600)
                                           << QRect(100, 200, 600, 600);
    // The right leaves 380 and the left 300, and neither fits 800, so the larger right side is
    // used and the window is moved back to 1280 - 800 = 480.
    QTest::newRow("neither side has room: the larger one")
        << QRect(300, 24, 600, 500) << QSize(800, 600) << QRect(480, 24, 800, 600);
    // Starting at y 900, a height of 600 would end at 1500, past 1024, so the window is lifted to
    // 1024 - 600 = 424; x is the asker's right edge, 300.
    QTest::newRow("low dialog: lifted onto the screen")
        << QRect(100, 900, 200, 100) << QSize(800, 600) << QRect(300, 424, 800, 600);
    // y 0 lies above the free area, so it is raised to 24.
    QTest::newRow("above the free area") << QRect(100, 0, 200, 100) << QSize(800, 600)
                                         << QRect(300, 24, 800, 600);
    // The wanted size is cut down to the free area, 1280 x 1000, placed at its corner.
    QTest::newRow("larger than the screen") << QRect(100, 100, 200, 100) << QSize(2000, 1500)
                                            << QRect(0, 24, 1280, 1000);
    // A null rect means nobody asked: x = (1280 - 800) / 2 = 240 and y = 24 + (1000 - 600) / 2 =
    // 224.
    QTest::newRow("nobody asked: centred") << QRect() << QSize(800, 600)
                                           << QRect(240, 224, 800, 600);
}

void TestStartup::helpPlacement()
{
    // The help window goes beside the window that asked, never past the screen's free area.
    QFETCH(QRect, asker);
    QFETCH(QSize, wanted);
    QFETCH(QRect, expected);
    // The free area the rows assume: 1280 wide, starting 24 pixels down, 1000 high, ending at
    // 1024.
    const QRect available(0, 24, 1280, 1000);
    const QRect place = HelpWindow::placement(asker, wanted, available);
    QCOMPARE(place, expected);
    QVERIFY(available.contains(place));
}

void TestStartup::helpOpensOnScreenBesideTheDialog()
{
    // Help pressed in a dialog: the help window opens on the screen, next to the dialog and not
    // over it, showing its page with that topic chosen in the list.
    QDialog dialog;
    dialog.setGeometry(60, 500, 420, 300);
    QRect helpGeometry;
    QString chosenTopic;
    AnyModalDriver driver([&](QWidget* modal) {
        if (modal != &dialog)
            return false;
        showHelp(HelpContext::LaminateParameters);
        if (HelpWindow* help = HelpWindow::instance()) {
            // frameGeometry includes the window frame, and it is compared with the dialog's
            // frameGeometry so that the borders cannot overlap either.
            helpGeometry = help->frameGeometry();
            auto* topics = help->findChild<QListWidget*>(QStringLiteral("helpTopics"));
            if (topics && topics->currentItem())
                chosenTopic = topics->currentItem()->data(Qt::UserRole).toString();
        }
        dialog.accept();
        return true;
    });
    dialog.exec();
    QVERIFY(driver.done());
    // Here the real screen's free area is used, not the one from helpPlacement's rows.
    const QRect available = dialog.screen()->availableGeometry();
    QVERIFY2(available.contains(helpGeometry),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(helpGeometry.x()).arg(helpGeometry.y())
                            .arg(helpGeometry.width()).arg(helpGeometry.height())));
    QVERIFY(!helpGeometry.intersects(dialog.frameGeometry()));
    QCOMPARE(chosenTopic, QStringLiteral("parameters.html"));
}

void TestStartup::splashIsShownAtStartUnlessSwitchedOff_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");
    QTest::newRow("default") << QStringList{} << true;
    QTest::newRow("-nosplash") << QStringList{"-nosplash"} << false;
    // Options are matched case-insensitively and with either '/' or '-'.
    QTest::newRow("/NoSplash") << QStringList{"/NoSplash"} << false;
}

void TestStartup::splashIsShownAtStartUnlessSwitchedOff()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);
    auto app = startApp(arguments);
    QVERIFY(app);
    QCOMPARE(CSplashWnd::Current() != nullptr, shown);
    if (!shown)
        return;
    CSplashWnd* splash = CSplashWnd::Current();
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->size(), QSize(580, 435));
    // Centred over the frame, and going by itself after 50 seconds.
    QVERIFY(qAbs(splash->geometry().center().x() - app->mainFrame()->geometry().center().x()) <= 2);
    // Some time passes during start-up, so the remaining time only has to lie between 45 and 50
    // seconds.
    QVERIFY(splash->RemainingTime() > 45000);
    QVERIFY(splash->RemainingTime() <= 50000);
}

void TestStartup::splashGoesAtAClickThatDoesNotReachTheFrame()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    // init() switched the splash off, so it is switched on again before being shown by hand.
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(frame);
    // QPointer becomes null once the splash object is deleted, which the later QTRY_VERIFY waits
    // for.
    QPointer<CSplashWnd> splash = CSplashWnd::Current();
    QVERIFY(splash);

    QWidget* target = frame->mdiArea()->viewport();
    PressCounter counter;
    target->installEventFilter(&counter);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    // The splash is gone from Current() at once, while the object itself is deleted later.
    QVERIFY(!CSplashWnd::Current());
    // No press reached the viewport, so the click that removes the splash is swallowed.
    QCOMPARE(counter.presses, 0);
    QTRY_VERIFY(splash.isNull());

    // The next click is the frame's again.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QCOMPARE(counter.presses, 1);
}

// A key press takes the splash away and goes nowhere else; the next one is the program's.
void TestStartup::splashGoesAtAKeyThatGoesNowhereElse()
{
    auto app = startApp();
    CMainFrame* frame = app->mainFrame();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(frame);
    QVERIFY(CSplashWnd::Current());

    PressCounter counter;
    frame->installEventFilter(&counter);
    QTest::keyClick(frame, Qt::Key_A);
    // The key removes the splash, and the filter on the frame never sees it.
    QVERIFY(!CSplashWnd::Current());
    QCOMPARE(counter.presses, 0);
    QTest::keyClick(frame, Qt::Key_A);
    QCOMPARE(counter.presses, 1);
}

void TestStartup::missingSplashPictureShowsNoSplash()
{
    auto app = startApp();
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::SetBitmapPath(QStringLiteral(":/lamivel/no-such-picture.png"));
    CSplashWnd::ShowSplashScreen(app->mainFrame());
    // A picture that cannot be loaded means no splash is created at all.
    QVERIFY(!CSplashWnd::Current());
}

// The switches run the built program: it registers or unregisters and ends at once with
// success, showing no window.
void TestStartup::registrationSwitches_data()
{
    QTest::addColumn<QString>("registerSwitch");
    QTest::addColumn<QString>("unregisterSwitch");
    QTest::newRow("dash") << "-RegServer" << "-UnregServer";
    QTest::newRow("slash, other case") << "/regserver" << "/UNREGSERVER";
}

void TestStartup::registrationSwitches()
{
    QFETCH(QString, registerSwitch);
    QFETCH(QString, unregisterSwitch);
    // These tests run the built program, so it must exist and be executable.
    QVERIFY2(QFileInfo(lamivelProgram()).isExecutable(), qPrintable(lamivelProgram()));
    QTemporaryDir data;
    QProcessEnvironment env = isolatedEnvironment();
    // A fresh data folder replaces the one from isolatedEnvironment, so registration writes only
    // where this test looks.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const QString entry = data.filePath(QStringLiteral("applications/lamivel.desktop"));
    const QString icon = data.filePath(QStringLiteral("icons/hicolor/48x48/apps/lamivel.png"));

    // Returns the exit code, or -1 when the program timed out (it is then killed) or did not exit
    // normally.
    auto run = [&env](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(lamivelProgram(), arguments);
        const bool finished = process.waitForFinished(20000);
        if (!finished)
            process.kill();
        return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };

    QCOMPARE(run({registerSwitch}), 0);
    QVERIFY(QFileInfo::exists(entry));
    QVERIFY(QFileInfo::exists(icon));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(text.contains(QStringLiteral("\nName=Lamivel\n")));
    // The Exec line quotes the program's canonical path and passes the file as %f.
    QVERIFY(text.contains(QStringLiteral("\nExec=\"") + QFileInfo(lamivelProgram()).canonicalFilePath()
                          + QStringLiteral("\" %f\n")));
    QVERIFY(text.contains(QStringLiteral("\nIcon=lamivel\n")));

    QCOMPARE(run({unregisterSwitch}), 0);
    QVERIFY(!QFileInfo::exists(entry));
    QVERIFY(!QFileInfo::exists(icon));
    // Unregistering what is not registered is no error; the object-server starts end at once.
    QCOMPARE(run({unregisterSwitch}), 0);
    QCOMPARE(run({QStringLiteral("/Embedding")}), 0);
    QCOMPARE(run({QStringLiteral("-Automation")}), 0);
    QVERIFY(!QFileInfo::exists(entry));
}

// A file path whose last part is "RegServer" is a file to open, not the switch: the program
// starts normally and keeps running.
void TestStartup::pathEndingInRegServerIsNoSwitch()
{
    QTemporaryDir data;
    QProcessEnvironment env = isolatedEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(lamivelProgram(), {QStringLiteral("-nosplash"), data.filePath(QStringLiteral("RegServer"))});
    QVERIFY(process.waitForStarted(10000));
    // A false return after 2 seconds means the program is still running, unlike the registration
    // runs, which end at once.
    QVERIFY(!process.waitForFinished(2000));
    // The process is killed and then waited for, so it is reaped before QProcess is destroyed.
    process.kill();
    process.waitForFinished(5000);
    QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("applications/lamivel.desktop"))));
}

void TestStartup::unknownOptionPrintsUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("unknown");
    QTest::newRow("double dash") << QStringList{"--nosplash-please"} << QStringList{"--nosplash-please"};
    QTest::newRow("single dash") << QStringList{"-bogus", "plate.dat"} << QStringList{"-bogus"};
    QTest::newRow("a switch with a tail") << QStringList{"-RegServerX"} << QStringList{"-RegServerX"};
    // With only known switches the list is empty and the test returns before starting a process.
    QTest::newRow("known switches only") << QStringList{"-nosplash", "/tmp/x.dat"} << QStringList{};
}

// An option the program does not know ends it with the usage and status 2 before any window
// opens, instead of being ignored.
void TestStartup::unknownOptionPrintsUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, unknown);
    // unknownOptions lists every argument that starts like an option but is not a known switch.
    QCOMPARE(CDBApp::ParseCommandLine(QStringList{"lamivel"} + arguments).unknownOptions, unknown);
    if (unknown.isEmpty())
        return;
    QProcess process;
    process.setProcessEnvironment(isolatedEnvironment());
    process.start(lamivelProgram(), arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    // The first line of standard error names the first unknown option, and the usage text follows.
    QVERIFY2(error.startsWith(QStringLiteral("lamivel: unknown option ") + unknown.first() + "\n"),
             qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Usage: lamivel")), qPrintable(error));
}

// QTEST_MAIN creates the application object that startApp and the dialogs need and runs every
// private slot.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DB.h"

#include "core/DBDoc.h"
#include "gui/AboutDlg.h"
#include "gui/BatchRun.h"
#include "gui/ChildFrm.h"
#include "gui/DBDocCommands.h"
#include "gui/DBView.h"
#include "gui/Help.h"
#include "gui/MainFrm.h"
#include "gui/Resource.h"
#include "gui/Splash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

static void registerLamivelResources()
{
    // Outside any namespace, as the resource initialiser requires.
    Q_INIT_RESOURCE(lamivel);
}

void initLamivelResources()
{
    // A function-local static is initialised once per process, so registration runs a single time
    // however often this is called.
    static const bool registered = [] {
        registerLamivelResources();
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Set by CDBApp's constructor. The destructor clears it only while it still points to that object.
CDBApp* g_pApp = nullptr;

/// The application identifier the desktop entry carries.
const char* const kAppId = "{5D1C1F53-7B0E-4C6A-9C2E-2A61B8E0D4A7}";

/// Quotes one argument of a desktop entry's Exec key: inside double quotes, the characters
/// '"', '`', '$' and '\' take a backslash; then the entry's own string escaping doubles every
/// backslash.
QString quoteExecArgument(const QString& argument)
{
    // Example: a"b\c becomes a\"b\\c after escaping, "a\"b\\c" after quoting, and "a\\"b\\\\c"
    // once every backslash is doubled.
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return quoted;
}

QString executablePath()
{
    // An empty result means the link could not be resolved. Qt's application path is then used
    // only when an application object exists; otherwise the result is empty.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty())
        return self;
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Missing parent folders are created first. QSaveFile writes to a temporary file and replaces
    // the target only on commit, so a failed or short write leaves an existing file untouched.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder of %1").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool removeFile(const QString& path, QString* error)
{
    // A file that does not exist counts as removed.
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return true;
    if (error)
        *error = QStringLiteral("Cannot remove %1").arg(path);
    return false;
}

} // namespace

QString CDBDocTemplate::documentName() const
{
    return QStringLiteral("Lamivel");
}

std::unique_ptr<QObject> CDBDocTemplate::createDocument(const QString&)
{
    // A document made for a file loads nothing from it; either way its base directory is the
    // folder the program works in.
    auto document = std::make_unique<CDBDoc>();
    // A null result means the document could not be set up.
    if (!document->OnNewDocument(QDir::currentPath()))
        return nullptr;
    return document;
}

std::unique_ptr<CommandTarget> CDBDocTemplate::createCommands(MdiDocument& document,
                                                              QWidget* window)
{
    auto* doc = static_cast<CDBDoc*>(document.document());
    // Empty titles are ignored, so the window keeps its previous title.
    QObject::connect(doc, &CDBDoc::titleChanged, &document, [&document](const QString& title) {
        if (!title.isEmpty())
            document.setTitle(title);
    });
    return std::make_unique<CDBDocCommands>(doc, window);
}

QWidget* CDBDocTemplate::createView(MdiDocument& document, QWidget* parent)
{
    // The view may be a placeholder when no OpenGL view can be made.
    return CreateProjectView(static_cast<CDBDoc*>(document.document()), parent);
}

CommandTarget* CDBDocTemplate::viewCommands(QWidget* view) const
{
    // A placeholder is no CDBView, so the cast fails and the view routes no commands.
    CDBView* plot = qobject_cast<CDBView*>(view);
    return plot ? static_cast<CommandTarget*>(plot) : nullptr;
}

MdiChildFrame* CDBDocTemplate::createFrame(std::shared_ptr<MdiDocument> document)
{
    return new CChildFrame(std::move(document));
}

CDBApp::CDBApp()
    : MdiApplication(std::make_unique<CDBDocTemplate>(), QStringLiteral("lamivel"),
                     QStringLiteral("Lamivel"), &BatchRun::usage)
{
    g_pApp = this;
}

CDBApp::~CDBApp()
{
    // The main frame is destroyed before the global pointer is cleared, so code running during
    // that teardown still finds the application.
    DestroyMainFrame();
    if (g_pApp == this)
        g_pApp = nullptr;
}

CMainFrame* CDBApp::mainFrame() const
{
    return static_cast<CMainFrame*>(frame());
}

CDBApp* CDBApp::instance()
{
    return g_pApp;
}

CDBApp::CommandLineInfo CDBApp::ParseCommandLine(const QStringList& arguments)
{
    return CommandLineInfo::parse(arguments);
}

QString CDBApp::DesktopEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
           + QStringLiteral("/lamivel.desktop");
}

QString CDBApp::IconPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/icons/hicolor/48x48/apps/lamivel.png");
}

bool CDBApp::RegisterServer(QString* error)
{
    initLamivelResources();
    // The icon is written before the desktop entry; if the icon cannot be read or written, no
    // entry is written.
    QFile icon(QStringLiteral(":/lamivel/lamivel.png"));
    if (!icon.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The program's icon is missing from its resources");
        return false;
    }
    if (!writeFile(IconPath(), icon.readAll(), error))
        return false;

    // %f is the desktop entry field code for a single file argument. The executable path is quoted
    // so that spaces and special characters survive.
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.0\n"
                       "Name=Lamivel\n"
                       "GenericName=Wave propagation in laminates\n"
                       "Comment=Dispersion curves, group velocities and wave surfaces of "
                       "laminated composite plates and shells\n"
                       "Exec=%1 %f\n"
                       "Icon=lamivel\n"
                       "Terminal=false\n"
                       "Categories=Science;Engineering;Physics;\n"
                       "X-Lamivel-AppID=%2\n")
            .arg(quoteExecArgument(executablePath()), QLatin1String(kAppId));
    return writeFile(DesktopEntryPath(), entry.toUtf8(), error);
}

bool CDBApp::UnregisterServer(QString* error)
{
    // Both files are tried even when the first cannot be removed.
    const bool entryRemoved = removeFile(DesktopEntryPath(), error);
    // The second removal receives `error` only when the first succeeded, so the first failure's
    // message is the one kept.
    const bool iconRemoved = removeFile(IconPath(), entryRemoved ? error : nullptr);
    return entryRemoved && iconRemoved;
}

std::optional<int> CDBApp::RunEarlySwitches(const CommandLineInfo& info)
{
    // Registration and unregistration end the program: 0 on success, 1 after a one-line message on
    // standard error.
    if (info.server != CommandLineInfo::Server::None) {
        QString error;
        const bool ok = info.server == CommandLineInfo::Server::Register ? RegisterServer(&error)
                                                                         : UnregisterServer(&error);
        if (!ok) {
            std::fprintf(stderr, "lamivel: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    // No object server exists on this platform: a start for one has nothing to do.
    if (info.runEmbedded || info.runAutomated)
        return 0;
    return std::nullopt;
}

bool CDBApp::InitInstance(const QStringList& arguments)
{
    const CommandLineInfo info = ParseCommandLine(arguments);
    // qEnvironmentVariableIsEmpty is true for an unset variable too, so the splash is suppressed
    // only by a non-empty LAMIVEL_NOSPLASH.
    CSplashWnd::EnableSplashScreen(info.showSplash
                                   && qEnvironmentVariableIsEmpty("LAMIVEL_NOSPLASH"));

    // A switch that ends the program stores its exit code; returning false stops start-up.
    if (const std::optional<int> code = RunEarlySwitches(info)) {
        m_nExitCode = *code;
        return false;
    }
    // Resources are registered before the main frame is built, because the frame uses the Lamivel
    // pictures.
    return StartMainFrame(info, [this](DocTemplate* docTemplate) {
        initLamivelResources();
        return std::make_unique<CMainFrame>(docTemplate, this);
    });
}

bool CDBApp::OnCmdMsg(int id, CommandUI* ui)
{
    // Only Help Topics is handled here. A non-null `ui` is a state query and runs nothing; a null
    // `ui` opens the help contents.
    if (id != Cmd::HelpTopics)
        return MdiApplication::OnCmdMsg(id, ui);
    if (!ui)
        OnHelpFinder();
    return true;
}

void CDBApp::OnAppAbout()
{
    CAboutDlg about(mainFrame());
    about.exec();
}

void CDBApp::OnHelpFinder()
{
    showHelp(HelpContext::Contents);
}

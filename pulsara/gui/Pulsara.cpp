// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Pulsara.h"

#include "gui/BatchRun.h"

#include "core/NumericLocale.h"
#include "core/PulsaraDoc.h"
#include "gui/AboutDlg.h"
#include "gui/CapturePrint.h"
#include "gui/ChildFrm.h"
#include "gui/GlViewSetup.h"
#include "gui/MainFrm.h"
#include "gui/PulsaraDocCommands.h"
#include "gui/PulsaraView.h"
#include "gui/Resource.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QScreen>

QString CPulsaraDocTemplate::documentName() const
{
    return QStringLiteral("Impulsa");
}

std::unique_ptr<QObject> CPulsaraDocTemplate::createDocument(const QString&)
{
    // A document made for a file (named on the command line or dropped) loads nothing from it;
    // either way its work directory is the folder the program works in.
    auto document = std::make_unique<CPulsaraDoc>();
    if (!document->OnNewDocument(QDir::currentPath()))
        return nullptr;
    return document;
}

std::unique_ptr<CommandTarget> CPulsaraDocTemplate::createCommands(MdiDocument& document,
                                                                   QWidget* window)
{
    return std::make_unique<CPulsaraDocCommands>(static_cast<CPulsaraDoc*>(document.document()),
                                                 window);
}

QWidget* CPulsaraDocTemplate::createView(MdiDocument& document, QWidget* parent)
{
    auto* doc = static_cast<CPulsaraDoc*>(document.document());
    return createGlViewOrPlaceholder(parent, [doc, parent] { return new CPulsaraView(doc, parent); });
}

CommandTarget* CPulsaraDocTemplate::viewCommands(QWidget* view) const
{
    auto* plot = qobject_cast<CPulsaraView*>(view);
    return plot ? static_cast<CommandTarget*>(plot) : nullptr;
}

MdiChildFrame* CPulsaraDocTemplate::createFrame(std::shared_ptr<MdiDocument> document)
{
    return new CChildFrame(std::move(document));
}

CPulsaraApp::CPulsaraApp() = default;

CPulsaraApp::~CPulsaraApp()
{
    m_pMainWnd.reset();
}

bool CPulsaraApp::InitInstance(const QStringList& arguments)
{
    const CommandLineInfo info = CommandLineInfo::parse(arguments);
    // No object server exists on this platform: a start for one has nothing to do.
    if (info.runEmbedded || info.runAutomated) {
        m_nExitCode = 0;
        return false;
    }
    // What is left unknown after the window system took its own options is a mistake.
    if (!info.unknownOptions.isEmpty()) {
        std::fprintf(stderr, "pulsara: unknown option %s\n\n%s",
                     info.unknownOptions.constFirst().toLocal8Bit().constData(),
                     BatchRun::usage().toLocal8Bit().constData());
        m_nExitCode = BatchRun::UsageError;
        return false;
    }

    pinNumericConventions();
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Impulsa"));

    m_pMainWnd = std::make_unique<CMainFrame>(&m_docTemplate, this);
    m_pMainWnd->addCommandTarget(&printSetupCommands());
    // Without a window manager nobody acts on "maximised", so the frame also takes the
    // screen's working area itself.
    if (const QScreen* screen = m_pMainWnd->screen())
        m_pMainWnd->setGeometry(screen->availableGeometry());
    m_pMainWnd->showMaximized();
    // No project window at start; a file named on the command line opens one that loads
    // nothing from the file.
    if (!info.fileName.isEmpty())
        m_pMainWnd->OpenDocumentFile(info.fileName);
    m_nExitCode = 0;
    return true;
}

int CPulsaraApp::ExitInstance()
{
    if (m_pMainWnd)
        m_pMainWnd->recentFiles().WriteList();
    return m_nExitCode;
}

bool CPulsaraApp::OnCmdMsg(int id, CommandUI* ui)
{
    switch (id) {
    case Cmd::FileNew:
    case Cmd::AppAbout:
    case Cmd::AppExit:
        break;
    default:
        return false;
    }
    if (ui)
        return true;
    if (id == Cmd::FileNew)
        OnFileNew();
    else if (id == Cmd::AppAbout)
        OnAppAbout();
    else
        OnAppExit();
    return true;
}

void CPulsaraApp::OnFileNew()
{
    if (m_pMainWnd)
        m_pMainWnd->OnFileNew();
}

void CPulsaraApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd.get());
    about.exec();
}

void CPulsaraApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

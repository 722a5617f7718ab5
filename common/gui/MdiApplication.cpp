// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MdiApplication.h"

#include "core/BatchCommandLine.h"
#include "core/CommandLine.h"
#include "core/NumericLocale.h"
#include "gui/CapturePrint.h"
#include "gui/DocTemplate.h"
#include "gui/FrameCommands.h"
#include "gui/MdiMainFrame.h"

#include <QCoreApplication>
#include <QScreen>

#include <cstdio>

MdiApplication::MdiApplication(std::unique_ptr<DocTemplate> docTemplate, QString programName,
                               QString applicationName, std::function<QString()> usage)
    : m_docTemplate(std::move(docTemplate))
    , m_programName(std::move(programName))
    , m_applicationName(std::move(applicationName))
    , m_usage(std::move(usage))
{
}

MdiApplication::~MdiApplication()
{
    DestroyMainFrame();
}

void MdiApplication::DestroyMainFrame()
{
    m_pMainWnd.reset();
}

bool MdiApplication::StartMainFrame(
    const CommandLineInfo& info,
    const std::function<std::unique_ptr<MdiMainFrame>(DocTemplate*)>& makeFrame)
{
    // The window system has taken its own options out of the arguments by now: what is left
    // and unknown is a mistake, not something to ignore.
    if (!info.unknownOptions.isEmpty()) {
        std::fprintf(stderr, "%s: unknown option %s\n\n%s",
                     m_programName.toLocal8Bit().constData(),
                     info.unknownOptions.constFirst().toLocal8Bit().constData(),
                     m_usage().toLocal8Bit().constData());
        m_nExitCode = BatchCommandLine::UsageError;
        return false;
    }

    pinNumericConventions();
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(m_applicationName);

    m_pMainWnd = makeFrame(m_docTemplate.get());
    m_pMainWnd->addCommandTarget(&printSetupCommands());
    // Without a window manager nobody acts on "maximised", so the frame also takes the
    // screen's working area itself.
    if (const QScreen* screen = m_pMainWnd->screen())
        m_pMainWnd->setGeometry(screen->availableGeometry());
    m_pMainWnd->showMaximized();
    // No project window at start; a file named on the command line opens one that loads
    // nothing from the file. The main frame comes first so that the window has somewhere to go.
    if (!info.fileName.isEmpty())
        m_pMainWnd->OpenDocumentFile(info.fileName);
    m_nExitCode = 0;
    return true;
}

int MdiApplication::ExitInstance()
{
    if (m_pMainWnd)
        m_pMainWnd->recentFiles().WriteList();
    return m_nExitCode;
}

bool MdiApplication::OnCmdMsg(int id, CommandUI* ui)
{
    switch (id) {
    case FrameworkCmd::FileNew:
    case FrameworkCmd::AppAbout:
    case FrameworkCmd::AppExit:
        break;
    default:
        return false;
    }
    if (ui)
        return true;
    if (id == FrameworkCmd::FileNew)
        OnFileNew();
    else if (id == FrameworkCmd::AppAbout)
        OnAppAbout();
    else
        OnAppExit();
    return true;
}

void MdiApplication::OnFileNew()
{
    if (m_pMainWnd)
        m_pMainWnd->OnFileNew();
}

void MdiApplication::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

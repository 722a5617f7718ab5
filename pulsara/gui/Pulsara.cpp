// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Pulsara.h"

#include "gui/BatchRun.h"

#include "core/PulsaraDoc.h"
#include "gui/AboutDlg.h"
#include "gui/ChildFrm.h"
#include "gui/GlViewSetup.h"
#include "gui/MainFrm.h"
#include "gui/PulsaraDocCommands.h"
#include "gui/PulsaraView.h"

#include <QDir>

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

CPulsaraApp::CPulsaraApp()
    : MdiApplication(std::make_unique<CPulsaraDocTemplate>(), QStringLiteral("pulsara"),
                     QStringLiteral("Impulsa"), &BatchRun::usage)
{
}

CPulsaraApp::~CPulsaraApp()
{
    DestroyMainFrame();
}

CMainFrame* CPulsaraApp::mainFrame() const
{
    return static_cast<CMainFrame*>(frame());
}

bool CPulsaraApp::InitInstance(const QStringList& arguments)
{
    const CommandLineInfo info = CommandLineInfo::parse(arguments);
    // No object server exists on this platform: a start for one has nothing to do.
    if (info.runEmbedded || info.runAutomated) {
        m_nExitCode = 0;
        return false;
    }
    return StartMainFrame(info, [this](DocTemplate* docTemplate) {
        return std::make_unique<CMainFrame>(docTemplate, this);
    });
}

void CPulsaraApp::OnAppAbout()
{
    CAboutDlg about(mainFrame());
    about.exec();
}

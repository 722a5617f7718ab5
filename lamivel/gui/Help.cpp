// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Help.h"

#include "gui/ProgramHelp.h"

#include <QCoreApplication>

namespace {

/// Where the pages may be, in the order they are looked for.
QStringList folderCandidates()
{
    // Candidates are tried in the order listed, so a docs folder beside the executable comes
    // before the shared install folder, and both come before the folder fixed at build time.
    QStringList candidates;
    // The two paths beside the executable are left out when no application object exists yet; only
    // the build-time folder, if defined, is offered then.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        candidates << exeDir + QStringLiteral("/docs")
                   << exeDir + QStringLiteral("/../share/lamivel/docs");
    }
#ifdef LAMIVEL_DOCS_DIR
    candidates << QStringLiteral(LAMIVEL_DOCS_DIR);
#endif
    return candidates;
}

ProgramHelp& programHelp()
{
    // One ProgramHelp is built on first use and shared by helpFolder, setHelpFolder and showHelp;
    // helpPageName turns a context into a page, and Contents is the context passed as the starting
    // one.
    static ProgramHelp help(QStringLiteral("Lamivel Help"), &helpPageName, HelpContext::Contents);
    return help;
}

} // namespace

QString helpPageName(int context)
{
    switch (context) {
    case HelpContext::Contents:
        return QStringLiteral("index.html");
    case HelpContext::LayerCount:
        return QStringLiteral("layercount.html");
    case HelpContext::LaminateParameters:
        return QStringLiteral("parameters.html");
    case HelpContext::EditLine:
        return QStringLiteral("editline.html");
    case HelpContext::MaterialDatabase:
        return QStringLiteral("material.html");
    case HelpContext::ModeShape:
        return QStringLiteral("modeshape.html");
    // Any context not listed maps to an empty page name.
    default:
        return {};
    }
}

QString helpFolder()
{
    return programHelp().folder(folderCandidates());
}

void setHelpFolder(const QString& folder)
{
    programHelp().setFolder(folder);
}

void showHelp(int context)
{
    programHelp().show(folderCandidates(), context);
}

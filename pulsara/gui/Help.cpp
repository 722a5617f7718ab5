// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Help.h"

#include "gui/ProgramHelp.h"

#include <QCoreApplication>

namespace {

/// Where the pages may be, in the order they are looked for.
QStringList folderCandidates()
{
    QStringList candidates;
    // Without an application object the executable's folder is unknown, so only the build-time
    // folder, if defined, is offered.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        candidates << exeDir + QStringLiteral("/docs/pulsara")
                   << exeDir + QStringLiteral("/../share/pulsara/docs");
    }
#ifdef PULSARA_DOCS_DIR
    // This folder is set at build time and is always the last candidate.
    candidates << QStringLiteral(PULSARA_DOCS_DIR "/pulsara");
#endif
    return candidates;
}

ProgramHelp& programHelp()
{
    // A single help object is made on first use and shared by all calls. It maps contexts to pages
    // through helpPageName.
    static ProgramHelp help(QStringLiteral("Impulsa Help"), &helpPageName, HelpContext::Contents);
    return help;
}

} // namespace

QString helpPageName(int context)
{
    switch (context) {
    case HelpContext::Contents:
        return QStringLiteral("index.html");
    case HelpContext::MaterialParameter:
        return QStringLiteral("materials.html");
    case HelpContext::LayerNumber:
        return QStringLiteral("layers.html");
    default:
        return {};
    }
}

QString helpFolder()
{
    // The candidates are rebuilt on each call, so an application object made later is taken into
    // account.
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

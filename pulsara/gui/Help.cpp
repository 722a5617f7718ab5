// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Help.h"

#include "gui/HelpWindow.h"

#include <QCoreApplication>

namespace {

QString g_helpFolderOverride;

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
    if (!g_helpFolderOverride.isEmpty())
        return g_helpFolderOverride;
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        candidates << exeDir + QStringLiteral("/docs/pulsara")
                   << exeDir + QStringLiteral("/../share/pulsara/docs");
    }
#ifdef PULSARA_DOCS_DIR
    candidates << QStringLiteral(PULSARA_DOCS_DIR "/pulsara");
#endif
    return HelpWindow::findFolder(candidates, helpPageName(HelpContext::Contents));
}

void setHelpFolder(const QString& folder)
{
    g_helpFolderOverride = folder;
}

void showHelp(int context)
{
    const HelpBook book{QStringLiteral("Impulsa Help"), helpFolder(),
                        helpPageName(HelpContext::Contents)};
    HelpWindow::showTopic(book, helpPageName(context));
}

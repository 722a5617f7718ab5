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
        candidates << exeDir + QStringLiteral("/docs")
                   << exeDir + QStringLiteral("/../share/lamivel/docs");
    }
#ifdef LAMIVEL_DOCS_DIR
    candidates << QStringLiteral(LAMIVEL_DOCS_DIR);
#endif
    return HelpWindow::findFolder(candidates, helpPageName(HelpContext::Contents));
}

void setHelpFolder(const QString& folder)
{
    g_helpFolderOverride = folder;
}

void showHelp(int context)
{
    const HelpBook book{QStringLiteral("Lamivel Help"), helpFolder(),
                        helpPageName(HelpContext::Contents)};
    HelpWindow::showTopic(book, helpPageName(context));
}

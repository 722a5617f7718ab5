// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/FrameCommands.h"

#include <QIcon>
#include <QList>
#include <QString>

class CommandTarget;
class DocTemplate;
class MdiMainFrame;

/// A program's own tables and targets for its main frame.
struct MainFrameSetup {
    QString title;                           ///< the program's name in the title bar
    QIcon icon;                              ///< the window icon
    DocTemplate* docTemplate = nullptr;      ///< makes the project windows
    CommandTarget* application = nullptr;    ///< the application's commands
    CommandTarget* exportCommands = nullptr; ///< the export commands, asked after it
    QList<CommandInfo> commands;
    MenuLayout mainMenu;    ///< the menu bar without a project window
    MenuLayout projectMenu; ///< the menu bar with one
    QList<int> toolBarButtons;
};

/// Sets a program's main frame up in the order both programs share: name, icon and title, the
/// document template, the command targets, the commands, menus and tool bar, the GL views'
/// preparation and the first size.
void setUpMainFrame(MdiMainFrame& frame, const MainFrameSetup& setup);

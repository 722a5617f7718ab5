// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainFrameSetup.h"

#include "gui/MdiMainFrame.h"

// The application target is added before the export commands, so it is the first of the two
// targets. The commands are set before the menus and the tool bar.
void setUpMainFrame(MdiMainFrame& frame, const MainFrameSetup& setup)
{
    frame.setObjectName(QStringLiteral("mainFrame"));
    frame.setWindowIcon(setup.icon);
    frame.setAppTitle(setup.title);
    frame.setDocTemplate(setup.docTemplate);
    frame.addCommandTarget(setup.application);
    frame.addCommandTarget(setup.exportCommands);
    frame.setCommands(setup.commands);
    frame.setMenus(setup.mainMenu, setup.projectMenu);
    frame.setToolBarButtons(setup.toolBarButtons);
    frame.prepareForOpenGLViews();
    frame.resize(1024, 768);
}

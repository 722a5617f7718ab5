// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchRun.h"
#include "gui/DB.h"
#include "gui/ProgramMain.h"

int main(int argc, char* argv[])
{
    ProgramStart start;
    start.applicationName = QStringLiteral("Lamivel");
    start.runWithoutWindows = &BatchRun::main;
    // Registration and the object-server starts end here, before any window system is needed.
    start.earlyExit = [](const QStringList& arguments) {
        return CDBApp::RunEarlySwitches(CDBApp::ParseCommandLine(arguments));
    };
    start.runApplication = &RunApplication<CDBApp>;
    return RunProgram(argc, argv, start);
}

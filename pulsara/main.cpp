// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchRun.h"
#include "gui/ProgramMain.h"
#include "gui/Pulsara.h"

int main(int argc, char* argv[])
{
    ProgramStart start;
    start.applicationName = QStringLiteral("Impulsa");
    start.runWithoutWindows = &BatchRun::main;
    start.runApplication = &RunApplication<CPulsaraApp>;
    // RunProgram receives the arguments and the start record with the name and both entry points;
    // its result becomes the exit code.
    return RunProgram(argc, argv, start);
}

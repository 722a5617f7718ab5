// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgramMain.h"

#include "core/BatchCommandLine.h"
#include "core/Prompter.h"
#include "gui/GlViewSetup.h"
#include "gui/WidgetPrompter.h"

int RunProgram(int argc, char* argv[], const ProgramStart& start)
{
    QStringList arguments;
    // Each argument is decoded with the local 8-bit encoding, before any QApplication exists.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // "--help" and "--batch" run without the main window.
    if (BatchCommandLine::isHelpCommandLine(arguments)
        || BatchCommandLine::isBatchCommandLine(arguments))
        return start.runWithoutWindows(argc, argv);
    if (start.earlyExit) {
        if (const std::optional<int> code = start.earlyExit(arguments))
            return *code;
    }

    // The GL format is set before the application object is made; the early-exit switches above
    // need neither.
    setDefaultGlFormat();
    QApplication application(argc, argv);
    WidgetPrompter widgetPrompter(start.applicationName);
    // Declared after widgetPrompter and application, so it is destroyed first when RunProgram
    // returns, before the prompter it points to.
    ScopedPrompter installed(&widgetPrompter);
    // QApplication::arguments() rather than `arguments`, because QApplication removes the options
    // it consumes itself.
    return start.runApplication(QApplication::arguments());
}

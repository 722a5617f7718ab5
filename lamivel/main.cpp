// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchRun.h"
#include "gui/DB.h"
#include "gui/GlViewSetup.h"
#include "gui/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // "--help" and "--batch" run without the main window.
    if (BatchRun::isHelpCommandLine(arguments) || BatchRun::isBatchCommandLine(arguments))
        return BatchRun::main(argc, argv);
    // Registration and the object-server starts end here, before any window system is needed.
    if (const std::optional<int> code =
            CDBApp::RunEarlySwitches(CDBApp::ParseCommandLine(arguments)))
        return *code;

    setDefaultGlFormat();
    QApplication application(argc, argv);
    WidgetPrompter widgetPrompter(QStringLiteral("Lamivel"));
    ScopedPrompter installed(&widgetPrompter);

    CDBApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return app.ExitCode();
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}

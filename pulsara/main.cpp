// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchRun.h"
#include "gui/GlViewSetup.h"
#include "gui/Pulsara.h"
#include "gui/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (BatchRun::isHelpCommandLine(arguments) || BatchRun::isBatchCommandLine(arguments))
        return BatchRun::main(argc, argv);

    setDefaultGlFormat();
    QApplication application(argc, argv);
    WidgetPrompter widgetPrompter(QStringLiteral("Impulsa"));
    ScopedPrompter installed(&widgetPrompter);

    CPulsaraApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return app.ExitCode();
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/// What a program's main() tells RunProgram about itself.
struct ProgramStart {
    /// The name the program's message boxes carry.
    QString applicationName;
    /// Runs a command line that needs no window ("--help", "--batch ...").
    std::function<int(int argc, char* argv[])> runWithoutWindows;
    /// Switches that end the program before any window system is needed: the exit code, or
    /// nullopt to go on. May be empty.
    std::function<std::optional<int>(const QStringList& arguments)> earlyExit;
    /// Runs the windowed application on the arguments the window system left; returns the
    /// program's exit code. RunApplication<App> fits.
    std::function<int(const QStringList& arguments)> runApplication;
};

/// The shared main(): a command line without windows goes to `runWithoutWindows`; otherwise,
/// after the early switches, the GL format, the application and the message-box prompter are
/// set up and `runApplication` runs.
int RunProgram(int argc, char* argv[], const ProgramStart& start);

/// Makes the application object `App`, starts it (InitInstance), runs the event loop and ends
/// it (ExitInstance). A start that ends at once returns the application's own exit code.
template <class App>
int RunApplication(const QStringList& arguments)
{
    App app;
    if (!app.InitInstance(arguments))
        return app.ExitCode();
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}

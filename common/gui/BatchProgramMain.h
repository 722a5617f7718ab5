// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/BatchSupport.h"

#include <QString>
#include <QStringList>

namespace BatchSupport {

/// A program's batch main(): its own `Options` (the shared options and the program's), read by
/// `parse` and run by `run`, handed to programMain.
template <class Options>
int programMainFor(int argc, char* argv[], const QString& name, const QString& applicationName,
                   bool (*parse)(const QStringList&, Options&, QString&), QString (*usage)(),
                   int (*run)(const Options&, ConsolePrompter&))
{
    Options options;
    Program program;
    program.name = name;
    program.applicationName = applicationName;
    program.parse = [&options, parse](const QStringList& arguments, QString& error) {
        return parse(arguments, options, error);
    };
    program.options = [&options]() -> const BatchCommandLine::Options& { return options; };
    program.usage = usage;
    program.run = [&options, run](ConsolePrompter& console) { return run(options, console); };
    return programMain(argc, argv, program);
}

} // namespace BatchSupport

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CommandLine.h"

namespace {

bool isSwitch(const QString& argument)
{
    // A lone "-" or "/" is no switch and so can stand as the file name.
    return argument.size() > 1
           && (argument.front() == QLatin1Char('-') || argument.front() == QLatin1Char('/'));
}

} // namespace

CommandLineInfo CommandLineInfo::parse(const QStringList& arguments)
{
    CommandLineInfo info;
    // The registration switches are the whole last argument, right after the option character.
    if (arguments.size() > 1 && isSwitch(arguments.constLast())) {
        const QString name = arguments.constLast().mid(1);
        if (name.compare(QLatin1String("RegServer"), Qt::CaseInsensitive) == 0)
            info.server = CommandLineInfo::Server::Register;
        else if (name.compare(QLatin1String("UnregServer"), Qt::CaseInsensitive) == 0)
            info.server = CommandLineInfo::Server::Unregister;
    }
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (isSwitch(argument)) {
            const QString name = argument.mid(1);
            auto is = [&name](const char* word) {
                return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
            };
            if (is("Embedding")) {
                info.runEmbedded = true;
                continue;
            }
            if (is("Automation")) {
                info.runAutomated = true;
                continue;
            }
            if (is("nosplash")) {
                info.showSplash = false;
                continue;
            }
            // Skipped so that a registration switch never becomes the file name.
            if (is("RegServer") || is("UnregServer"))
                continue;
            // Any other "-word" is an option the program does not know; a "/..." may well be a
            // path.
            if (argument.front() == QLatin1Char('-')) {
                info.unknownOptions << argument;
                continue;
            }
        }
        // Only the first plain argument is kept; later ones are dropped without a word.
        if (info.fileName.isEmpty())
            info.fileName = argument;
    }
    // Applied after the loop so the order of "-nosplash" and the run switches does not matter.
    if (info.runEmbedded || info.runAutomated)
        info.showSplash = false;
    return info;
}

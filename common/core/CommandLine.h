// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// What a program's command line asks for.
struct CommandLineInfo {
    enum class Server { None, Register, Unregister };
    Server server = Server::None;
    bool runEmbedded = false;  ///< "/Embedding" or "-Embedding"
    bool runAutomated = false; ///< "/Automation" or "-Automation"
    bool showSplash = true;    ///< false with "-nosplash" or when embedded or automated
    QString fileName;          ///< a file to open in a project window; empty for none
    QStringList unknownOptions; ///< "-word" arguments that are none of the switches above

    /// Reads `arguments` (the program's name first). "RegServer" and "UnregServer" count only
    /// as the whole last argument after "-" or "/", in any letter case; "Embedding",
    /// "Automation" and "nosplash" anywhere after "-" or "/". An argument that is no switch is
    /// the file to open (the first one).
    static CommandLineInfo parse(const QStringList& arguments);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Prompter.h"

#include <QString>

#include <cstdio>

/// Messages of a run without windows: every message box becomes one line "PROGRAM: TEXT" on a
/// stream (standard error by default; the lines of a longer text joined with blanks), after the
/// context set for the step that runs; questions and file dialogs answer Cancel.
class ConsolePrompter : public Prompter {
public:
    explicit ConsolePrompter(const QString& program, std::FILE* stream = stderr)
        : m_strProgram(program), m_stream(stream)
    {
    }

    void message(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& text, const QString& title = {}) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    std::optional<quint32> color(quint32 initial) override;
    std::optional<FontChoice> font(const FontChoice& initial) override;

    /// What the next messages are about (a file name); empty for none.
    void setContext(const QString& context) { m_context = context; }
    /// Prints one line "PROGRAM: [context: ]text".
    void report(const QString& text);
    /// How many lines were printed.
    int reported() const { return m_nReported; }

    /// `text` on one line: its lines trimmed, empty ones dropped, joined with blanks.
    static QString oneLine(const QString& text);

private:
    QString m_strProgram;
    std::FILE* m_stream;
    QString m_context;
    int m_nReported = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ConsolePrompter.h"

#include <QStringList>

void ConsolePrompter::message(const QString& text, const QString&)
{
    // The title is dropped; only the text is printed.
    report(text);
}

bool ConsolePrompter::confirm(const QString& text, const QString&)
{
    // The question is printed before the refusal so the log shows what was declined.
    report(text + QStringLiteral(" (answered Cancel: nobody can answer in a batch run)"));
    return false;
}

QString ConsolePrompter::openFileName(const FileDialogRequest&)
{
    // An empty name stands for a cancelled dialog.
    return {};
}

QString ConsolePrompter::saveFileName(const FileDialogRequest&)
{
    return {};
}

std::optional<quint32> ConsolePrompter::color(quint32)
{
    // No value stands for a cancelled dialog, here and for the font.
    return std::nullopt;
}

std::optional<FontChoice> ConsolePrompter::font(const FontChoice&)
{
    return std::nullopt;
}

void ConsolePrompter::report(const QString& text)
{
    // Gives "PROGRAM: context: text", or "PROGRAM: text" without a context.
    QString line = oneLine(text);
    if (!m_context.isEmpty())
        line = m_context + QStringLiteral(": ") + line;
    std::fprintf(m_stream, "%s: %s\n", qPrintable(m_strProgram), line.toLocal8Bit().constData());
    // Flushed at once so each line is out before the run goes on.
    std::fflush(m_stream);
    ++m_nReported;
}

QString ConsolePrompter::oneLine(const QString& text)
{
    QStringList parts;
    // "a\n  b \n\n" gives "a b"; trimming also drops a carriage return before each LF.
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts.join(QLatin1Char(' '));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prompter.h"

Prompter::~Prompter() = default;

namespace {

// Function-local static: built on first use, and it serves every caller while no prompter is
// installed.
RecordingPrompter& fallbackPrompter()
{
    static RecordingPrompter fallback;
    return fallback;
}

Prompter* g_prompter = nullptr;

} // namespace

Prompter& prompter()
{
    // Every caller goes through here, so installing or removing a prompter takes effect on the
    // next call.
    return g_prompter ? *g_prompter : fallbackPrompter();
}

// Returns the previous pointer so a caller such as ScopedPrompter can put it back; ownership never
// changes hands.
Prompter* setPrompter(Prompter* p)
{
    Prompter* previous = g_prompter;
    g_prompter = p;
    return previous;
}

void RecordingPrompter::message(const QString& text, const QString& title)
{
    // The entry is recorded before the callback runs, so a callback that reads entries or
    // messages() already sees this message.
    entries.append({QStringLiteral("message"), text, title});
    if (onMessage)
        onMessage(text);
}

bool RecordingPrompter::confirm(const QString& text, const QString& title)
{
    entries.append({QStringLiteral("confirm"), text, title});
    // An empty queue answers true (OK), not false; each scripted answer is used once, in order.
    return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
}

QString RecordingPrompter::openFileName(const FileDialogRequest& request)
{
    lastFileRequest = request;
    // For file dialogs the entry's text and title hold the directory and filter; the full request
    // is kept in lastFileRequest, which later calls overwrite.
    entries.append({QStringLiteral("open"), request.directory, request.filter});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString RecordingPrompter::saveFileName(const FileDialogRequest& request)
{
    lastFileRequest = request;
    entries.append({QStringLiteral("save"), request.directory, request.filter});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

std::optional<quint32> RecordingPrompter::color(quint32 initial)
{
    // The initial colour is recorded as a decimal number; the title stays empty.
    entries.append({QStringLiteral("color"), QString::number(initial), {}});
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
}

std::optional<FontChoice> RecordingPrompter::font(const FontChoice& initial)
{
    entries.append({QStringLiteral("font"), initial.family, {}});
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
}

QStringList RecordingPrompter::messages() const
{
    QStringList texts;
    for (const Entry& e : entries)
        if (e.kind == QLatin1String("message"))
            texts << e.text;
    return texts;
}

void RecordingPrompter::clear()
{
    // Only the record is emptied; scripted answers still queued, lastFileRequest and onMessage
    // stay as they are.
    entries.clear();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DocTemplate.h"

#include "gui/MdiChildFrame.h"

// Takes ownership of the program's document; the command target is added later through
// setCommands, so commands() stays null until then.
MdiDocument::MdiDocument(std::unique_ptr<QObject> document, const QString& title,
                         const QString& path)
    : m_pDocument(std::move(document)), m_strTitle(title), m_strPathName(path)
{
}

// The command target is released before the document it points at; the explicit resets fix that
// order in the destructor body.
MdiDocument::~MdiDocument()
{
    m_pCommands.reset();
    m_pDocument.reset();
}

void MdiDocument::setCommands(std::unique_ptr<CommandTarget> commands)
{
    m_pCommands = std::move(commands);
}

void MdiDocument::setTitle(const QString& title)
{
    // An unchanged title emits nothing, so listeners only hear real changes.
    if (title == m_strTitle)
        return;
    m_strTitle = title;
    emit titleChanged(title);
}

DocTemplate::~DocTemplate() = default;

MdiChildFrame* DocTemplate::createFrame(std::shared_ptr<MdiDocument> document)
{
    // The new frame holds a share of the document, keeping it alive while the frame exists.
    return new MdiChildFrame(std::move(document));
}

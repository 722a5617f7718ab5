// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgramHelp.h"

#include "gui/HelpWindow.h"

ProgramHelp::ProgramHelp(QString title, PageName pageName, int contentsContext)
    : m_title(std::move(title)), m_pageName(pageName), m_contentsContext(contentsContext)
{
}

QString ProgramHelp::folder(const QStringList& candidates) const
{
    // A non-empty folder from setFolder wins; an empty one falls back to searching the candidates.
    if (!m_folderOverride.isEmpty())
        return m_folderOverride;
    // The contents page's name is the file looked for in each candidate folder.
    return HelpWindow::findFolder(candidates, m_pageName(m_contentsContext));
}

void ProgramHelp::show(const QStringList& candidates, int context) const
{
    const QString contents = m_pageName(m_contentsContext);
    // The book's contents page is always the page of m_contentsContext, whichever `context` is
    // then shown.
    const HelpBook book{m_title, folder(candidates), contents};
    HelpWindow::showTopic(book, m_pageName(context));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MdiChildFrame.h"

#include "gui/DocTemplate.h"

MdiChildFrame::MdiChildFrame(std::shared_ptr<MdiDocument> document, QWidget* parent)
    : QMdiSubWindow(parent), m_pDocument(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_pDocument.get(), &MdiDocument::titleChanged, this, &MdiChildFrame::updateTitle);
    updateTitle();
}

MdiChildFrame::~MdiChildFrame()
{
    // The view reads the document up to its last moment (it may release GL resources or
    // disconnect from it), so it goes before this frame lets go of the document.
    m_pViewCommands = nullptr;
    delete m_pView.data();
}

void MdiChildFrame::setView(QWidget* view, CommandTarget* viewCommands)
{
    m_pView = view;
    m_pViewCommands = viewCommands;
    setWidget(view);
}

void MdiChildFrame::setWindowNumber(int number)
{
    m_nWindowNumber = number;
    updateTitle();
}

QString MdiChildFrame::frameTitle() const
{
    const QString title = m_pDocument->title();
    return m_nWindowNumber > 0 ? QStringLiteral("%1:%2").arg(title).arg(m_nWindowNumber) : title;
}

void MdiChildFrame::updateTitle()
{
    setWindowTitle(frameTitle());
}

bool MdiChildFrame::routeCommand(int id, CommandUI* ui)
{
    if (m_pView && m_pViewCommands && m_pViewCommands->OnCmdMsg(id, ui))
        return true;
    CommandTarget* documentCommands = m_pDocument->commands();
    return documentCommands && documentCommands->OnCmdMsg(id, ui);
}

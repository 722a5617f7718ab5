// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

class MdiDocument;

/// The frame of one project window: holds one view on a shared document. The window closes
/// without asking anything; the document goes with the last window on it.
class MdiChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit MdiChildFrame(std::shared_ptr<MdiDocument> document, QWidget* parent = nullptr);
    ~MdiChildFrame() override;

    MdiDocument* document() const { return m_pDocument.get(); }
    std::shared_ptr<MdiDocument> sharedDocument() const { return m_pDocument; }

    /// Puts `view` in the frame; `viewCommands` is where the view's commands go (may be null).
    void setView(QWidget* view, CommandTarget* viewCommands);
    QWidget* view() const { return m_pView; }

    /// 0 while this is the only window on its document, otherwise its 1-based number, shown
    /// after the document's title ("Lamivel1:2").
    void setWindowNumber(int number);
    int windowNumber() const { return m_nWindowNumber; }
    /// The title this window shows: the document's title and the window number.
    QString frameTitle() const;

    /// This window's share of command routing: its view first, then its document. True when
    /// one of them handles `id` (see CommandTarget::OnCmdMsg).
    bool routeCommand(int id, CommandUI* ui);

private:
    void updateTitle();

    std::shared_ptr<MdiDocument> m_pDocument;
    QPointer<QWidget> m_pView;
    CommandTarget* m_pViewCommands = nullptr;
    int m_nWindowNumber = 0;
};

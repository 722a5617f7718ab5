// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CommandPopup.h"

#include "gui/CommandTarget.h"
#include "gui/MdiMainFrame.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

QMenu* createCommandPopup(QWidget* view, CommandTarget* target, const QList<PopupItem>& items,
                          QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // The frame routes to the active project window, which a click on this view has made it.
    QPointer<MdiMainFrame> frame = qobject_cast<MdiMainFrame*>(view->window());
    QPointer<QWidget> self(view);
    for (const PopupItem& item : items) {
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setData(item.command);
        CommandUI state;
        // The state is asked for once, when the menu is built; it is not refreshed while the menu
        // is open.
        const bool handled = frame ? frame->routeCommand(item.command, &state)
                                   : target->OnCmdMsg(item.command, &state);
        action->setEnabled(handled && state.enabled);
        if (handled && state.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const int command = item.command;
        // The frame runs the command when it still exists; otherwise `target` is called with a
        // null `ui`, which runs the command, but only while the view is alive.
        QObject::connect(action, &QAction::triggered, menu, [self, frame, target, command] {
            if (frame)
                frame->runCommand(command);
            else if (self)
                target->OnCmdMsg(command, nullptr);
        });
    }
    return menu;
}

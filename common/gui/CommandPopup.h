// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class CommandTarget;
class QMenu;
class QWidget;

/// One entry of a view's popup menu: the command it runs and its text.
struct PopupItem {
    int command;
    const char* text;
};

/// A popup menu for `view` with `items` in order. Each entry takes its enabled and checked
/// state from the frame's command routing when `view` sits in a main frame (a click on the view
/// has made its window the active one), otherwise from `view`'s own `target`, and runs its
/// command the same way. Entries whose command reports itself checked are checkable. The
/// caller owns the menu (a child of `parent`).
QMenu* createCommandPopup(QWidget* view, CommandTarget* target, const QList<PopupItem>& items,
                          QWidget* parent);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

/// Texts of a menu's visible entries, submenus as "title>[entry|entry...]", separators as "-".
inline QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    // For a menu with "Open", a separator and submenu "Recent" holding "a" and "b", the result is
    // ["Open", "-", "Recent>[a|b]"].
    for (QAction* action : menu->actions()) {
        // Hidden actions are left out, in submenus as well, since the recursion uses the same
        // loop.
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (action->menu())
            texts << action->text() + QStringLiteral(">[")
                         + menuTexts(action->menu()).join(QLatin1Char('|')) + QLatin1Char(']');
        else
            texts << action->text();
    }
    return texts;
}

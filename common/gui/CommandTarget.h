// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// The state an update handler gives a command: enabled, checked.
struct CommandUI {
    bool enabled = true;
    bool checked = false;
};

/// Something commands are routed to: the active view, then its document, then the application.
/// OnCmdMsg with `ui` == nullptr runs the command; with `ui` set it only fills in the command's
/// state. Either way it returns true when this target handles `id`.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool OnCmdMsg(int id, CommandUI* ui) = 0;
};

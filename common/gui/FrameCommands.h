// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

/// Command ids the framework layer itself knows: both programs use the same numbers for them.
namespace FrameworkCmd {
enum : int {
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintDirect = 57608,
    FilePrintPreview = 57609,
    FileMruFirst = 57616, ///< first of the recent-file entries, one id per entry
    FileMruLast = 57631,
    WindowNew = 57648,
    WindowArrange = 57649,
    WindowCascade = 57650,
    WindowTileHorz = 57651,
    WindowTileVert = 57652,
    AppAbout = 57664,
    AppExit = 57665,
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
};
}

/// One command as the frame shows it: the text in menus, the status-bar prompt and tool tip
/// ("prompt\ntip": the text before "\n" is the prompt, after it the tip), its accelerator and
/// its toolbar icon.
struct CommandInfo {
    int id = 0;
    QString text;          ///< menu text, "&" marks the mnemonic, "\t" the shown accelerator
    QString prompt;        ///< "status prompt\ntool tip"; either part may be missing
    QKeySequence shortcut; ///< accelerator; empty for none
    QIcon icon;            ///< toolbar picture; null for commands without a button

    /// The status-bar prompt: the part of `prompt` before "\n".
    QString statusTip() const { return prompt.section(QLatin1Char('\n'), 0, 0); }
    /// The tool tip: the part of `prompt` after "\n" (empty when there is none).
    QString toolTip() const
    {
        const int newline = prompt.indexOf(QLatin1Char('\n'));
        return newline < 0 ? QString() : prompt.mid(newline + 1);
    }
};

/// One entry of a menu: a command, a separator, a submenu, or a placeholder the frame fills
/// (the recent-file entries, the list of open windows).
struct MenuEntry {
    enum class Kind { Command, Separator, Submenu, RecentFiles, WindowList };
    Kind kind = Kind::Command;
    int id = 0;                 ///< Command
    QString text;               ///< Submenu title
    QList<MenuEntry> children;  ///< Submenu entries

    static MenuEntry command(int commandId) { return {Kind::Command, commandId, {}, {}}; }
    static MenuEntry separator() { return {Kind::Separator, 0, {}, {}}; }
    static MenuEntry submenu(const QString& title, const QList<MenuEntry>& entries)
    {
        return {Kind::Submenu, 0, title, entries};
    }
    static MenuEntry recentFiles() { return {Kind::RecentFiles, 0, {}, {}}; }
    static MenuEntry windowList() { return {Kind::WindowList, 0, {}, {}}; }
};

/// A whole menu bar: its top-level menus, each a submenu entry.
using MenuLayout = QList<MenuEntry>;

// SPDX-License-Identifier: GPL-3.0-or-later
// The routing of the project commands: both parameter dialogs, both runs, both opens.
#include "core/PulsaraDoc.h"
#include "gui/ProjectCommands.h"

// With a non-null `ui`, only the command's enabled state is set; otherwise the command runs. False
// is returned only for ids outside the six project commands, so the caller can offer other ids to
// another handler.
bool handleProjectCommands(CPulsaraDoc* doc, QWidget* window, int id, CommandUI* ui)
{
    switch (id) {
    case ProjectCommand::InputComposite:
    case ProjectCommand::ExecuteComposite:
    case ProjectCommand::InputFgm:
    case ProjectCommand::ExecuteFgm:
    case ProjectCommand::OpenComposite:
    case ProjectCommand::OpenFgm:
        break;
    default:
        return false;
    }
    // With no document, every command is greyed. The two runs follow the document's own check, and
    // the other four are always enabled.
    if (ui) {
        if (!doc)
            ui->enabled = false;
        else if (id == ProjectCommand::ExecuteComposite)
            ui->enabled = doc->CanExecuteComposite();
        else if (id == ProjectCommand::ExecuteFgm)
            ui->enabled = doc->CanExecuteFgm();
        else
            ui->enabled = true;
        return true;
    }
    // With no document the id still counts as handled, so no other handler gets it, but nothing
    // runs.
    if (!doc)
        return true;
    switch (id) {
    case ProjectCommand::InputComposite:
        OnInputComposite(*doc, window);
        break;
    case ProjectCommand::ExecuteComposite:
        // A command reached through a shortcut is checked again: only an armed run starts.
        if (doc->CanExecuteComposite())
            OnExecuteComposite(*doc, window);
        break;
    case ProjectCommand::InputFgm:
        OnInputFgm(*doc, window);
        break;
    case ProjectCommand::ExecuteFgm:
        if (doc->CanExecuteFgm())
            OnExecuteFgm(*doc, window);
        break;
    // The opens take no window and go straight to the document.
    case ProjectCommand::OpenComposite:
        doc->OnOpenComposite();
        break;
    case ProjectCommand::OpenFgm:
        doc->OnOpenFgm();
        break;
    }
    return true;
}

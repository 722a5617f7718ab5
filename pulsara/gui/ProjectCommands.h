// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"
#include "gui/FrameCommands.h"

class CPulsaraDoc;
class QWidget;

/// The project commands of a Pulsara document: the two parameter dialogs, the two runs and
/// the two project-file opens.
namespace ProjectCommand {
enum : int {
    InputComposite = 32774,
    ExecuteComposite = 32776,
    InputFgm = 32791,
    ExecuteFgm = 32792,
    OpenComposite = FrameworkCmd::FileOpen,
    OpenFgm = 32799,
};
} // namespace ProjectCommand

/// "Input composite parameters": the composite dialog on the document's values; OK hands
/// them back, arms the composite run and writes the project file and "input.d"
/// (DocParameterCommands.cpp).
void OnInputComposite(CPulsaraDoc& doc, QWidget* window);
/// "Input FGM parameters": the same for the FGM project.
void OnInputFgm(CPulsaraDoc& doc, QWidget* window);
/// "Execute composite" / "Execute FGM" with the progress dialog (DocRunCommands.cpp).
void OnExecuteComposite(CPulsaraDoc& doc, QWidget* window);
void OnExecuteFgm(CPulsaraDoc& doc, QWidget* window);

/// Runs (`ui` null) or gives the state of (`ui` set) one of the commands above on `doc`, with
/// `window` as the parent of its dialogs. The Execute commands are enabled exactly while their
/// run is armed, the others always. Returns false for any other command.
bool handleProjectCommands(CPulsaraDoc* doc, QWidget* window, int id, CommandUI* ui);

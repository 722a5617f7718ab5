// SPDX-License-Identifier: GPL-3.0-or-later
// "Execute composite" and "Execute FGM".
#include "core/PulsaraDoc.h"
#include "core/SolverRun.h"
#include "gui/ProjectCommands.h"
#include "gui/SolverProgressDialog.h"

#include <QPointer>

namespace {

CPulsaraDoc::SolverWait progressDialog(QWidget* window)
{
    // A guarded pointer: if the window is destroyed before the run shows its dialog, the dialog
    // gets a null parent instead of a dangling one.
    QPointer<QWidget> parent = window;
    return [parent](SolverRun& run) { SolverProgressDialog::showRun(run, parent); };
}

} // namespace

void OnExecuteComposite(CPulsaraDoc& doc, QWidget* window)
{
    doc.OnExecuteComposite(progressDialog(window));
}

void OnExecuteFgm(CPulsaraDoc& doc, QWidget* window)
{
    doc.OnExecuteFgm(progressDialog(window));
}

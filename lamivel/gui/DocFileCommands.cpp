// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open, Computing > Execute and the six Display commands of a project window.
#include "gui/DBDocCommands.h"

#include "core/DBDoc.h"
#include "core/SolverRun.h"
#include "gui/ModeShapeDlg.h"
#include "gui/Resource.h"
#include "gui/SolverProgressDialog.h"

#include <QPointer>

// The window is held as a QPointer, so the progress callback sees null instead of a dangling
// pointer if the window is destroyed during the run. Returns what OnModeShape returns.
bool RunModeShape(CDBDoc& doc, const ModeShapeChoice& choice, QWidget* window)
{
    QPointer<QWidget> parent = window;
    return doc.OnModeShape(choice,
                           [parent](SolverRun& run) { SolverProgressDialog::showRun(run, parent); });
}

void OnDisplayModeShape(CDBDoc& doc, QWidget* window)
{
    // Without dispersion results there is no mode to show. This matches the disabled menu state
    // computed in handleDocFileCommands.
    if (!doc.HasDispersionResults())
        return;
    CModeShapeDlg dlg(doc, window);
    // Open on the mode shown last, when there is one.
    if (!doc.m_modeShape.empty())
        dlg.SetChoice({doc.m_modeShape.waveNumber, doc.m_modeShape.column});
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The run tells the user itself why it failed.
    (void)RunModeShape(doc, dlg.m_choice, window);
}

// Same contract as the other handlers: false for ids it does not own. With ui, only the enabled
// state is reported; otherwise the command runs.
bool handleDocFileCommands(CDBDocCommands& target, int id, CommandUI* ui)
{
    switch (id) {
    case Cmd::FileOpen:
    case Cmd::Execute:
    case Cmd::DisplayCurrentFrequency:
    case Cmd::DisplayCurrentGvs:
    case Cmd::DisplayCurrentWaveSurface:
    case Cmd::DisplayExistingFrequency:
    case Cmd::DisplayExistingGvs:
    case Cmd::DisplayExistingWaveSurface:
    case Cmd::DisplayModeShape:
        break;
    default:
        return false;
    }
    CDBDoc* doc = target.document();
    if (ui) {
        // Every listed command needs a document, and the mode shape also needs dispersion results.
        // Example: with a document but no results, DisplayModeShape is greyed out while Execute
        // stays enabled.
        ui->enabled = doc != nullptr
                      && (id != Cmd::DisplayModeShape || doc->HasDispersionResults());
        return true;
    }
    // A command that arrives with no document is still reported as handled, so no later target
    // takes it.
    if (!doc)
        return true;

    switch (id) {
    case Cmd::FileOpen:
        doc->OnFileOpen();
        break;
    case Cmd::Execute: {
        // Guarded pointer for the same reason as in RunModeShape: the progress callback may
        // outlive the window.
        QPointer<QWidget> window = target.window();
        doc->OnExecute([window](SolverRun& run) { SolverProgressDialog::showRun(run, window); });
        break;
    }
    case Cmd::DisplayCurrentFrequency:
        doc->OnDisplayCurrentFrequency();
        break;
    case Cmd::DisplayCurrentGvs:
        doc->OnDisplayCurrentGvs();
        break;
    case Cmd::DisplayCurrentWaveSurface:
        doc->OnDisplayCurrentWaveSurface();
        break;
    case Cmd::DisplayExistingFrequency:
        doc->OnDisplayExistingFrequency();
        break;
    case Cmd::DisplayExistingGvs:
        doc->OnDisplayExistingGvs();
        break;
    case Cmd::DisplayExistingWaveSurface:
        doc->OnDisplayExistingWaveSurface();
        break;
    case Cmd::DisplayModeShape:
        OnDisplayModeShape(*doc, target.window());
        break;
    }
    return true;
}

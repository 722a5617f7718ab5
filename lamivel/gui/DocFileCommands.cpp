// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open, Computing > Execute and the six Display commands of a project window.
#include "gui/DBDocCommands.h"

#include "core/DBDoc.h"
#include "core/SolverRun.h"
#include "gui/Resource.h"
#include "gui/SolverProgressDialog.h"

#include <QPointer>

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
        break;
    default:
        return false;
    }
    CDBDoc* doc = target.document();
    if (ui) {
        ui->enabled = doc != nullptr;
        return true;
    }
    if (!doc)
        return true;

    switch (id) {
    case Cmd::FileOpen:
        doc->OnFileOpen();
        break;
    case Cmd::Execute: {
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
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

#include <QPointer>
#include <QWidget>

class CDBDoc;

/// The document's share of command routing. The document itself stays free of widgets; this
/// object runs its commands (dialogs, the solver run, file choosers) on the window that shows it.
/// Each group of commands lives in its own source file.
class CDBDocCommands : public CommandTarget {
public:
    CDBDocCommands(CDBDoc* doc, QWidget* window) : m_pDoc(doc), m_pWindow(window) {}

    bool OnCmdMsg(int id, CommandUI* ui) override;

    CDBDoc* document() const { return m_pDoc; }
    /// The project window: parent of the dialogs the commands open.
    QWidget* window() const { return m_pWindow; }

private:
    CDBDoc* m_pDoc;
    QPointer<QWidget> m_pWindow;
};

struct ModeShapeChoice;

/// Runs the solver for a mode shape and shows it, the run in the progress dialog over `window`
/// (DocFileCommands.cpp). Every failure is told; true when shown.
bool RunModeShape(CDBDoc& doc, const ModeShapeChoice& choice, QWidget* window);
/// Display > Mode Shape...: the dialog, then the run.
void OnDisplayModeShape(CDBDoc& doc, QWidget* window);

/// File > Open, Computing > Execute, the six Display commands and Display > Mode Shape
/// (DocFileCommands.cpp).
bool handleDocFileCommands(CDBDocCommands& target, int id, CommandUI* ui);
/// Preprocess > LayerPara and Parameter for layers (DocDialogCommands.cpp).
bool handleDocDialogCommands(CDBDocCommands& target, int id, CommandUI* ui);
/// Help > Go to ZAVIN (DocHelpCommands.cpp).
bool handleDocHelpCommands(CDBDocCommands& target, int id, CommandUI* ui);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

#include <QPointer>
#include <QWidget>

class CPulsaraDoc;

/// The document's share of command routing. The document stays free of widgets; this object
/// runs its commands (dialogs, runs, file choosers) on the window that shows it. Each group of
/// commands lives in its own source file and is asked in turn.
class CPulsaraDocCommands : public CommandTarget {
public:
    CPulsaraDocCommands(CPulsaraDoc* doc, QWidget* window) : m_pDoc(doc), m_pWindow(window) {}

    bool OnCmdMsg(int id, CommandUI* ui) override;

    CPulsaraDoc* document() const { return m_pDoc; }
    /// The project window: parent of the dialogs the commands open.
    QWidget* window() const { return m_pWindow; }

private:
    CPulsaraDoc* m_pDoc;
    QPointer<QWidget> m_pWindow;
};

/// Pre-processing > "Material selected" and "LayerPara" (DocMaterialCommands.cpp).
bool handleMaterialCommands(CPulsaraDoc* doc, QWidget* window, int id, CommandUI* ui);

/// "Material selected": empties the material set, runs the Material Parameter dialog on the
/// document's record set and, on OK, numbers the set 1, 2, 3, ... in set order. Cancel (or a
/// table that cannot be opened) gives the set back exactly as it was before. True for OK.
bool OnMaterialSelected(CPulsaraDoc& doc, QWidget* window);
/// "LayerPara": the Layer number dialog on m_nLayers; OK stores the count, Cancel keeps it.
/// The layer lists are not touched. True for OK.
bool OnLayerPara(CPulsaraDoc& doc, QWidget* window);

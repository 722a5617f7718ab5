// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PlotInteraction.h"

#include <QDialog>

class CDBDoc;

/// The "Edit Line" dialog a double-click on a curve opens: delete the picked line, make it
/// dashed or solid, give it a colour. Each step asks for confirmation in a small dialog of its
/// own, or refuses with a message when the line already has that style; the flags record what
/// was confirmed, and the view applies them when the dialog closes with OK.
class CEditLineColor : public QDialog {
    Q_OBJECT
public:
    /// `doc` holds the picked line: column m_nSelCurve in the curve plots, record
    /// m_nSelSurfCurve of the picked panel's block in the single-panel display.
    explicit CEditLineColor(CDBDoc* doc, QWidget* parent = nullptr);

    quint32 m_crColor = 0; ///< chosen colour, 32-bit RGB with red in the low byte
    int m_bDelete = 0;
    int m_bColor = 0;
    int m_bDash = 0;
    int m_bSolid = 0;

    static constexpr const char* kCaption = "Edit Line";
    static constexpr const char* kSolidAlready = "Solid line already! ";
    /// Refusal of "Dashes Line" in the curve plots.
    static constexpr const char* kDashedAlreadyCurve = "Dashed line already ! ";
    /// Refusal of "Dashes Line" on the single wave-surface panel.
    static constexpr const char* kDashedAlreadySurface = "Dashed line already! ";

public slots:
    void OnColor();
    void OnSolidLine();
    void OnDeleteLine();
    void OnDashesLine();
    void OnHelp();

private:
    CDBDoc* m_pDoc;
};

/// The Edit Line sequence of the plot view: runs the dialog modally for the line `curve` (a
/// table column in the curve plots; the single panel uses the document's picked record),
/// copies its flags into `outcome` whether it closes with OK or Cancel, and on OK takes the
/// chosen colour and applies the outcome to the document. Returns true when the view must
/// repaint.
bool RunEditLineSequence(CDBDoc& doc, int curve, PlotInteraction::EditLineOutcome& outcome);

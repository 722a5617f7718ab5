// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/EditLineColor.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/DeleteLine.h"
#include "gui/EDITVLINE.h"
#include "gui/EditSLine.h"
#include "gui/Help.h"
#include "gui/LineConfirmation.h"
#include "gui/Resource.h"

#include <QGroupBox>
#include <QPushButton>

// Buttons are placed absolutely, in dialog units converted to pixels, inside a fixed-size window.
// The group box is lowered so it paints behind the buttons that lie over it.
CEditLineColor::CEditLineColor(CDBDoc* doc, QWidget* parent) : QDialog(parent), m_pDoc(doc)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setFont(lineDialogFont());
    setFixedSize(dialogUnitsToPixels(QRect(0, 0, 205, 135)).size());

    auto* group = new QGroupBox(QStringLiteral("Edit"), this);
    group->setGeometry(dialogUnitsToPixels(QRect(5, 1, 133, 129)));
    group->lower();

    auto button = [this](const char* name, const QString& text, const QRect& units) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(dialogUnitsToPixels(units));
        // Auto-default is off on every button, so Enter triggers only OK, which is made the
        // default below.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* ok = button("okButton", QStringLiteral("OK"), QRect(156, 90, 45, 14));
    QPushButton* cancel = button("cancelButton", QStringLiteral("Cancel"), QRect(156, 110, 45, 14));
    QPushButton* color = button("colorButton", QStringLiteral("Color    >>"), QRect(15, 106, 63, 20));
    QPushButton* solid =
        button("solidButton", QStringLiteral("Solid Line :   __________"), QRect(15, 13, 102, 17));
    QPushButton* del = button("deleteButton", QStringLiteral("Delete Line"), QRect(15, 75, 63, 20));
    QPushButton* dashes =
        button("dashesButton", QStringLiteral("Dashes Line : _ _ _ _ _ _"), QRect(15, 44, 101, 17));
    QPushButton* help = button("helpButton", QStringLiteral("Help"), QRect(156, 70, 45, 14));
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(color, &QPushButton::clicked, this, &CEditLineColor::OnColor);
    connect(solid, &QPushButton::clicked, this, &CEditLineColor::OnSolidLine);
    connect(del, &QPushButton::clicked, this, &CEditLineColor::OnDeleteLine);
    connect(dashes, &QPushButton::clicked, this, &CEditLineColor::OnDashesLine);
    connect(help, &QPushButton::clicked, this, &CEditLineColor::OnHelp);
}

void CEditLineColor::OnColor()
{
    // color(0) yields no value when the user cancels. The colour flag is then cleared, but
    // m_crColor keeps its previous value.
    if (const auto chosen = prompter().color(0)) {
        m_crColor = *chosen;
        m_bColor = 1;
    } else {
        m_bColor = 0;
    }
}

void CEditLineColor::OnSolidLine()
{
    // With no picked line there is no value and the button does nothing. A value of exactly 1
    // means the line is already solid, so only a message is shown and m_bSolid is left untouched.
    const std::optional<int> solid = PlotInteraction::pickedLineSolid(*m_pDoc);
    if (!solid)
        return;
    if (*solid == 1) {
        prompter().message(QString::fromLatin1(kSolidAlready));
        return;
    }
    CEDITVLINE confirm;
    // The confirmation result overwrites the flag, so declining after an earlier confirmation
    // clears it again.
    m_bSolid = confirm.exec() == QDialog::Accepted ? 1 : 0;
}

void CEditLineColor::OnDeleteLine()
{
    // Deletion asks without first checking the picked line.
    CDeleteLine confirm;
    m_bDelete = confirm.exec() == QDialog::Accepted ? 1 : 0;
}

void CEditLineColor::OnDashesLine()
{
    const std::optional<int> solid = PlotInteraction::pickedLineSolid(*m_pDoc);
    if (!solid)
        return;
    // Any nonzero value counts as not dashed here, whereas OnSolidLine refuses only on exactly 1.
    if (*solid != 0) {
        CEditSLine confirm;
        m_bDash = confirm.exec() == QDialog::Accepted ? 1 : 0;
        return;
    }
    // The refusal text depends on the display mode; the single-panel display gets its own wording.
    prompter().message(QString::fromLatin1(m_pDoc->m_nDisplay == int(DisplayMode::SinglePanel)
                                               ? kDashedAlreadySurface
                                               : kDashedAlreadyCurve));
}

void CEditLineColor::OnHelp()
{
    showHelp(HelpContext::EditLine);
}

bool RunEditLineSequence(CDBDoc& doc, int curve, PlotInteraction::EditLineOutcome& outcome)
{
    CEditLineColor dlg(&doc);
    // The flags are copied before the accept check, so the caller sees what was confirmed even on
    // Cancel. The colour is only taken on OK.
    const bool accepted = dlg.exec() == QDialog::Accepted;
    outcome.bDelete = dlg.m_bDelete;
    outcome.bColor = dlg.m_bColor;
    outcome.bDash = dlg.m_bDash;
    outcome.bSolid = dlg.m_bSolid;
    if (!accepted)
        return false;
    outcome.crLine = dlg.m_crColor;
    // The repaint decision comes entirely from applyEditLine.
    return PlotInteraction::applyEditLine(doc, curve, outcome);
}

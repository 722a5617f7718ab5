// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/LineWidth.h"

#include "core/CurvePlot.h"
#include "core/Prompter.h"
#include "gui/DataExchange.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A single edit sits beside OK and Cancel stacked vertically. OK goes through OnOK, so the width
// is checked before the dialog closes.
CLineWidth::CLineWidth(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setObjectName(QStringLiteral("CLineWidth"));

    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("widthEdit"));
    auto* label = new QLabel(QStringLiteral("Line width :"), this);
    label->setBuddy(m_pEdit);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CLineWidth::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_pEdit, 0, 1);
    // The button box spans two rows and row 1 stretches, keeping the edit row at the top.
    grid->addWidget(buttons, 0, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    resize(270, 130);
}

// Loading shows m_fWidth. Saving parses into a local copy first, so a refused width leaves
// m_fWidth unchanged. A width CurvePlot refuses brings the not-positive message and reselects the
// text for retyping.
bool CLineWidth::UpdateData(bool save)
{
    if (!save) {
        DataExchange dx(false);
        return dx.number(m_pEdit, m_fWidth);
    }
    float width = m_fWidth;
    DataExchange dx(true);
    if (!dx.number(m_pEdit, width))
        return false;
    if (!CurvePlot::lineWidthAccepted(width)) {
        prompter().message(QString::fromLatin1(kNotPositive));
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        return false;
    }
    m_fWidth = width;
    return true;
}

void CLineWidth::OnOK()
{
    if (UpdateData(true))
        accept();
}

// The edit is filled and selected on the first show only. A width set before exec therefore
// appears, and a later show keeps what the user typed.
void CLineWidth::showEvent(QShowEvent* event)
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        UpdateData(false);
        m_pEdit->setFocus();
        m_pEdit->selectAll();
    }
    QDialog::showEvent(event);
}

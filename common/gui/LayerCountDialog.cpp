// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/LayerCountDialog.h"

#include "gui/DataExchange.h"
#include "gui/SpinEdit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LayerCountDialog::LayerCountDialog(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);

    m_spin = new SpinEdit(this);
    m_spin->setObjectName(QStringLiteral("layersSpin"));
    // The label's buddy, UpdateData and the focus all act on the spin's own edit, so they see the
    // text the arrows change.
    m_pEdit = m_spin->lineEdit();
    m_pEdit->setObjectName(QStringLiteral("layersEdit"));
    auto* label = new QLabel(QStringLiteral("Number of layers"), this);
    label->setBuddy(m_pEdit);

    m_pButtons = new QDialogButtonBox(Qt::Vertical, this);
    m_pButtons->setObjectName(QStringLiteral("buttonBox"));
    QPushButton* ok = m_pButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        m_pButtons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &LayerCountDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_spin, 1, 0, Qt::AlignTop);
    // The buttons span three rows of the second column. Row 2 takes the extra height, so the label
    // and edit stay at the top.
    grid->addWidget(m_pButtons, 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    resize(260, 110);
}

bool LayerCountDialog::UpdateData(bool save)
{
    DataExchange dx(save);
    // One DataExchange call serves both directions, with the 1 to 200 bounds; its result decides
    // whether OK may close the dialog.
    return dx.integerInRange(m_pEdit, m_nLayers, kMinLayers, kMaxLayers);
}

void LayerCountDialog::OnInitDialog()
{
    // Set first, so a later show does not put m_nLayers back into the edit over what the user
    // typed.
    m_bInitialised = true;
    UpdateData(false);
    m_spin->setRange(kMinLayers, kMaxLayers);
    m_spin->setWrapping(true);
    m_pEdit->setFocus();
    m_pEdit->selectAll();
}

void LayerCountDialog::showEvent(QShowEvent* event)
{
    // Deferred to the first show, so a caller may set m_nLayers after construction and before the
    // dialog runs.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void LayerCountDialog::OnOK()
{
    // A refused count leaves the dialog open.
    if (UpdateData(true))
        accept();
}

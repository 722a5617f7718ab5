// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ParaOriDlg.h"

#include "gui/DataExchange.h"
#include "gui/Help.h"
#include "gui/Resource.h"
#include "gui/SpinEdit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CParaOriDlg::CParaOriDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Parameter"));
    setObjectName(QStringLiteral("CParaOriDlg"));

    m_spin = new SpinEdit(this);
    m_spin->setObjectName(QStringLiteral("layersSpin"));
    m_pEdit = m_spin->lineEdit();
    m_pEdit->setObjectName(QStringLiteral("layersEdit"));
    auto* label = new QLabel(QStringLiteral("Number of layers"), this);
    label->setBuddy(m_pEdit);

    m_pButtons = new QDialogButtonBox(Qt::Vertical, this);
    m_pButtons->setObjectName(QStringLiteral("buttonBox"));
    QPushButton* ok = m_pButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        m_pButtons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* help = m_pButtons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    help->setObjectName(QStringLiteral("helpButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CParaOriDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &CParaOriDlg::OnHelp);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_spin, 1, 0, Qt::AlignTop);
    grid->addWidget(m_pButtons, 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    resize(260, 110);
}

bool CParaOriDlg::UpdateData(bool save)
{
    DataExchange dx(save);
    return dx.integerInRange(m_pEdit, m_nLayers, kMinLayers, kMaxLayers);
}

void CParaOriDlg::OnInitDialog()
{
    m_bInitialised = true;
    UpdateData(false);
    m_spin->setRange(kMinLayers, kMaxLayers);
    m_spin->setWrapping(true);
    m_pEdit->setFocus();
    m_pEdit->selectAll();
}

void CParaOriDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CParaOriDlg::OnOK()
{
    if (UpdateData(true))
        accept();
}

void CParaOriDlg::OnHelp()
{
    showHelp(HelpContext::LayerCount);
}

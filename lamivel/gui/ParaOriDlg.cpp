// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ParaOriDlg.h"

#include "gui/Help.h"
#include "gui/Resource.h"

#include <QDialogButtonBox>
#include <QPushButton>

// Passes "Parameter" to the layer count dialog base and adds a Help button whose click opens the
// layer-count help topic.
CParaOriDlg::CParaOriDlg(QWidget* parent) : LayerCountDialog(QStringLiteral("Parameter"), parent)
{
    setObjectName(QStringLiteral("CParaOriDlg"));
    // Added with HelpRole to the base's button box; its clicked signal goes to OnHelp.
    QPushButton* help = buttons()->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("helpButton"));
    connect(help, &QPushButton::clicked, this, &CParaOriDlg::OnHelp);
}

void CParaOriDlg::OnHelp()
{
    showHelp(HelpContext::LayerCount);
}

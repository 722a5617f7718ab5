// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AboutDlg.h"

#include "gui/PulsaraArt.h"

// Hands the title, the program icon and the version line to AboutBox.
CAboutDlg::CAboutDlg(QWidget* parent)
    : AboutBox(QStringLiteral("About Impulsa"), PulsaraArt::programIcon(),
               QStringLiteral("Impulsa Version 1.0"), parent)
{
}

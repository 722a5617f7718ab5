// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/AboutBox.h"

/// Help > About Impulsa: the program's icon, "Impulsa Version 1.0" and OK.
class CAboutDlg : public AboutBox {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

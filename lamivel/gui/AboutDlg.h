// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/AboutBox.h"

/// Help > About Lamivel: the program's icon, its name and version, and OK.
class CAboutDlg : public AboutBox {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

/// Help > About Lamivel: the program's icon, its name and version, and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

/// Help > About: the program's icon, one line with its name and version, and OK.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const QString& title, const QPixmap& icon, const QString& text,
             QWidget* parent = nullptr);
};

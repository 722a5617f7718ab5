// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(const QString& title, const QPixmap& pixmap, const QString& line,
                   QWidget* parent)
    : QDialog(parent)
{
    // The dialog and its labels get object names so they can be found with findChild.
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(title);

    // The labels and button box are created without a parent and become children of the dialog
    // when the layout is installed on it.
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(pixmap);
    auto* text = new QLabel(line);
    text->setObjectName(QStringLiteral("aboutText"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    // The text label takes the spare width (stretch 1), and the icon stays at its pixmap size.
    row->addWidget(text, 1);
    row->addSpacing(24);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->setSpacing(16);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // SetFixedSize fixes the dialog at the layout's size hint, so the user cannot resize it and it
    // fits the text line.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

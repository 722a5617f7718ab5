// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/LineConfirmation.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Base units of an 8-point sans at 96 dpi: 6 pixels per average character, 13 per line.
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;
} // namespace

QRect dialogUnitsToPixels(const QRect& units)
{
    // Across, a unit is a quarter of the 6-pixel character; down, an eighth of the 13-pixel line.
    // x = 40 gives 40*6/4 = 60 pixels, and a height of 16 gives 16*13/8 = 26. The integer division
    // drops remainders.
    return QRect(units.x() * kBaseX / 4, units.y() * kBaseY / 8, units.width() * kBaseX / 4,
                 units.height() * kBaseY / 8);
}

QFont lineDialogFont()
{
    // The family is asked for by name; the style hint lets font matching fall back to another sans
    // when that family is not installed.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // 8 points at 96 dpi is about 10.7 pixels, rounded to 11. A pixel size keeps the text matched
    // to the pixel layout whatever the screen's dpi.
    font.setPixelSize(11);
    return font;
}

LineConfirmation::LineConfirmation(const QString& caption, const QString& text,
                                   const LineDialogTemplate& layout, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setFont(lineDialogFont());
    // Only the template's size is converted, through a rectangle at the origin. The fixed size
    // keeps the user from resizing the dialog.
    setFixedSize(dialogUnitsToPixels(QRect(QPoint(0, 0), layout.size)).size());

    m_pText = new QLabel(text, this);
    m_pText->setObjectName(QStringLiteral("text"));
    QRect textRect = dialogUnitsToPixels(layout.text);
    // A wider installed font must not cut the question short.
    textRect.setWidth(std::max(textRect.width(), m_pText->sizeHint().width()));
    m_pText->setGeometry(textRect);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(dialogUnitsToPixels(layout.ok));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(dialogUnitsToPixels(layout.cancel));
    // Without auto-default, giving Cancel the focus does not take Enter away from OK.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString LineConfirmation::text() const
{
    return m_pText->text();
}

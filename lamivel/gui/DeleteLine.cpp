// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DeleteLine.h"

// Fixed layout handed to LineConfirmation: the dialog size, then three rectangles. The caption and
// question come from the header's constants.
CDeleteLine::CDeleteLine(QWidget* parent)
    : LineConfirmation(QString::fromLatin1(kCaption), QString::fromLatin1(kText),
                       {QSize(186, 95), QRect(29, 60, 50, 14), QRect(106, 60, 50, 14),
                        QRect(34, 25, 87, 13)},
                       parent)
{
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/EditSLine.h"

// LineConfirmation layout: dialog size plus three rectangles. The caption and text are the
// header's constants.
CEditSLine::CEditSLine(QWidget* parent)
    : LineConfirmation(QString::fromLatin1(kCaption), QString::fromLatin1(kText),
                       {QSize(186, 85), QRect(33, 55, 50, 14), QRect(105, 54, 50, 14),
                        QRect(29, 23, 111, 15)},
                       parent)
{
}

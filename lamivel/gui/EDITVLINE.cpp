// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/EDITVLINE.h"

// LineConfirmation layout: dialog size plus three rectangles, shorter than the delete dialog's.
// The caption and question come from the header.
CEDITVLINE::CEDITVLINE(QWidget* parent)
    : LineConfirmation(QString::fromLatin1(kCaption), QString::fromLatin1(kText),
                       {QSize(186, 85), QRect(37, 54, 50, 14), QRect(97, 54, 50, 14),
                        QRect(36, 25, 109, 18)},
                       parent)
{
}

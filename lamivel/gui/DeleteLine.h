// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/LineConfirmation.h"

/// Asks before a line of the plot is deleted.
class CDeleteLine : public LineConfirmation {
    Q_OBJECT
public:
    explicit CDeleteLine(QWidget* parent = nullptr);

    static constexpr const char* kCaption = "Edit Line";
    static constexpr const char* kText = "Delete this line ?";
};

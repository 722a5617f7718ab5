// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/LineConfirmation.h"

/// Asks before a solid line of the plot becomes dashed.
class CEditSLine : public LineConfirmation {
    Q_OBJECT
public:
    explicit CEditSLine(QWidget* parent = nullptr);

    static constexpr const char* kCaption = "Edit Line";
    static constexpr const char* kText = "Change to a dashed line ?";
};

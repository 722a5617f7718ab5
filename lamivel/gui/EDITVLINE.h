// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/LineConfirmation.h"

/// Asks before a dashed line of the plot becomes solid.
class CEDITVLINE : public LineConfirmation {
    Q_OBJECT
public:
    explicit CEDITVLINE(QWidget* parent = nullptr);

    static constexpr const char* kCaption = "Dialog";
    static constexpr const char* kText = "Change to a solid line?";
};

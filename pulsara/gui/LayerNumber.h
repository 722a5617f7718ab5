// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/LayerCountDialog.h"

/// "Layer number": the number of layers of the laminate or graded plate, from 1 to 200, with
/// arrows that wrap around at both ends. OK and Cancel.
class CLayerNumber : public LayerCountDialog {
    Q_OBJECT
public:
    explicit CLayerNumber(QWidget* parent = nullptr);
};

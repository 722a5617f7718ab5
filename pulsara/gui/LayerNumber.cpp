// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/LayerNumber.h"

// Range, wrapping and buttons come from LayerCountDialog; only the caption and object name are set
// here.
CLayerNumber::CLayerNumber(QWidget* parent) : LayerCountDialog(QStringLiteral("Layer number"), parent)
{
    setObjectName(QStringLiteral("CLayerNumber"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/LayerCountDialog.h"

/// The layer count dialog: how many layer numbers the laminate parameter dialog offers.
/// It creates no layer records. The count is refused on OK unless it lies from 1 to 200.
/// Lamivel's has a Help button beside OK and Cancel.
class CParaOriDlg : public LayerCountDialog {
    Q_OBJECT
public:
    explicit CParaOriDlg(QWidget* parent = nullptr);

    /// "Help": the topic on the layer count.
    void OnHelp();
};

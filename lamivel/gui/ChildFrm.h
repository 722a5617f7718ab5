// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/MdiChildFrame.h"

/// The frame of one Lamivel project window (one plot view on a project).
class CChildFrame : public MdiChildFrame {
    Q_OBJECT
public:
    explicit CChildFrame(std::shared_ptr<MdiDocument> document, QWidget* parent = nullptr);
};

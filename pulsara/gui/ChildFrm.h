// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/MdiChildFrame.h"

/// The frame of one Impulsa project window (one curve view on a project). The main frame shows
/// every project window maximised, however it was asked to appear.
class CChildFrame : public MdiChildFrame {
    Q_OBJECT
public:
    explicit CChildFrame(std::shared_ptr<MdiDocument> document, QWidget* parent = nullptr);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ChildFrm.h"

#include "gui/PulsaraArt.h"

// Every project window gets the object name "projectWindow" and the document icon.
CChildFrame::CChildFrame(std::shared_ptr<MdiDocument> document, QWidget* parent)
    : MdiChildFrame(std::move(document), parent)
{
    setObjectName(QStringLiteral("projectWindow"));
    setWindowIcon(QIcon(PulsaraArt::documentIcon()));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ChildFrm.h"

#include "gui/DB.h"

CChildFrame::CChildFrame(std::shared_ptr<MdiDocument> document, QWidget* parent)
    : MdiChildFrame(std::move(document), parent)
{
    // Resources are registered before the icon below is loaded from them.
    initLamivelResources();
    setObjectName(QStringLiteral("projectWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/lamivel/document.png")));
}

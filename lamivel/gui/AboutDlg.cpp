// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AboutDlg.h"

#include "gui/DB.h"

namespace {

// The resources are initialised before the icon is loaded, so the resource path below can be
// found.
QPixmap aboutIcon()
{
    initLamivelResources();
    return QPixmap(QStringLiteral(":/lamivel/lamivel32.png"));
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : AboutBox(QStringLiteral("About Lamivel"), aboutIcon(), QStringLiteral("LAMIVEL Version 1.0"),
               parent)
{
}

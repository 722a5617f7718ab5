// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prompter.h"
#include "gui/DBDocCommands.h"
#include "gui/Resource.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

/// The maker's web page opened by Help > Go to ZAVIN.
const char* const kZavinUrl = "https://zavinor.example/lamivel";

} // namespace

bool handleDocHelpCommands(CDBDocCommands&, int id, CommandUI* ui)
{
    if (id != Cmd::GoToZavin)
        return false;
    if (ui)
        return true;
    const QUrl url(QString::fromLatin1(kZavinUrl));
    if (!QDesktopServices::openUrl(url))
        prompter().message(QStringLiteral("Cannot open %1 in a web browser.").arg(url.toString()));
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProjectTitle.h"

namespace {

/// Longest file name the usual file systems take, in bytes.
constexpr int kMaxFileNameBytes = 255;

} // namespace

// Returns the first problem found, checked in this order, so a title with several problems gets
// only one message; an empty QString means the title is usable.
QString CheckProjectTitle(const QString& title)
{
    if (title.isEmpty())
        return QStringLiteral("The project title is empty. Please enter a title.");
    for (const QChar c : title) {
        // Other_Control covers characters such as tab, line feed and carriage return, so a pasted
        // multi-line title is refused.
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("The project title cannot contain control characters.");
    }
    if (title.contains(QLatin1Char('/')) || title.contains(QLatin1Char('\\')))
        return QStringLiteral("The project title \"%1\" cannot contain \"/\" or \"\\\": it names "
                              "a file and a folder.")
            .arg(title);
    // Any ".." anywhere is refused, so "a..b" fails as well as "..".
    if (title == QLatin1String(".") || title.contains(QLatin1String("..")))
        return QStringLiteral("The project title \"%1\" cannot be \".\" or contain \"..\".")
            .arg(title);
    // The UTF-8 byte count plus 4 may not pass 255, so the title may have at most 251 bytes; a
    // title of 252 ASCII characters is refused, and with multi-byte characters the limit comes
    // sooner.
    if (title.toUtf8().size() + 4 > kMaxFileNameBytes)
        return QStringLiteral("The project title \"%1\" is too long for a file name.").arg(title);
    return {};
}

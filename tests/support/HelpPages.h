// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-in help pages, so that a test can tell which topic a Help button opened.
#pragma once

#include "gui/Help.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

/// Writes one page per help topic into `folder`, each saying "topic <context>"; the calling
/// test fails if a page cannot be written.
inline void writeHelpPages(const QString& folder)
{
    for (int context : {HelpContext::Contents, HelpContext::LayerCount,
                        HelpContext::LaminateParameters, HelpContext::EditLine,
                        HelpContext::MaterialDatabase, HelpContext::ModeShape}) {
        QFile page(QDir(folder).filePath(helpPageName(context)));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(QByteArray("<html><body>topic ") + QByteArray::number(context)
                   + "</body></html>");
    }
}

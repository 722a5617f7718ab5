// SPDX-License-Identifier: GPL-3.0-or-later
// The check that a program's help pages link only to pages and anchors that exist.
#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

/// Fails the calling test when a page of `docs` links to a page of the folder that is not there
/// or to an anchor its target does not have (links to the web are left alone). The folder must
/// hold "index.html".
inline void verifyHelpLinks(const QDir& docs)
{
    const QStringList pages = docs.entryList({QStringLiteral("*.html")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    static const QRegularExpression anchor(QStringLiteral("name=\"([^\"]+)\""));
    QHash<QString, QStringList> anchors;
    QHash<QString, QString> texts;
    for (const QString& page : pages) {
        QFile file(docs.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        texts[page] = QString::fromUtf8(file.readAll());
        for (const auto& match : anchor.globalMatch(texts[page]))
            anchors[page] << match.captured(1);
    }
    for (const QString& page : pages) {
        for (const auto& match : href.globalMatch(texts[page])) {
            const QString target = match.captured(1);
            if (target.startsWith(QLatin1String("http")))
                continue;
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            const QString fragment = target.section(QLatin1Char('#'), 1);
            const QString targetPage = file.isEmpty() ? page : file;
            QVERIFY2(pages.contains(targetPage), qPrintable(page + " -> " + target));
            if (!fragment.isEmpty())
                QVERIFY2(anchors.value(targetPage).contains(fragment),
                         qPrintable(page + " -> " + target));
        }
    }
}

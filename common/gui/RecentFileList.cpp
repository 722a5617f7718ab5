// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

RecentFileList::RecentFileList(int size, const QString& section, const QString& entryFormat)
    : m_nSize(size), m_strSection(section), m_strEntryFormat(entryFormat)
{
}

void RecentFileList::ReadList()
{
    QSettings settings;
    settings.beginGroup(m_strSection);
    m_files.clear();
    // Keys run from 1 to m_nSize; with the defaults they are "File1" to "File4".
    for (int i = 1; i <= m_nSize; ++i) {
        const QString path = settings.value(m_strEntryFormat.arg(i)).toString();
        // Empty values and repeats are skipped, so the same path under File1 and File3 gives one
        // entry and the later entries move up.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files << path;
    }
}

void RecentFileList::WriteList() const
{
    QSettings settings;
    settings.beginGroup(m_strSection);
    // Every key up to m_nSize is visited, so when Remove shrinks the list from three entries to
    // two, key 3 is removed rather than left stale.
    for (int i = 1; i <= m_nSize; ++i) {
        const QString key = m_strEntryFormat.arg(i);
        if (i <= m_files.size())
            settings.setValue(key, m_files.at(i - 1));
        else
            settings.remove(key);
    }
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    // Made absolute before comparing, so a relative name and its absolute form count as one entry;
    // the match is then exact string equality.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    // With size 4 and four entries, the new path goes first and the fifth, oldest one drops.
    while (m_files.size() > m_nSize)
        m_files.removeLast();
    WriteList();
}

void RecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_files.size())
        return;
    m_files.removeAt(index);
    WriteList();
}

QString RecentFileList::menuText(int index, const QString& currentDir) const
{
    if (index < 0 || index >= m_files.size())
        return {};
    const QFileInfo file(m_files.at(index));
    // The two directories are compared, so a file lying in currentDir shows only its name.
    const bool inCurrent = QDir(file.absolutePath()) == QDir(currentDir);
    QString shown = inCurrent ? file.fileName() : QDir::toNativeSeparators(file.absoluteFilePath());
    // A "&" in a name would otherwise become a mnemonic.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Index 0 gives "&1 name", making the digit 1 the menu mnemonic.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

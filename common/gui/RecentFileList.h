// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// The recent-file list kept in the application's settings: at most `size` absolute paths,
/// newest first, stored as "File1".."FileN" in section "Recent File List". Every change is
/// written back at once, so the list survives a program that does not end normally.
class RecentFileList {
public:
    explicit RecentFileList(int size = 4, const QString& section = QStringLiteral("Recent File List"),
                            const QString& entryFormat = QStringLiteral("File%1"));

    /// Reads the list from the settings (entries that are empty are skipped).
    void ReadList();
    /// Writes the list to the settings, removing the keys of entries no longer in use.
    void WriteList() const;

    /// Puts `path` (made absolute) first; an entry already in the list moves up; the oldest
    /// entry drops out when the list is full.
    void Add(const QString& path);
    /// Removes entry `index` (0-based); an index out of range changes nothing.
    void Remove(int index);

    QStringList files() const { return m_files; }
    int size() const { return m_nSize; }

    /// The menu text of entry `index`: "&1 name" with the bare file name when the file lies in
    /// `currentDir`, the full path otherwise.
    QString menuText(int index, const QString& currentDir) const;

private:
    int m_nSize;
    QString m_strSection;
    QString m_strEntryFormat;
    QStringList m_files;
};

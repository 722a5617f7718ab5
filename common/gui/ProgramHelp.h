// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// A program's help book: which folder holds its pages and the window that shows them. The
/// program gives the book's title, its table of pages and the folders to look in; a folder set
/// with setFolder (tests, a moved installation) wins over those.
class ProgramHelp {
public:
    using PageName = QString (*)(int context);

    /// `contentsContext` is the help context of the contents page.
    ProgramHelp(QString title, PageName pageName, int contentsContext);

    /// The folder set with setFolder, else the first of `candidates` holding the contents page
    /// (the last candidate when none does).
    QString folder(const QStringList& candidates) const;
    void setFolder(const QString& folder) { m_folderOverride = folder; }
    /// Shows the page of `context` in the help window.
    void show(const QStringList& candidates, int context) const;

private:
    QString m_title;
    PageName m_pageName;
    int m_contentsContext;
    QString m_folderOverride;
};

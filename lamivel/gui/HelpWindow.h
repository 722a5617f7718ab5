// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

/// Lamivel's help window: the topics of the help folder with a finder on the left (a word typed
/// there keeps the topics whose text holds it), the page on the right.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    /// Shows `page` (a file name inside the folder). False when the file does not exist.
    bool showPage(const QString& page);
    /// The file name of the page shown.
    QString currentPage() const;
    QString folder() const { return m_strFolder; }
    QTextBrowser* browser() const { return m_pBrowser; }

    /// The one help window of the program, or null when none is open.
    static HelpWindow* instance();
    /// Opens (or reuses) the help window on `folder` and shows `page` in it; null when the page
    /// does not exist.
    static HelpWindow* open(const QString& folder, const QString& page);
    /// Closes the help window if one is open (the program is ending).
    static void closeInstance();

private:
    void fillTopics(const QString& word);
    void attachToModal();

    QString m_strFolder;
    QLineEdit* m_pFind = nullptr;
    QListWidget* m_pTopics = nullptr;
    QTextBrowser* m_pBrowser = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

/// One program's help: the window's title, the folder of its HTML pages and the contents page.
struct HelpBook {
    QString title;                                    ///< "Lamivel Help"
    QString folder;                                   ///< where the pages are
    QString contentsPage = QStringLiteral("index.html");
};

/// A program's help window: the topics of its help folder with a finder on the left (a word
/// typed there keeps the topics whose text holds it), the page on the right.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const HelpBook& book, QWidget* parent = nullptr);

    /// Shows `page` (a file name inside the folder). False when the file does not exist.
    bool showPage(const QString& page);
    /// The file name of the page shown.
    QString currentPage() const;
    QString folder() const { return m_book.folder; }
    const HelpBook& book() const { return m_book; }
    QTextBrowser* browser() const { return m_pBrowser; }

    /// The one help window of the program, or null when none is open.
    static HelpWindow* instance();
    /// Opens (or reuses) the help window on `book` and shows `page` in it; null when the page
    /// does not exist.
    static HelpWindow* open(const HelpBook& book, const QString& page);
    /// Opens `page` of `book` in the help window. When the page cannot be found the user gets
    /// "Failed to launch help." and nothing else happens. Safe to call from inside a modal
    /// dialog: the help window then stays usable beside it.
    static void showTopic(const HelpBook& book, const QString& page);
    /// The first of `candidates` that holds `contentsPage`; the last candidate when none does.
    static QString findFolder(const QStringList& candidates, const QString& contentsPage);
    /// Closes the help window if one is open (the program is ending).
    static void closeInstance();

    /// Where a help window of `wanted` size goes on a screen whose free area is `available`:
    /// beside `asker` (the frame of the window that asked for help; null for none), right of it
    /// or else left of it, top edges level, never over it where either side has room; on the
    /// side with more room when neither has enough. Shrunk to the free area and kept inside it.
    static QRect placement(const QRect& asker, const QSize& wanted, const QRect& available);

private:
    void fillTopics(const QString& word);
    void attachToModal();
    /// Moves the window beside `asker` (or just onto its screen when null) on that screen.
    void placeBeside(QWidget* asker);
    /// Selects the shown page's entry in the topic list.
    void selectCurrentTopic();

    HelpBook m_book;
    QLineEdit* m_pFind = nullptr;
    QListWidget* m_pTopics = nullptr;
    QTextBrowser* m_pBrowser = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/HelpWindow.h"

#include "core/Prompter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The one help window shared by open(), instance() and closeInstance(). QPointer becomes null by
// itself when the window is deleted, so every check below treats a deleted window as none.
QPointer<HelpWindow> g_helpWindow;

// Returns an empty string when the file cannot be opened, so such a page gets the file name as its
// title and never matches a find word. The bytes are read as UTF-8.
QString readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The match is non-greedy and dots also match newlines, so the first <title> element is taken even
// when it spans lines. Its whitespace is collapsed: "<TITLE>\n Layer  setup</TITLE>" gives "Layer
// setup". Without a title, `fallback` is returned.
QString pageTitle(const QString& html, const QString& fallback)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? match.captured(1).simplified() : fallback;
}

// Each tag is replaced by a space so a find word is looked for in the text only, not in tag or
// attribute names. "<b>ply</b>angle" becomes " ply angle". Entities stay as written.
QString plainText(const QString& html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.replace(tags, QStringLiteral(" "));
    return text;
}

} // namespace

// Candidates are tried in order. The last one is returned even without the contents page, so the
// caller still has a folder; an empty list gives an empty string.
QString HelpWindow::findFolder(const QStringList& candidates, const QString& contentsPage)
{
    for (const QString& folder : candidates)
        if (QFileInfo::exists(QDir(folder).filePath(contentsPage)))
            return QDir::cleanPath(folder);
    return candidates.isEmpty() ? QString() : QDir::cleanPath(candidates.constLast());
}

// An empty page is refused before open() is called. open() returns null for a missing file, and
// both cases end in the same message.
void HelpWindow::showTopic(const HelpBook& book, const QString& page)
{
    if (page.isEmpty() || !open(book, page))
        prompter().message(QStringLiteral("Failed to launch help."));
}

HelpWindow::HelpWindow(const HelpBook& book, QWidget* parent)
    : QWidget(parent, Qt::Window), m_book(book)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(book.title);
    // Help stays open beside the program but never keeps it running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* contents = new QPushButton(QStringLiteral("&Contents"));
    auto* back = new QPushButton(QStringLiteral("&Back"));
    auto* forward = new QPushButton(QStringLiteral("&Forward"));
    m_pFind = new QLineEdit;
    m_pFind->setObjectName(QStringLiteral("helpFind"));
    m_pFind->setPlaceholderText(QStringLiteral("Find a word"));
    m_pTopics = new QListWidget;
    m_pTopics->setObjectName(QStringLiteral("helpTopics"));
    m_pBrowser = new QTextBrowser;
    m_pBrowser->setObjectName(QStringLiteral("helpBrowser"));
    m_pBrowser->setOpenExternalLinks(true);
    // Relative links and images in the pages are looked up in the book's folder.
    m_pBrowser->setSearchPaths({book.folder});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QStringLiteral("Topics")));
    sideLayout->addWidget(m_pFind);
    sideLayout->addWidget(m_pTopics);

    auto* splitter = new QSplitter;
    splitter->addWidget(side);
    splitter->addWidget(m_pBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 560});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);
    resize(800, 600);

    connect(contents, &QPushButton::clicked, this,
            [this] { showPage(m_book.contentsPage); });
    connect(back, &QPushButton::clicked, m_pBrowser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_pBrowser, &QTextBrowser::forward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // The history is empty until a page is shown, so both buttons start disabled; the two
    // connections above then keep them in step.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_pFind, &QLineEdit::textChanged, this, &HelpWindow::fillTopics);
    // Activation and a single click both open the topic. Each item keeps its page file name in its
    // UserRole data, set in fillTopics.
    connect(m_pTopics, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
    connect(m_pTopics, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
    // The topic list follows the page shown, also when a link leads to another page.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, &HelpWindow::selectCurrentTopic);
    // The list is filled before any page is shown. currentPage() is then empty, so no entry is
    // selected.
    fillTopics(QString());
}

// Rebuilt on every change of the find text, reading every *.html file of the folder each time. The
// word is trimmed; an empty word keeps all pages.
void HelpWindow::fillTopics(const QString& word)
{
    m_pTopics->clear();
    const QString wanted = word.trimmed();
    const QStringList pages =
        QDir(m_book.folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    // The contents page first, the others by title.
    QList<QPair<QString, QString>> topics;
    for (const QString& page : pages) {
        const QString html = readPage(QDir(m_book.folder).filePath(page));
        // A case-insensitive substring test on the tag-stripped text: "ply" also finds pages
        // holding "multiply".
        if (!wanted.isEmpty() && !plainText(html).contains(wanted, Qt::CaseInsensitive))
            continue;
        topics.append({pageTitle(html, page), page});
    }
    const QString& contentsPage = m_book.contentsPage;
    // The contents page sorts before every other page whatever its title, so "index.html" titled
    // "Zebra" still comes first. The stable sort keeps pages with titles equal apart from case in
    // entryList's name order.
    std::stable_sort(topics.begin(), topics.end(), [&](const auto& a, const auto& b) {
        if ((a.second == contentsPage) != (b.second == contentsPage))
            return a.second == contentsPage;
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& topic : topics) {
        auto* item = new QListWidgetItem(topic.first, m_pTopics);
        item->setData(Qt::UserRole, topic.second);
    }
    // clear() dropped the selection, so the shown page is selected again in the new list.
    selectCurrentTopic();
}

// The list's signals are blocked during these changes, so none of them fires from here. The
// selection is cleared first: when the shown page is filtered out, nothing stays selected. Only
// the first entry for the page is selected.
void HelpWindow::selectCurrentTopic()
{
    const QString page = currentPage();
    const QSignalBlocker quiet(m_pTopics);
    m_pTopics->clearSelection();
    m_pTopics->setCurrentItem(nullptr);
    for (int i = 0; i < m_pTopics->count(); ++i) {
        QListWidgetItem* item = m_pTopics->item(i);
        if (item->data(Qt::UserRole).toString() == page) {
            m_pTopics->setCurrentItem(item);
            item->setSelected(true);
            m_pTopics->scrollToItem(item);
            return;
        }
    }
}

// Example: available 0..1919 wide and 1040 high, asker spanning x 100..1099 with top 500, wanted
// 800x600. roomRight = 1919-1099 = 820 ≥ 800, so x = 1100. y = qBound(0, 500, 1040-600 = 440) =
// 440.
QRect HelpWindow::placement(const QRect& asker, const QSize& wanted, const QRect& available)
{
    // Shrinking first keeps every qBound below with a minimum not above its maximum.
    const QSize size = wanted.boundedTo(available.size());
    QRect place(available.topLeft(), size);
    if (asker.isNull()) {
        place.moveCenter(available.center());
        return place;
    }
    // QRect::right() is left + width - 1, so these are the pixels strictly outside the asker on
    // each side.
    const int roomRight = available.right() - asker.right();
    const int roomLeft = asker.left() - available.left();
    int x;
    if (roomRight >= size.width())
        x = asker.right() + 1;
    else if (roomLeft >= size.width())
        x = asker.left() - size.width();
    else if (roomRight >= roomLeft)
        x = available.right() + 1 - size.width(); // overlaps the asker as little as it can
    else
        x = available.left();
    // Top edges are level unless the window would pass the bottom of the free area; then it moves
    // up just enough.
    const int y = qBound(available.top(), asker.top(), available.bottom() + 1 - size.height());
    // The clamp also keeps the window inside the free area when the asker lies partly off the
    // screen.
    place.moveTo(qBound(available.left(), x, available.right() + 1 - size.width()), y);
    return place;
}

void HelpWindow::placeBeside(QWidget* asker)
{
    // The asker's screen comes first, then the help window's own, then the primary one. With no
    // screen at all the window is not moved.
    const QScreen* screen = asker ? asker->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame adds to the window's size: room is made for it too.
    const QSize frame = frameGeometry().size() - geometry().size();
    // placement() works on frame rectangles, so the frame is added before and taken off again when
    // resizing. With size 800x600 and a frame difference of 2x30, an 802x630 rectangle is placed.
    const QRect place = placement(asker ? asker->frameGeometry() : QRect(), size() + frame, available);
    resize(place.size() - frame);
    move(place.topLeft());
}

// An empty page would name the folder itself, so it is refused along with anything that is not a
// regular file. The browser gets a local file URL, so links in the page resolve from the folder.
bool HelpWindow::showPage(const QString& page)
{
    const QString path = QDir(m_book.folder).filePath(page);
    if (page.isEmpty() || !QFileInfo(path).isFile())
        return false;
    m_pBrowser->setSource(QUrl::fromLocalFile(path));
    selectCurrentTopic();
    return true;
}

// Only the file name is kept, and it is compared with the topics' page names. It is empty before
// any page has been shown.
QString HelpWindow::currentPage() const
{
    return QFileInfo(m_pBrowser->source().toLocalFile()).fileName();
}

HelpWindow* HelpWindow::instance()
{
    return g_helpWindow.data();
}

void HelpWindow::attachToModal()
{
    // While a modal dialog runs, every other window is blocked; a window owned by the dialog
    // is not. When the dialog ends the help window becomes a free window again and stays open.
    QWidget* modal = QApplication::activeModalWidget();
    // Nothing changes when the help window is itself the modal widget or already belongs to it.
    // This also covers the case of no modal widget and no parent.
    if (modal == this || modal == parentWidget())
        return;
    // The geometry and visibility are saved before the parent changes, and the geometry is
    // restored afterwards when the window was shown.
    const QRect geometry = this->geometry();
    const bool wasShown = isVisible();
    setParent(modal, Qt::Window);
    if (wasShown)
        setGeometry(geometry);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        // Only a QDialog's finished signal gives the window back its free state. The single-shot
        // connection runs once per dialog run, keeping the geometry and showing the window again
        // if it was shown.
        connect(dialog, &QDialog::finished, this, [this] {
            const QRect kept = this->geometry();
            const bool shown = isVisible();
            setParent(nullptr, Qt::Window);
            setGeometry(kept);
            if (shown)
                show();
        }, Qt::SingleShotConnection);
    }
}

HelpWindow* HelpWindow::open(const HelpBook& book, const QString& page)
{
    // Checked first, so a missing page leaves any open help window untouched.
    if (page.isEmpty() || !QFileInfo(QDir(book.folder).filePath(page)).isFile())
        return nullptr;
    // Another folder or title means another book. The topic list and search paths are set only in
    // the constructor, so the old window is deleted and a new one is built.
    if (g_helpWindow
        && (g_helpWindow->folder() != book.folder || g_helpWindow->book().title != book.title)) {
        g_helpWindow->close();
        delete g_helpWindow.data();
    }
    if (!g_helpWindow)
        g_helpWindow = new HelpWindow(book);
    HelpWindow* window = g_helpWindow.data();
    // The window that asked: the dialog whose Help was pressed, or the main window.
    QWidget* asker = QApplication::activeModalWidget();
    if (!asker && QApplication::activeWindow() != window)
        asker = QApplication::activeWindow();
    if (asker && asker->isMaximized())
        asker = nullptr; // nothing is beside a window filling the screen
    // Attaching comes before placing and showing, so the window already belongs to a running
    // dialog when it appears.
    window->attachToModal();
    window->placeBeside(asker);
    window->showPage(page);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// After the delete the QPointer is null, so instance() returns null and a later open() builds a
// new window.
void HelpWindow::closeInstance()
{
    if (g_helpWindow) {
        g_helpWindow->close();
        delete g_helpWindow.data();
    }
}

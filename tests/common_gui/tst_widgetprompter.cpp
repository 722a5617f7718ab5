// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"
#include "gui/WidgetPrompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

/// The boxes and dialogs a running program shows through the prompter: titles, buttons,
/// starting points and what comes back.
class TestWidgetPrompter : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills the rows for the test slot of the same name, and QtTest runs that test
    // once for each row.
    void messageBox_data();
    void messageBox();
    void confirm_data();
    void confirm();
    void saveDialogAppendsTheDefaultSuffix();
    void openDialogStartsInItsFolderWithItsFilter();
    void colorConversion_data();
    void colorConversion();
    void colorDialogStartsAtTheInitialColour();
    void fontThenItsColour();
};

// An empty title is expected to fall back to the name given to the prompter's constructor. A
// non-empty title is expected to appear unchanged.
void TestWidgetPrompter::messageBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("program's name") << "" << "Lamivel";
    QTest::newRow("own title") << "Database" << "Database";
}

// A message is a box with the text as given (trailing blank included) and one OK button.
void TestWidgetPrompter::messageBox()
{
    QFETCH(QString, title);
    QFETCH(QString, expectedTitle);
    // The constructor's name is the title the "program's name" row expects when message() is given
    // an empty title.
    WidgetPrompter prompter(QStringLiteral("Lamivel"));
    QString seenTitle, seenText;
    int buttons = 0;
    // Each modal widget is handed to this callback. Anything that is not a QMessageBox is turned
    // down with false, and only a box it has handled returns true.
    AnyModalDriver driver([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        seenTitle = box->windowTitle();
        seenText = box->text();
        // The count is taken before the click that dismisses the box; the test expects exactly one
        // button.
        buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    // The trailing blank in the text is deliberate: the box must show the text without trimming
    // it.
    prompter.message(QStringLiteral("Solid line already! "), title);
    // This fails the test if the callback never took a message box while message() was running.
    QVERIFY(driver.done());
    QCOMPARE(seenTitle, expectedTitle);
    QCOMPARE(seenText, QStringLiteral("Solid line already! "));
    QCOMPARE(buttons, 1);
}

void TestWidgetPrompter::confirm_data()
{
    // The button is kept as an int and cast back to QMessageBox::StandardButton inside the
    // callback.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("answer");
    QTest::newRow("ok") << int(QMessageBox::Ok) << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

void TestWidgetPrompter::confirm()
{
    QFETCH(int, button);
    QFETCH(bool, answer);
    WidgetPrompter prompter(QStringLiteral("Lamivel"));
    AnyModalDriver driver([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A confirm box is told apart by its two buttons. A one-button box or any other modal is
        // turned down.
        if (!box || box->buttons().size() != 2)
            return false;
        box->button(QMessageBox::StandardButton(button))->click();
        return true;
    });
    // OK must answer true and Cancel false.
    QCOMPARE(prompter.confirm(QStringLiteral("Delete this record ?")), answer);
    QVERIFY(driver.done());
}

// A name typed without extension gets the default one; the dialog starts in the folder asked
// for and asks before overwriting.
void TestWidgetPrompter::saveDialogAppendsTheDefaultSuffix()
{
    // QTemporaryDir deletes the folder and its contents when it goes out of scope.
    QTemporaryDir dir;
    WidgetPrompter prompter(QStringLiteral("Lamivel"));
    QString startDir;
    bool confirmsOverwrite = false;
    AnyModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        // absolutePath lets the comparison below ignore how dir.path() spells the folder.
        startDir = dialog->directory().absolutePath();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // fileNameEdit is the name-entry box of Qt's widget-based file dialog. Typing "plot" with
        // no extension is the case the default suffix has to complete.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("plot"));
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    FileDialogRequest request;
    request.directory = dir.path();
    request.initialName = QStringLiteral("*.bmp");
    request.filter = QStringLiteral("*.bmp");
    // The suffix is given without a dot. The expected result below is plot.bmp, so exactly one dot
    // is added.
    request.defaultSuffix = QStringLiteral("bmp");
    const QString chosen = prompter.saveFileName(request);
    QVERIFY(driver.done());
    QCOMPARE(startDir, QDir(dir.path()).absolutePath());
    QVERIFY(confirmsOverwrite);
    QCOMPARE(chosen, QDir(dir.path()).absoluteFilePath(QStringLiteral("plot.bmp")));
}

void TestWidgetPrompter::openDialogStartsInItsFolderWithItsFilter()
{
    QTemporaryDir dir;
    // An existing file gives selectFile something real to pick in an open dialog.
    QFile file(dir.filePath(QStringLiteral("carbon.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    WidgetPrompter prompter(QStringLiteral("Lamivel"));
    QStringList filters;
    AnyModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        // Only the first filter is checked below. value(0) returns an empty string for an empty
        // list, so a dialog with no filters fails the comparison without crashing.
        filters = dialog->nameFilters();
        dialog->selectFile(QStringLiteral("carbon.dat"));
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    FileDialogRequest request;
    request.directory = dir.path();
    request.filter = QStringLiteral("*.dat");
    request.defaultSuffix = QStringLiteral("dat");
    QCOMPARE(prompter.openFileName(request), QDir(dir.path()).absoluteFilePath("carbon.dat"));
    QVERIFY(driver.done());
    QCOMPARE(filters.value(0), QStringLiteral("*.dat"));
}

// Colours travel as 32-bit values with red in the low byte.
void TestWidgetPrompter::colorConversion_data()
{
    QTest::addColumn<quint32>("rgb");
    QTest::addColumn<QColor>("color");
    QTest::newRow("red") << quint32(0x0000ff) << QColor(255, 0, 0);
    QTest::newRow("green") << quint32(0x00ff00) << QColor(0, 255, 0);
    QTest::newRow("blue") << quint32(0xff0000) << QColor(0, 0, 255);
    // With red in the low byte, 0x123456 splits from low to high into red 0x56, green 0x34 and
    // blue 0x12.
    QTest::newRow("mixed") << quint32(0x123456) << QColor(0x56, 0x34, 0x12);
}

void TestWidgetPrompter::colorConversion()
{
    QFETCH(quint32, rgb);
    QFETCH(QColor, color);
    QCOMPARE(WidgetPrompter::toColor(rgb), color);
    // Each row is checked in both directions, which makes it a round trip.
    QCOMPARE(WidgetPrompter::fromColor(color), rgb);
}

void TestWidgetPrompter::colorDialogStartsAtTheInitialColour()
{
    WidgetPrompter prompter(QStringLiteral("Lamivel"));
    QColor start;
    AnyModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog)
            return false;
        // The colour is read before it is changed: the initial 0x0000ff must open as pure red.
        start = dialog->currentColor();
        dialog->setCurrentColor(QColor(1, 2, 3));
        dialog->accept();
        return true;
    });
    // QColor(1, 2, 3) packs as red 1 in the low byte, green 2 in the next and blue 3 in the third,
    // giving 0x030201.
    QCOMPARE(prompter.color(0x0000ff), std::optional<quint32>(0x030201));
    QVERIFY(driver.done());
    QCOMPARE(start, QColor(255, 0, 0));

    AnyModalDriver cancel([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog)
            return false;
        dialog->reject();
        return true;
    });
    // Cancelling gives std::nullopt, not the initial colour 0.
    QCOMPARE(prompter.color(0), std::nullopt);
    QVERIFY(cancel.done());
}

// The font choice continues with its colour; cancelling that colour keeps the old one, while
// cancelling the font cancels everything.
void TestWidgetPrompter::fontThenItsColour()
{
    WidgetPrompter prompter(QStringLiteral("Lamivel"));
    FontChoice initial;
    initial.family = QStringLiteral("DejaVu Sans");
    initial.pointSize = 14;
    initial.color = 0x00ff00;

    // step accepts the font dialog first and only then a colour dialog, so a colour dialog that
    // came first would be turned down.
    int step = 0;
    AnyModalDriver driver([&](QWidget* modal) {
        if (auto* fonts = qobject_cast<QFontDialog*>(modal); fonts && step == 0) {
            QFont font(QStringLiteral("DejaVu Sans"), 20);
            font.setItalic(true);
            fonts->setCurrentFont(font);
            fonts->accept();
            step = 1;
            // Returning false after the font dialog means the driver is not yet done. Only the
            // colour dialog that follows completes it.
            return false;
        }
        if (auto* colours = qobject_cast<QColorDialog*>(modal); colours && step == 1) {
            // Blue packs as 0xff0000, the value checked below.
            colours->setCurrentColor(QColor(0, 0, 255));
            colours->accept();
            return true;
        }
        return false;
    });
    const std::optional<FontChoice> chosen = prompter.font(initial);
    QVERIFY(driver.done());
    QVERIFY(chosen.has_value());
    // The point size and italic come from the accepted font, not from the initial 14.
    QCOMPARE(chosen->pointSize, 20);
    QVERIFY(chosen->italic);
    QCOMPARE(chosen->color, quint32(0xff0000));

    // Here the font is accepted unchanged and the colour dialog rejected. A choice is still
    // returned, with the initial colour.
    AnyModalDriver cancelColour([&](QWidget* modal) {
        if (auto* fonts = qobject_cast<QFontDialog*>(modal)) {
            fonts->accept();
            return false;
        }
        if (auto* colours = qobject_cast<QColorDialog*>(modal)) {
            colours->reject();
            return true;
        }
        return false;
    });
    const std::optional<FontChoice> kept = prompter.font(initial);
    QVERIFY(cancelColour.done());
    QVERIFY(kept.has_value());
    // The initial green 0x00ff00 survives the cancelled colour step.
    QCOMPARE(kept->color, quint32(0x00ff00));

    AnyModalDriver cancelFont([](QWidget* modal) {
        auto* fonts = qobject_cast<QFontDialog*>(modal);
        if (!fonts)
            return false;
        fonts->reject();
        return true;
    });
    // Rejecting the font gives no choice at all, and this callback never handles a colour dialog.
    QCOMPARE(prompter.font(initial).has_value(), false);
    QVERIFY(cancelFont.done());
}

QTEST_MAIN(TestWidgetPrompter)
#include "tst_widgetprompter.moc"

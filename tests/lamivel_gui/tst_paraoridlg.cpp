// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HelpPages.h"
#include "support/ModalDriver.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/DBDocCommands.h"
#include "gui/ParaOriDlg.h"
#include "gui/Help.h"
#include "gui/HelpWindow.h"
#include "gui/Resource.h"
#include "gui/SpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Looks up the count's edit by object name; the result is null if no child has that name, and
// every caller dereferences it, so the dialog must keep naming the edit "layersEdit".
QLineEdit* layersEdit(CParaOriDlg& dlg)
{
    return dlg.findChild<QLineEdit*>(QStringLiteral("layersEdit"));
}

// QVERIFY2 here returns only from this helper when the button is missing, so the calling test
// records the failure but carries on past the click.
void click(QDialog& dlg, const char* name)
{
    auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

} // namespace

/// The layer count dialog: the 1 to 200 check on OK, the wrapping arrows, and the command that
/// hands the count to the document.
class TestParaOriDlg : public QObject {
    Q_OBJECT
private slots:
    // Each *_data slot builds a table, and Qt Test runs the slot of the same name once per row,
    // reading the row's values with QFETCH.
    void okChecksRange_data();
    void okChecksRange();
    void refusedValueKeepsFocus();
    void arrowsStepAndWrap_data();
    void arrowsStepAndWrap();
    void steppingRule_data();
    void steppingRule();
    void commandSetsDocumentCount_data();
    void commandSetsDocumentCount();
    void helpOpensLayerCountTopic();
};

void TestParaOriDlg::okChecksRange_data()
{
    // Columns: the text typed before OK, whether OK ends the dialog as Accepted, the m_nLayers
    // expected afterwards, and the messages the prompter must have received.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("layers");
    QTest::addColumn<QStringList>("messages");
    // Two different texts tell a number outside 1..200 apart from text that is no integer at all.
    const QStringList range{QStringLiteral("Please enter an integer between 1 and 200.")};
    const QStringList integer{QStringLiteral("Please enter an integer.")};
    QTest::newRow("200 accepted") << "200" << true << 200 << QStringList();
    QTest::newRow("1 accepted") << "1" << true << 1 << QStringList();
    // Blanks around the digits are accepted, so the text is trimmed before it is read as an
    // integer.
    QTest::newRow("blanks around") << " 17 " << true << 17 << QStringList();
    // Every refused row expects m_nLayers to stay at 1, the value OnInitDialog shows, because a
    // refusal stores nothing.
    QTest::newRow("0 refused") << "0" << false << 1 << range;
    QTest::newRow("201 refused") << "201" << false << 1 << range;
    QTest::newRow("negative refused") << "-4" << false << 1 << range;
    QTest::newRow("letters") << "ten" << false << 1 << integer;
    QTest::newRow("empty") << "" << false << 1 << integer;
    // "2.5" gets the integer message, not the range message, so the text is read as an integer and
    // never rounded from a fraction.
    QTest::newRow("fraction") << "2.5" << false << 1 << integer;
}

void TestParaOriDlg::okChecksRange()
{
    // A typed value outside 1..200 must be refused with the range text, not clamped.
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, layers);
    QFETCH(QStringList, messages);
    // The recorder collects the dialog's messages in place of message boxes while scoped is alive,
    // which is what lets messages() be compared below.
    RecordingPrompter recorder;
    ScopedPrompter scoped(&recorder);
    CParaOriDlg dlg;
    // OnInitDialog is called directly, without showing the dialog, so that it fills the edit with
    // its starting count of 1.
    dlg.OnInitDialog();
    QCOMPARE(layersEdit(dlg)->text(), QString("1"));
    layersEdit(dlg)->setText(typed);
    click(dlg, "okButton");
    // result() is Accepted only when OK passed the check; a refused OK leaves the dialog
    // unaccepted.
    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    QCOMPARE(dlg.m_nLayers, layers);
    QCOMPARE(recorder.messages(), messages);
    // The typed text is still in the edit after OK, so a refused value is neither clamped nor
    // reset.
    QCOMPARE(layersEdit(dlg)->text(), typed);
}

void TestParaOriDlg::refusedValueKeepsFocus()
{
    // After a refusal the dialog stays open with the count's edit focused, ready for a fix.
    RecordingPrompter recorder;
    ScopedPrompter scoped(&recorder);
    CParaOriDlg dlg;
    // The dialog must be shown and active, or setFocus and the focus check below cannot take
    // effect.
    dlg.show();
    dlg.activateWindow(); // no window manager under the test display activates it for us
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Focus is first put on Cancel, so the later check proves that the refusal itself moves focus
    // to the edit.
    dlg.findChild<QPushButton*>(QStringLiteral("cancelButton"))->setFocus();
    layersEdit(dlg)->setText(QStringLiteral("201"));
    click(dlg, "okButton");
    QVERIFY(dlg.isVisible());
    // QTRY_COMPARE polls because the focus change can arrive through the event loop after click()
    // has returned.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(layersEdit(dlg)));
    layersEdit(dlg)->setText(QStringLiteral("9"));
    // An accepted OK hides the dialog and stores the count: 9 here.
    click(dlg, "okButton");
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.m_nLayers, 9);
}

void TestParaOriDlg::arrowsStepAndWrap_data()
{
    QTest::addColumn<QString>("start");
    // "up" and "down" click the spin's buttons; "key up" and "key down" send the arrow key to the
    // edit itself.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up") << "5" << "up" << "6";
    QTest::newRow("down") << "5" << "down" << "4";
    QTest::newRow("up at 200 wraps to 1") << "200" << "up" << "1";
    QTest::newRow("down at 1 wraps to 200") << "1" << "down" << "200";
    QTest::newRow("Up key") << "199" << "key up" << "200";
    QTest::newRow("Down key wraps") << "1" << "key down" << "200";
    // 250 lies above 200: up wraps to 1 and down enters at 200, matching the "above range" rows of
    // steppingRule.
    QTest::newRow("typed too high, up") << "250" << "up" << "1";
    QTest::newRow("typed too high, down") << "250" << "down" << "200";
    // "abc" holds no integer, so the step starts from the last value shown, 1 after OnInitDialog,
    // and up gives 2.
    QTest::newRow("no number steps from last shown") << "abc" << "up" << "2";
}

void TestParaOriDlg::arrowsStepAndWrap()
{
    // The arrows and the arrow keys step the edit's integer and wrap at both ends of 1..200.
    QFETCH(QString, start);
    QFETCH(QString, how);
    QFETCH(QString, expected);
    CParaOriDlg dlg;
    dlg.OnInitDialog();
    QLineEdit* edit = layersEdit(dlg);
    edit->setText(start);
    // Button rows go through m_spin's own buttons; every other row sends a key event straight to
    // the edit.
    if (how == "up")
        dlg.m_spin->upButton()->click();
    else if (how == "down")
        dlg.m_spin->downButton()->click();
    else
        QTest::keyClick(edit, how == "key up" ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(edit->text(), expected);
}

void TestParaOriDlg::steppingRule_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << 10 << 1 << true << 11;
    QTest::newRow("top wraps") << 200 << 1 << true << 1;
    QTest::newRow("bottom wraps") << 1 << -1 << true << 200;
    QTest::newRow("top stops without wrap") << 200 << 1 << false << 200;
    QTest::newRow("bottom stops without wrap") << 1 << -1 << false << 1;
    // -7 is below the range, so one step up lands on 1 rather than on -6.
    QTest::newRow("below range, up enters at bottom") << -7 << 1 << true << 1;
    // 0 is below the range and the step is downwards, so with wrap on it goes round to the top,
    // 200.
    QTest::newRow("below range, down wraps") << 0 << -1 << true << 200;
    QTest::newRow("above range, down enters at top") << 900 << -1 << true << 200;
    // INT_MAX stepped up must give 1, like any other value above the range, and must not be
    // reached through INT_MAX + 1, which overflows int.
    QTest::newRow("no overflow at int max") << INT_MAX << 1 << true << 1;
}

void TestParaOriDlg::steppingRule()
{
    // Where one arrow step lands for every position of the value against the range 1..200.
    QFETCH(int, value);
    QFETCH(int, steps);
    QFETCH(bool, wrap);
    QFETCH(int, expected);
    // stepped() is called with the range 1..200 and the wrap flag directly, without a dialog, so
    // the rule is tested apart from the widgets.
    QCOMPARE(SpinEdit::stepped(value, steps, 1, 200, wrap), expected);
}

void TestParaOriDlg::commandSetsDocumentCount_data()
{
    // typedThenOk lists the texts typed one after another, each followed by OK; cancel adds a
    // final Cancel click; expected is the document's count afterwards.
    QTest::addColumn<QStringList>("typedThenOk");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("expected");
    QTest::newRow("OK takes the count") << QStringList{"12"} << false << 12;
    QTest::newRow("lower count") << QStringList{"2"} << false << 2;
    // The document starts at 7, so an expected 7 means the count was left untouched.
    QTest::newRow("Cancel keeps the document") << QStringList{"12"} << true << 7;
    // "0" is refused and keeps the dialog open, so the second OK with "3" is the one that closes
    // it.
    QTest::newRow("refused, then fixed") << QStringList{"0", "3"} << false << 3;
    QTest::newRow("refused, then Cancel") << QStringList{"300"} << true << 7;
}

void TestParaOriDlg::commandSetsDocumentCount()
{
    // Preprocess > LayerPara opens at 1 whatever the document holds; only OK changes the
    // document's count, and layer records entered before are kept.
    QFETCH(QStringList, typedThenOk);
    QFETCH(bool, cancel);
    QFETCH(int, expected);
    RecordingPrompter recorder;
    ScopedPrompter scoped(&recorder);
    // One layer record is stored before the command runs; the size check at the end proves that
    // setting the count does not clear the list.
    CDBDoc doc;
    doc.m_nLayers = 7;
    doc.m_layerList.push_back(CLayerConstant(5, QStringLiteral("carbon"), 0.1, 1, 0, 1));
    CDBDocCommands commands(&doc, nullptr);

    CommandUI ui;
    // enabled is set to false first, so the query can only pass if OnCmdMsg sets it to true; a
    // true return means the command was handled.
    ui.enabled = false;
    QVERIFY(commands.OnCmdMsg(Cmd::LayerPara, &ui));
    QVERIFY(ui.enabled);

    QString shownAtOpen;
    // The lambda acts on the CParaOriDlg that the command opens modally; acted() below confirms it
    // ran.
    ModalDriver<CParaOriDlg> driver([&](CParaOriDlg* dlg) {
        // The text is read before anything is typed, to prove the dialog opens at 1 even though
        // the document holds 7.
        shownAtOpen = layersEdit(*dlg)->text();
        for (const QString& typed : typedThenOk) {
            layersEdit(*dlg)->setText(typed);
            click(*dlg, "okButton");
        }
        if (cancel)
            click(*dlg, "cancelButton");
    });
    // A null CommandUI runs the command instead of asking whether it is enabled.
    QVERIFY(commands.OnCmdMsg(Cmd::LayerPara, nullptr));
    QVERIFY(driver.acted());
    QCOMPARE(shownAtOpen, QString("1"));
    QCOMPARE(doc.m_nLayers, expected);
    QCOMPARE(doc.m_layerList.size(), size_t(1));
}

void TestParaOriDlg::helpOpensLayerCountTopic()
{
    // "Help" opens the help window on this dialog's own topic among all the topics.
    RecordingPrompter recorder;
    ScopedPrompter scoped(&recorder);
    QTemporaryDir pages;
    QVERIFY(pages.isValid());
    // A QVERIFY failing inside writeHelpPages returns only from that helper, so the test checks
    // currentTestFailed itself and stops.
    writeHelpPages(pages.path());
    if (QTest::currentTestFailed())
        return;
    // Help is pointed at the temporary pages; the folder is cleared again at the end so that later
    // tests do not use a deleted folder.
    setHelpFolder(pages.path());
    CParaOriDlg dlg;
    dlg.OnInitDialog();
    click(dlg, "helpButton");
    QVERIFY(HelpWindow::instance());
    QCOMPARE(HelpWindow::instance()->currentPage(), helpPageName(HelpContext::LayerCount));
    // An empty message list shows that help opened without a failure message.
    QCOMPARE(recorder.messages(), QStringList());
    // The help window outlives the dialog, so it is closed here to keep it out of later tests.
    HelpWindow::closeInstance();
    setHelpFolder(QString());
}

// QTEST_MAIN creates the application object and runs every private slot; the .moc include is
// needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestParaOriDlg)
#include "tst_paraoridlg.moc"

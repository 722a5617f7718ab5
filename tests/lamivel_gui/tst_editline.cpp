// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/DeleteLine.h"
#include "gui/EDITVLINE.h"
#include "gui/EditLineColor.h"
#include "gui/EditSLine.h"
#include "gui/Help.h"
#include "gui/HelpWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using PlotInteraction::EditLineOutcome;

namespace {

// Looks up a dialog button by its object name; findChild yields nullptr when no child has that
// name, so callers that dereference it rely on the name being right.
QPushButton* button(QWidget& dlg, const char* name)
{
    return dlg.findChild<QPushButton*>(QString::fromLatin1(name));
}

/// A document showing a two-curve table (columns 2 and 3) or, in mode 4, panel 3 (block 0)
/// with its record 1 picked; the picked line has the given solid flag.
void prepare(CDBDoc& doc, int mode, int solid)
{
    doc.m_nDisplay = mode;
    doc.m_nRows = 2;
    doc.m_nCols = 4;
    for (int c = 2; c < 4; ++c) {
        doc.m_column[c].m_bVisible = 1;
        doc.m_column[c].m_bSolid = 1;
        doc.m_column[c].m_fColor[0] = 1.0f;
    }
    // Every record of surface block 0 starts visible, solid and with red 1.0, so sequence() can
    // later check that only record 1 changed.
    for (auto& record : doc.m_surface[0]) {
        record.m_bVisible = 1;
        record.m_bSolid = 1;
        record.m_fColor[0] = 1.0f;
    }
    // The picked column 3 and picked record 1 alone receive the requested solid flag; their
    // neighbours stay solid, which lets the tests tell the picked line apart from the rest.
    doc.m_nSelCurve = 3;
    doc.m_column[3].m_bSolid = solid;
    doc.m_nSelPanel = 3;
    doc.m_nSelSurfCurve = 1;
    doc.m_surface[0][1].m_bSolid = solid;
}

// None means no confirmation is expected to appear; Accept presses OK and Reject presses Cancel on
// the confirmation.
enum class Answer { None, Accept, Reject };

} // namespace

// Registers Answer with Qt's metatype system, which QTest::addColumn<Answer> and QFETCH need to
// store the enum in data rows.
Q_DECLARE_METATYPE(Answer)

/// The Edit Line dialog, its three confirmations, and the sequence that applies its outcome.
class TestEditLine : public QObject {
    Q_OBJECT
private slots:
    void confirmations_data();
    void confirmations();
    void editLineLayout();
    void styleButtons_data();
    void styleButtons();
    void colorButton();
    void helpButton();
    void sequence_data();
    void sequence();
};

// kind picks the dialog class in confirmations(): 0 is CDeleteLine, 1 is CEditSLine and 2 is
// CEDITVLINE; the solid one differs in caption and has no space before the question mark.
void TestEditLine::confirmations_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("delete") << 0 << "Edit Line" << "Delete this line ?";
    QTest::newRow("dashed") << 1 << "Edit Line" << "Change to a dashed line ?";
    QTest::newRow("solid") << 2 << "Dialog" << "Change to a solid line?";
}

void TestEditLine::confirmations()
{
    // Each confirmation shows its own caption and question; OK accepts, Cancel rejects.
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    // A fresh dialog is built for each pass because the one before has already finished its
    // exec().
    auto make = [kind]() -> std::unique_ptr<LineConfirmation> {
        switch (kind) {
        case 0: return std::make_unique<CDeleteLine>();
        case 1: return std::make_unique<CEditSLine>();
        default: return std::make_unique<CEDITVLINE>();
        }
    };
    // Two passes over the same dialog kind: the first answers with OK, the second with Cancel.
    for (const char* name : {"okButton", "cancelButton"}) {
        auto dlg = make();
        QCOMPARE(dlg->windowTitle(), caption);
        QCOMPARE(dlg->text(), text);
        QPushButton* ok = button(*dlg, "okButton");
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(ok->text(), QString("OK"));
        QCOMPARE(button(*dlg, "cancelButton")->text(), QString("Cancel"));
        // The question is never cut short by the font.
        auto* label = dlg->findChild<QLabel*>("text");
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->geometry().right() < dlg->width());
        // The callback presses the named button on the running dialog; acted() afterwards confirms
        // that the callback ran rather than exec() returning some other way.
        ModalDriver<LineConfirmation> driver([name](LineConfirmation* d) {
            d->findChild<QPushButton*>(QString::fromLatin1(name))->click();
        });
        const int result = dlg->exec();
        QVERIFY(driver.acted());
        // For example, the "cancelButton" pass must give QDialog::Rejected.
        QCOMPARE(result, QString(name) == "okButton" ? int(QDialog::Accepted)
                                                     : int(QDialog::Rejected));
    }
}

void TestEditLine::editLineLayout()
{
    // Caption, button texts and the default button of the Edit Line dialog.
    CDBDoc doc;
    CEditLineColor dlg(&doc);
    QCOMPARE(dlg.windowTitle(), QString("Edit Line"));
    // The button texts are compared exactly, including their runs of spaces and underscores.
    const QList<std::pair<const char*, QString>> texts{
        {"okButton", "OK"},
        {"cancelButton", "Cancel"},
        {"colorButton", "Color    >>"},
        {"solidButton", "Solid Line :   __________"},
        {"deleteButton", "Delete Line"},
        {"dashesButton", "Dashes Line : _ _ _ _ _ _"},
        {"helpButton", "Help"}};
    for (const auto& [name, text] : texts) {
        QPushButton* b = button(dlg, name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), text);
        QVERIFY(dlg.rect().contains(b->geometry()));
    }
    QVERIFY(button(dlg, "okButton")->isDefault());
    // The style buttons sit above each other in the group, OK/Cancel/Help to its right.
    QVERIFY(button(dlg, "solidButton")->y() < button(dlg, "dashesButton")->y());
    QVERIFY(button(dlg, "dashesButton")->y() < button(dlg, "deleteButton")->y());
    QVERIFY(button(dlg, "deleteButton")->y() < button(dlg, "colorButton")->y());
    QVERIFY(button(dlg, "okButton")->x() > button(dlg, "solidButton")->geometry().right());
}

// A worked row, "solid on a dashed curve, Cancel clears": mode 1, column 3 dashed, m_bSolid preset
// to 1; pressing solid shows the confirmation, Cancel rejects it, the flag ends at 0 and no
// message appears. The refusal texts differ in spacing: panel mode 4 uses "Dashed line already! "
// while the others use "Dashed line already ! ".
void TestEditLine::styleButtons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("solid");        // the picked line's style
    QTest::addColumn<QString>("press");    // "solid", "dashes" or "delete"
    QTest::addColumn<Answer>("answer");    // how the confirmation is answered, None: not shown
    QTest::addColumn<int>("flagBefore");
    QTest::addColumn<int>("flagAfter");    // the pressed button's own flag
    QTest::addColumn<QString>("message");  // refusal, if any

    QTest::newRow("solid on a solid curve") << 1 << 1 << "solid" << Answer::None << 0 << 0
                                            << "Solid line already! ";
    QTest::newRow("solid on a dashed curve, OK")
        << 3 << 0 << "solid" << Answer::Accept << 0 << 1 << "";
    QTest::newRow("solid on a dashed curve, Cancel clears")
        << 1 << 0 << "solid" << Answer::Reject << 1 << 0 << "";
    QTest::newRow("dashes on a dashed curve") << 1 << 0 << "dashes" << Answer::None << 0 << 0
                                              << "Dashed line already ! ";
    QTest::newRow("dashes on a dashed group-velocity curve")
        << 3 << 0 << "dashes" << Answer::None << 0 << 0 << "Dashed line already ! ";
    QTest::newRow("dashes on a dashed panel curve")
        << 4 << 0 << "dashes" << Answer::None << 0 << 0 << "Dashed line already! ";
    QTest::newRow("dashes on a solid panel curve, OK")
        << 4 << 1 << "dashes" << Answer::Accept << 0 << 1 << "";
    QTest::newRow("dashes on a solid curve, Cancel clears")
        << 1 << 1 << "dashes" << Answer::Reject << 1 << 0 << "";
    QTest::newRow("solid on a solid panel curve") << 4 << 1 << "solid" << Answer::None << 0 << 0
                                                  << "Solid line already! ";
    QTest::newRow("style buttons do nothing on six panels")
        << 2 << 0 << "solid" << Answer::None << 0 << 0 << "";
    QTest::newRow("delete, OK") << 1 << 1 << "delete" << Answer::Accept << 0 << 1 << "";
    QTest::newRow("delete, Cancel clears") << 4 << 1 << "delete" << Answer::Reject << 1 << 0
                                           << "";
}

void TestEditLine::styleButtons()
{
    QFETCH(int, mode);
    QFETCH(int, solid);
    QFETCH(QString, press);
    QFETCH(Answer, answer);
    QFETCH(int, flagBefore);
    QFETCH(int, flagAfter);
    QFETCH(QString, message);

    // Prompts are routed to rec through scoped, so refusals are checked through rec.messages().
    RecordingPrompter rec;
    ScopedPrompter scoped(&rec);
    CDBDoc doc;
    prepare(doc, mode, solid);
    CEditLineColor dlg(&doc);
    // flag points at the dialog member the pressed button sets; any press other than "solid" or
    // "dashes" falls through to m_bDelete.
    int* flag = press == "solid" ? &dlg.m_bSolid : press == "dashes" ? &dlg.m_bDash : &dlg.m_bDelete;
    *flag = flagBefore;

    QString shown;
    // The second argument is short when no confirmation should appear and long when one should.
    ModalDriver<LineConfirmation> driver(
        [&](LineConfirmation* d) {
            shown = d->text();
            (answer == Answer::Accept ? d->findChild<QPushButton*>("okButton")
                                      : d->findChild<QPushButton*>("cancelButton"))
                ->click();
        },
        answer == Answer::None ? 300 : 10000);
    // The button name is built from the row, for example "dashes" becomes "dashesButton".
    button(dlg, (press + "Button").toLatin1().constData())->click();

    // When a refusal or mode 2 applies, the driver must never have been called.
    QCOMPARE(driver.acted(), answer != Answer::None);
    if (answer != Answer::None) {
        const QString expected = press == "solid"    ? "Change to a solid line?"
                                 : press == "dashes" ? "Change to a dashed line ?"
                                                     : "Delete this line ?";
        QCOMPARE(shown, expected);
    }
    QCOMPARE(*flag, flagAfter);
    QCOMPARE(rec.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    // A button never changes the line itself; only the view applies the outcome.
    QCOMPARE(doc.m_column[3].m_bSolid, solid);
    QCOMPARE(doc.m_column[3].m_bVisible, 1);
    QCOMPARE(doc.m_surface[0][1].m_bSolid, solid);
}

void TestEditLine::colorButton()
{
    // The colour dialog starts at black; OK keeps the colour and sets the flag, Cancel clears
    // the flag only.
    RecordingPrompter rec;
    ScopedPrompter scoped(&rec);
    // The first click is answered with a colour and the second with nullopt, which acts as a
    // cancelled colour dialog.
    rec.colorAnswers = {0x00123456u, std::nullopt};
    CDBDoc doc;
    prepare(doc, 1, 1);
    CEditLineColor dlg(&doc);
    button(dlg, "colorButton")->click();
    QCOMPARE(dlg.m_bColor, 1);
    QCOMPARE(dlg.m_crColor, 0x00123456u);
    button(dlg, "colorButton")->click();
    QCOMPARE(dlg.m_bColor, 0);
    // A cancelled pick leaves m_crColor at the earlier choice.
    QCOMPARE(dlg.m_crColor, 0x00123456u);
    QCOMPARE(rec.entries.size(), 2);
    for (const auto& entry : rec.entries) {
        QCOMPARE(entry.kind, QString("color"));
        // Both prompts were started from text "0", so the second one did not begin from the colour
        // chosen first.
        QCOMPARE(entry.text, QString("0"));
    }
}

void TestEditLine::helpButton()
{
    // "Help" opens the help window at the Edit Line page.
    RecordingPrompter rec;
    ScopedPrompter scoped(&rec);
    CDBDoc doc;
    CEditLineColor dlg(&doc);
    button(dlg, "helpButton")->click();
    // An empty message list shows the help page was found without raising an error prompt.
    QCOMPARE(rec.messages(), QStringList{});
    QVERIFY(HelpWindow::instance());
    QVERIFY(!helpPageName(HelpContext::EditLine).isEmpty());
    QCOMPARE(QFileInfo(HelpWindow::instance()->currentPage()).fileName(),
             helpPageName(HelpContext::EditLine));
    // Closes the shared help window so it does not carry over into later tests.
    HelpWindow::closeInstance();
}

// A worked row, "delete with colour deletes and keeps the colour": color then delete, both
// confirmed, ended with OK; the line becomes invisible (visible 0), stays solid and is not
// recoloured. In "cancel applies nothing" the visit ends with Cancel, so no repaint is requested
// and the line keeps its state.
void TestEditLine::sequence_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("solidBefore");
    QTest::addColumn<QStringList>("presses"); // buttons pressed in the visit, each confirmed
    QTest::addColumn<bool>("ok");             // how the visit ends
    QTest::addColumn<bool>("repaint");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("solid");
    QTest::addColumn<bool>("recolored");

    QTest::newRow("solid on a dashed line")
        << 1 << 0 << QStringList{"solid"} << true << true << 1 << 1 << false;
    QTest::newRow("dash") << 3 << 1 << QStringList{"dashes"} << true << true << 1 << 0 << false;
    QTest::newRow("colour") << 1 << 1 << QStringList{"color"} << true << true << 1 << 1 << true;
    QTest::newRow("delete with colour deletes and keeps the colour")
        << 1 << 1 << QStringList{"color", "delete"} << true << true << 0 << 1 << false;
    QTest::newRow("cancel applies nothing")
        << 1 << 1 << QStringList{"dashes", "color", "delete"} << false << false << 1 << 1
        << false;
    QTest::newRow("panel: dash and colour")
        << 4 << 1 << QStringList{"dashes", "color"} << true << true << 1 << 0 << true;
    QTest::newRow("panel: solid") << 4 << 0 << QStringList{"solid"} << true << true << 1 << 1
                                  << false;
    QTest::newRow("panel: delete") << 4 << 1 << QStringList{"delete"} << true << true << 0 << 1
                                   << false;
}

void TestEditLine::sequence()
{
    // One visit of the Edit Line dialog run modally, as after a double-click; the outcome
    // lands on the picked line only.
    QFETCH(int, mode);
    QFETCH(int, solidBefore);
    QFETCH(QStringList, presses);
    QFETCH(bool, ok);
    QFETCH(bool, repaint);
    QFETCH(int, visible);
    QFETCH(int, solid);
    QFETCH(bool, recolored);

    RecordingPrompter rec;
    ScopedPrompter scoped(&rec);
    // The checks near the end expect this value to arrive on the line as red 0.0 and blue 1.0.
    rec.colorAnswers = {0x00FF0000u}; // blue
    CDBDoc doc;
    prepare(doc, mode, solidBefore);

    bool done = false;
    // The outer callback drives the Edit Line dialog while RunEditLineSequence has it open
    // modally.
    ModalDriver<CEditLineColor> outer([&](CEditLineColor* dlg) {
        for (const QString& press : presses) {
            // Each confirming press gets its inner driver before the click, since click() opens
            // the confirmation modally and returns only after it closes; color gets no inner
            // driver because it asks for a colour instead.
            std::unique_ptr<ModalDriver<LineConfirmation>> inner;
            if (press != "color")
                inner = std::make_unique<ModalDriver<LineConfirmation>>(
                    [](LineConfirmation* d) { d->accept(); });
            dlg->findChild<QPushButton*>(press + "Button")->click();
            // If an expected confirmation never appeared, the outer dialog is rejected and the
            // callback returns early, so done stays false and the QVERIFY(done) below fails
            // instead of the test hanging.
            if (inner && !inner->acted()) {
                dlg->reject();
                return;
            }
        }
        done = true;
        dlg->findChild<QPushButton*>(ok ? "okButton" : "cancelButton")->click();
    });
    EditLineOutcome outcome;
    const int curve = doc.m_nSelCurve;
    // With prepare() this curve is 3; the return value tells whether the view must repaint.
    QCOMPARE(RunEditLineSequence(doc, curve, outcome), repaint);
    QVERIFY(outer.acted());
    QVERIFY(done);

    // The view keeps the flags of the visit, confirmed or cancelled.
    QCOMPARE(outcome.bDelete, int(presses.contains("delete")));
    QCOMPARE(outcome.bDash, int(presses.contains("dashes")));
    QCOMPARE(outcome.bSolid, int(presses.contains("solid")));

    // Mode 4 checks surface record 1; every other mode checks column 3.
    const bool panel = mode == 4;
    const int isVisible = panel ? doc.m_surface[0][1].m_bVisible : doc.m_column[3].m_bVisible;
    const int isSolid = panel ? doc.m_surface[0][1].m_bSolid : doc.m_column[3].m_bSolid;
    const float* color = panel ? doc.m_surface[0][1].m_fColor : doc.m_column[3].m_fColor;
    QCOMPARE(isVisible, visible);
    QCOMPARE(isSolid, solid);
    QCOMPARE(color[0], recolored ? 0.0f : 1.0f);
    QCOMPARE(color[2], recolored ? 1.0f : 0.0f);
    // The other lines are untouched.
    QCOMPARE(doc.m_column[2].m_bVisible, 1);
    QCOMPARE(doc.m_column[2].m_bSolid, 1);
    QCOMPARE(doc.m_surface[0][0].m_bVisible, 1);
    QCOMPARE(doc.m_surface[0][2].m_bSolid, 1);
    // The line of the other kind, the one not being edited, must also remain visible.
    QCOMPARE(panel ? doc.m_column[3].m_bVisible : doc.m_surface[0][1].m_bVisible, 1);
}

QTEST_MAIN(TestEditLine)
#include "tst_editline.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/LayerNumber.h"
#include "gui/PulsaraDocCommands.h"
#include "gui/Resource.h"
#include "gui/SpinEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

/// "Layer number": the 1 to 200 check on OK, the arrows that wrap at both ends, and the
/// LayerPara command that hands the count to the document and leaves the layer lists alone.
class TestLayerNumber : public QObject {
    Q_OBJECT
private slots:
    void okChecksRange_data();
    void okChecksRange();
    void arrowsWrap_data();
    void arrowsWrap();
    void commandStoresCountOnOkOnly();
};

// Rows sit just outside and exactly on both ends of the 1 to 200 range; text that is not an
// integer gets its own message instead of the range message.
void TestLayerNumber::okChecksRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("messages");
    const QStringList range{"Please enter an integer between 1 and 200."};
    QTest::newRow("0 refused") << "0" << false << range;
    QTest::newRow("201 refused") << "201" << false << range;
    QTest::newRow("1 accepted") << "1" << true << QStringList();
    QTest::newRow("200 accepted") << "200" << true << QStringList();
    QTest::newRow("not an integer") << "3.5" << false << QStringList{"Please enter an integer."};
}

void TestLayerNumber::okChecksRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QStringList, messages);
    RecordingPrompter prompter;
    ScopedPrompter scoped(&prompter);
    CLayerNumber dlg;
    QCOMPARE(dlg.windowTitle(), QString("Layer number"));
    // The count is set before show() and the edit then reads "7", so the field is filled from
    // m_nLayers when the dialog is shown; a refused entry must leave this 7 in place.
    dlg.m_nLayers = 7;
    dlg.show();
    auto* edit = dlg.findChild<QLineEdit*>("layersEdit");
    QCOMPARE(edit->text(), QString("7"));
    edit->setText(typed);
    dlg.findChild<QPushButton*>("okButton")->click();
    QCOMPARE(prompter.messages(), messages);
    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    // An accepted dialog hides; a refused one stays open for another try.
    QCOMPARE(dlg.isVisible(), !accepted);
    QCOMPARE(dlg.m_nLayers, accepted ? typed.toInt() : 7);
}

void TestLayerNumber::arrowsWrap_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("shown");
    QTest::newRow("down at 1 wraps to 200") << 1 << false << 200;
    QTest::newRow("up at 200 wraps to 1") << 200 << true << 1;
    QTest::newRow("up inside") << 5 << true << 6;
}

// Each row clicks one arrow of the spin edit, then presses the opposite arrow key, which must
// bring the text back to the start value.
void TestLayerNumber::arrowsWrap()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, shown);
    CLayerNumber dlg;
    dlg.m_nLayers = start;
    dlg.show();
    auto* spin = dlg.findChild<SpinEdit*>("layersSpin");
    QTest::mouseClick(up ? spin->upButton() : spin->downButton(), Qt::LeftButton);
    QCOMPARE(spin->lineEdit()->text(), QString::number(shown));
    // The arrow keys in the edit step the same way.
    QTest::keyClick(spin->lineEdit(), up ? Qt::Key_Down : Qt::Key_Up);
    // The key goes the other way from the click, so it undoes the step: starting at 1, the down
    // click shows 200 and Key_Up wraps back to 1.
    QCOMPARE(spin->lineEdit()->text(), QString::number(start));
}

void TestLayerNumber::commandStoresCountOnOkOnly()
{
    // OK stores the count, Cancel keeps the old one; entries of layers that no longer exist
    // stay in both layer lists.
    CPulsaraDoc doc;
    // Three layers with one entry each in the composite and FGM lists, so the later checks can
    // tell the count apart from the list sizes.
    doc.m_nLayers = 3;
    for (int i = 1; i <= 3; ++i) {
        CComLayer com;
        com.m_strLayer = QStringLiteral("Layer %1").arg(i);
        doc.AddComLayer(com);
        CFgmLayer fgm;
        fgm.m_strLayer = com.m_strLayer;
        doc.AddFgmLayer(fgm);
    }
    QWidget window;
    CPulsaraDocCommands commands(&doc, &window);
    CommandUI ui;
    // Given a CommandUI, the call only reports the command's state; the calls below pass nullptr
    // and so open the dialog.
    QVERIFY(commands.OnCmdMsg(Cmd::LayerPara, &ui));
    QVERIFY(ui.enabled);

    // Builds the driver's action: it checks that the dialog opens on the document's count of 3,
    // types `text`, then clicks `button`.
    auto typeThen = [](const char* text, const char* button) {
        return [text, button](CLayerNumber* dlg) {
            QCOMPARE(dlg->findChild<QLineEdit*>("layersEdit")->text(), QString("3"));
            dlg->findChild<QLineEdit*>("layersEdit")->setText(text);
            dlg->findChild<QPushButton*>(button)->click();
        };
    };
    {
        ModalDriver<CLayerNumber> driver(typeThen("1", "cancelButton"));
        QVERIFY(commands.OnCmdMsg(Cmd::LayerPara, nullptr));
        QVERIFY(driver.acted());
    }
    // "1" was typed, but Cancel leaves the document at 3.
    QCOMPARE(doc.m_nLayers, 3);
    {
        ModalDriver<CLayerNumber> driver(typeThen("1", "okButton"));
        QVERIFY(commands.OnCmdMsg(Cmd::LayerPara, nullptr));
        QVERIFY(driver.acted());
    }
    QCOMPARE(doc.m_nLayers, 1);
    // Lowering the count to 1 keeps all three entries in each list; nothing is trimmed.
    QCOMPARE(doc.m_nComLayer, 3);
    QCOMPARE(doc.m_nFgmLayer, 3);
}

// Each private slot runs once per data row of its matching _data slot.
QTEST_MAIN(TestLayerNumber)
#include "tst_layernumber.moc"

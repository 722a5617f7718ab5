// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HelpPages.h"
#include "support/MaterialFixture.h"
#include "support/ModalDriver.h"

#include "core/DBDoc.h"
#include "core/MyRecordSet.h"
#include "core/Prompter.h"
#include "gui/AllParameter.h"
#include "gui/AnimationClip.h"
#include "gui/DBDocCommands.h"
#include "gui/DispMaterial.h"
#include "gui/Help.h"
#include "gui/HelpWindow.h"
#include "gui/Resource.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

template <class W>
W* child(QWidget& parent, const char* name)
{
    // Looks up a child widget by object name and type; when none matches, qFatal ends the whole
    // run at once, so a renamed widget cannot lead to a null pointer being used further down.
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

QLineEdit* edit(QWidget& dlg, const char* name)
{
    // Shorthand for the line edits, which most checks read or type into by object name.
    return child<QLineEdit>(dlg, name);
}

QStringList comboItems(QComboBox* combo)
{
    // Collects the texts in list order so that QCOMPARE can show the whole list when the order is
    // wrong.
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

/// Texts of one tree branch: the root, then its children.
QStringList branchTexts(const QTreeWidgetItem* root)
{
    // Column 0 of the root comes first, then each child in order; a layer branch gives six texts:
    // layer, material, thickness, sub-layers, angle and type.
    QStringList texts(root->text(0));
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    return texts;
}

/// A layer record's values, for comparisons with readable failures.
QString describe(const CLayerConstant& l)
{
    // Values print in the record's field order with 17 significant digits, so doubles compare
    // exactly: 0.05 prints as 0.050000000000000003, and thicknesses that the tree shows alike
    // still differ here.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(l.m_nLayer)
        .arg(l.m_strMaterial)
        .arg(l.m_dThickness, 0, 'g', 17)
        .arg(l.m_nSublayers)
        .arg(l.m_dAngle, 0, 'g', 17)
        .arg(l.m_nType);
}

QStringList describeAll(const std::vector<CLayerConstant>& layers)
{
    // Keeps the document's record order, so a reordered or missing record shows in the failure
    // text.
    QStringList out;
    for (const CLayerConstant& l : layers)
        out << describe(l);
    return out;
}

bool sameImage(const QIcon& icon, QIcon::Mode mode, int bitmap)
{
    // Renders the icon at the 16 x 15 size of the tree images in the given mode and compares
    // pixels, converting both to ARGB32 so that a different pixel format alone does not count as a
    // mismatch.
    return icon.pixmap(QSize(16, 15), mode).toImage().convertToFormat(QImage::Format_ARGB32)
           == CAllParameter::treeBitmap(bitmap).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

/// The laminate parameter dialog on a real document and a real SQLite material table: lists,
/// radio logic, adding and removing layers, the material shown from the tree, and OK/Cancel.
class TestAllParameter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each *_data slot supplies the rows that the slot of the same name reads with QFETCH.
    void opensFromDocument_data();
    void opensFromDocument();
    void materialListOrder_data();
    void materialListOrder();
    void layerListOrder_data();
    void layerListOrder();
    void choosingMaterialSetsType();
    void typingType_data();
    void typingType();
    void typingWhileAnotherFieldIsUnfinished_data();
    void typingWhileAnotherFieldIsUnfinished();
    void radioButtons_data();
    void radioButtons();
    void addLayerBuildsRecordAndBranch();
    void addLayerRefusals_data();
    void addLayerRefusals();
    void existingLayersShownInOrder();
    void removeTakesFirstMatchingRecord();
    void removeNeedsBranch_data();
    void removeNeedsBranch();
    void treeShowsMaterial_data();
    void treeShowsMaterial();
    void treeReportsTableFailure();
    void treeImages();
    void okRefusals_data();
    void okRefusals();
    void commandOkWritesProject();
    void commandCancelKeepsLayersWritesNothing();
    void helpOpensLaminateTopic();

private:
    // Builds the dialog on the test's document, copies the document's values into it and runs
    // OnInitDialog, so the lists, fields and tree are filled without the dialog being shown or
    // exec() being run.
    std::unique_ptr<CAllParameter> makeDialog();

    // Holds the material table and one work folder per test function and data row.
    QTemporaryDir m_dir;
    QString m_dbPath;
    // A fresh document for each test, made in init.
    std::unique_ptr<CDBDoc> m_doc;
    // Collects every message the code under test shows; the tests compare its list.
    std::unique_ptr<RecordingPrompter> m_recorder;
    // Routes prompts to m_recorder while it exists; cleanup destroys it before the recorder.
    std::unique_ptr<ScopedPrompter> m_scoped;
};

void TestAllParameter::initTestCase()
{
    // No pause in animation clips, so no test has to wait for one.
    AnimationClip::setPauseMilliseconds(0);
    QVERIFY(m_dir.isValid());
    m_dbPath = m_dir.filePath(QStringLiteral("material.db"));
    // One SQLite table with carbon, glass and epoxy is shared by all tests; an empty return means
    // it was made. Boron is left out on purpose for treeShowsMaterial.
    QCOMPARE(makeMaterialTable(m_dbPath, {QStringLiteral("carbon"), QStringLiteral("glass"),
                                          QStringLiteral("epoxy")}),
             QString());
}

void TestAllParameter::init()
{
    m_recorder = std::make_unique<RecordingPrompter>();
    m_scoped = std::make_unique<ScopedPrompter>(m_recorder.get());
    m_doc = std::make_unique<CDBDoc>();
    // The folder name joins the test function and data tag, so no two rows share project files.
    const QString work = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "_"
                                        + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(work));
    QVERIFY(m_doc->OnNewDocument(work));
    // Defaults for every test: three layers and the selected materials glass, carbon, which the
    // dialog lists as carbon (type 1), glass (type 2).
    m_doc->m_nLayers = 3;
    m_doc->m_strMaterials = {QStringLiteral("glass"), QStringLiteral("carbon")};
    m_doc->m_nMaterials = 2;
}

void TestAllParameter::cleanup()
{
    // The document goes first, then the scope, then the recorder, so the scope never points at a
    // recorder that is already gone.
    m_doc.reset();
    m_scoped.reset();
    m_recorder.reset();
}

std::unique_ptr<CAllParameter> TestAllParameter::makeDialog()
{
    auto dlg = std::make_unique<CAllParameter>(m_doc.get());
    dlg->SetFromDocument(*m_doc);
    dlg->OnInitDialog();
    return dlg;
}

void TestAllParameter::opensFromDocument_data()
{
    // Three layers give 1/3 shown with 15 significant digits, and no layers gives "0" rather than
    // a division by zero.
    QTest::addColumn<int>("layers");
    QTest::addColumn<QString>("thickness");
    QTest::newRow("4 layers") << 4 << "0.25";
    QTest::newRow("3 layers") << 3 << "0.333333333333333";
    QTest::newRow("no layers") << 0 << "0";
}

void TestAllParameter::opensFromDocument()
{
    // The next layer's thickness starts at 1 / m_nLayers, the run options at the document's,
    // and the layer values at their defaults.
    QFETCH(int, layers);
    QFETCH(QString, thickness);
    m_doc->m_nLayers = layers;
    m_doc->m_strTitle = QStringLiteral("demo");
    m_doc->m_strDescription = QStringLiteral("two plies");
    m_doc->m_dAngle = 30;
    m_doc->m_fRadius = 2.5f;
    m_doc->m_fMinWaveNo = 0.5f;
    m_doc->m_fMaxWaveNo = 6;
    m_doc->m_fWaveNo = 1.57f;
    auto dlg = makeDialog();
    const QList<std::pair<const char*, QString>> expected = {
        {"thicknessEdit", thickness}, {"titleEdit", "demo"},      {"descriptionEdit", "two plies"},
        {"angleEdit", "30"},          {"radiusEdit", "2.5"},      {"minWaveNoEdit", "0.5"},
        {"maxWaveNoEdit", "6"},       {"waveNoEdit", "1.57"},     {"layerAngleEdit", "0"},
        {"typeEdit", "1"},            {"sublayerEdit", "1"}};
    // On failure the message names the field and the text it shows.
    for (const auto& [name, text] : expected)
        QVERIFY2(edit(*dlg, name)->text() == text,
                 qPrintable(QStringLiteral("%1 shows \"%2\"").arg(name, edit(*dlg, name)->text())));
    // The animation widget stays hidden until there is something to play.
    QVERIFY(child<QWidget>(*dlg, "animation")->isHidden());
    QCOMPARE(dlg->windowTitle(), QString("Parameter"));
}

void TestAllParameter::materialListOrder_data()
{
    // Only the first `count` names are used: "only the valid entries" drops "stale" and "none"
    // uses no name at all. Ties that differ only in case sort by exact text, so "GLASS" < "Glass"
    // < "glass".
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("glass then carbon") << QStringList{"glass", "carbon"} << 2
                                       << QStringList{"carbon", "glass"};
    QTest::newRow("carbon then glass") << QStringList{"carbon", "glass"} << 2
                                       << QStringList{"carbon", "glass"};
    QTest::newRow("case ignored") << QStringList{"epoxy", "Carbon", "boron"} << 3
                                  << QStringList{"boron", "Carbon", "epoxy"};
    QTest::newRow("case ties by exact text") << QStringList{"glass", "Glass", "GLASS"} << 3
                                             << QStringList{"GLASS", "Glass", "glass"};
    QTest::newRow("only the valid entries") << QStringList{"b", "a", "stale"} << 2
                                            << QStringList{"a", "b"};
    QTest::newRow("none") << QStringList{"stale"} << 0 << QStringList{};
}

void TestAllParameter::materialListOrder()
{
    // The material list shows the document's selected materials alphabetically, case ignored,
    // and starts on its first entry.
    QFETCH(QStringList, selected);
    QFETCH(int, count);
    QFETCH(QStringList, listed);
    m_doc->m_strMaterials = selected;
    m_doc->m_nMaterials = count;
    auto dlg = makeDialog();
    auto* list = child<QComboBox>(*dlg, "materialList");
    QCOMPARE(comboItems(list), listed);
    // An empty combo box has no current item, which Qt reports as -1.
    QCOMPARE(list->currentIndex(), listed.isEmpty() ? -1 : 0);
}

void TestAllParameter::layerListOrder_data()
{
    QTest::addColumn<int>("layers");
    QTest::addColumn<QStringList>("listed");
    QStringList twelve;
    // Twelve layers check that "Layer 10" follows "Layer 9", not "Layer 1" as a text sort would
    // place it.
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("Layer %1").arg(i);
    QTest::newRow("none") << 0 << QStringList{};
    QTest::newRow("three") << 3 << QStringList{"Layer 1", "Layer 2", "Layer 3"};
    QTest::newRow("numeric order past 9") << 12 << twelve;
}

void TestAllParameter::layerListOrder()
{
    // The layer list offers "Layer 1" to "Layer n" in numeric order, the first selected.
    QFETCH(int, layers);
    QFETCH(QStringList, listed);
    m_doc->m_nLayers = layers;
    auto dlg = makeDialog();
    auto* list = child<QComboBox>(*dlg, "layerList");
    QCOMPARE(comboItems(list), listed);
    QCOMPARE(list->currentIndex(), listed.isEmpty() ? -1 : 0);
}

void TestAllParameter::choosingMaterialSetsType()
{
    // Choosing glass (second of carbon, glass) makes the type 2; values typed into the other
    // fields and not yet read stay as typed.
    auto dlg = makeDialog();
    // Values typed before the material changes; they must survive the change of type untouched.
    edit(*dlg, "thicknessEdit")->setText(QStringLiteral("0.7"));
    edit(*dlg, "layerAngleEdit")->setText(QStringLiteral("45"));
    child<QComboBox>(*dlg, "materialList")->setCurrentIndex(1);
    // The type is the material's 1-based place in the sorted list: index 1 (glass) gives 2.
    QCOMPARE(dlg->m_nType, 2);
    QCOMPARE(edit(*dlg, "typeEdit")->text(), QString("2"));
    QCOMPARE(edit(*dlg, "thicknessEdit")->text(), QString("0.7"));
    QCOMPARE(edit(*dlg, "layerAngleEdit")->text(), QString("45"));
    QVERIFY(m_recorder->messages().isEmpty());
}

void TestAllParameter::typingType_data()
{
    // With glass, carbon, epoxy the list reads carbon, epoxy, glass. chosenFirst is the index
    // chosen before typing (-1: none); selected, shown and type are what follows the typing. "5
    // restores the chosen type": index 1 gives type 2, 5 exceeds the three materials, so the field
    // goes back to "2".
    QTest::addColumn<QStringList>("materials");
    QTest::addColumn<int>("chosenFirst");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("type");
    const QStringList three{"glass", "carbon", "epoxy"};
    QTest::newRow("2 selects the second") << three << 0 << "2" << 1 << "2" << 2;
    QTest::newRow("3 selects the third") << three << 0 << "3" << 2 << "3" << 3;
    QTest::newRow("5 of three restores") << three << 0 << "5" << 0 << "1" << 1;
    QTest::newRow("5 restores the chosen type") << three << 1 << "5" << 1 << "2" << 2;
    QTest::newRow("0 restores") << three << 2 << "0" << 2 << "3" << 3;
    QTest::newRow("no materials gives 0") << QStringList{} << -1 << "2" << -1 << "0" << 0;
    // A type cleared to be retyped, or half typed, is left as it is until it is a number.
    QTest::newRow("cleared") << three << 1 << "" << 1 << "" << 2;
    QTest::newRow("sign only") << three << 2 << "-" << 2 << "-" << 3;
}

void TestAllParameter::typingType()
{
    // A typed type selects that material; one no material has is replaced by the type before.
    QFETCH(QStringList, materials);
    QFETCH(int, chosenFirst);
    QFETCH(QString, typed);
    QFETCH(int, selected);
    QFETCH(QString, shown);
    QFETCH(int, type);
    m_doc->m_strMaterials = materials;
    m_doc->m_nMaterials = int(materials.size());
    auto dlg = makeDialog();
    auto* list = child<QComboBox>(*dlg, "materialList");
    // Without materials nothing can be chosen, so the list stays at -1.
    if (chosenFirst >= 0)
        list->setCurrentIndex(chosenFirst);
    // Setting the text alone makes the dialog react; no key events are needed.
    edit(*dlg, "typeEdit")->setText(typed);
    QCOMPARE(list->currentIndex(), selected);
    QCOMPARE(edit(*dlg, "typeEdit")->text(), shown);
    QCOMPARE(dlg->m_nType, type);
    QVERIFY(m_recorder->messages().isEmpty());
}

void TestAllParameter::typingWhileAnotherFieldIsUnfinished_data()
{
    // Each row leaves a field partway to a number: empty, a sign alone, "-.", or an exponent
    // without digits.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("unfinished");
    QTest::newRow("thickness cleared") << "thicknessEdit" << "";
    QTest::newRow("angle being typed negative") << "layerAngleEdit" << "-";
    QTest::newRow("wave number being typed") << "waveNoEdit" << "-.";
    QTest::newRow("exponent being typed") << "maxWaveNoEdit" << "1e-";
    QTest::newRow("sub-layers cleared") << "sublayerEdit" << "";
}

void TestAllParameter::typingWhileAnotherFieldIsUnfinished()
{
    // Typing the type reads the fields back; a field that is only on its way to a number is
    // not refused for it. "---->" and OK, which need the value, still refuse it.
    QFETCH(QString, field);
    QFETCH(QString, unfinished);
    m_doc->m_strMaterials = QStringList{"glass", "carbon", "epoxy"};
    m_doc->m_nMaterials = 3;
    m_doc->m_nLayers = 2;
    auto dlg = makeDialog();
    edit(*dlg, field.toLatin1().constData())->setText(unfinished);
    QLineEdit* type = edit(*dlg, "typeEdit");
    // The type is cleared and then typed key by key, as a user would, so each keystroke passes
    // through the handler while the other field is still unfinished.
    type->clear();
    QTest::keyClicks(type, "2");
    QCOMPARE(m_recorder->messages(), QStringList{});
    QCOMPARE(child<QComboBox>(*dlg, "materialList")->currentIndex(), 1);
    QCOMPARE(edit(*dlg, field.toLatin1().constData())->text(), unfinished);

    // The sub-layer count must be an integer, so its refusal wording differs from the other
    // fields'.
    const QString expected = field == QLatin1String("sublayerEdit")
                                 ? QStringLiteral("Please enter an integer.")
                                 : QStringLiteral("Please enter a number.");
    child<QPushButton>(*dlg, "addButton")->click();
    QCOMPARE(m_recorder->messages(), QStringList{expected});
    // The refused "---->" adds no record.
    QVERIFY(m_doc->m_layerList.empty());
    m_recorder->clear();
    dlg->show();
    child<QPushButton>(*dlg, "okButton")->click();
    QCOMPARE(m_recorder->messages(), QStringList{expected});
    // The refusal keeps the dialog open, and its result stays Rejected.
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
}

void TestAllParameter::radioButtons_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("expectedModel");
    QTest::addColumn<int>("expectedOutput");
    // An empty click gives the state at opening. The "again" rows click a radio that is already
    // checked; it stays checked and nothing toggles off.
    QTest::newRow("opens plate, dispersion") << 0 << 1 << "" << 0 << 1;
    QTest::newRow("opens shell, wave surface") << 1 << 0 << "" << 1 << 0;
    QTest::newRow("Shell") << 0 << 1 << "shellRadio" << 1 << 1;
    QTest::newRow("Plate") << 1 << 1 << "plateRadio" << 0 << 1;
    QTest::newRow("Wave surface") << 0 << 1 << "waveSurfaceRadio" << 0 << 0;
    QTest::newRow("Dispersion") << 0 << 0 << "dispersionRadio" << 0 << 1;
    QTest::newRow("Plate again stays checked") << 0 << 1 << "plateRadio" << 0 << 1;
    QTest::newRow("Wave surface again") << 0 << 0 << "waveSurfaceRadio" << 0 << 0;
}

void TestAllParameter::radioButtons()
{
    // Each radio sets its code, checks itself, clears its partner and switches the fields
    // that belong to it.
    QFETCH(int, model);
    QFETCH(int, output);
    QFETCH(QString, click);
    QFETCH(int, expectedModel);
    QFETCH(int, expectedOutput);
    m_doc->m_nModel = model;
    m_doc->m_nOutput = output;
    auto dlg = makeDialog();
    if (!click.isEmpty())
        child<QRadioButton>(*dlg, click.toLatin1().constData())->click();
    QCOMPARE(dlg->m_nModel, expectedModel);
    QCOMPARE(dlg->m_nOutput, expectedOutput);
    const bool shell = expectedModel == 1;
    const bool dispersion = expectedOutput == 1;
    QCOMPARE(child<QRadioButton>(*dlg, "plateRadio")->isChecked(), !shell);
    QCOMPARE(child<QRadioButton>(*dlg, "shellRadio")->isChecked(), shell);
    // Only the shell model uses the radius.
    QCOMPARE(edit(*dlg, "radiusEdit")->isEnabled(), shell);
    QCOMPARE(child<QRadioButton>(*dlg, "dispersionRadio")->isChecked(), dispersion);
    QCOMPARE(child<QRadioButton>(*dlg, "waveSurfaceRadio")->isChecked(), !dispersion);
    // Dispersion enables the angle and the wave-number range; wave surface enables only the single
    // wave number.
    QCOMPARE(edit(*dlg, "angleEdit")->isEnabled(), dispersion);
    QCOMPARE(edit(*dlg, "minWaveNoEdit")->isEnabled(), dispersion);
    QCOMPARE(edit(*dlg, "maxWaveNoEdit")->isEnabled(), dispersion);
    QCOMPARE(edit(*dlg, "waveNoEdit")->isEnabled(), !dispersion);
    // options() reports the same codes that the radios set.
    QCOMPARE(dlg->options().model, expectedModel);
    QCOMPARE(dlg->options().output, expectedOutput);
}

void TestAllParameter::addLayerBuildsRecordAndBranch()
{
    // "---->" appends a record with the fields' values and a six-item branch with the
    // selected layer's text; the values stay for the next layer.
    auto dlg = makeDialog();
    // Index 1 of the layer list is "Layer 2", so the record's layer number is 2; material index 0
    // is carbon, type 1.
    child<QComboBox>(*dlg, "layerList")->setCurrentIndex(1);
    child<QComboBox>(*dlg, "materialList")->setCurrentIndex(0);
    edit(*dlg, "thicknessEdit")->setText(QStringLiteral("0.25"));
    edit(*dlg, "sublayerEdit")->setText(QStringLiteral("3"));
    edit(*dlg, "layerAngleEdit")->setText(QStringLiteral("45"));
    child<QPushButton>(*dlg, "addButton")->click();

    // Fields run: layer, material, thickness, sub-layers, angle, type.
    QCOMPARE(describeAll(m_doc->m_layerList), QStringList{"2 carbon 0.25 3 45 1"});
    auto* tree = child<QTreeWidget>(*dlg, "tree");
    QVERIFY(tree->isEnabled());
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(branchTexts(tree->topLevelItem(0)),
             (QStringList{"Layer 2", "carbon", "Thickness : 0.25", "Sublayer divided : 3",
                          " Angle : 45.", "Type : 1"}));
    // The dialog keeps the root of the branch just added as its current root, and the layer number
    // taken from the list.
    QCOMPARE(dlg->m_hCurrentRoot, tree->topLevelItem(0));
    QCOMPARE(dlg->m_nLayerNo, 2);
    QVERIFY(child<QWidget>(*dlg, "animation")->isHidden());

    // Same values, another layer and material; small values take the exponent form.
    child<QComboBox>(*dlg, "layerList")->setCurrentIndex(2);
    child<QComboBox>(*dlg, "materialList")->setCurrentIndex(1);
    edit(*dlg, "layerAngleEdit")->setText(QStringLiteral("0.05"));
    child<QPushButton>(*dlg, "addButton")->click();
    QCOMPARE(describeAll(m_doc->m_layerList),
             (QStringList{"2 carbon 0.25 3 45 1", "3 glass 0.25 3 0.050000000000000003 2"}));
    QCOMPARE(branchTexts(tree->topLevelItem(1)),
             (QStringList{"Layer 3", "glass", "Thickness : 0.25", "Sublayer divided : 3",
                          " Angle : 5.e-002", "Type : 2"}));
    QVERIFY(m_recorder->messages().isEmpty());
}

void TestAllParameter::addLayerRefusals_data()
{
    // Zero layers or materials leave the matching list empty, so nothing can be selected. The row
    // "disabled wave number" still refuses, so a disabled field is checked too.
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("materials");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no layer, no material")
        << 0 << 0 << "" << "" << QStringList{"select layer and material, please!"};
    QTest::newRow("no layer") << 0 << 2 << "" << "" << QStringList{"select layer, please!"};
    QTest::newRow("no material") << 3 << 0 << "" << "" << QStringList{"select material, please!"};
    QTest::newRow("thickness not a number")
        << 3 << 2 << "thicknessEdit" << "thin" << QStringList{"Please enter a number."};
    QTest::newRow("sub-layers not an integer")
        << 3 << 2 << "sublayerEdit" << "2.5" << QStringList{"Please enter an integer."};
    QTest::newRow("disabled wave number not a number")
        << 3 << 2 << "waveNoEdit" << "x" << QStringList{"Please enter a number."};
    QTest::newRow("thickness nan") << 3 << 2 << "thicknessEdit" << "nan"
                                   << QStringList{"Please enter a number."};
    QTest::newRow("angle infinite") << 3 << 2 << "layerAngleEdit" << "-inf"
                                    << QStringList{"Please enter a number."};
    QTest::newRow("thickness 0") << 3 << 2 << "thicknessEdit" << "0"
                                 << QStringList{"The thickness of a layer must be greater than 0."};
    QTest::newRow("thickness negative")
        << 3 << 2 << "thicknessEdit" << "-0.1"
        << QStringList{"The thickness of a layer must be greater than 0."};
    QTest::newRow("no sub-layer") << 3 << 2 << "sublayerEdit" << "0"
                                  << QStringList{"A layer must be divided into at least 1 sublayer."};
}

void TestAllParameter::addLayerRefusals()
{
    // Without a layer and a material, with a field that is not a number, or with values no
    // layer can have, "---->" says why and adds nothing to the document or the tree.
    QFETCH(int, layers);
    QFETCH(int, materials);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    m_doc->m_nLayers = layers;
    m_doc->m_nMaterials = materials;
    // An earlier record shows that a refusal neither adds to the list nor clears it, and that the
    // tree keeps its single branch.
    m_doc->m_layerList.push_back(CLayerConstant(1, QStringLiteral("glass"), 0.5, 1, 0, 2));
    auto dlg = makeDialog();
    if (!field.isEmpty())
        edit(*dlg, field.toLatin1().constData())->setText(text);
    child<QPushButton>(*dlg, "addButton")->click();
    QCOMPARE(m_recorder->messages(), messages);
    QCOMPARE(describeAll(m_doc->m_layerList), QStringList{"1 glass 0.5 1 0 2"});
    QCOMPARE(child<QTreeWidget>(*dlg, "tree")->topLevelItemCount(), 1);
}

void TestAllParameter::existingLayersShownInOrder()
{
    // The tree opens with every record of the document, in list order, numbers as entered.
    m_doc->m_layerList = {CLayerConstant(3, QStringLiteral("glass"), 1.0 / 3, 2, -45, 2),
                          CLayerConstant(1, QStringLiteral("carbon"), 0, 1, 90, 1)};
    auto dlg = makeDialog();
    auto* tree = child<QTreeWidget>(*dlg, "tree");
    QVERIFY(tree->isEnabled());
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(branchTexts(tree->topLevelItem(0)),
             (QStringList{"Layer 3", "glass", "Thickness : 0.3333333", "Sublayer divided : 2",
                          " Angle : -45.", "Type : 2"}));
    QCOMPARE(branchTexts(tree->topLevelItem(1)),
             (QStringList{"Layer 1", "carbon", "Thickness : 0.", "Sublayer divided : 1",
                          " Angle : 90.", "Type : 1"}));
}

void TestAllParameter::removeTakesFirstMatchingRecord()
{
    // Two branches with the same texts: "<----" on the second removes the first matching
    // record (told apart here by thicknesses that show alike) and the second branch.
    m_doc->m_layerList = {CLayerConstant(1, QStringLiteral("carbon"), 0.5, 1, 0, 1)};
    auto dlg = makeDialog();
    // "Layer 2" with the default carbon; the two thicknesses both show as 0.1234568, so the two
    // new branches read alike.
    child<QComboBox>(*dlg, "layerList")->setCurrentIndex(1);
    edit(*dlg, "thicknessEdit")->setText(QStringLiteral("0.123456781"));
    child<QPushButton>(*dlg, "addButton")->click();
    edit(*dlg, "thicknessEdit")->setText(QStringLiteral("0.123456779"));
    child<QPushButton>(*dlg, "addButton")->click();
    auto* tree = child<QTreeWidget>(*dlg, "tree");
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(branchTexts(tree->topLevelItem(1)), branchTexts(tree->topLevelItem(2)));

    QTreeWidgetItem* second = tree->topLevelItem(2);
    tree->setCurrentItem(second);
    child<QPushButton>(*dlg, "removeButton")->click();
    // The first matching record, 0.123456781, is gone, though its twin's branch was the one
    // selected.
    QCOMPARE(describeAll(m_doc->m_layerList),
             (QStringList{"1 carbon 0.5 1 0 1", "2 carbon 0.123456779 1 0 1"}));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Layer 1"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Layer 2"));
    // The current root is cleared, since its branch may have been the one deleted.
    QVERIFY(dlg->m_hCurrentRoot == nullptr);

    // A branch whose record is gone still leaves the tree; the other records stay.
    m_doc->m_layerList.erase(m_doc->m_layerList.begin());
    tree->setCurrentItem(tree->topLevelItem(0));
    child<QPushButton>(*dlg, "removeButton")->click();
    QCOMPARE(describeAll(m_doc->m_layerList), QStringList{"2 carbon 0.123456779 1 0 1"});
    QCOMPARE(tree->topLevelItemCount(), 1);
    QVERIFY(m_recorder->messages().isEmpty());
}

void TestAllParameter::removeNeedsBranch_data()
{
    // child is the 1-based child of the second branch (-1: nothing selected): 2 is child(1), the
    // thickness item, and 5 is child(4), the type item.
    QTest::addColumn<int>("child");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("nothing selected") << -1 << QStringList{"select a layer in the tree, please!"};
    QTest::newRow("thickness item") << 2 << QStringList{};
    QTest::newRow("type item") << 5 << QStringList{};
}

void TestAllParameter::removeNeedsBranch()
{
    // "<----" acts only on a layer's root item: a child does nothing, no selection is told.
    QFETCH(int, child);
    QFETCH(QStringList, messages);
    m_doc->m_layerList = {CLayerConstant(1, QStringLiteral("carbon"), 0.5, 1, 0, 1),
                          CLayerConstant(2, QStringLiteral("glass"), 0.5, 1, 0, 2)};
    auto dlg = makeDialog();
    // The int fetched as `child` hides the helper, so the helper is reached through the global
    // scope.
    auto* tree = ::child<QTreeWidget>(*dlg, "tree");
    if (child > 0)
        tree->setCurrentItem(tree->topLevelItem(1)->child(child - 1));
    ::child<QPushButton>(*dlg, "removeButton")->click();
    QCOMPARE(m_recorder->messages(), messages);
    QCOMPARE(m_doc->m_layerList.size(), size_t(2));
    QCOMPARE(tree->topLevelItemCount(), 2);
    // The branch still has its five children, so nothing was removed below the root.
    QCOMPARE(tree->topLevelItem(1)->childCount(), 5);
}

void TestAllParameter::treeShowsMaterial_data()
{
    // child -1 picks the branch root; branch 2 is boron, which the fixture table does not hold.
    QTest::addColumn<int>("branch");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("shown");
    QTest::newRow("carbon") << 0 << 0 << "carbon";
    QTest::newRow("glass") << 1 << 0 << "glass";
    QTest::newRow("thickness item") << 1 << 1 << "";
    QTest::newRow("layer item") << 0 << -1 << "";
    QTest::newRow("material not in table") << 2 << 0 << "";
}

void TestAllParameter::treeShowsMaterial()
{
    // Selecting a material's item shows "About Material" with that row's constants; any
    // other item, or a name the table lacks, shows nothing.
    QFETCH(int, branch);
    QFETCH(int, child);
    QFETCH(QString, shown);
    m_doc->m_layerList = {CLayerConstant(1, QStringLiteral("carbon"), 0.5, 1, 0, 1),
                          CLayerConstant(2, QStringLiteral("glass"), 0.5, 1, 0, 2),
                          CLayerConstant(3, QStringLiteral("boron"), 0.5, 1, 0, 3)};
    auto dlg = makeDialog();
    auto* tree = ::child<QTreeWidget>(*dlg, "tree");
    QTreeWidgetItem* item =
        child < 0 ? tree->topLevelItem(branch) : tree->topLevelItem(branch)->child(child);

    QStringList seen;
    // When no dialog should appear, the driver gives up after 300 ms, within the 400 ms wait
    // below; otherwise it waits up to 10 s.
    ModalDriver<CDispMaterial> driver(
        [&](CDispMaterial* about) {
            // Records the window title and every constant, and accepts the dialog so the modal
            // call returns.
            seen << about->windowTitle() << about->m_strMaterial
                 << QString::number(about->m_dE1) << QString::number(about->m_dE2)
                 << QString::number(about->m_dG12) << QString::number(about->m_dV12)
                 << QString::number(about->m_dV23) << QString::number(about->m_dDensity);
            about->accept();
        },
        shown.isEmpty() ? 300 : 10000);
    // Selecting a material item opens the dialog modally, so this call returns only after the
    // driver has closed it.
    tree->setCurrentItem(item);
    if (shown.isEmpty()) {
        QTest::qWait(400);
        QVERIFY(!driver.acted());
    } else {
        QVERIFY(driver.acted());
        const QStringList expected =
            shown == "carbon"
                ? QStringList{"About Material", "carbon", "181", "10.3", "7.17", "0.28", "0.4",
                              "1600"}
                : QStringList{"About Material", "glass", "38.6", "8.27", "4.14", "0.26", "0.35",
                              "1800"};
        QCOMPARE(seen, expected);
    }
    QVERIFY(m_recorder->messages().isEmpty());
}

void TestAllParameter::treeReportsTableFailure()
{
    // A material table that cannot be opened is told when a material item is selected, not
    // passed over in silence; an item only made current (the tree taking the focus) is no
    // selection and reaches for no table.
    MaterialSource broken;
    // The path lies under "no", which is made a plain file below, so the table's folder cannot be
    // made. seedWhenCreated is off, so no table is built instead.
    broken.kind = MaterialSource::Kind::Sqlite;
    broken.sqlitePath = m_dir.filePath(QStringLiteral("no/such/folder/material.db"));
    broken.seedWhenCreated = false;
    QFile blocker(m_dir.filePath(QStringLiteral("no")));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder would have to be
    blocker.close();
    // The shared source is swapped for this test alone and restored before the checks, so a
    // failing check does not leave it broken for later tests.
    const MaterialSource previous = CMyRecordSet::source();
    CMyRecordSet::setSource(broken);
    m_doc->m_layerList = {CLayerConstant(1, QStringLiteral("carbon"), 0.5, 1, 0, 1)};
    auto dlg = makeDialog();
    auto* tree = child<QTreeWidget>(*dlg, "tree");
    // Rejects any dialog that does show up; acted() then tells that one appeared.
    ModalDriver<CDispMaterial> driver([](CDispMaterial* about) { about->reject(); }, 300);
    // NoUpdate makes the item current without selecting it, which must not touch the table.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0), 0, QItemSelectionModel::NoUpdate);
    QCOMPARE(m_recorder->messages(), QStringList());
    // A real selection reaches for the table and must report exactly one message, with no "About
    // Material" dialog.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    CMyRecordSet::setSource(previous);
    QCOMPARE(m_recorder->messages().size(), 1);
    QVERIFY(!m_recorder->messages().first().isEmpty());
    QVERIFY(!driver.acted());
}

void TestAllParameter::treeImages()
{
    // Roots show image 0 (image 1 when selected), material items image 2, value items
    // image 4; the five images are 16 x 15, distinct, with white see-through.
    for (int i = 0; i < CAllParameter::kTreeBitmaps; ++i) {
        const QPixmap image = CAllParameter::treeBitmap(i);
        QCOMPARE(image.size(), QSize(16, 15));
        QVERIFY(image.hasAlpha());
        QCOMPARE(image.toImage().pixelColor(0, 14).alpha(), 0);
        for (int j = 0; j < i; ++j)
            QVERIFY(image.toImage() != CAllParameter::treeBitmap(j).toImage());
    }
    m_doc->m_layerList = {CLayerConstant(1, QStringLiteral("carbon"), 0.5, 1, 0, 1)};
    auto dlg = makeDialog();
    const QTreeWidgetItem* root = child<QTreeWidget>(*dlg, "tree")->topLevelItem(0);
    // The root's icon changes when it is selected; child icons look the same in both modes.
    QVERIFY(sameImage(root->icon(0), QIcon::Normal, 0));
    QVERIFY(sameImage(root->icon(0), QIcon::Selected, 1));
    QVERIFY(sameImage(root->child(0)->icon(0), QIcon::Normal, 2));
    QVERIFY(sameImage(root->child(0)->icon(0), QIcon::Selected, 2));
    // Children 1 to 4 are the thickness, sub-layer, angle and type items.
    for (int i = 1; i < 5; ++i) {
        QVERIFY(sameImage(root->child(i)->icon(0), QIcon::Normal, 4));
        QVERIFY(sameImage(root->child(i)->icon(0), QIcon::Selected, 4));
    }
}

void TestAllParameter::okRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    // Title messages come from CheckProjectTitle itself, so the test follows its wording. The
    // radius row shows that a disabled field is still checked, and "4,5" shows that a decimal
    // comma is no number.
    QTest::newRow("empty title") << "titleEdit" << ""
                                 << QStringList{CheckProjectTitle(QString())};
    QTest::newRow("title with a slash") << "titleEdit" << "a/b"
                                        << QStringList{CheckProjectTitle("a/b")};
    QTest::newRow("title climbing up") << "titleEdit" << ".."
                                       << QStringList{CheckProjectTitle("..")};
    QTest::newRow("radius not a number (disabled)")
        << "radiusEdit" << "one" << QStringList{"Please enter a number."};
    QTest::newRow("max wave number not a number")
        << "maxWaveNoEdit" << "4,5" << QStringList{"Please enter a number."};
    QTest::newRow("radius nan") << "radiusEdit" << "nan" << QStringList{"Please enter a number."};
    QTest::newRow("wave number infinite")
        << "waveNoEdit" << "inf" << QStringList{"Please enter a number."};
}

void TestAllParameter::okRefusals()
{
    // OK keeps the dialog open, with one message, while a field is not a finite number or the
    // title cannot name the project's files.
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    // The row is meaningful only if CheckProjectTitle really refuses its title with some message.
    QVERIFY(!messages.first().isEmpty());
    auto dlg = makeDialog();
    edit(*dlg, field.toLatin1().constData())->setText(text);
    child<QPushButton>(*dlg, "okButton")->click();
    QCOMPARE(m_recorder->messages(), messages);
    QVERIFY(dlg->result() != QDialog::Accepted);
}

void TestAllParameter::commandOkWritesProject()
{
    // Preprocess > Parameter for layers, OK: the options go to the document, the types are
    // renumbered and both files are written under the new title.
    CDBDocCommands commands(m_doc.get(), nullptr);
    // Starting with enabled false shows that the call below set it.
    CommandUI ui;
    ui.enabled = false;
    QVERIFY(commands.OnCmdMsg(Cmd::ParameterForLayers, &ui));
    QVERIFY(ui.enabled);

    // The driver is armed before the command, since the command runs the dialog's exec() and
    // returns only when the dialog closes.
    ModalDriver<CAllParameter> driver([](CAllParameter* dlg) {
        child<QComboBox>(*dlg, "layerList")->setCurrentIndex(0);
        // Layer 1 gets glass (type 2) and Layer 2 carbon (type 1).
        child<QComboBox>(*dlg, "materialList")->setCurrentIndex(1); // glass, type 2
        child<QPushButton>(*dlg, "addButton")->click();
        child<QComboBox>(*dlg, "layerList")->setCurrentIndex(1);
        child<QComboBox>(*dlg, "materialList")->setCurrentIndex(0); // carbon, type 1
        child<QPushButton>(*dlg, "addButton")->click();
        edit(*dlg, "titleEdit")->setText(QStringLiteral("plyA"));
        edit(*dlg, "descriptionEdit")->setText(QStringLiteral("glass-carbon"));
        child<QRadioButton>(*dlg, "shellRadio")->click();
        edit(*dlg, "radiusEdit")->setText(QStringLiteral("3.5"));
        child<QRadioButton>(*dlg, "waveSurfaceRadio")->click();
        edit(*dlg, "waveNoEdit")->setText(QStringLiteral("2.25"));
        child<QPushButton>(*dlg, "okButton")->click();
    });
    // A null CommandUI runs the command instead of only updating its state.
    QVERIFY(commands.OnCmdMsg(Cmd::ParameterForLayers, nullptr));
    QVERIFY(driver.acted());
    QCOMPARE(m_recorder->messages(), QStringList());
    QCOMPARE(m_doc->m_strTitle, QString("plyA"));
    QCOMPARE(m_doc->m_strDescription, QString("glass-carbon"));
    QCOMPARE(m_doc->m_nModel, 1);
    QCOMPARE(m_doc->m_fRadius, 3.5f);
    QCOMPARE(m_doc->m_nOutput, 0);
    QCOMPARE(m_doc->m_fWaveNo, 2.25f);
    // Two layers with two different materials give two layers and two types.
    QCOMPARE(m_doc->m_nLayerCount, 2);
    QCOMPARE(m_doc->m_nTypeCount, 2);
    const QDir work(m_doc->m_szWorkDir);
    QVERIFY(QFile::exists(work.filePath(QStringLiteral("Computing_file/hybrid.d"))));
    QFile project(work.filePath(QStringLiteral("Input_file/plyA.dat")));
    QVERIFY(project.open(QIODevice::ReadOnly));
    const QByteArray text = project.readAll();
    // The project file starts with the description, then 2 and 2, then the materials in the order
    // the layers use them: glass before carbon. It ends with the wave number.
    QVERIFY2(text.startsWith("glass-carbon\n2\n2\nglass\ncarbon\n1 glass "), text.constData());
    QVERIFY2(text.contains("\n2 carbon "), text.constData());
    QVERIFY2(text.endsWith("2.25"), text.constData());
}

void TestAllParameter::commandCancelKeepsLayersWritesNothing()
{
    // Cancel after adding a layer keeps the layer but writes no file and keeps the options.
    // (The thickness 1/3 comes back from its 15-digit field as 0.333333333333333.)
    CDBDocCommands commands(m_doc.get(), nullptr);
    ModalDriver<CAllParameter> driver([](CAllParameter* dlg) {
        // The defaults give Layer 1, carbon and thickness 1/3 from three layers, which the
        // 15-digit field turns into 0.333333333333333.
        child<QPushButton>(*dlg, "addButton")->click();
        edit(*dlg, "titleEdit")->setText(QStringLiteral("other"));
        child<QRadioButton>(*dlg, "shellRadio")->click();
        child<QPushButton>(*dlg, "cancelButton")->click();
    });
    QVERIFY(commands.OnCmdMsg(Cmd::ParameterForLayers, nullptr));
    QVERIFY(driver.acted());
    QCOMPARE(describeAll(m_doc->m_layerList),
             QStringList{"1 carbon 0.33333333333333298 1 0 1"});
    // Title, model and layer count keep the values the document had before the dialog opened.
    QCOMPARE(m_doc->m_strTitle, QString("project"));
    QCOMPARE(m_doc->m_nModel, 0);
    QCOMPARE(m_doc->m_nLayerCount, 0);
    const QDir work(m_doc->m_szWorkDir);
    // No project folders are made when the dialog is cancelled.
    QVERIFY(!work.exists(QStringLiteral("Computing_file")));
    QVERIFY(!work.exists(QStringLiteral("Input_file")));
}

void TestAllParameter::helpOpensLaminateTopic()
{
    // "Help" opens the help window on this dialog's own topic among all the topics.
    QTemporaryDir pages;
    QVERIFY(pages.isValid());
    writeHelpPages(pages.path());
    // A failed QVERIFY inside the helper only returns from the helper, so this check stops the
    // test there.
    if (QTest::currentTestFailed())
        return;
    setHelpFolder(pages.path());
    auto dlg = makeDialog();
    child<QPushButton>(*dlg, "helpButton")->click();
    QVERIFY(HelpWindow::instance());
    QCOMPARE(HelpWindow::instance()->currentPage(), helpPageName(HelpContext::LaminateParameters));
    QCOMPARE(m_recorder->messages(), QStringList());
    // The help window is closed and the folder reset, so later tests start without either.
    HelpWindow::closeInstance();
    setHelpFolder(QString());
}

// QTEST_MAIN, not the GUI-less form, because the widgets need a QApplication.
QTEST_MAIN(TestAllParameter)
#include "tst_allparameter.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"
#include "support/TestFiles.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/AllPara.h"
#include "gui/FGM.h"
#include "gui/ParameterTree.h"
#include "gui/ProjectCommands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Looks up a descendant widget of type W by object name and stops the whole test run with qFatal
// when there is none, so callers can use the pointer without checking it; a misspelt name fails at
// once instead of crashing later.
template <class W>
W* child(QWidget& parent, const QString& name)
{
    W* w = parent.findChild<W*>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

QLineEdit* edit(QWidget& dlg, const char* name)
{
    // Takes the name as a Latin-1 C string, so tests can pass literals and data-row strings
    // converted with toLatin1; a missing name still ends the run through child.
    return child<QLineEdit>(dlg, QString::fromLatin1(name));
}

// Collects every item text of the named combo box in index order, so a whole list can be checked
// in one QCOMPARE, for instance {"T300", "carbon"} for the set that init builds.
QStringList comboItems(QWidget& dlg, const char* name)
{
    auto* combo = child<QComboBox>(dlg, QString::fromLatin1(name));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

/// The texts of a subtree, depth first, children indented by two blanks per level.
QStringList subtree(const QTreeWidgetItem* item, int depth = 0)
{
    // The first entry is the item's own column-0 text after depth * 2 blanks; a grandchild at
    // depth 2 gets four, as in "    constants". The children's lists follow it recursively, giving
    // pre-order.
    QStringList texts(QString(depth * 2, QLatin1Char(' ')) + item->text(0));
    for (int i = 0; i < item->childCount(); ++i)
        texts += subtree(item->child(i), depth + 1);
    return texts;
}

QTreeWidget* tree(QWidget& dlg)
{
    // Both dialogs keep their entry tree under the object name "tree".
    return child<QTreeWidget>(dlg, QStringLiteral("tree"));
}

// Only the name and set number vary between the entries this builds, so two of them differ in just
// those fields. The fixed values come back in the expected tree texts: E1 140 reads "E1(GPa) :
// 140." and the angle 45 reads "angle : 45.".
CMateCon material(const QString& name, int number)
{
    CMateCon m;
    m.m_strName = name;
    m.m_nNumber = number;
    m.m_dE1 = 140;
    m.m_dE2 = 10;
    m.m_dG12 = 5;
    m.m_dV12 = 0.3;
    m.m_dV23 = 0.45;
    m.m_dDensity = 1600;
    m.m_fAngle = 45;
    return m;
}

} // namespace

/// The composite and FGM parameter dialogs on a real document: what they show, the radio
/// logic, building and removing layer entries, the force history, and the commands that open
/// them and take their values on OK.
class TestParameterDialogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compositeShowsTheDocument();
    void radioButtons_data();
    void radioButtons();
    void compositeAddBuildsEntryAndBranch();
    void addRefusals_data();
    void addRefusals();
    void compositeRemoveTakesTheSelectedLayer();
    void fgmEntries();
    void fgmRemoveTakesTheSelectedLayer();
    void forceFileButton();
    void withoutDocument();
    void inputCommandsOkAndCancel();
    void badTitleKeepsTheDialogOpen();
    void commandStates();
    void treeImages();

private:
    // Resolves a name inside the test's temporary directory, which is also the directory the
    // document was created in.
    QString path(const QString& relative) const { return m_dir->filePath(relative); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CPulsaraDoc> m_doc;
    // One prompter object serves every test, so init clears it instead of creating a new one.
    RecordingPrompter m_prompter;
    std::unique_ptr<ScopedPrompter> m_scope;
};

// Each test gets a new temporary directory and a new document over it. The document holds two set
// entries, T300 with number 1 and carbon with number 2, and two layers, so the layer lists read
// "Layer 1" and "Layer 2". The prompter is installed last so that messages from the dialogs are
// recorded.
void TestParameterDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_doc = std::make_unique<CPulsaraDoc>();
    QVERIFY(m_doc->OnNewDocument(m_dir->path()));
    m_doc->AddSelMat(material("T300", 1));
    m_doc->AddSelMat(material("carbon", 2));
    m_doc->m_nLayers = 2;
    m_prompter.clear();
    m_scope = std::make_unique<ScopedPrompter>(&m_prompter);
}

// The prompter scope is released first, then the document, and the directory last, so the document
// is gone before QTemporaryDir removes its files.
void TestParameterDialogs::cleanup()
{
    m_scope.reset();
    m_doc.reset();
    m_dir.reset();
}

void TestParameterDialogs::compositeShowsTheDocument()
{
    // The document's values in the fields, its set in set order, its layers, its entries.
    CComLayer existing;
    existing.m_strLayer = QStringLiteral("Layer 2");
    existing.m_strMaterial = QStringLiteral("carbon");
    existing.m_fThickness = 0.5f;
    existing.m_nSublayers = 4;
    m_doc->AddComLayer(existing);
    // Plate code 0 selects the shell model, which is why shellRadio is checked and the radius
    // field is enabled below.
    m_doc->m_nComPlate = 0;
    m_doc->m_fComRadius = 2.5f;
    CAllPara dlg(m_doc.get());
    dlg.SetParameters(m_doc->ComInput());
    dlg.OnInitDialog();
    QCOMPARE(dlg.windowTitle(), QString("Parameter for Laminates"));
    QCOMPARE(edit(dlg, "titleEdit")->text(), QString("COM_project"));
    QCOMPARE(edit(dlg, "frequencyEdit")->text(), QString("3.14"));
    QCOMPARE(edit(dlg, "dimlessEdit")->text(), QString("3.113646"));
    QCOMPARE(edit(dlg, "timeToEdit")->text(), QString("10"));
    QCOMPARE(edit(dlg, "receiveXEdit")->text(), QString("2"));
    QCOMPARE(edit(dlg, "thicknessEdit")->text(), QString("0.5"));
    // The field reads 1 although the existing entry has 4 sublayers; the fields come from
    // ComInput, and the entry's 4 shows up only in its tree branch.
    QCOMPARE(edit(dlg, "sublayerEdit")->text(), QString("1"));
    QCOMPARE(edit(dlg, "radiusEdit")->text(), QString("2.5"));
    QVERIFY(edit(dlg, "radiusEdit")->isEnabled());
    QVERIFY(child<QRadioButton>(dlg, "shellRadio")->isChecked());
    QVERIFY(!child<QRadioButton>(dlg, "plateRadio")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "loadType1")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "loadDir1")->isChecked());
    QVERIFY(child<QRadioButton>(dlg, "output1")->isChecked());
    QCOMPARE(comboItems(dlg, "materialList"), (QStringList{"T300", "carbon"}));
    QCOMPARE(comboItems(dlg, "layerList"), (QStringList{"Layer 1", "Layer 2"}));
    QCOMPARE(child<QComboBox>(dlg, "layerList")->currentIndex(), 0);
    QCOMPARE(tree(dlg)->topLevelItemCount(), 1);
    // Only the first three lines are compared: the layer node, its material, then the constants
    // caption.
    QCOMPARE(subtree(tree(dlg)->topLevelItem(0)).mid(0, 3),
             (QStringList{"Layer 2", "  carbon", "    constants"}));
    QCOMPARE(tree(dlg)->topLevelItem(0)->child(2)->text(0), QString("Sublayer divided : 4"));
}

void TestParameterDialogs::radioButtons_data()
{
    // Object name, the dialog's control identifier, what it sets.
    QTest::addColumn<bool>("fgm");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("loadType");
    // The composite and FGM dialogs number their controls differently, so each button gets one row
    // per dialog. For "Deta(t)" the button is loadType2, its identifier is 1052 in the composite
    // dialog and 1053 in the FGM one, and the code it stores is 2 in both.
    const std::tuple<const char*, int, int, int> loadTypes[] = {
        {"H(t)", 1, 1050, 1051}, {"Deta(t)", 2, 1052, 1053}, {"Exp(iwt)", 3, 1054, 1055},
        {"Any f(t)", 4, 1051, 1052}, {"Sin(wt)", 5, 1053, 1054}};
    for (const auto& [text, code, comId, fgmId] : loadTypes) {
        QTest::addRow("composite %s", text) << false << QStringLiteral("loadType%1").arg(code) << comId << code;
        QTest::addRow("FGM %s", text) << true << QStringLiteral("loadType%1").arg(code) << fgmId << code;
    }
}

void TestParameterDialogs::radioButtons()
{
    // Each load-type button sets its code and is the only one checked; directions, outputs
    // and the model behave alike; the radius follows the model and keeps its value.
    QFETCH(bool, fgm);
    QFETCH(QString, button);
    QFETCH(int, id);
    QFETCH(int, loadType);
    // Both dialogs are held through the ParameterDialog base so one test body covers either; each
    // gets its own input through SetParameters before OnInitDialog.
    std::unique_ptr<ParameterDialog> dlg;
    if (fgm) {
        auto* d = new CFGM(m_doc.get());
        d->SetParameters(m_doc->FgmInput());
        dlg.reset(d);
    } else {
        auto* d = new CAllPara(m_doc.get());
        d->SetParameters(m_doc->ComInput());
        dlg.reset(d);
    }
    dlg->OnInitDialog();
    auto* radio = child<QRadioButton>(*dlg, button);
    // The controlId property links the button to the dialog's numbered control identifier, the
    // value the data rows list.
    QCOMPARE(radio->property("controlId").toInt(), id);
    radio->click();
    QCOMPARE(dlg->m_nLoadType, loadType);
    // All five load-type buttons are checked, so the clicked one must be the only checked button.
    for (int code = 1; code <= 5; ++code)
        QCOMPARE(child<QRadioButton>(*dlg, QStringLiteral("loadType%1").arg(code))->isChecked(),
                 code == loadType);
    child<QRadioButton>(*dlg, "loadDir3")->click();
    child<QRadioButton>(*dlg, "output2")->click();
    QCOMPARE(dlg->m_nLoadDir, 3);
    QCOMPARE(dlg->m_nOutput, 2);
    QVERIFY(!child<QRadioButton>(*dlg, "loadDir1")->isChecked());
    QVERIFY(!child<QRadioButton>(*dlg, "output1")->isChecked());
    QVERIFY(child<QRadioButton>(*dlg, "output2")->isChecked());
    QLineEdit* radius = edit(*dlg, "radiusEdit");
    // Init never sets the plate code to 0, so both dialogs start on the plate model with the
    // radius disabled.
    QVERIFY(!radius->isEnabled());
    child<QRadioButton>(*dlg, "shellRadio")->click();
    QVERIFY(radius->isEnabled());
    QCOMPARE(dlg->m_nPlate, 0);
    // The value typed while shell is checked has to survive the switch back to plate; only the
    // enabled state changes.
    radius->setText("3.5");
    child<QRadioButton>(*dlg, "plateRadio")->click();
    QVERIFY(!radius->isEnabled());
    QVERIFY(!child<QRadioButton>(*dlg, "shellRadio")->isChecked());
    QCOMPARE(radius->text(), QString("3.5"));
}

void TestParameterDialogs::compositeAddBuildsEntryAndBranch()
{
    CAllPara dlg(m_doc.get());
    dlg.SetParameters(m_doc->ComInput());
    dlg.OnInitDialog();
    // Index 1 is carbon, whose set number is 2, so the entry's m_nMaterial below holds the set
    // number, not the combo index. The layer list stays at index 0 and gives "Layer 1".
    child<QComboBox>(dlg, "materialList")->setCurrentIndex(1);
    edit(dlg, "thicknessEdit")->setText("0.25");
    edit(dlg, "sublayerEdit")->setText("3");
    child<QPushButton>(dlg, "addButton")->click();
    QCOMPARE(m_doc->m_nComLayer, 1);
    const CComLayer& entry = m_doc->m_aComLayer[0];
    QCOMPARE(entry.m_strLayer, QString("Layer 1"));
    QCOMPARE(entry.m_strMaterial, QString("carbon"));
    QCOMPARE(entry.m_nMaterial, 2);
    QCOMPARE(entry.m_fThickness, 0.25f);
    QCOMPARE(entry.m_nSublayers, 3);
    // Thirteen lines: the layer, its material, the constants caption with five values, the
    // properties caption with two, then thickness and sub-layers directly under the layer. Whole
    // numbers end in a dot ("140."), while 0.25 keeps its digits.
    QCOMPARE(subtree(tree(dlg)->topLevelItem(0)),
             (QStringList{"Layer 1", "  carbon", "    constants", "      E1(GPa) : 140.",
                          "      E2(GPa) : 10.", "      G12(GPa) : 5.", "      v12 : 0.3",
                          "      v23 : 0.45", "    properties", "      density : 1600.",
                          "      angle : 45.", "  thickness : 0.25", "  Sublayer divided : 3"}));
    QCOMPARE(tree(dlg)->topLevelItem(0)->child(1)->text(0), QString("thickness : 0.25"));
    // The same again: a second, identical entry and node.
    child<QPushButton>(dlg, "addButton")->click();
    QCOMPARE(m_doc->m_nComLayer, 2);
    QVERIFY(m_doc->m_aComLayer[1] == entry);
    QCOMPARE(tree(dlg)->topLevelItemCount(), 2);
    QVERIFY(m_prompter.messages().isEmpty());
}

void TestParameterDialogs::addRefusals_data()
{
    // A refused or impossible field adds no entry and says why.
    QTest::addColumn<bool>("fgm");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("composite thickness not a number") << false << "thicknessEdit" << "0.2x" << "Please enter a number.";
    QTest::newRow("composite sub-layers not an integer") << false << "sublayerEdit" << "2.5" << "Please enter an integer.";
    QTest::newRow("composite frequency not a number") << false << "frequencyEdit" << "fast" << "Please enter a number.";
    QTest::newRow("composite zero thickness") << false << "thicknessEdit" << "0" << "The thickness of a layer must be greater than 0.";
    QTest::newRow("composite no sub-layer") << false << "sublayerEdit" << "0" << "A layer must be divided into at least 1 sub-layer.";
    QTest::newRow("FGM negative thickness") << true << "thicknessEdit" << "-1" << "The thickness of a layer must be greater than 0.";
    QTest::newRow("FGM fraction above 1") << true << "volFracEdit" << "1.5" << "The volume fraction must lie between 0 and 1.";
    QTest::newRow("FGM fraction not a number") << true << "volFracEdit" << "half" << "Please enter a number.";
}

// Each row edits one field, leaving the rest at their initial values, and clicks Add. Exactly that
// one message must appear. The composite and FGM layer counts are summed, so neither dialog may
// add an entry to either list.
void TestParameterDialogs::addRefusals()
{
    QFETCH(bool, fgm);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    std::unique_ptr<ParameterDialog> dlg;
    if (fgm) {
        auto* d = new CFGM(m_doc.get());
        d->SetParameters(m_doc->FgmInput());
        dlg.reset(d);
    } else {
        auto* d = new CAllPara(m_doc.get());
        d->SetParameters(m_doc->ComInput());
        dlg.reset(d);
    }
    dlg->OnInitDialog();
    // edit takes a C string, so the row's field name is converted to Latin-1 here.
    edit(*dlg, field.toLatin1().constData())->setText(text);
    child<QPushButton>(*dlg, "addButton")->click();
    QCOMPARE(m_prompter.messages(), QStringList{message});
    QCOMPARE(m_doc->m_nComLayer + m_doc->m_nFgmLayer, 0);
    QCOMPARE(tree(*dlg)->topLevelItemCount(), 0);
}

void TestParameterDialogs::compositeRemoveTakesTheSelectedLayer()
{
    // Two entries alike but for their layer: removing the node of the second removes the
    // second entry. Nodes below a layer node remove nothing.
    CAllPara dlg(m_doc.get());
    dlg.SetParameters(m_doc->ComInput());
    dlg.OnInitDialog();
    auto* layers = child<QComboBox>(dlg, "layerList");
    child<QPushButton>(dlg, "addButton")->click();
    layers->setCurrentIndex(1);
    child<QPushButton>(dlg, "addButton")->click();
    QCOMPARE(m_doc->m_nComLayer, 2);
    QTreeWidgetItem* second = tree(dlg)->topLevelItem(1);
    // The material node, its constants caption and one constant line under it, and the thickness
    // line are tried in turn; none is a layer node, so each attempt leaves both entries.
    for (QTreeWidgetItem* inner : {second->child(0), second->child(0)->child(0), second->child(1)}) {
        tree(dlg)->setCurrentItem(inner);
        child<QPushButton>(dlg, "removeButton")->click();
        QCOMPARE(m_doc->m_nComLayer, 2);
    }
    // Thirteen lines confirm the second branch is still whole after those attempts.
    QCOMPARE(subtree(second).size(), 13);
    tree(dlg)->setCurrentItem(second);
    child<QPushButton>(dlg, "removeButton")->click();
    QCOMPARE(m_doc->m_nComLayer, 1);
    // The surviving entry is "Layer 1", so removal matched the selected node's layer, not the
    // first entry with equal values.
    QCOMPARE(m_doc->m_aComLayer[0].m_strLayer, QString("Layer 1"));
    QCOMPARE(tree(dlg)->topLevelItemCount(), 1);
    QCOMPARE(tree(dlg)->topLevelItem(0)->text(0), QString("Layer 1"));
}

void TestParameterDialogs::fgmEntries()
{
    // The default volume fraction reads 0.1; a repeated material name gives the later number.
    m_doc->AddSelMat(material("T300", 7));
    CFGM dlg(m_doc.get());
    dlg.SetParameters(m_doc->FgmInput());
    dlg.OnInitDialog();
    QCOMPARE(dlg.windowTitle(), QString("Parameter for FGM"));
    QCOMPARE(edit(dlg, "volFracEdit")->text(), QString("0.1"));
    QCOMPARE(edit(dlg, "thicknessEdit")->text(), QString("0.5"));
    QCOMPARE(child<QRadioButton>(dlg, "loadDir1")->text(), QString());
    child<QPushButton>(dlg, "addButton")->click();
    QCOMPARE(m_doc->m_nFgmLayer, 1);
    QCOMPARE(m_doc->m_aFgmLayer[0].m_nMaterial, 7);
    QCOMPARE(m_doc->m_aFgmLayer[0].m_fVolFrac, 0.1f);
    // An FGM branch has only three lines, with no material subtree, unlike the thirteen of a
    // composite branch.
    QCOMPARE(subtree(tree(dlg)->topLevelItem(0)),
             (QStringList{"Layer 1", "  Volume fractions : 0.1", "  thickness : 0.5"}));
}

void TestParameterDialogs::fgmRemoveTakesTheSelectedLayer()
{
    // Same fraction and thickness: the match takes layer and material too.
    CFGM dlg(m_doc.get());
    dlg.SetParameters(m_doc->FgmInput());
    dlg.OnInitDialog();
    child<QPushButton>(dlg, "addButton")->click();                        // Layer 1, T300
    child<QComboBox>(dlg, "materialList")->setCurrentIndex(1);
    // The second and third entries share material, fraction and thickness and differ only in
    // layer, so removal has to match on layer and material as well.
    child<QPushButton>(dlg, "addButton")->click();                        // Layer 1, carbon
    child<QComboBox>(dlg, "layerList")->setCurrentIndex(1);
    child<QPushButton>(dlg, "addButton")->click();                        // Layer 2, carbon
    QCOMPARE(m_doc->m_nFgmLayer, 3);
    // A child of a layer node removes nothing, as in the composite dialog.
    tree(dlg)->setCurrentItem(tree(dlg)->topLevelItem(0)->child(0));
    child<QPushButton>(dlg, "removeButton")->click();
    QCOMPARE(m_doc->m_nFgmLayer, 3);
    tree(dlg)->setCurrentItem(tree(dlg)->topLevelItem(1));
    child<QPushButton>(dlg, "removeButton")->click();
    QCOMPARE(m_doc->m_nFgmLayer, 2);
    // Removing the second top-level node (Layer 1, carbon) leaves T300 with number 1 first and the
    // Layer 2 entry second.
    QCOMPARE(m_doc->m_aFgmLayer[0].m_nMaterial, 1);
    QCOMPARE(m_doc->m_aFgmLayer[1].m_strLayer, QString("Layer 2"));
    QCOMPARE(tree(dlg)->topLevelItemCount(), 2);
}

void TestParameterDialogs::forceFileButton()
{
    writeFile(path("burst.txt"), "0 0\n1 1\n");
    CAllPara dlg(m_doc.get());
    dlg.SetParameters(m_doc->ComInput());
    dlg.OnInitDialog();
    // The file dialog is answered with burst.txt; the request must have started in the document's
    // work directory.
    m_prompter.fileAnswers = {path("burst.txt")};
    child<QPushButton>(dlg, "forceFileButton")->click();
    QCOMPARE(m_prompter.lastFileRequest.directory, m_doc->m_szWorkDir);
    // The chosen file is copied byte for byte into bin/force.dat for the composite dialog, and
    // into binFGM/force.dat for the FGM one.
    QCOMPARE(fileBytes(path("bin/force.dat")), QByteArray("0 0\n1 1\n"));
    QCOMPARE(m_prompter.messages(), QStringList{"The force history was copied to bin/force.dat."});
    CFGM graded(m_doc.get());
    // The FGM dialog is opened without SetParameters; the force-file button works regardless.
    graded.OnInitDialog();
    m_prompter.fileAnswers = {path("burst.txt")};
    child<QPushButton>(graded, "forceFileButton")->click();
    QCOMPARE(fileBytes(path("binFGM/force.dat")), QByteArray("0 0\n1 1\n"));
}

void TestParameterDialogs::withoutDocument()
{
    // With no document, both lists are empty, and Add and Remove change nothing and show no
    // message.
    CAllPara dlg(nullptr);
    dlg.OnInitDialog();
    QCOMPARE(child<QComboBox>(dlg, "materialList")->count(), 0);
    QCOMPARE(child<QComboBox>(dlg, "layerList")->count(), 0);
    child<QPushButton>(dlg, "addButton")->click();
    child<QPushButton>(dlg, "removeButton")->click();
    QCOMPARE(tree(dlg)->topLevelItemCount(), 0);
    QVERIFY(m_prompter.messages().isEmpty());
}

void TestParameterDialogs::inputCommandsOkAndCancel()
{
    // Cancel keeps the entries added meanwhile and writes nothing; OK takes the values,
    // arms the run and writes both files.
    QWidget window;
    {
        ModalDriver<CAllPara> driver([](CAllPara* dlg) {
            child<QPushButton>(*dlg, "addButton")->click();
            edit(*dlg, "titleEdit")->setText("changed");
            child<QPushButton>(*dlg, "cancelButton")->click();
        });
        QVERIFY(handleProjectCommands(m_doc.get(), &window, ProjectCommand::InputComposite, nullptr));
        QVERIFY(driver.acted());
    }
    // The entry added before Cancel stays in the document, while the title keeps its old value,
    // the run stays disarmed at -1 and no bin directory appears.
    QCOMPARE(m_doc->m_nComLayer, 1);
    QCOMPARE(m_doc->m_strComTitle, QString("COM_project"));
    QCOMPARE(m_doc->m_nRunReady, -1);
    QVERIFY(!QFileInfo::exists(path("bin")));
    {
        ModalDriver<CAllPara> driver([](CAllPara* dlg) {
            edit(*dlg, "titleEdit")->setText("wing skin");
            child<QRadioButton>(*dlg, "shellRadio")->click();
            edit(*dlg, "radiusEdit")->setText("0.125");
            child<QRadioButton>(*dlg, "output3")->click();
            child<QPushButton>(*dlg, "okButton")->click();
        });
        handleProjectCommands(m_doc.get(), &window, ProjectCommand::InputComposite, nullptr);
        QVERIFY(driver.acted());
    }
    QCOMPARE(m_doc->m_strComTitle, QString("wing skin"));
    QCOMPARE(m_doc->m_nComPlate, 0);
    QCOMPARE(m_doc->m_fComRadius, 0.125f);
    QCOMPARE(m_doc->m_nComOutput, 3);
    QVERIFY(m_doc->CanExecuteComposite());
    // The plate code 0 and the radius 0.125 are written on consecutive lines of bin/input.d.
    QVERIFY(fileBytes(path("bin/input.d")).contains("\n0 \n0.125\n"));
    // The project file is named after the title and written into the input directory.
    QVERIFY(QFileInfo::exists(path("input/wing skin.dat")));
    {
        ModalDriver<CFGM> driver([](CFGM* dlg) {
            edit(*dlg, "lastVolFracEdit")->setText("0.9");
            child<QPushButton>(*dlg, "okButton")->click();
        });
        handleProjectCommands(m_doc.get(), &window, ProjectCommand::InputFgm, nullptr);
        QVERIFY(driver.acted());
    }
    QCOMPARE(m_doc->m_fFgmLastVolFrac, 0.9f);
    QVERIFY(m_doc->CanExecuteFgm());
    // After the FGM input is accepted, Execute for composites is no longer available, though it
    // was just before.
    QVERIFY(!m_doc->CanExecuteComposite());
    // The last volume fraction is written with four decimals.
    QVERIFY(fileBytes(path("binFGM/inputfgm.dat")).contains("0.9000 \n"));
    QVERIFY(m_prompter.messages().isEmpty());
}

void TestParameterDialogs::badTitleKeepsTheDialogOpen()
{
    QWidget window;
    bool stayedOpen = false;
    // OK with the title "../up" must leave the dialog visible; the driver then calls reject
    // itself, since nothing else would end the modal dialog.
    ModalDriver<CFGM> driver([&stayedOpen](CFGM* dlg) {
        edit(*dlg, "titleEdit")->setText("../up");
        child<QPushButton>(*dlg, "okButton")->click();
        stayedOpen = dlg->isVisible();
        dlg->reject();
    });
    handleProjectCommands(m_doc.get(), &window, ProjectCommand::InputFgm, nullptr);
    QVERIFY(driver.acted());
    QVERIFY(stayedOpen);
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages()[0].startsWith("The project title \"../up\""));
    // The document keeps its old FGM title, and no inputFGM directory is created.
    QCOMPARE(m_doc->m_strFgmTitle, QString("FGM_project"));
    QVERIFY(!QFileInfo::exists(path("inputFGM")));
}

void TestParameterDialogs::commandStates()
{
    // The Execute commands follow the arming; the others are always offered; a disarmed
    // Execute reached anyway starts nothing.
    auto enabled = [this](int id) {
        CommandUI ui;
        ui.enabled = false;
        if (!handleProjectCommands(m_doc.get(), nullptr, id, &ui))
            qFatal("command %d not handled", id);
        return ui.enabled;
    };
    for (int id : {ProjectCommand::InputComposite, ProjectCommand::InputFgm,
                   ProjectCommand::OpenComposite, ProjectCommand::OpenFgm})
        QVERIFY(enabled(id));
    QVERIFY(!enabled(ProjectCommand::ExecuteComposite));
    QVERIFY(!enabled(ProjectCommand::ExecuteFgm));
    // Arming the FGM run enables only Execute for FGM.
    m_doc->ArmRun(RunReady::Fgm);
    QVERIFY(!enabled(ProjectCommand::ExecuteComposite));
    QVERIFY(enabled(ProjectCommand::ExecuteFgm));
    // The disarmed composite Execute is still handled and returns true, yet shows no message.
    QVERIFY(handleProjectCommands(m_doc.get(), nullptr, ProjectCommand::ExecuteComposite, nullptr));
    QVERIFY(m_prompter.messages().isEmpty());
    CommandUI ui;
    // The handler returns false for identifier 32773.
    QVERIFY(!handleProjectCommands(m_doc.get(), nullptr, 32773, &ui));
}

void TestParameterDialogs::treeImages()
{
    // Eleven distinct 16 x 15 images, white transparent; the nodes carry the image of their
    // kind and a layer node shows the selected-layer image when selected.
    QList<QImage> images;
    for (int i = 0; i < ParameterTree::Count; ++i) {
        const QPixmap bitmap = ParameterTree::bitmap(i);
        QCOMPARE(bitmap.size(), QSize(16, 15));
        const QImage image = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel (0, 14) must be fully transparent in each image.
        QCOMPARE(qAlpha(image.pixel(0, 14)), 0);
        // Each image is compared with all those before it, so every one of the Count images
        // differs from the rest.
        QVERIFY2(!images.contains(image), qPrintable(QString::number(i)));
        images << image;
    }
    // Renders the icon at 16 x 15 in the given mode and compares its ARGB32 pixels with the bitmap
    // of that kind.
    auto same = [](const QIcon& icon, QIcon::Mode mode, int index) {
        return icon.pixmap(QSize(16, 15), mode).toImage().convertToFormat(QImage::Format_ARGB32)
               == ParameterTree::bitmap(index).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    CComLayer entry;
    entry.m_strLayer = QStringLiteral("Layer 1");
    entry.m_strMaterial = QStringLiteral("carbon");
    m_doc->AddComLayer(entry);
    CAllPara dlg(m_doc.get());
    dlg.OnInitDialog();
    QTreeWidgetItem* layer = tree(dlg)->topLevelItem(0);
    QVERIFY(same(layer->icon(0), QIcon::Normal, ParameterTree::Layer));
    QVERIFY(same(layer->icon(0), QIcon::Selected, ParameterTree::SelectedLayer));
    QVERIFY(same(layer->child(0)->icon(0), QIcon::Normal, ParameterTree::Material));
    QVERIFY(same(layer->child(1)->icon(0), QIcon::Normal, ParameterTree::Value));
    // Under the material node, child(0)->child(2) is the third constant, G12, and
    // child(1)->child(1) is the angle line under properties, in the order the subtree test above
    // lists.
    QVERIFY(same(layer->child(0)->child(0)->child(2)->icon(0), QIcon::Normal, ParameterTree::Shear));
    QVERIFY(same(layer->child(0)->child(1)->child(1)->icon(0), QIcon::Normal, ParameterTree::Angle));
}

QTEST_MAIN(TestParameterDialogs)
#include "tst_parameterdialogs.moc"

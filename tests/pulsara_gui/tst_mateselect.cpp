// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MaterialTable.h"
#include "support/ModalDriver.h"
#include "support/OdbcSource.h"

#include "core/MyRecordSet.h"
#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/AddRecord.h"
#include "gui/DeleteRecord.h"
#include "gui/Mateselect.h"
#include "gui/PulsaraDocCommands.h"
#include "gui/UpdateRecord.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <array>
#include <memory>
#include <optional>

/// The Material Parameter dialog and the "Material selected" command over a real material
/// table, opened directly (SQLite) and through the ODBC data source "Material".
class TestMateselect : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fieldsShowTheChosenMaterial_data();
    void fieldsShowTheChosenMaterial();
    void copiesAndEditedValuesGoIntoTheSet_data();
    void copiesAndEditedValuesGoIntoTheSet();
    void removingFromTheSet_data();
    void removingFromTheSet();
    void refusedFieldStopsEveryAction_data();
    void refusedFieldStopsEveryAction();
    void addChecksAndStoresTheAngle_data();
    void addChecksAndStoresTheAngle();
    void updateChecksAndReplacesInOneStep_data();
    void updateChecksAndReplacesInOneStep();
    void deleteAfterConfirmation_data();
    void deleteAfterConfirmation();
    void commandCancelRestoresAndOkNumbers_data();
    void commandCancelRestoresAndOkNumbers();
    void tableWithoutAngleIsNamed();
    void emptyTable();

private:
    enum class Backend { Sqlite, Odbc };
    static void addBackendColumn();
    /// A fresh table for `backend`: carbon (angle 45), glass (empty angle), epoxy (angle 90);
    /// the record sets open it from now on. `withAngle` false leaves the [Angle] column out.
    void prepare(Backend backend, bool withAngle = true);
    /// A dialog over m_doc's set, initialised.
    std::unique_ptr<CMateselect> openDialog();
    QLineEdit* edit(CMateselect& dlg, const char* name);
    void click(CMateselect& dlg, const char* name);
    /// One material's values in the table through a record set of its own.
    std::optional<std::array<double, 7>> row(const QString& name);

    QTemporaryDir m_dir;
    QString m_file;
    QString m_odbcFile;
    std::unique_ptr<CPulsaraDoc> m_doc;
    std::unique_ptr<RecordingPrompter> m_prompter;
    std::unique_ptr<ScopedPrompter> m_scoped;
};

namespace {
const char* kBackend = "backend";
}

void TestMateselect::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_odbcFile = m_dir.filePath("odbc-material.db");
    defineOdbcMaterialSource(m_dir.path(), m_odbcFile);
}

void TestMateselect::init()
{
    m_prompter = std::make_unique<RecordingPrompter>();
    m_scoped = std::make_unique<ScopedPrompter>(m_prompter.get());
    m_doc = std::make_unique<CPulsaraDoc>();
    m_doc->OnNewDocument(m_dir.path());
}

void TestMateselect::cleanup()
{
    m_doc.reset();
    m_scoped.reset();
    m_prompter.reset();
    CMyRecordSet::setSource(MaterialSource{});
}

void TestMateselect::addBackendColumn()
{
    QTest::addColumn<int>(kBackend);
    QTest::newRow("sqlite") << int(Backend::Sqlite);
    QTest::newRow("odbc") << int(Backend::Odbc);
}

#define PREPARE()                                                                              \
    QFETCH(int, backend);                                                                      \
    prepare(Backend(backend));                                                                 \
    if (QTest::currentTestFailed())                                                            \
        return;

void TestMateselect::prepare(Backend backend, bool withAngle)
{
    m_file = backend == Backend::Odbc ? m_odbcFile : m_dir.filePath("direct-material.db");
    QFile::remove(m_file);
    execSql(m_file, QStringLiteral("CREATE TABLE [material] ([ID] INTEGER PRIMARY KEY "
                                   "AUTOINCREMENT, [Material] TEXT, [E1(GPa)] REAL, [E2(GPa)] "
                                   "REAL, [G12(GPa)] REAL, [v12] REAL, [v23] REAL, [p] REAL%1)")
                        .arg(withAngle ? ", [Angle] REAL" : ""));
    for (const char* name : {"glass", "carbon", "epoxy"}) {
        const MaterialRow& m = testMaterialRows().at(QLatin1String(name));
        execSql(m_file, QStringLiteral("INSERT INTO material (Material, [E1(GPa)], [E2(GPa)], "
                                       "[G12(GPa)], v12, v23, p) VALUES ('%1', %2, %3, %4, %5, "
                                       "%6, %7)")
                            .arg(m.name)
                            .arg(m.e1)
                            .arg(m.e2)
                            .arg(m.g12)
                            .arg(m.v12)
                            .arg(m.v23)
                            .arg(m.p));
    }
    if (withAngle) {
        execSql(m_file, "UPDATE material SET Angle = 45 WHERE Material = 'carbon'");
        execSql(m_file, "UPDATE material SET Angle = 90 WHERE Material = 'epoxy'");
    }
    MaterialSource source;
    source.kind = backend == Backend::Odbc ? MaterialSource::Kind::Odbc : MaterialSource::Kind::Sqlite;
    source.sqlitePath = backend == Backend::Odbc ? QString() : m_file;
    source.seedWhenCreated = false;
    CMyRecordSet::setSource(source);
}

std::unique_ptr<CMateselect> TestMateselect::openDialog()
{
    auto dlg = std::make_unique<CMateselect>(m_doc.get());
    dlg->m_pSet = &m_doc->m_set;
    if (!dlg->OnInitDialog())
        return nullptr;
    return dlg;
}

QLineEdit* TestMateselect::edit(CMateselect& dlg, const char* name)
{
    return dlg.findChild<QLineEdit*>(QLatin1String(name));
}

void TestMateselect::click(CMateselect& dlg, const char* name)
{
    auto* button = dlg.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

std::optional<std::array<double, 7>> TestMateselect::row(const QString& name)
{
    CMyRecordSet set(MaterialColumns::ConstantsAndAngle);
    if (!set.Reopen() || !set.FindByName(name))
        return std::nullopt;
    return std::array<double, 7>{set.m_E1, set.m_E2, set.m_G12, set.m_v12, set.m_v23, set.m_p,
                                 set.m_Angle};
}

void TestMateselect::fieldsShowTheChosenMaterial_data()
{
    addBackendColumn();
}

void TestMateselect::fieldsShowTheChosenMaterial()
{
    // The fields show the material the combo box selects, at opening and after choosing;
    // "----->" right after opening stores that material's real values, never zeros. An empty
    // angle reads as 0.
    PREPARE();
    auto dlg = openDialog();
    QVERIFY(dlg);
    auto* combo = dlg->findChild<QComboBox*>("material");
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QString("carbon"));
    QCOMPARE(edit(*dlg, "e1")->text(), QString("181."));
    QCOMPARE(edit(*dlg, "density")->text(), QString("1600."));
    QCOMPARE(edit(*dlg, "angle")->text(), QString("45."));

    click(*dlg, "addToSet");
    QCOMPARE(m_doc->m_nSelMat, 1);
    const CMateCon& carbon = m_doc->m_aSelMat.at(0);
    QCOMPARE(carbon.m_strName, QString("carbon"));
    QCOMPARE(carbon.m_dE1, 181.0);
    QCOMPARE(carbon.m_dV23, 0.4);
    QCOMPARE(carbon.m_dDensity, 1600.0);
    QCOMPARE(carbon.m_fAngle, 45.0f);

    combo->setCurrentIndex(combo->findText("glass"));
    dlg->OnSelchangeMaterial();
    QCOMPARE(edit(*dlg, "e1")->text(), QString("38.6"));
    QCOMPARE(edit(*dlg, "angle")->text(), QString("0."));
    QVERIFY(m_prompter->messages().isEmpty());
}

void TestMateselect::copiesAndEditedValuesGoIntoTheSet_data()
{
    addBackendColumn();
}

void TestMateselect::copiesAndEditedValuesGoIntoTheSet()
{
    // Repeated choices get numbered names and copy numbers; an edited field goes into the set
    // only, and the tree shows each entry with its constants and properties.
    PREPARE();
    auto dlg = openDialog();
    QVERIFY(dlg);
    click(*dlg, "addToSet");
    edit(*dlg, "e1")->setText("200");
    edit(*dlg, "angle")->setText("-30");
    click(*dlg, "addToSet");
    click(*dlg, "addToSet");
    QCOMPARE(m_doc->m_nSelMat, 3);
    QStringList names;
    QList<int> numbers;
    for (const CMateCon& m : m_doc->m_aSelMat) {
        names << m.m_strName;
        numbers << m.m_nNumber;
    }
    QCOMPARE(names, (QStringList{"carbon", "carbon1", "carbon2"}));
    QCOMPARE(numbers, (QList<int>{0, 1, 2}));
    QCOMPARE(m_doc->m_aSelMat.at(0).m_dE1, 181.0);
    QCOMPARE(m_doc->m_aSelMat.at(1).m_dE1, 200.0);
    QCOMPARE(m_doc->m_aSelMat.at(1).m_fAngle, -30.0f);
    QCOMPARE((*row("carbon"))[0], 181.0);
    QCOMPARE((*row("carbon"))[6], 45.0);

    auto* tree = dlg->findChild<QTreeWidget*>("selected");
    QCOMPARE(tree->topLevelItemCount(), 3);
    QTreeWidgetItem* second = tree->topLevelItem(1);
    QCOMPARE(second->text(0), QString("carbon1"));
    QCOMPARE(second->child(0)->text(0), QString("constants"));
    QCOMPARE(second->child(1)->text(0), QString("properties"));
    QStringList constants;
    for (int i = 0; i < second->child(0)->childCount(); ++i)
        constants << second->child(0)->child(i)->text(0);
    QCOMPARE(constants, (QStringList{"E1(GPa) : 200.", "E2(GPa) : 10.3", "G12(GPa) : 7.17",
                                     "v12 : 0.28", "v23 : 0.4"}));
    QCOMPARE(second->child(1)->child(0)->text(0), QString("density : 1600."));
    QCOMPARE(second->child(1)->child(1)->text(0), QString("angle : -30."));
    QVERIFY(!second->icon(0).isNull());
}

void TestMateselect::removingFromTheSet_data()
{
    addBackendColumn();
}

void TestMateselect::removingFromTheSet()
{
    // "<-----" removes the selected entry without renumbering the others; the next copy goes
    // on from the last matching entry. With nothing selected it says so and changes nothing.
    PREPARE();
    auto dlg = openDialog();
    QVERIFY(dlg);
    auto* tree = dlg->findChild<QTreeWidget*>("selected");
    click(*dlg, "removeFromSet");
    QCOMPARE(m_prompter->messages(), QStringList{CMateselect::nothingSelectedMessage()});
    QCOMPARE(m_doc->m_nSelMat, 0);

    for (int i = 0; i < 3; ++i)
        click(*dlg, "addToSet");
    tree->clearSelection();
    tree->setCurrentItem(nullptr);
    m_prompter->clear();
    click(*dlg, "removeFromSet");
    QCOMPARE(m_prompter->messages(), QStringList{CMateselect::nothingSelectedMessage()});
    QCOMPARE(m_doc->m_nSelMat, 3);
    QCOMPARE(tree->topLevelItemCount(), 3);

    tree->setCurrentItem(tree->topLevelItem(1));
    click(*dlg, "removeFromSet");
    QCOMPARE(m_doc->m_nSelMat, 2);
    QCOMPARE(m_doc->m_aSelMat.at(0).m_strName, QString("carbon"));
    QCOMPARE(m_doc->m_aSelMat.at(1).m_strName, QString("carbon2"));
    QCOMPARE(m_doc->m_aSelMat.at(1).m_nNumber, 2);
    QCOMPARE(tree->topLevelItemCount(), 2);
    click(*dlg, "addToSet");
    QCOMPARE(m_doc->m_aSelMat.at(2).m_strName, QString("carbon3"));

    // A caption line goes alone; the set keeps its entry.
    QTreeWidgetItem* line = tree->topLevelItem(0)->child(0)->child(0);
    tree->setCurrentItem(line);
    click(*dlg, "removeFromSet");
    QCOMPARE(m_doc->m_nSelMat, 3);
    QCOMPARE(tree->topLevelItem(0)->child(0)->childCount(), 4);
}

void TestMateselect::refusedFieldStopsEveryAction_data()
{
    addBackendColumn();
}

void TestMateselect::refusedFieldStopsEveryAction()
{
    // A field that is not a number is refused once and stops "----->", "Add" and "Update":
    // neither the set nor the table changes.
    PREPARE();
    auto dlg = openDialog();
    QVERIFY(dlg);
    edit(*dlg, "g12")->setText("seven");
    m_prompter->clear();
    for (const char* action : {"addToSet", "add", "update"}) {
        m_prompter->clear();
        click(*dlg, action);
        QCOMPARE(m_prompter->messages(), QStringList{"Please enter a number."});
        QVERIFY2(m_prompter->entries.size() == 1, action); // no confirmation was asked
    }
    QCOMPARE(m_doc->m_nSelMat, 0);
    QCOMPARE((*row("carbon"))[2], 7.17);
    CMyRecordSet set;
    QVERIFY(set.Reopen());
    QCOMPARE(set.ListNames().size(), 3);
}

void TestMateselect::addChecksAndStoresTheAngle_data()
{
    addBackendColumn();
}

void TestMateselect::addChecksAndStoresTheAngle()
{
    // "Add" refuses an empty name, an existing one and impossible constants without asking;
    // declining the confirmation stores nothing; OK stores the constants with the angle and
    // the fields then show the new material.
    PREPARE();
    auto dlg = openDialog();
    QVERIFY(dlg);
    auto* combo = dlg->findChild<QComboBox*>("material");
    struct Case {
        const char* name;
        const char* v12;
        QString message;
    };
    for (const Case& c : {Case{"", "0.3", "Please enter the material name!"},
                          Case{"glass", "0.3", "The material name already exists!"},
                          Case{"boron", "3", "v12 is too large"}}) {
        m_prompter->clear();
        combo->setEditText(c.name);
        edit(*dlg, "v12")->setText(c.v12);
        click(*dlg, "add");
        QCOMPARE(m_prompter->messages().size(), 1);
        QVERIFY2(m_prompter->messages().at(0).startsWith(c.message),
                 qPrintable(m_prompter->messages().at(0)));
    }
    QVERIFY(!row("boron"));

    m_prompter->clear();
    m_prompter->confirmAnswers = {false};
    combo->setEditText("boron");
    edit(*dlg, "v12")->setText("0.2");
    edit(*dlg, "angle")->setText("15");
    click(*dlg, "add");
    QCOMPARE(m_prompter->entries.size(), 1);
    QCOMPARE(m_prompter->entries.at(0).text, QString("Add this new record  to the material set?"));
    QCOMPARE(m_prompter->entries.at(0).title, QString("Dialog"));
    QVERIFY(!row("boron"));

    m_prompter->confirmAnswers = {true};
    combo->setEditText("boron");
    edit(*dlg, "v12")->setText("0.2");
    edit(*dlg, "angle")->setText("15");
    click(*dlg, "add");
    const auto boron = row("boron");
    QVERIFY(boron);
    QCOMPARE((*boron)[3], 0.2);
    QCOMPARE((*boron)[6], 15.0);
    QCOMPARE(combo->currentText(), QString("boron"));
    QCOMPARE(edit(*dlg, "angle")->text(), QString("15."));
}

void TestMateselect::updateChecksAndReplacesInOneStep_data()
{
    addBackendColumn();
}

void TestMateselect::updateChecksAndReplacesInOneStep()
{
    // "Update" refuses an empty name and another material's name as "Add" does; a replacement
    // the table refuses keeps the old row; a confirmed one carries the new values and angle.
    PREPARE();
    auto dlg = openDialog();
    QVERIFY(dlg);
    auto* combo = dlg->findChild<QComboBox*>("material");
    for (const auto& [name, message] :
         {std::pair<QString, QString>{"", "Please enter the material name!"},
          {"epoxy", "The material name already exists!"}}) {
        m_prompter->clear();
        combo->setEditText(name);
        click(*dlg, "update");
        QCOMPARE(m_prompter->messages(), QStringList{message});
        QCOMPARE(m_prompter->entries.size(), 1);
    }
    QVERIFY(row("carbon"));

    // The table refuses the new row: the old one stays.
    execSql(m_file, "CREATE TRIGGER refuse BEFORE INSERT ON material WHEN NEW.Material = 'bad' "
                    "BEGIN SELECT RAISE(ABORT, 'refused by the table'); END");
    m_prompter->clear();
    combo->setEditText("bad");
    click(*dlg, "update");
    QCOMPARE(m_prompter->entries.at(0).text, QString("Update this record in the material set?"));
    QVERIFY(m_prompter->messages().size() == 1);
    QVERIFY(row("carbon"));
    QVERIFY(!row("bad"));

    m_prompter->clear();
    QCOMPARE(combo->currentText(), QString("carbon"));
    edit(*dlg, "e2")->setText("11");
    edit(*dlg, "angle")->setText("30");
    click(*dlg, "update");
    QVERIFY(m_prompter->messages().isEmpty());
    const auto carbon = row("carbon");
    QVERIFY(carbon);
    QCOMPARE((*carbon)[1], 11.0);
    QCOMPARE((*carbon)[6], 30.0);
    CMyRecordSet set;
    QVERIFY(set.Reopen());
    QCOMPARE(set.ListNames().size(), 3);
}

void TestMateselect::deleteAfterConfirmation_data()
{
    addBackendColumn();
}

void TestMateselect::deleteAfterConfirmation()
{
    // "Delete" removes the material the fields show, only after "Delete this record from the
    // material set?" was answered OK; the fields then show the first material left.
    PREPARE();
    auto dlg = openDialog();
    QVERIFY(dlg);
    m_prompter->confirmAnswers = {false, true};
    click(*dlg, "delete");
    QVERIFY(row("carbon"));
    QCOMPARE(m_prompter->entries.at(0).text, QString("Delete this record from the material set?"));
    click(*dlg, "delete");
    QVERIFY(!row("carbon"));
    auto* combo = dlg->findChild<QComboBox*>("material");
    QCOMPARE(combo->currentText(), QString("epoxy"));
    QCOMPARE(edit(*dlg, "angle")->text(), QString("90."));
}

void TestMateselect::commandCancelRestoresAndOkNumbers_data()
{
    addBackendColumn();
}

void TestMateselect::commandCancelRestoresAndOkNumbers()
{
    // "Material selected" then Cancel leaves the set exactly as before (entries and numbers);
    // OK keeps what the dialog built and numbers it 1, 2, 3 in set order.
    PREPARE();
    CMateCon before;
    before.m_strName = "old";
    before.m_nNumber = 7;
    m_doc->AddSelMat(before);
    QWidget window;
    CPulsaraDocCommands commands(m_doc.get(), &window);

    auto addTwiceThen = [](bool ok) {
        return [ok](CMateselect* dlg) {
            dlg->findChild<QPushButton*>("addToSet")->click();
            dlg->findChild<QPushButton*>("addToSet")->click();
            dlg->findChild<QPushButton*>(ok ? "ok" : "cancel")->click();
        };
    };
    {
        ModalDriver<CMateselect> driver(addTwiceThen(false));
        QVERIFY(commands.OnCmdMsg(32772, nullptr));
        QVERIFY(driver.acted());
    }
    QCOMPARE(m_doc->m_nSelMat, 1);
    QCOMPARE(m_doc->m_aSelMat.size(), std::size_t(1));
    QCOMPARE(m_doc->m_aSelMat.at(0), before);
    {
        ModalDriver<CMateselect> driver(addTwiceThen(true));
        QVERIFY(commands.OnCmdMsg(32772, nullptr));
        QVERIFY(driver.acted());
    }
    QCOMPARE(m_doc->m_nSelMat, 2);
    QCOMPARE(m_doc->m_aSelMat.at(0).m_strName, QString("carbon"));
    QCOMPARE(m_doc->m_aSelMat.at(0).m_nNumber, 1);
    QCOMPARE(m_doc->m_aSelMat.at(1).m_strName, QString("carbon1"));
    QCOMPARE(m_doc->m_aSelMat.at(1).m_nNumber, 2);
}

void TestMateselect::tableWithoutAngleIsNamed()
{
    // A table without "[Angle]" cannot serve the dialog: the user is told which column is
    // missing, no dialog runs and the set stays as it was.
    prepare(Backend::Sqlite, false);
    CMateCon before;
    before.m_strName = "kept";
    m_doc->AddSelMat(before);
    QWidget window;
    CPulsaraDocCommands commands(m_doc.get(), &window);
    QVERIFY(commands.OnCmdMsg(32772, nullptr));
    QCOMPARE(m_prompter->messages().size(), 1);
    QVERIFY2(m_prompter->messages().at(0).contains("[Angle]"),
             qPrintable(m_prompter->messages().at(0)));
    QCOMPARE(m_doc->m_nSelMat, 1);
    QCOMPARE(m_doc->m_aSelMat.at(0), before);
}

void TestMateselect::emptyTable()
{
    // With an empty table the combo box is empty and the fields show zeros; "----->" says the
    // material is not in the set and adds nothing; Delete and Update do nothing.
    prepare(Backend::Sqlite);
    execSql(m_file, "DELETE FROM material");
    auto dlg = openDialog();
    QVERIFY(dlg);
    QCOMPARE(dlg->findChild<QComboBox*>("material")->count(), 0);
    QCOMPARE(edit(*dlg, "e1")->text(), QString("0"));
    click(*dlg, "addToSet");
    QCOMPARE(m_prompter->messages(), QStringList{"This material is not in the set! "});
    QCOMPARE(m_doc->m_nSelMat, 0);
    m_prompter->clear();
    click(*dlg, "delete");
    click(*dlg, "update");
    QVERIFY(m_prompter->entries.isEmpty());
}

QTEST_MAIN(TestMateselect)
#include "tst_mateselect.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HelpPages.h"
#include "support/MaterialFixture.h"
#include "support/ModalDriver.h"

#include "core/DBDoc.h"
#include "core/MaterialDatabase.h"
#include "core/MyRecordSet.h"
#include "core/Prompter.h"
#include "gui/AnimationClip.h"
#include "gui/DBView.h"
#include "gui/DispMaterial.h"
#include "gui/General.h"
#include "gui/Help.h"
#include "gui/HelpWindow.h"
#include "gui/Resource.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

struct Row {
    QString name;
    double e1, e2, g12, v12, v23, p;
};

// carbon and glass as the table holds them, in the table's own order (not alphabetical).
const QList<Row> kRows = {{"glass", 38.6, 8.27, 4.14, 0.26, 0.5, 1800},
                          {"Carbon", 181, 10.3, 7.17, 0.28, 0.5, 1600},
                          {"aramid", 76, 5.5, 2.3, 0.34, 0.5, 1460}};

QLineEdit* field(QWidget& dlg, const char* name)
{
    return dlg.findChild<QLineEdit*>(QLatin1String(name));
}

QComboBox* combo(QWidget& dlg)
{
    return dlg.findChild<QComboBox*>("material");
}

QListWidget* selectedList(QWidget& dlg)
{
    return dlg.findChild<QListWidget*>("selected");
}

QStringList comboItems(QWidget& dlg)
{
    QStringList items;
    for (int i = 0; i < combo(dlg)->count(); ++i)
        items << combo(dlg)->itemText(i);
    return items;
}

QStringList listItems(QWidget& dlg)
{
    QStringList items;
    for (int i = 0; i < selectedList(dlg)->count(); ++i)
        items << selectedList(dlg)->item(i)->text();
    return items;
}

void click(QWidget& dlg, const char* name)
{
    auto* button = dlg.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

/// The six fields in the order E1, E2, G12, v12, v23, density.
QStringList fieldTexts(QWidget& dlg)
{
    QStringList texts;
    for (const char* name : {"e1", "e2", "g12", "v12", "v23", "density"})
        texts << field(dlg, name)->text();
    return texts;
}

void choose(CGeneral& dlg, const QString& name)
{
    const int index = combo(dlg)->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(name));
    combo(dlg)->setCurrentIndex(index);
    dlg.OnSelchangeMaterial();
}

} // namespace

/// The "Material Database" dialog on a real SQLite table and a real project document: what it
/// shows, moving names into and out of the selected list, adding, replacing and deleting with
/// their checks and confirmations, the command that runs it, and "About Material".
class TestMaterialDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsChosenMaterialWithItsValues();
    void emptyTable();
    void selectionSequences_data();
    void selectionSequences();
    void selectionIsFull();
    void add_data();
    void add();
    void update_data();
    void update();
    void refusedReplaceKeepsOldRow();
    void deleteRecord_data();
    void deleteRecord();
    void nothingChosen_data();
    void nothingChosen();
    void typingNotANumberIsReported();
    void numbersBeingTypedAreNotRefused_data();
    void numbersBeingTypedAreNotRefused();
    void actionsRefuseUnfinishedNumbers_data();
    void actionsRefuseUnfinishedNumbers();
    void tableThatCannotOpen();
    void commandKeepsSelectionOnCancel_data();
    void commandKeepsSelectionOnCancel();
    void commandIsEnabledOnView();
    void helpOpensMaterialPage();
    void aboutMaterial();

private:
    /// A dialog initialised over the fixture table, on m_doc.
    std::unique_ptr<CGeneral> openDialog();
    QList<Row> tableRows();

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<CDBDoc> m_doc;
    RecordingPrompter m_prompter;
    std::unique_ptr<ScopedPrompter> m_scope;
};

void TestMaterialDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    AnimationClip::setPauseMilliseconds(0);
}

void TestMaterialDialog::init()
{
    m_file = m_dir.filePath(QStringLiteral("material-%1.db").arg(QTest::currentTestFunction()));
    QFile::remove(m_file);
    QString error;
    QVERIFY2(MaterialDatabase::createDatabase(m_file, false, error), qPrintable(error));
    MaterialSource source;
    source.kind = MaterialSource::Kind::Sqlite;
    source.sqlitePath = m_file;
    source.seedWhenCreated = false;
    CMyRecordSet::setSource(source);
    CMyRecordSet set;
    QVERIFY(set.Open());
    for (const Row& r : kRows) {
        set.m_Material = r.name;
        set.m_E1 = r.e1;
        set.m_E2 = r.e2;
        set.m_G12 = r.g12;
        set.m_v12 = r.v12;
        set.m_v23 = r.v23;
        set.m_p = r.p;
        QVERIFY2(set.AddMaterial(), qPrintable(set.error()));
    }
    m_doc = std::make_unique<CDBDoc>();
    m_doc->OnNewDocument(m_dir.path());
    m_prompter.clear();
    m_prompter.confirmAnswers.clear();
    m_scope = std::make_unique<ScopedPrompter>(&m_prompter);
}

void TestMaterialDialog::cleanup()
{
    m_scope.reset();
    m_doc.reset();
    CMyRecordSet::setSource(MaterialSource{});
}

std::unique_ptr<CGeneral> TestMaterialDialog::openDialog()
{
    auto dlg = std::make_unique<CGeneral>(m_doc.get());
    dlg->m_pSet = &m_doc->m_set;
    if (!dlg->OnInitDialog())
        return nullptr;
    return dlg;
}

QList<Row> TestMaterialDialog::tableRows()
{
    QList<Row> rows;
    CMyRecordSet set;
    if (!set.Open())
        return rows;
    for (const QString& name : set.ListNames()) {
        set.FindByName(name);
        rows << Row{set.m_Material, set.m_E1, set.m_E2, set.m_G12, set.m_v12, set.m_v23, set.m_p};
    }
    return rows;
}

void TestMaterialDialog::showsChosenMaterialWithItsValues()
{
    // The combo box lists the names case-insensitively sorted and the fields show the values of
    // the entry it shows, so name and constants on show belong to one material.
    auto dlg = openDialog();
    QVERIFY(dlg);
    QCOMPARE(comboItems(*dlg), (QStringList{"aramid", "Carbon", "glass"}));
    QCOMPARE(combo(*dlg)->currentText(), QString("aramid"));
    QCOMPARE(fieldTexts(*dlg), (QStringList{"76.", "5.5", "2.3", "0.34", "0.5", "1460."}));
    QVERIFY(listItems(*dlg).isEmpty());
    QVERIFY(dlg->findChild<AnimationClip*>("animation")->isHidden());
    QCOMPARE(dlg->windowTitle(), QString("Material Database"));

    choose(*dlg, "glass");
    QCOMPARE(fieldTexts(*dlg), (QStringList{"38.6", "8.27", "4.14", "0.26", "0.5", "1800."}));
    // The members follow the fields.
    QCOMPARE(dlg->m_dE1, 38.6);
    QCOMPARE(dlg->m_dDensity, 1800.0);
    QCOMPARE(dlg->m_strMaterial, QString("glass"));
    QVERIFY(m_prompter.messages().isEmpty());
}

void TestMaterialDialog::emptyTable()
{
    // With an empty table the combo box is empty, the fields show zero, and "Delete", "Update"
    // and "---->" do nothing at all.
    execSql(m_file, "DELETE FROM material");
    auto dlg = openDialog();
    QVERIFY(dlg);
    QCOMPARE(combo(*dlg)->count(), 0);
    QCOMPARE(fieldTexts(*dlg), (QStringList{"0", "0", "0", "0", "0", "0"}));
    click(*dlg, "delete");
    click(*dlg, "update");
    click(*dlg, "addToSelected");
    QVERIFY(m_prompter.entries.isEmpty());
    QCOMPARE(m_doc->m_nMaterials, 0);
    // "Add" still works on an empty table.
    combo(*dlg)->setEditText("new one");
    for (const char* name : {"e1", "e2", "g12", "density"})
        field(*dlg, name)->setText("3");
    field(*dlg, "v12")->setText("0.2");
    field(*dlg, "v23")->setText("0.2");
    click(*dlg, "add");
    QCOMPARE(tableRows().size(), 1);
    QCOMPARE(comboItems(*dlg), QStringList{"new one"});
}

void TestMaterialDialog::selectionSequences_data()
{
    // Steps: "+name" chooses name in the combo box and presses "---->"; "-name" chooses name in
    // the list box and presses "<----"; "type:text" types into the combo box's text field.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("document");
    QTest::addColumn<QStringList>("listBox");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("carbon then glass")
        << QStringList{"+Carbon", "+glass"} << QStringList{"Carbon", "glass"}
        << QStringList{"Carbon", "glass"} << QStringList{};
    QTest::newRow("listed sorted, kept in selection order")
        << QStringList{"+glass", "+aramid", "+Carbon"} << QStringList{"glass", "aramid", "Carbon"}
        << QStringList{"aramid", "Carbon", "glass"} << QStringList{};
    QTest::newRow("duplicate refused once")
        << QStringList{"+glass", "+glass"} << QStringList{"glass"} << QStringList{"glass"}
        << QStringList{"This material has been selected!"};
    QTest::newRow("typed text is ignored")
        << QStringList{"type:nonsense", "+glass"} << QStringList{"glass"}
        << QStringList{"glass"} << QStringList{};
    QTest::newRow("remove the only one")
        << QStringList{"+glass", "-glass"} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("remove shifts later names down")
        << QStringList{"+glass", "+aramid", "+Carbon", "-aramid"} << QStringList{"glass", "Carbon"}
        << QStringList{"Carbon", "glass"} << QStringList{};
    QTest::newRow("removed name can come back")
        << QStringList{"+glass", "-glass", "+Carbon", "+glass"} << QStringList{"Carbon", "glass"}
        << QStringList{"Carbon", "glass"} << QStringList{};
}

void TestMaterialDialog::selectionSequences()
{
    // "---->" and "<----" change the document's selected list at once; the list box mirrors it
    // sorted and selects its last entry.
    QFETCH(QStringList, steps);
    QFETCH(QStringList, document);
    QFETCH(QStringList, listBox);
    QFETCH(QStringList, messages);
    auto dlg = openDialog();
    QVERIFY(dlg);
    for (const QString& step : steps) {
        if (step.startsWith("type:")) {
            combo(*dlg)->setEditText(step.mid(5));
        } else if (step.startsWith('+')) {
            choose(*dlg, step.mid(1));
            click(*dlg, "addToSelected");
        } else {
            const auto found = selectedList(*dlg)->findItems(step.mid(1), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            selectedList(*dlg)->setCurrentItem(found.first());
            click(*dlg, "removeFromSelected");
        }
    }
    QCOMPARE(m_doc->m_nMaterials, int(document.size()));
    QCOMPARE(m_doc->m_strMaterials.mid(0, m_doc->m_nMaterials), document);
    QCOMPARE(listItems(*dlg), listBox);
    QCOMPARE(m_prompter.messages(), messages);
    QCOMPARE(selectedList(*dlg)->currentRow(), int(listBox.size()) - 1);
    if (listBox.isEmpty())
        QVERIFY(selectedList(*dlg)->selectedItems().isEmpty());
    QVERIFY(dlg->findChild<AnimationClip*>("animation")->isHidden());
}

void TestMaterialDialog::selectionIsFull()
{
    // The selected list holds 50 names; a 51st is refused with a message, not stored past the end.
    for (int i = 0; i < CGeneral::kMaxSelected; ++i)
        m_doc->m_strMaterials << QStringLiteral("m%1").arg(i);
    m_doc->m_nMaterials = CGeneral::kMaxSelected;
    auto dlg = openDialog();
    QVERIFY(dlg);
    choose(*dlg, "glass");
    click(*dlg, "addToSelected");
    QCOMPARE(m_prompter.messages(), QStringList{"No more than 50 materials can be selected!"});
    QCOMPARE(m_doc->m_nMaterials, CGeneral::kMaxSelected);
    QVERIFY(!m_doc->m_strMaterials.contains("glass"));
}

void TestMaterialDialog::add_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields"); // E1, E2, G12, v12, v23, density
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("stored");
    const QStringList boron{"204", "18.5", "5.59", "0.23", "0.45", "2000"};
    QTest::newRow("new material") << "boron" << boron << true << QStringList{} << true << true;
    QTest::newRow("name differing in case") << "Glass" << boron << true << QStringList{} << true
                                            << true;
    QTest::newRow("prefix of a name") << "glas" << boron << true << QStringList{} << true << true;
    QTest::newRow("declined") << "boron" << boron << false << QStringList{} << true << false;
    QTest::newRow("empty name") << "" << boron << true
                                << QStringList{"Please enter the material name!"} << false << false;
    QTest::newRow("existing name") << "glass" << boron << true
                                   << QStringList{"The material name already exists!"} << false
                                   << false;
    QTest::newRow("not a number")
        << "boron" << QStringList{"204", "18,5", "5.59", "0.23", "0.45", "2000"} << true
        << QStringList{"Please enter a number."} << false << false;
    QTest::newRow("E1 zero") << "boron" << QStringList{"0", "18.5", "5.59", "0.23", "0.45", "2000"}
                             << true << QStringList{"E1, E2 and G12 must be greater than zero."}
                             << false << false;
    QTest::newRow("no density")
        << "boron" << QStringList{"204", "18.5", "5.59", "0.23", "0.45", "0"} << true
        << QStringList{"The density must be greater than zero."} << false << false;
    QTest::newRow("v12 too large")
        << "boron" << QStringList{"10", "40", "5", "0.5", "0.45", "2000"} << true
        << QStringList{"v12 is too large for these moduli: 1 - v23 - 2 v12^2 E2/E1 must be greater "
                       "than zero."}
        << false << false;
}

void TestMaterialDialog::add()
{
    // "Add" refuses a missing or taken name, a field that is not a number and impossible
    // constants before asking; it stores the material only when confirmed, and refreshes the
    // combo box either way once it has asked.
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    QFETCH(bool, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, asked);
    QFETCH(bool, stored);
    auto dlg = openDialog();
    QVERIFY(dlg);
    m_prompter.confirmAnswers = {answer};
    // Setting a field fires the dialog's own read-back; only the final state matters here.
    // The name is typed key by key, as a user would, so any completion would show.
    combo(*dlg)->lineEdit()->clear();
    QTest::keyClicks(combo(*dlg)->lineEdit(), name);
    const char* names[] = {"e1", "e2", "g12", "v12", "v23", "density"};
    for (int i = 0; i < 6; ++i)
        field(*dlg, names[i])->setText(fields[i]);
    m_prompter.clear();
    click(*dlg, "add");

    QCOMPARE(m_prompter.messages(), messages);
    const bool wasAsked = !m_prompter.entries.isEmpty() && m_prompter.entries.last().kind == "confirm";
    QCOMPARE(wasAsked, asked);
    if (asked) {
        QCOMPARE(m_prompter.entries.last().text, QString("Add this new record ?"));
        QCOMPARE(m_prompter.entries.last().title, QString("Database"));
    }
    const QList<Row> rows = tableRows();
    QCOMPARE(rows.size(), kRows.size() + (stored ? 1 : 0));
    if (stored) {
        const Row& added = rows.last();
        QCOMPARE(added.name, name);
        QCOMPARE(added.e1, 204.0);
        QCOMPARE(added.e2, 18.5);
        QCOMPARE(added.g12, 5.59);
        QCOMPARE(added.v12, 0.23);
        QCOMPARE(added.v23, 0.45);
        QCOMPARE(added.p, 2000.0);
        // The new material is on show, with its own values.
        QCOMPARE(combo(*dlg)->currentText(), name);
        QCOMPARE(fieldTexts(*dlg), (QStringList{"204.", "18.5", "5.59", "0.23", "0.45", "2000."}));
    }
    if (asked && !stored) {
        // Declining refreshes the fields from the table: the material on show again.
        QCOMPARE(combo(*dlg)->currentText(), QString("aramid"));
        QCOMPARE(fieldTexts(*dlg), (QStringList{"76.", "5.5", "2.3", "0.34", "0.5", "1460."}));
    }
}

void TestMaterialDialog::update_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("e1");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("namesAfter"); // table order
    QTest::addColumn<double>("glassE1");
    QTest::newRow("new value") << "glass" << "40" << true << QStringList{}
                               << QStringList{"Carbon", "aramid", "glass"} << 40.0;
    QTest::newRow("renamed") << "E-glass" << "39" << true << QStringList{}
                             << QStringList{"Carbon", "aramid", "E-glass"} << 39.0;
    QTest::newRow("declined") << "glass" << "40" << false << QStringList{}
                              << QStringList{"glass", "Carbon", "aramid"} << 38.6;
    QTest::newRow("empty name") << "" << "40" << true
                                << QStringList{"Please enter the material name!"}
                                << QStringList{"glass", "Carbon", "aramid"} << 38.6;
    QTest::newRow("another record's name")
        << "Carbon" << "40" << true << QStringList{"The material name already exists!"}
        << QStringList{"glass", "Carbon", "aramid"} << 38.6;
    QTest::newRow("not a number") << "glass" << "4o" << true
                                  << QStringList{"Please enter a number."}
                                  << QStringList{"glass", "Carbon", "aramid"} << 38.6;
    QTest::newRow("negative modulus") << "glass" << "-40" << true
                                      << QStringList{"E1, E2 and G12 must be greater than zero."}
                                      << QStringList{"glass", "Carbon", "aramid"} << 38.6;
}

void TestMaterialDialog::update()
{
    // "Update" replaces the material on show by the fields (a new row), after the same checks
    // as "Add" (its own name may stay) and only when confirmed.
    QFETCH(QString, name);
    QFETCH(QString, e1);
    QFETCH(bool, answer);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, namesAfter);
    QFETCH(double, glassE1);
    auto dlg = openDialog();
    QVERIFY(dlg);
    choose(*dlg, "glass");
    combo(*dlg)->setEditText(name);
    field(*dlg, "e1")->setText(e1);
    m_prompter.clear();
    m_prompter.confirmAnswers = {answer};
    click(*dlg, "update");

    QCOMPARE(m_prompter.messages(), messages);
    const bool asked = messages.isEmpty();
    QCOMPARE(!m_prompter.entries.isEmpty() && m_prompter.entries.last().kind == "confirm", asked);
    if (asked) {
        QCOMPARE(m_prompter.entries.last().text, QString("Update this record ?"));
        QCOMPARE(m_prompter.entries.last().title, QString("Database"));
    }
    const QList<Row> rows = tableRows();
    QStringList names;
    for (const Row& r : rows)
        names << r.name;
    QCOMPARE(names, namesAfter);
    const Row& glass = answer && asked ? rows.last() : rows.first();
    QCOMPARE(glass.e1, glassE1);
    QCOMPARE(glass.e2, 8.27); // the other constants travel with it
    QCOMPARE(glass.p, 1800.0);
    if (asked) {
        // The material on show after the refresh is the one just replaced (or left alone).
        QCOMPARE(combo(*dlg)->currentText(), glass.name);
        QCOMPARE(field(*dlg, "e1")->text(), answer ? e1 + "." : QString("38.6"));
    }
}

void TestMaterialDialog::refusedReplaceKeepsOldRow()
{
    // When the database refuses the new row of a replace, the old row is still there and the
    // database's words reach the user.
    execSql(m_file, "CREATE TRIGGER refuse BEFORE INSERT ON material WHEN NEW.Material = 'bad' "
                    "BEGIN SELECT RAISE(ABORT, 'this name is refused by the table'); END");
    auto dlg = openDialog();
    QVERIFY(dlg);
    choose(*dlg, "glass");
    combo(*dlg)->setEditText("bad");
    m_prompter.clear();
    click(*dlg, "update");
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages().first().contains("this name is refused by the table"),
             qPrintable(m_prompter.messages().first()));
    const QList<Row> rows = tableRows();
    QCOMPARE(rows.size(), kRows.size());
    QCOMPARE(rows.first().name, QString("glass"));
    QCOMPARE(rows.first().e1, 38.6);
}

void TestMaterialDialog::deleteRecord_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::newRow("confirmed") << true << QStringList{"glass", "aramid"};
    QTest::newRow("declined") << false << QStringList{"glass", "Carbon", "aramid"};
}

void TestMaterialDialog::deleteRecord()
{
    // "Delete" removes the material on show after "Delete this record ?", then shows the first
    // remaining one with its values.
    QFETCH(bool, answer);
    QFETCH(QStringList, namesAfter);
    auto dlg = openDialog();
    QVERIFY(dlg);
    choose(*dlg, "Carbon");
    m_prompter.confirmAnswers = {answer};
    click(*dlg, "delete");
    QCOMPARE(m_prompter.entries.size(), 1);
    QCOMPARE(m_prompter.entries.first().text, QString("Delete this record ?"));
    QCOMPARE(m_prompter.entries.first().title, QString("Database"));
    QStringList names;
    for (const Row& r : tableRows())
        names << r.name;
    QCOMPARE(names, namesAfter);
    const QString shown = combo(*dlg)->currentText();
    QCOMPARE(shown, answer ? QString("aramid") : QString("Carbon"));
    QCOMPARE(field(*dlg, "e1")->text(), answer ? QString("76.") : QString("181."));
}

void TestMaterialDialog::nothingChosen_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("delete") << "delete";
    QTest::newRow("update") << "update";
}

void TestMaterialDialog::nothingChosen()
{
    // With no material chosen, or with the chosen one removed by another program meanwhile,
    // "Delete" and "Update" say so and change nothing.
    QFETCH(QString, button);
    auto dlg = openDialog();
    QVERIFY(dlg);
    combo(*dlg)->setCurrentIndex(-1);
    combo(*dlg)->setEditText("glass");
    click(*dlg, button.toLatin1().constData());
    QCOMPARE(m_prompter.messages(), QStringList{"Please choose a material first!"});
    QCOMPARE(tableRows().size(), kRows.size());

    choose(*dlg, "Carbon");
    execSql(m_file, "DELETE FROM material WHERE Material = 'Carbon'");
    m_prompter.clear();
    click(*dlg, button.toLatin1().constData());
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages().value(0).contains("no longer in the table"),
             qPrintable(m_prompter.messages().value(0)));
    QCOMPARE(tableRows().size(), kRows.size() - 1);
}

void TestMaterialDialog::typingNotANumberIsReported()
{
    // A field changed to something that is not a number is reported as it changes, keeps the
    // member's previous value, and keeps the dialog open on OK.
    auto dlg = openDialog();
    QVERIFY(dlg);
    choose(*dlg, "glass");
    field(*dlg, "g12")->setText("abc");
    QCOMPARE(m_prompter.messages(), QStringList{"Please enter a number."});
    QCOMPARE(dlg->m_dG12, 4.14);
    m_prompter.clear();
    dlg->show();
    click(*dlg, "ok");
    QCOMPARE(m_prompter.messages(), QStringList{"Please enter a number."});
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    field(*dlg, "g12")->setText("4.5");
    click(*dlg, "ok");
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(dlg->m_dG12, 4.5);
}

void TestMaterialDialog::numbersBeingTypedAreNotRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::newRow("negative") << "-0.3" << -0.3;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("negative leading point") << "-.25" << -0.25;
    QTest::newRow("negative exponent") << "1e-3" << 0.001;
}

void TestMaterialDialog::numbersBeingTypedAreNotRefused()
{
    // Typed key by key, a number passes through texts that are no number yet ("-", "-.",
    // "1e-"), and a field is cleared to be retyped: none of that is refused, neither in the
    // field being typed nor while another field is typed meanwhile.
    QFETCH(QString, typed);
    QFETCH(double, value);
    auto dlg = openDialog();
    QVERIFY(dlg);
    choose(*dlg, "glass");
    m_prompter.clear();
    QLineEdit* v12 = field(*dlg, "v12");
    v12->selectAll();
    QTest::keyClick(v12, Qt::Key_Backspace);
    QCOMPARE(v12->text(), QString());
    QTest::keyClicks(field(*dlg, "density"), "0"); // another field while v12 is empty
    QTest::keyClicks(v12, typed.left(1));
    QTest::keyClicks(field(*dlg, "e2"), "1"); // and while v12 is unfinished
    QTest::keyClicks(v12, typed.mid(1));
    QCOMPARE(m_prompter.messages(), QStringList{});
    QCOMPARE(v12->text(), typed);
    QCOMPARE(dlg->m_dV12, value);
}

void TestMaterialDialog::actionsRefuseUnfinishedNumbers_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Add") << "add";
    QTest::newRow("Update") << "update";
    QTest::newRow("OK") << "ok";
}

void TestMaterialDialog::actionsRefuseUnfinishedNumbers()
{
    // An action that needs the values refuses a field that is still no number, and does
    // nothing else.
    QFETCH(QString, button);
    auto dlg = openDialog();
    QVERIFY(dlg);
    choose(*dlg, "glass");
    combo(*dlg)->lineEdit()->setText("boron");
    field(*dlg, "g12")->setText("-");
    QCOMPARE(m_prompter.messages(), QStringList{});
    dlg->show();
    m_prompter.confirmAnswers = {true};
    click(*dlg, button.toLatin1().constData());
    QCOMPARE(m_prompter.messages(), QStringList{"Please enter a number."});
    QVERIFY(std::none_of(m_prompter.entries.begin(), m_prompter.entries.end(),
                         [](const auto& entry) { return entry.kind == "confirm"; }));
    QCOMPARE(tableRows().size(), kRows.size());
    QVERIFY(dlg->isVisible());
}

void TestMaterialDialog::tableThatCannotOpen()
{
    // A table without its columns: the dialog is not run, the driver's words reach the user,
    // and the project's selection is as it was.
    execSql(m_file, "ALTER TABLE material RENAME TO other");
    m_doc->m_strMaterials = {"kept"};
    m_doc->m_nMaterials = 1;
    QVERIFY(!OnMaterialSelected(*m_doc, nullptr));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages().first().contains("no such table"),
             qPrintable(m_prompter.messages().first()));
    QCOMPARE(m_doc->m_nMaterials, 1);
    QCOMPARE(m_doc->m_strMaterials, QStringList{"kept"});
}

void TestMaterialDialog::commandKeepsSelectionOnCancel_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel") << false;
    QTest::newRow("ok") << true;
}

void TestMaterialDialog::commandKeepsSelectionOnCancel()
{
    // The dialog opens with an empty selected list. Cancel gives the project back the selection
    // it had before; OK keeps the new one and empties the layer list.
    QFETCH(bool, ok);
    m_doc->m_strMaterials = {"old one", "old two"};
    m_doc->m_nMaterials = 2;
    m_doc->m_layerList.emplace_back(1, QString("old one"), 0.1, 1, 0.0, 1);
    QStringList seenOnOpening;
    ModalDriver<CGeneral> driver([&](CGeneral* dlg) {
        seenOnOpening = listItems(*dlg);
        seenOnOpening << QString::number(m_doc->m_nMaterials);
        choose(*dlg, "glass");
        click(*dlg, "addToSelected");
        click(*dlg, ok ? "ok" : "cancel");
    });
    QCOMPARE(OnMaterialSelected(*m_doc, nullptr), ok);
    QVERIFY(driver.acted());
    QCOMPARE(seenOnOpening, QStringList{"0"});
    if (ok) {
        QCOMPARE(m_doc->m_nMaterials, 1);
        QCOMPARE(m_doc->m_strMaterials.mid(0, 1), QStringList{"glass"});
        QVERIFY(m_doc->m_layerList.empty());
    } else {
        QCOMPARE(m_doc->m_nMaterials, 2);
        QCOMPARE(m_doc->m_strMaterials, (QStringList{"old one", "old two"}));
        QCOMPARE(m_doc->m_layerList.size(), std::size_t(1));
    }
}

void TestMaterialDialog::commandIsEnabledOnView()
{
    // "Material Selected" is a view command, always enabled; other ids are not the view's.
    CDBView view(m_doc.get());
    CommandUI ui;
    ui.enabled = false;
    QVERIFY(handleViewDialogCommands(view, Cmd::MaterialDatabase, &ui));
    QVERIFY(ui.enabled);
    CommandUI other;
    QVERIFY(!handleViewDialogCommands(view, Cmd::LayerPara, &other));
}

void TestMaterialDialog::helpOpensMaterialPage()
{
    // "Help" opens the help window on the Material Database's own page, and its topic list
    // shows that topic.
    QTemporaryDir pages;
    QVERIFY(pages.isValid());
    writeHelpPages(pages.path());
    if (QTest::currentTestFailed())
        return;
    setHelpFolder(pages.path());
    auto dlg = openDialog();
    QVERIFY(dlg);
    click(*dlg, "help");
    QVERIFY(HelpWindow::instance());
    QCOMPARE(HelpWindow::instance()->currentPage(), QStringLiteral("material.html"));
    auto* topics = HelpWindow::instance()->findChild<QListWidget*>(QStringLiteral("helpTopics"));
    QVERIFY(topics && topics->currentItem());
    QCOMPARE(topics->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("material.html"));
    QVERIFY(topics->currentItem()->isSelected());
    QVERIFY(m_prompter.messages().isEmpty());
    HelpWindow::closeInstance();
    setHelpFolder(QString());
}

void TestMaterialDialog::aboutMaterial()
{
    // "About Material" shows the name and the six constants it is given, read-only.
    CDispMaterial dlg("T300/5208", 181, 10.3, 7.17, 0.28, 0.49, 1600.5);
    QCOMPARE(dlg.windowTitle(), QString("About Material"));
    const QList<QPair<const char*, QString>> expected = {
        {"material", "T300/5208"}, {"e1", "181"}, {"e2", "10.3"}, {"g12", "7.17"},
        {"v12", "0.28"},           {"v23", "0.49"}, {"density", "1600.5"}};
    for (const auto& [name, text] : expected) {
        QLineEdit* edit = field(dlg, name);
        QVERIFY2(edit, name);
        QCOMPARE(edit->text(), text);
        QVERIFY(edit->isReadOnly());
    }
    QCOMPARE(dlg.m_dV23, 0.49);
}

QTEST_MAIN(TestMaterialDialog)
#include "tst_materialdialog.moc"

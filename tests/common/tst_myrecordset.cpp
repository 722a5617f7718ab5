// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MaterialTable.h"
#include "support/OdbcSource.h"

#include "core/MaterialDatabase.h"
#include "core/MyRecordSet.h"

#include <QtTest>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <dlfcn.h>

/// The material record set over a real SQLite file, opened directly and through the ODBC data
/// source "Material", and the embedded database made on first use.
class TestMyRecordSet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void listing_data();
    void listing();
    void findByName_data();
    void findByName();
    void emptyTable_data();
    void emptyTable();
    void addWithoutId_data();
    void addWithoutId();
    void replaceSeenByAnotherRecordSet_data();
    void replaceSeenByAnotherRecordSet();
    void refusedInsertKeepsOldRow_data();
    void refusedInsertKeepsOldRow();
    void deleteCurrent_data();
    void deleteCurrent();
    void changesWithoutCurrentRowAreRefused_data();
    void changesWithoutCurrentRowAreRefused();
    void unusableTableGivesDriverText_data();
    void unusableTableGivesDriverText();
    void angleColumn_data();
    void angleColumn();
    void tableWithoutAngle_data();
    void tableWithoutAngle();
    void odbcSourceLookup();
    void firstUseCreatesAndSeedsDefault();
    void defaultFolderThatCannotBeMade();
    void seedSet();
    void malformedSeed_data();
    void malformedSeed();
    void constantsCheck_data();
    void constantsCheck();

private:
    enum class Backend { Sqlite, Odbc };
    /// Builds a fresh table holding `rows` for `backend` and points the record sets at it.
    /// `schema` replaces the usual table definition when given.
    void prepare(Backend backend, const QVector<MaterialRow>& rows, const QString& schema = {});
    /// Runs one statement on the current fixture file outside any record set.
    QStringList namesInFile();
    static void addBackendColumn();

    QTemporaryDir m_dir;
    QString m_file;
    QString m_odbcFile;
};

Q_DECLARE_METATYPE(QVector<MaterialRow>)

namespace {
MaterialRow material(const QString& name, double e1, double e2 = 10, double g12 = 5,
                           double v12 = 0.3, double v23 = 0.4, double p = 1500)
{
    MaterialRow m;
    m.name = name;
    m.e1 = e1;
    m.e2 = e2;
    m.g12 = g12;
    m.v12 = v12;
    m.v23 = v23;
    m.p = p;
    return m;
}

QVector<MaterialRow> carbonGlass()
{
    return {material("carbon", 181, 10.3, 7.17, 0.28, 0.5, 1600),
            material("glass", 38.6, 8.27, 4.14, 0.26, 0.5, 1800)};
}

const char* kBackend = "backend";
} // namespace

void TestMyRecordSet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // unixODBC loads and unloads its installer library with every connection. Kept mapped,
    // that library can be named in a LeakSanitizer report of its own leaks, which the
    // sanitizer pass suppresses by its name (tests/lsan.supp); once unloaded it could not be.
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    // A test-local driver manager set-up: the SQLite ODBC driver and a data source "Material"
    // whose file the fixtures rebuild for every case.
    m_odbcFile = m_dir.filePath("odbc-material.db");
    defineOdbcMaterialSource(m_dir.path(), m_odbcFile);
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("xdg-data")));
}

void TestMyRecordSet::cleanup()
{
    CMyRecordSet::setSource(MaterialSource{});
}

void TestMyRecordSet::addBackendColumn()
{
    QTest::addColumn<int>(kBackend);
}

void TestMyRecordSet::prepare(Backend backend, const QVector<MaterialRow>& rows,
                              const QString& schema)
{
    m_file = backend == Backend::Odbc ? m_odbcFile : m_dir.filePath("direct-material.db");
    QFile::remove(m_file);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(m_file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(schema.isEmpty() ? MaterialDatabase::tableDefinition() : schema),
                 qPrintable(q.lastError().text()));
        for (const MaterialRow& m : rows) {
            QVERIFY(q.prepare("INSERT INTO material (Material,[E1(GPa)],[E2(GPa)],[G12(GPa)],"
                              "v12,v23,p) VALUES (?,?,?,?,?,?,?)"));
            for (const QVariant& v : {QVariant(m.name), QVariant(m.e1), QVariant(m.e2),
                                      QVariant(m.g12), QVariant(m.v12), QVariant(m.v23),
                                      QVariant(m.p)})
                q.addBindValue(v);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");

    MaterialSource source;
    if (backend == Backend::Odbc) {
        source.kind = MaterialSource::Kind::Odbc;
    } else {
        source.kind = MaterialSource::Kind::Sqlite;
        source.sqlitePath = m_file;
    }
    source.seedWhenCreated = false;
    CMyRecordSet::setSource(source);
}

QStringList TestMyRecordSet::namesInFile()
{
    QStringList names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(m_file);
        if (db.open()) {
            QSqlQuery q("SELECT Material FROM material ORDER BY ID", db);
            while (q.next())
                names << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("raw");
    return names;
}

void TestMyRecordSet::listing_data()
{
    addBackendColumn();
    QTest::addColumn<QVector<MaterialRow>>("rows");
    QTest::addColumn<QStringList>("expected");
    for (auto [backend, label] : {std::pair{Backend::Sqlite, "sqlite"}, {Backend::Odbc, "odbc"}}) {
        QTest::addRow("%s: table order, not sorted", label)
            << int(backend) << QVector{material("glass", 38.6), material("carbon", 181)}
            << QStringList{"glass", "carbon"};
        QTest::addRow("%s: carbon then glass", label)
            << int(backend) << carbonGlass() << QStringList{"carbon", "glass"};
        QTest::addRow("%s: non-ASCII name", label)
            << int(backend) << QVector{material(QString::fromUtf8("Stahl Ø 1.4301"), 200)}
            << QStringList{QString::fromUtf8("Stahl Ø 1.4301")};
    }
}

void TestMyRecordSet::listing()
{
    // Listing gives every name in the table's own order and leaves the cursor past the last.
    QFETCH(int, backend);
    QFETCH(QVector<MaterialRow>, rows);
    QFETCH(QStringList, expected);
    prepare(Backend(backend), rows);
    CMyRecordSet set;
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    QVERIFY(set.IsOpen());
    QVERIFY(!set.IsBOF());
    QCOMPARE(set.ListNames(), expected);
    QVERIFY(set.IsEOF());
    // A reopen closes and opens again and stands on the first row.
    QVERIFY(set.Reopen());
    QCOMPARE(set.m_Material, expected.first());
}

void TestMyRecordSet::findByName_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("e1");
    for (auto [backend, label] : {std::pair{Backend::Sqlite, "sqlite"}, {Backend::Odbc, "odbc"}}) {
        QTest::addRow("%s: exact second", label) << int(backend) << "glass" << true << 38.6;
        QTest::addRow("%s: exact first", label) << int(backend) << "carbon" << true << 181.0;
        QTest::addRow("%s: other case", label) << int(backend) << "Glass" << false << 0.0;
        QTest::addRow("%s: trailing blank", label) << int(backend) << "glass " << false << 0.0;
        QTest::addRow("%s: prefix", label) << int(backend) << "glas" << false << 0.0;
        QTest::addRow("%s: empty", label) << int(backend) << "" << false << 0.0;
    }
}

void TestMyRecordSet::findByName()
{
    // Names match exactly, case and blanks included; a hit loads the row's constants, a miss
    // leaves the cursor past the last row.
    QFETCH(int, backend);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(double, e1);
    prepare(Backend(backend), carbonGlass());
    CMyRecordSet set;
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    QCOMPARE(set.FindByName(name), found);
    if (found) {
        QCOMPARE(set.m_Material, name);
        QCOMPARE(set.m_E1, e1);
        QVERIFY(!set.IsEOF());
        const MaterialRow expected = name == "carbon" ? carbonGlass()[0] : carbonGlass()[1];
        QCOMPARE(set.m_E2, expected.e2);
        QCOMPARE(set.m_G12, expected.g12);
        QCOMPARE(set.m_v12, expected.v12);
        QCOMPARE(set.m_v23, expected.v23);
        QCOMPARE(set.m_p, expected.p);
        QVERIFY(set.m_ID > 0);
    } else {
        QVERIFY(set.IsEOF());
    }
}

void TestMyRecordSet::emptyTable_data()
{
    addBackendColumn();
    QTest::newRow("sqlite") << int(Backend::Sqlite);
    QTest::newRow("odbc") << int(Backend::Odbc);
}

void TestMyRecordSet::emptyTable()
{
    // An empty table is both at its beginning and its end; nothing is found or listed, and a
    // failed look-up does not touch the bound members.
    QFETCH(int, backend);
    prepare(Backend(backend), {});
    CMyRecordSet set;
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    QVERIFY(set.IsBOF());
    QVERIFY(set.IsEOF());
    set.m_Material = "left alone";
    QVERIFY(!set.FindByName("left alone"));
    QCOMPARE(set.m_Material, QString("left alone"));
    QVERIFY(set.ListNames().isEmpty());
    QVERIFY(!set.DeleteCurrent());
    QVERIFY(!set.error().isEmpty());
}

void TestMyRecordSet::addWithoutId_data()
{
    emptyTable_data();
}

void TestMyRecordSet::addWithoutId()
{
    // Adding stores the name and six constants; the table numbers the row itself (a given
    // m_ID is never written), and the record set stands on its first row afterwards.
    QFETCH(int, backend);
    prepare(Backend(backend), carbonGlass());
    CMyRecordSet set;
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    set.m_ID = 1; // already taken by "carbon": would clash if it were written
    set.m_Material = "boron";
    set.m_E1 = 204;
    set.m_E2 = 18.5;
    set.m_G12 = 5.59;
    set.m_v12 = 0.23;
    set.m_v23 = 0.45;
    set.m_p = 2000;
    QVERIFY2(set.AddMaterial(), qPrintable(set.error()));
    QCOMPARE(set.m_Material, QString("carbon"));
    QCOMPARE(set.ListNames(), (QStringList{"carbon", "glass", "boron"}));
    QVERIFY(set.FindByName("boron"));
    QVERIFY(set.m_ID > 2);
    QCOMPARE(set.m_E1, 204.0);
    QCOMPARE(set.m_E2, 18.5);
    QCOMPARE(set.m_G12, 5.59);
    QCOMPARE(set.m_v12, 0.23);
    QCOMPARE(set.m_v23, 0.45);
    QCOMPARE(set.m_p, 2000.0);
    QCOMPARE(namesInFile(), (QStringList{"carbon", "glass", "boron"}));
}

void TestMyRecordSet::replaceSeenByAnotherRecordSet_data()
{
    emptyTable_data();
}

void TestMyRecordSet::replaceSeenByAnotherRecordSet()
{
    // Replacing removes the row and inserts a new one with the edited values; a second record
    // set with its own connection sees it after its next reopen, not before.
    QFETCH(int, backend);
    prepare(Backend(backend), carbonGlass());
    CMyRecordSet editor;
    CMyRecordSet reader;
    QVERIFY2(editor.Reopen(), qPrintable(editor.error()));
    QVERIFY2(reader.Reopen(), qPrintable(reader.error()));
    QVERIFY(editor.FindByName("carbon"));
    const int oldId = editor.m_ID;
    editor.m_Material = "carbon HT";
    editor.m_E1 = 230;
    QVERIFY2(editor.ReplaceCurrent(), qPrintable(editor.error()));
    QCOMPARE(editor.ListNames(), (QStringList{"glass", "carbon HT"}));

    QCOMPARE(reader.ListNames(), (QStringList{"carbon", "glass"}));
    QVERIFY(reader.Reopen());
    QCOMPARE(reader.ListNames(), (QStringList{"glass", "carbon HT"}));
    QVERIFY(reader.FindByName("carbon HT"));
    QCOMPARE(reader.m_E1, 230.0);
    QCOMPARE(reader.m_E2, 10.3);
    QVERIFY(reader.m_ID != oldId);
}

void TestMyRecordSet::refusedInsertKeepsOldRow_data()
{
    emptyTable_data();
}

void TestMyRecordSet::refusedInsertKeepsOldRow()
{
    // A replace whose insert the database refuses leaves the old row in place and reports the
    // database's own words.
    QFETCH(int, backend);
    prepare(Backend(backend), carbonGlass());
    execSql(m_file, "CREATE TRIGGER refuse BEFORE INSERT ON material WHEN NEW.Material = 'bad' "
                    "BEGIN SELECT RAISE(ABORT, 'names like this are refused here'); END");
    CMyRecordSet set;
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    QVERIFY(set.FindByName("carbon"));
    set.m_Material = "bad";
    QVERIFY(!set.ReplaceCurrent());
    QVERIFY2(set.error().contains("names like this are refused here"), qPrintable(set.error()));
    QCOMPARE(namesInFile(), (QStringList{"carbon", "glass"}));
    QVERIFY(set.Reopen());
    QVERIFY(set.FindByName("carbon"));
    QCOMPARE(set.m_E1, 181.0);

    set.m_Material = "bad";
    QVERIFY(!set.AddMaterial());
    QVERIFY(set.error().contains("names like this are refused here"));
    QCOMPARE(namesInFile(), (QStringList{"carbon", "glass"}));
}

void TestMyRecordSet::deleteCurrent_data()
{
    emptyTable_data();
}

void TestMyRecordSet::deleteCurrent()
{
    // Deleting removes exactly the current row, then the record set stands on the first row.
    QFETCH(int, backend);
    prepare(Backend(backend), {material("a", 1), material("b", 2), material("c", 3)});
    CMyRecordSet set;
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    QVERIFY(set.FindByName("b"));
    QVERIFY2(set.DeleteCurrent(), qPrintable(set.error()));
    QCOMPARE(set.m_Material, QString("a"));
    QCOMPARE(set.ListNames(), (QStringList{"a", "c"}));
    QCOMPARE(namesInFile(), (QStringList{"a", "c"}));
}

void TestMyRecordSet::changesWithoutCurrentRowAreRefused_data()
{
    emptyTable_data();
}

void TestMyRecordSet::changesWithoutCurrentRowAreRefused()
{
    // Past the last row, or on a row another program removed meanwhile, delete and replace are
    // refused with a message and the table stays as it was.
    QFETCH(int, backend);
    prepare(Backend(backend), carbonGlass());
    CMyRecordSet set;
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    set.ListNames(); // past the last row
    QVERIFY(set.IsEOF());
    QVERIFY(!set.DeleteCurrent());
    QVERIFY(set.error().contains("no current record"));
    QVERIFY(!set.ReplaceCurrent());
    QVERIFY(set.error().contains("no current record"));
    QCOMPARE(namesInFile(), (QStringList{"carbon", "glass"}));

    QVERIFY(set.FindByName("glass"));
    execSql(m_file, "DELETE FROM material WHERE Material = 'glass'");
    set.m_Material = "glass 2";
    QVERIFY(!set.ReplaceCurrent());
    QVERIFY2(set.error().contains("no longer in the table"), qPrintable(set.error()));
    QCOMPARE(namesInFile(), QStringList{"carbon"});

    CMyRecordSet closed;
    QVERIFY(!closed.DeleteCurrent());
    QVERIFY(!closed.AddMaterial());
    QVERIFY(!closed.error().isEmpty());
}

void TestMyRecordSet::unusableTableGivesDriverText_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("driverText");
    const QString noV23 = "CREATE TABLE material (ID INTEGER PRIMARY KEY, Material TEXT, "
                          "[E1(GPa)] REAL, [E2(GPa)] REAL, [G12(GPa)] REAL, v12 REAL, p REAL)";
    const QString otherTable = "CREATE TABLE materials (ID INTEGER PRIMARY KEY, Material TEXT)";
    for (auto [backend, label] : {std::pair{Backend::Sqlite, "sqlite"}, {Backend::Odbc, "odbc"}}) {
        QTest::addRow("%s: missing column", label) << int(backend) << noV23 << "no such column";
        QTest::addRow("%s: missing table", label) << int(backend) << otherTable << "no such table";
    }
}

void TestMyRecordSet::unusableTableGivesDriverText()
{
    // A table without the bound columns does not open; the message names the table and carries
    // the driver's own words, and nothing is left open.
    QFETCH(int, backend);
    QFETCH(QString, schema);
    QFETCH(QString, driverText);
    prepare(Backend(backend), {}, schema);
    CMyRecordSet set;
    QVERIFY(!set.Reopen());
    QVERIFY(!set.IsOpen());
    QVERIFY(set.IsBOF() && set.IsEOF());
    QVERIFY2(set.error().contains("material"), qPrintable(set.error()));
    QVERIFY2(set.error().contains(driverText, Qt::CaseInsensitive), qPrintable(set.error()));
    QVERIFY(set.ListNames().isEmpty());
    QVERIFY(!set.FindByName("anything"));
}

void TestMyRecordSet::angleColumn_data()
{
    addBackendColumn();
    QTest::newRow("sqlite") << int(Backend::Sqlite);
    QTest::newRow("odbc") << int(Backend::Odbc);
}

void TestMyRecordSet::angleColumn()
{
    // A record set with the angle binds nine columns and reads "[Angle]"; an empty angle (a row
    // added through the eight-column record set) reads as 0. Adding and replacing through it
    // store the angle with the constants.
    QFETCH(int, backend);
    const QString schema = "CREATE TABLE [material] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "[Material] TEXT, [E1(GPa)] REAL, [E2(GPa)] REAL, [G12(GPa)] REAL, "
                           "[v12] REAL, [v23] REAL, [p] REAL, [Angle] REAL)";
    prepare(Backend(backend), carbonGlass(), schema);
    execSql(m_file, "UPDATE material SET Angle = 45 WHERE Material = 'carbon'");
    {
        CMyRecordSet eight;
        QCOMPARE(eight.GetFieldCount(), 8);
        QVERIFY2(eight.Reopen(), qPrintable(eight.error()));
        eight.m_Material = "kevlar";
        eight.m_E1 = 80;
        eight.m_Angle = 30; // not bound: must not reach the table
        QVERIFY2(eight.AddMaterial(), qPrintable(eight.error()));
    }
    CMyRecordSet set(MaterialColumns::ConstantsAndAngle);
    QCOMPARE(set.GetFieldCount(), 9);
    QCOMPARE(set.m_Angle, 0.0);
    QVERIFY2(set.Reopen(), qPrintable(set.error()));
    QVERIFY(set.FindByName("carbon"));
    QCOMPARE(set.m_Angle, 45.0);
    QCOMPARE(set.m_E1, 181.0);
    QVERIFY(set.FindByName("glass"));
    QCOMPARE(set.m_Angle, 0.0);
    set.m_Angle = 99; // the next row read replaces it
    QVERIFY(set.FindByName("kevlar"));
    QCOMPARE(set.m_Angle, 0.0);

    set.m_Material = "boron";
    set.m_E1 = 200;
    set.m_Angle = -30;
    QVERIFY2(set.AddMaterial(), qPrintable(set.error()));
    QVERIFY(set.FindByName("carbon"));
    set.m_Material = "carbon";
    set.m_Angle = 90;
    QVERIFY2(set.ReplaceCurrent(), qPrintable(set.error()));

    CMyRecordSet other(MaterialColumns::ConstantsAndAngle);
    QVERIFY2(other.Reopen(), qPrintable(other.error()));
    QVERIFY(other.FindByName("boron"));
    QCOMPARE(other.m_Angle, -30.0);
    QVERIFY(other.FindByName("carbon"));
    QCOMPARE(other.m_Angle, 90.0);
    QCOMPARE(other.m_E1, 181.0);

    // What the eight-column record set added has no angle at all in the table.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
    db.setDatabaseName(m_file);
    QVERIFY(db.open());
    {
        QSqlQuery q("SELECT [Angle] FROM material WHERE Material = 'kevlar'", db);
        QVERIFY(q.next());
        QVERIFY(q.isNull(0));
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("raw");
}

void TestMyRecordSet::tableWithoutAngle_data()
{
    addBackendColumn();
    QTest::newRow("sqlite") << int(Backend::Sqlite);
    QTest::newRow("odbc") << int(Backend::Odbc);
}

void TestMyRecordSet::tableWithoutAngle()
{
    // A table without "[Angle]" opens for the eight-column record set only; the nine-column one
    // does not open and its message names the missing column.
    QFETCH(int, backend);
    const QString schema = "CREATE TABLE [material] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "[Material] TEXT, [E1(GPa)] REAL, [E2(GPa)] REAL, [G12(GPa)] REAL, "
                           "[v12] REAL, [v23] REAL, [p] REAL)";
    prepare(Backend(backend), carbonGlass(), schema);
    CMyRecordSet eight;
    QVERIFY2(eight.Reopen(), qPrintable(eight.error()));
    QCOMPARE(eight.ListNames(), (QStringList{"carbon", "glass"}));

    CMyRecordSet set(MaterialColumns::ConstantsAndAngle);
    QVERIFY(!set.Reopen());
    QVERIFY(!set.IsOpen());
    QVERIFY(set.IsBOF() && set.IsEOF());
    QVERIFY2(set.error().contains("[Angle]"), qPrintable(set.error()));
    QVERIFY2(set.error().contains("material"), qPrintable(set.error()));
    QVERIFY(set.ListNames().isEmpty());
    // A table missing another column still gets the driver's words, not the angle message.
    prepare(Backend(backend), {}, "CREATE TABLE material (ID INTEGER PRIMARY KEY, Material TEXT)");
    QVERIFY(!set.Reopen());
    QVERIFY2(!set.error().contains("[Angle]"), qPrintable(set.error()));
}

void TestMyRecordSet::odbcSourceLookup()
{
    // The data source test-local odbc.ini defines is found in any letter case; an undefined one
    // is not, and opening it reports the driver manager's words.
    QVERIFY(MaterialDatabase::odbcSourceDefined("Material"));
    QVERIFY(MaterialDatabase::odbcSourceDefined("MATERIAL"));
    QVERIFY(!MaterialDatabase::odbcSourceDefined("NoSuchSource"));

    MaterialSource source;
    source.kind = MaterialSource::Kind::Odbc;
    source.odbcDsn = "NoSuchSource";
    CMyRecordSet::setSource(source);
    CMyRecordSet set;
    QVERIFY(!set.Open());
    QVERIFY2(set.error().contains("NoSuchSource"), qPrintable(set.error()));
    QVERIFY2(set.error().contains("Data source name not found", Qt::CaseInsensitive),
             qPrintable(set.error()));

    // Automatic: a defined data source wins over the embedded file.
    QDir(m_dir.filePath("xdg-data")).removeRecursively();
    prepare(Backend::Odbc, {material("only via odbc", 70)});
    CMyRecordSet::setSource(MaterialSource{});
    CMyRecordSet automatic;
    QVERIFY2(automatic.Open(), qPrintable(automatic.error()));
    QCOMPARE(automatic.ListNames(), QStringList{"only via odbc"});
    QVERIFY(!QFileInfo::exists(CMyRecordSet::defaultSqlitePath()));
}

void TestMyRecordSet::firstUseCreatesAndSeedsDefault()
{
    // Without the data source the first open creates the embedded file in the user's data folder
    // with the full table and the starter set; later opens use the file as it is.
    const QString home = m_dir.filePath("xdg-data");
    QDir(home).removeRecursively();
    const QString path = CMyRecordSet::defaultSqlitePath();
    QCOMPARE(path, home + "/Zavinor/material.db");
    MaterialSource source;
    source.odbcDsn = "NoSuchSource";
    CMyRecordSet::setSource(source);

    QVector<MaterialRow> seed;
    QString error;
    QVERIFY2(MaterialDatabase::parseSeed(MaterialDatabase::seedText(), seed, error),
             qPrintable(error));
    QStringList seedNames;
    for (const MaterialRow& m : seed)
        seedNames << m.name;

    {
        CMyRecordSet set;
        QVERIFY2(set.Open(), qPrintable(set.error()));
        QCOMPARE(set.ListNames(), seedNames);
        QVERIFY(set.FindByName("T300/5208"));
        QCOMPARE(set.m_E1, 181.0);
        QCOMPARE(set.m_p, 1600.0);
        set.m_Material = "added later";
        QVERIFY(set.AddMaterial());
        // Emptying the table must not bring the starter set back on the next open.
        while (!set.IsBOF() && !set.IsEOF())
            QVERIFY2(set.DeleteCurrent(), qPrintable(set.error()));
    }
    QCOMPARE(QDir(home + "/Zavinor").entryList(QDir::Files), QStringList{"material.db"});
    {
        CMyRecordSet again;
        QVERIFY(again.Open());
        QVERIFY(again.IsBOF() && again.IsEOF());
    }
    // The table carries the fibre-angle column, 0 for a row added without it.
    m_file = path;
    execSql(m_file, "INSERT INTO material (Material) VALUES ('angle check')");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q("SELECT [Angle] FROM material WHERE Material = 'angle check'", db);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 0.0);
    }
    QSqlDatabase::removeDatabase("raw");
}

void TestMyRecordSet::defaultFolderThatCannotBeMade()
{
    // When the data folder cannot be made, opening says so and creates nothing half-way.
    const QString blocker = m_dir.filePath("blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    MaterialSource source;
    source.kind = MaterialSource::Kind::Sqlite;
    source.sqlitePath = blocker + "/Zavinor/material.db";
    CMyRecordSet::setSource(source);
    CMyRecordSet set;
    QVERIFY(!set.Open());
    QVERIFY2(set.error().contains("Cannot create the folder"), qPrintable(set.error()));
    QVERIFY(!set.IsOpen());
}

void TestMyRecordSet::seedSet()
{
    // The compiled-in starter set is the checked-in table, and each of its materials is one the
    // solver accepts, with a cited source and isotropic rows consistent with G = E/(2(1+v)).
    QFile csv(QStringLiteral(TEST_SOURCE_DIR "/data/materials.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(MaterialDatabase::seedText(), QString::fromUtf8(csv.readAll()));

    QVector<MaterialRow> rows;
    QString error;
    QVERIFY2(MaterialDatabase::parseSeed(MaterialDatabase::seedText(), rows, error),
             qPrintable(error));
    QVERIFY(rows.size() >= 8);
    QSet<QString> names;
    for (const MaterialRow& m : rows) {
        QVERIFY2(!names.contains(m.name), qPrintable(m.name));
        names.insert(m.name);
        QVERIFY2(MaterialDatabase::constantsProblem(m).isEmpty(), qPrintable(m.name));
        QVERIFY2(m.source.size() > 20, qPrintable(m.name));
        // Densities in kg/m^3: every solid here lies between a resin and steel.
        QVERIFY2(m.p >= 1000 && m.p <= 8000, qPrintable(m.name));
        if (m.e1 == m.e2 && m.v12 == m.v23) {
            const double g = m.e1 / (2 * (1 + m.v12));
            QVERIFY2(qAbs(m.g12 - g) <= 1e-3 * g, qPrintable(m.name)); // rounded to 4 digits
        }
    }
    for (const char* expected : {"T300/5208", "Kevlar 49/epoxy", "Aluminium 6061-T6", "Ti-6Al-4V"})
        QVERIFY2(names.contains(expected), expected);
}

void TestMyRecordSet::malformedSeed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString header = "# units\nMaterial,E1,E2,G12,v12,v23,p,Source\n";
    QTest::newRow("field missing") << header + "a,1,2,3,0.3,0.3,\"src\"\n" << "Line 3";
    QTest::newRow("not a number") << header + "a,1,x,3,0.3,0.3,1000,src\n" << "\"x\"";
    QTest::newRow("open quote") << header + "a,1,2,3,0.3,0.3,1000,\"src\n" << "Line 3";
    QTest::newRow("no name") << header + ",1,2,3,0.3,0.3,1000,src\n" << "no name";
    QTest::newRow("no header") << QString("# only a comment\n") << "header";
}

void TestMyRecordSet::malformedSeed()
{
    // A broken starter set is refused with the line at fault instead of seeding half a table.
    QFETCH(QString, text);
    QFETCH(QString, message);
    QVector<MaterialRow> rows;
    QString error;
    QVERIFY(!MaterialDatabase::parseSeed(text, rows, error));
    QVERIFY2(error.contains(message), qPrintable(error));

    QVERIFY(MaterialDatabase::parseSeed(
        "h\r\n\"Glass, E\",1,2,3,0.3,0.3,1000,\"a \"\"quoted\"\", source\"\r\n", rows, error));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].name, QString("Glass, E"));
    QCOMPARE(rows[0].source, QString("a \"quoted\", source"));
    QCOMPARE(rows[0].p, 1000.0);
}

void TestMyRecordSet::constantsCheck_data()
{
    QTest::addColumn<MaterialRow>("m");
    QTest::addColumn<QString>("problem");
    QTest::newRow("carbon ply") << material("x", 181, 10.3, 7.17, 0.28, 0.5, 1600) << "";
    QTest::newRow("aluminium") << material("x", 68.9, 68.9, 25.9, 0.33, 0.33, 2700) << "";
    QTest::newRow("negative v12 allowed") << material("x", 10, 10, 4, -0.2, 0.1, 1000) << "";
    QTest::newRow("E1 zero") << material("x", 0, 10, 5) << "E1, E2 and G12";
    QTest::newRow("E2 negative") << material("x", 100, -1, 5) << "E1, E2 and G12";
    QTest::newRow("G12 zero") << material("x", 100, 10, 0) << "E1, E2 and G12";
    QTest::newRow("density zero") << material("x", 100, 10, 5, 0.3, 0.4, 0) << "density";
    QTest::newRow("v23 one") << material("x", 100, 10, 5, 0.3, 1.0) << "v23";
    QTest::newRow("v23 minus one") << material("x", 100, 10, 5, 0.3, -1.0) << "v23";
    QTest::newRow("isotropic v one half") << material("x", 70, 70, 23.3, 0.5, 0.5) << "v12";
    QTest::newRow("v12 too large for E2/E1") << material("x", 10, 40, 5, 0.4, 0.4) << "v12";
    QTest::newRow("not finite") << material("x", qInf(), 10, 5) << "finite";
    QTest::newRow("nan") << material("x", 100, 10, 5, qQNaN()) << "finite";
}

void TestMyRecordSet::constantsCheck()
{
    // Constants a solver would refuse (not positive, or a stiffness that is not positive
    // definite) are named; real materials pass.
    QFETCH(MaterialRow, m);
    QFETCH(QString, problem);
    const QString got = MaterialDatabase::constantsProblem(m);
    if (problem.isEmpty())
        QVERIFY2(got.isEmpty(), qPrintable(got));
    else
        QVERIFY2(got.contains(problem), qPrintable(got));
}

QTEST_GUILESS_MAIN(TestMyRecordSet)
#include "tst_myrecordset.moc"

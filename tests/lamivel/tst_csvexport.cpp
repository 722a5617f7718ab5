// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers behind a plot as CSV: tables, the six wave-surface blocks, fields and numbers.
#include "core/CsvExport.h"
#include "core/DBDoc.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

/// A frequency or group-velocity table of two rows and four columns.
void fillTable(CDBDoc& doc, int display)
{
    const double values[2][4] = {{1, 0.1, 1e-7, -3}, {2, 0.5, 1.0 / 3.0, 2.5}};
    doc.m_nRows = 2;
    doc.m_nCols = 4;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            doc.m_column[j].m_dValue[i] = values[i][j];
    doc.m_nDisplay = display;
}

QString surfaceFolder()
{
    return QStringLiteral(TEST_DATA_DIR "/batch/surface");
}

} // namespace

class TestCsvExport : public QObject {
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void waveSurface_data();
    void waveSurface();
    void nothingLoaded();
    void numbers_data();
    void numbers();
    void fields_data();
    void fields();
    void writeWhole();
};

void TestCsvExport::table_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("frequency") << 1
                               << QByteArray("point,wave number k\xCC\x84 (kH),"
                                             "mode 1 frequency \xCF\x89\xCC\x84 (\xCF\x89H/c_ref),"
                                             "mode 2 frequency \xCF\x89\xCC\x84 (\xCF\x89H/c_ref)\n"
                                             "1,0.1,1e-07,-3\n"
                                             "2,0.5,0.3333333333333333,2.5\n");
    QTest::newRow("group velocity") << 3
                                    << QByteArray("point,wave number k\xCC\x84 (kH),"
                                                  "mode 1 group velocity (c_ref),"
                                                  "mode 2 group velocity (c_ref)\n"
                                                  "1,0.1,1e-07,-3\n"
                                                  "2,0.5,0.3333333333333333,2.5\n");
}

void TestCsvExport::table()
{
    // The loaded table, header and every value, whichever table the view shows.
    QFETCH(int, display);
    QFETCH(QByteArray, expected);
    CDBDoc doc;
    fillTable(doc, display);
    QByteArray text;
    QString error;
    QVERIFY(CsvExport::documentCsv(doc, text, error));
    QCOMPARE(text, expected);
    // Columns beyond the loaded table are left out even when they hold older values.
    doc.m_column[4].m_dValue[0] = 99;
    QVERIFY(CsvExport::documentCsv(doc, text, error));
    QCOMPARE(text, expected);
}

void TestCsvExport::waveSurface_data()
{
    QTest::addColumn<int>("display");
    QTest::newRow("six panels") << 2;
    QTest::newRow("one panel picked") << 4;
}

void TestCsvExport::waveSurface()
{
    // Per block and mode its angle and radius: blocks 0 to 3 share column 0's angle, "pws" and
    // "gws" take theirs from "pvalpha" and "gvalphae"; a block with fewer columns has fewer
    // modes; a negative radius is 0, as plotted.
    QFETCH(int, display);
    CDBDoc doc;
    QVERIFY(doc.ReadWaveSurfaces(surfaceFolder()));
    doc.m_nDisplay = display;
    QByteArray text;
    QString error;
    QVERIFY(CsvExport::documentCsv(doc, text, error));
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), 5); // header, three points, nothing after the last line break
    QVERIFY(lines.constLast().isEmpty());

    QStringList header;
    const char* quantities[6] = {"phase velocity (c_ref)", "group velocity (c_ref)",
                                 "phase slowness (1/c_ref)", "group slowness (1/c_ref)",
                                 "phase wave surface (c_ref)", "group wave surface (c_ref)"};
    const char* labels[6] = {"PVS", "GVS", "PSS", "GSS", "PWS", "GWS"};
    for (int block = 0; block < 6; ++block)
        for (int mode = 1; mode <= (block == 3 ? 1 : 2); ++mode)
            header << QStringLiteral("%1 mode %2 angle (deg)").arg(labels[block]).arg(mode)
                   << QStringLiteral("%1 mode %2 %3").arg(labels[block]).arg(mode).arg(quantities[block]);
    QCOMPARE(QString::fromUtf8(lines[0]), header.join(','));
    QCOMPARE(CsvExport::waveSurfaceHeader(doc), header);

    // PVS m1, PVS m2, GVS m1, GVS m2, PSS m1, PSS m2, GSS m1, PWS m1, PWS m2, GWS m1, GWS m2.
    QCOMPARE(lines[1], QByteArray("0,1.5,0,2.5,0,1.4,0,2.4,0,0.6,0,0.4,0,0.5,1,1.5,2,2.5,3,1.4,4,2.4"));
    QCOMPARE(lines[2], QByteArray("90,1.25,90,0,90,1.2,90,2.2,90,0.8,90,0.45,90,0.75,91,1.25,92.5,2,"
                                  "93,1.2,94,2.2"));
    QCOMPARE(lines[3], QByteArray("180,1.5,180,2.5,180,1.4,180,2.4,180,0.6,180,0.4,180,0.5,181,1.5,"
                                  "182,2.5,183,1.4,184,2.4"));
}

void TestCsvExport::nothingLoaded()
{
    CDBDoc doc;
    QByteArray text = "unchanged";
    QString error;
    QVERIFY(!CsvExport::documentCsv(doc, text, error));
    QCOMPARE(error, QStringLiteral("There are no results to export: show them with a Display "
                                   "command first."));
    QCOMPARE(text, QByteArray("unchanged"));
}

void TestCsvExport::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << QByteArray("-0");
    QTest::newRow("tenth") << 0.1 << QByteArray("0.1");
    QTest::newRow("third") << 1.0 / 3.0 << QByteArray("0.3333333333333333");
    QTest::newRow("small") << 1e-7 << QByteArray("1e-07");
    QTest::newRow("large") << 1e21 << QByteArray("1e+21");
    QTest::newRow("many digits") << 123456.789 << QByteArray("123456.789");
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QByteArray("nan");
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity()
                                    << QByteArray("-inf");
}

void TestCsvExport::numbers()
{
    // Shortest text that reads back to the same double, with a point, whatever the locale.
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(CsvExport::formatNumber(value), text);
    if (std::isfinite(value)) {
        bool ok = false;
        QCOMPARE(text.toDouble(&ok), value);
        QVERIFY(ok);
    }
}

void TestCsvExport::fields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "mode 1 angle (deg)" << "mode 1 angle (deg)";
    QTest::newRow("comma") << "a,b" << "\"a,b\"";
    QTest::newRow("quote") << "the \"x\" axis" << "\"the \"\"x\"\" axis\"";
    QTest::newRow("line break") << "two\nlines" << "\"two\nlines\"";
}

void TestCsvExport::fields()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QCOMPARE(CsvExport::quoteField(field), written);
}

void TestCsvExport::writeWhole()
{
    // The file is replaced whole; a file that cannot be written is named in the error and an
    // existing file stays as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    QString error;
    QVERIFY(CsvExport::writeWhole(path, "old\n", error));
    QVERIFY(CsvExport::writeWhole(path, "new\n", error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new\n"));
    file.close();

    QVERIFY(!CsvExport::writeWhole(dir.filePath("missing/out.csv"), "x", error));
    QVERIFY2(error.startsWith("Cannot write " + dir.filePath("missing/out.csv") + ": "),
             qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"out.csv"});
}

QTEST_MAIN(TestCsvExport)
#include "tst_csvexport.moc"

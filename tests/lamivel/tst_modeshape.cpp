// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CsvExport.h"
#include "core/DBDoc.h"
#include "core/ModeShape.h"

#include <QTemporaryDir>
#include <QtTest>

/// The mode-shape reader refuses every malformed file with the line at fault, the profile plot's
/// arithmetic puts curves and interfaces where the mapping says, and the dialog's arithmetic
/// (interpolated frequency, checks, nearest curve point) follows the loaded table.
class TestModeShapeCore : public QObject {
    Q_OBJECT
private slots:
    void readsAWholeFile();
    void refusesMalformedFiles_data();
    void refusesMalformedFiles();
    void missingFileIsNotMalformed();
    void interpolation_data();
    void interpolation();
    void choiceChecks_data();
    void choiceChecks();
    void nearestCurveRow();
    void profileMapping();
    void csvExport();
};

namespace {

// Two layers: the interface at z/H = 0.5 appears twice.
const QByteArray kGood = "1.5 0 2.25 0.8\n"
                         "0 -1 0 0.5 0 0 0\n"
                         "0.5 0 0.25 0.75 0.1 0.2 0\n"
                         "0.5 0 0.25 0.75 0.1 0.2 0\n"
                         "1 1 0.5 1 0 0 0\n";

/// Four rows, k = 0, 1, 2, 3; column 2 = 2k, column 3 = k^2.
void fillTable(CDBDoc& doc)
{
    doc.m_nRows = 4;
    doc.m_nCols = 4;
    doc.m_nTableKind = int(DisplayMode::Frequency);
    doc.m_nDisplay = int(DisplayMode::Frequency);
    for (int c = 0; c < 4; ++c)
        doc.m_column[c].m_dValue.assign(4, 0.0);
    for (int j = 0; j < 4; ++j) {
        // Index 0 holds point numbers 1 to 4 and index 1 the wave numbers 0 to 3. ModeFrequency
        // and CheckModeShapeChoice count columns from 1, so their column 3 is 2k and column 4 is
        // k².
        doc.m_column[0].m_dValue[j] = j + 1;
        doc.m_column[1].m_dValue[j] = j;
        doc.m_column[2].m_dValue[j] = 2.0 * j;
        doc.m_column[3].m_dValue[j] = double(j * j);
    }
}

} // namespace

void TestModeShapeCore::readsAWholeFile()
{
    ModeShapeData data;
    // The column is set before parsing and must still be 4 afterwards.
    data.column = 4;
    QString error;
    // CR line ends and trailing blank lines are fine.
    QByteArray text = kGood;
    // CRLF line ends, plus two trailing blank lines added below, must parse like the plain text.
    text.replace("\n", "\r\n");
    QVERIFY2(ParseModeShape(text + "\n\n", QStringLiteral("modeshape"), data, error), qPrintable(error));
    // From the header 1.5 0 2.25 0.8, the first value is the wave number, the third omega and the
    // fourth group; the second value is not checked.
    QCOMPARE(data.waveNumber, 1.5);
    QCOMPARE(data.omega, 2.25);
    QCOMPARE(data.group, 0.8);
    QCOMPARE(data.column, 4);
    QCOMPARE(data.points(), 4);
    // Each row is z/H and then six values. ux is the second value, uz the fourth and sxz the
    // sixth.
    QCOMPARE(data.ux, (std::vector<double>{-1, 0, 0, 1}));
    QCOMPARE(data.uz, (std::vector<double>{0.5, 0.75, 0.75, 1}));
    QCOMPARE(data.sxz, (std::vector<double>{0, 0.2, 0.2, 0}));
    // The two rows at z/H = 0.5 give a single interface. The ends 0 and 1 are not listed.
    QCOMPARE(data.interfaces(), std::vector<double>{0.5});
}

void TestModeShapeCore::refusesMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    const QByteArray header = "1.5 0 2.25 0.8\n";
    const QByteArray row = "0 -1 0 0.5 0 0 0\n";
    // Each expected text is a fragment; the test only checks that the error contains it.
    QTest::newRow("empty") << QByteArray() << "is empty";
    // A leading blank line is refused, unlike trailing blank lines.
    QTest::newRow("blank first line") << ("\n" + header + row + row) << "Line 1 of the file modeshape: the header";
    QTest::newRow("short header") << ("1.5 0 2.25\n" + row + row) << "Line 1 of the file modeshape: 3 values where 4";
    QTest::newRow("long row") << (header + row + "1 1 0 0 0 0 0 0\n") << "Line 3 of the file modeshape: 8 values where 7";
    QTest::newRow("short row") << (header + row + "1 1 0 0 0 0\n") << "Line 3 of the file modeshape: 6 values where 7";
    QTest::newRow("nan") << (header + row + "1 nan 0 0 0 0 0\n") << "Line 3 of the file modeshape: \"nan\" is not a finite";
    QTest::newRow("infinite header") << ("1.5 0 inf 0.8\n" + row + row) << "Line 1 of the file modeshape: \"inf\"";
    // 1e999 overflows a double and is refused like inf.
    QTest::newRow("overflow") << (header + row + "1 1e999 0 0 0 0 0\n") << "Line 3 of the file modeshape: \"1e999\"";
    QTest::newRow("word") << (header + "0 -1 0 0.5 0 zero 0\n" + row) << "Line 2 of the file modeshape: \"zero\"";
    // The whole token has to be a number, so 0x with text after the digit is refused.
    QTest::newRow("trailing text") << (header + "0 -1 0 0.5 0 0 0x\n" + row) << "Line 2 of the file modeshape: \"0x\"";
    QTest::newRow("z above the top") << (header + row + "1.01 0 0 0 0 0 0\n") << "Line 3 of the file modeshape: z/H = 1.01";
    QTest::newRow("z below the bottom") << (header + "-0.1 0 0 0 0 0 0\n" + row) << "Line 2 of the file modeshape: z/H = -0.1";
    QTest::newRow("z going down") << (header + "0.5 0 0 0 0 0 0\n" + row) << "Line 3 of the file modeshape: z/H = 0 is below";
    QTest::newRow("negative frequency") << ("1.5 0 -2 0.8\n" + row + row) << "Line 1 of the file modeshape: a negative";
    // At least two points are required.
    QTest::newRow("header only") << header << "holds 0 points";
    QTest::newRow("one point") << (header + row) << "holds 1 points";
    // The explicit length 15 keeps the embedded NUL. Without a size, QByteArray stops copying at
    // the first NUL.
    QTest::newRow("NUL byte") << (header + row + QByteArray("1 1 0 0 0 0 0\0\n", 15)) << "NUL byte";
}

void TestModeShapeCore::refusesMalformedFiles()
{
    // Every fault is refused, the line named, and what was held before stays.
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    ModeShapeData data;
    QString error;
    // A good parse comes first so the failing one can be seen to keep the earlier four points and
    // omega 2.25.
    QVERIFY(ParseModeShape(kGood, QStringLiteral("modeshape"), data, error));
    QVERIFY(!ParseModeShape(text, QStringLiteral("modeshape"), data, error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QCOMPARE(data.points(), 4);
    QCOMPARE(data.omega, 2.25);
}

void TestModeShapeCore::missingFileIsNotMalformed()
{
    QTemporaryDir dir;
    ModeShapeData data;
    QString error;
    // A missing file gives CannotOpen, which is kept apart from Malformed.
    QCOMPARE(ReadModeShape(dir.filePath(QStringLiteral("modeshape")), data, error),
             ReadStatus::CannotOpen);
    QFile file(dir.filePath(QStringLiteral("modeshape")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A header and a single row is too few points, so the file is Malformed and the error names
    // the file.
    file.write("1 0 1 1\n0 0 0 1 0 0 0\n");
    file.close();
    QCOMPARE(ReadModeShape(file.fileName(), data, error), ReadStatus::Malformed);
    QVERIFY(error.contains(QStringLiteral("modeshape")));
}

void TestModeShapeCore::interpolation_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("expected"); // NaN: none
    QTest::newRow("at a row") << 2.0 << 3 << 4.0;
    QTest::newRow("first row") << 0.0 << 3 << 0.0;
    QTest::newRow("last row") << 3.0 << 4 << 9.0;
    // k = 1.5 lies between k = 1 and 2 of column 4, with values 1 and 4: 1 + 0.5 × 3 = 2.5. Linear
    // interpolation between rows, not k² = 2.25.
    QTest::newRow("between rows, linear") << 1.5 << 4 << 2.5;
    QTest::newRow("below the range") << -0.5 << 3 << qQNaN();
    QTest::newRow("above the range") << 3.5 << 3 << qQNaN();
    // Column 2 is the wave numbers themselves, so there is no frequency to give.
    QTest::newRow("column of the point numbers") << 1.0 << 2 << qQNaN();
    QTest::newRow("column beyond the table") << 1.0 << 5 << qQNaN();
    QTest::newRow("not a number") << qQNaN() << 3 << qQNaN();
}

void TestModeShapeCore::interpolation()
{
    QFETCH(double, k);
    QFETCH(int, column);
    QFETCH(double, expected);
    CDBDoc doc;
    fillTable(doc);
    // An empty optional stands for every row whose expected value is NaN.
    const auto omega = doc.ModeFrequency(column, k);
    if (std::isnan(expected)) {
        QVERIFY(!omega);
    } else {
        QVERIFY(omega);
        QCOMPARE(*omega, expected);
    }
}

void TestModeShapeCore::choiceChecks_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside") << 1.25 << 4 << "";
    QTest::newRow("range ends") << 3.0 << 3 << "";
    // 3.01 is just past the largest wave number, 3, and the message quotes the range 0 to 3.
    QTest::newRow("beyond the range") << 3.01 << 3 << "within the run's range, 0 to 3";
    // With four columns loaded, only columns 3 and 4 can be chosen.
    QTest::newRow("column 2 is the wave number") << 1.0 << 2 << "from 3 to 4";
    QTest::newRow("column beyond the table") << 1.0 << 5 << "from 3 to 4";
    QTest::newRow("infinite wave number") << qInf() << 3 << "within the run's range";
}

void TestModeShapeCore::choiceChecks()
{
    QFETCH(double, k);
    QFETCH(int, column);
    QFETCH(QString, expected);
    CDBDoc doc;
    // Before fillTable the document holds no results, and this is the first thing the check
    // reports.
    QVERIFY(CheckModeShapeChoice(doc, {1.0, 3}).contains(QStringLiteral("No dispersion results")));
    QVERIFY(!doc.HasDispersionResults());
    fillTable(doc);
    QVERIFY(doc.HasDispersionResults());
    const QString why = CheckModeShapeChoice(doc, {k, column});
    if (expected.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(expected), qPrintable(why));
}

void TestModeShapeCore::nearestCurveRow()
{
    CDBDoc doc;
    fillTable(doc);
    const PlotMath::VisibleWindow window{0.f, 3.f, 0.f, 9.f};
    // Here the column is a direct index into m_column: 3 holds k², so (1.9, 4.2) is nearest (2,
    // 4), row 2. (2.6, 9) is nearest (3, 9), row 3.
    QCOMPARE(NearestCurveRow(doc, 3, 1.9f, 4.2f, window), 2);
    QCOMPARE(NearestCurveRow(doc, 3, 2.6f, 9.f, window), 3);
    // Index 2 holds 2k, and (0.2, 0) is nearest (0, 0), row 0.
    QCOMPARE(NearestCurveRow(doc, 2, 0.2f, 0.f, window), 0);
    // Index 1 is the wave-number column and 4 lies past the four loaded columns; both give -1.
    QCOMPARE(NearestCurveRow(doc, 1, 1.f, 1.f, window), -1);
    QCOMPARE(NearestCurveRow(doc, 4, 1.f, 1.f, window), -1);
}

void TestModeShapeCore::profileMapping()
{
    ModeShapeData data;
    QString error;
    data.column = 3;
    QVERIFY(ParseModeShape(kGood, QStringLiteral("modeshape"), data, error));
    // In an 800 by 600 view the frame runs from x 200 to 600 and from y 150 to 450.
    const auto p = ModeShapePlot::profile(data, 800.f, 600.f);
    QCOMPARE(p.x0, 200.f);
    QCOMPARE(p.y1, 450.f);
    // Displacement -1.2 .. 1.2 across the frame, z/H 0 .. 1 up it.
    QCOMPARE(ModeShapePlot::pixelX(-1.2, 800.f), 200.f);
    QCOMPARE(ModeShapePlot::pixelX(0.0, 800.f), 400.f);
    QCOMPARE(ModeShapePlot::pixelX(1.2, 800.f), 600.f);
    QCOMPARE(ModeShapePlot::pixelY(0.5, 600.f), 300.f);
    // Three points to a component: three segments each, the interface's own one flat in z.
    QCOMPARE(int(p.curves.size()), 9);
    const auto& first = p.curves.front(); // u_x from (-1, 0) to (0, 0.5)
    QCOMPARE(first.record, 0);
    QCOMPARE(first.x0, ModeShapePlot::pixelX(-1.0, 800.f));
    // z/H 0 maps to y 150 and z/H 1 to 450, so 0.5 lands at 300.
    QCOMPARE(first.y0, 150.f);
    QCOMPARE(first.x1, 400.f);
    QCOMPARE(first.y1, 300.f);
    // curves[3] starting record 1 and curves[8] being record 2 show three segments per record, in
    // record order.
    QCOMPARE(p.curves[3].record, 1);
    QCOMPARE(p.curves[8].record, 2);
    QCOMPARE(p.curves[8].y1, 450.f);
    // The interface: dashes of 6 pixels every 10 along y = 300, within the frame.
    QVERIFY(!p.interfaceDashes.empty());
    for (const auto& dash : p.interfaceDashes) {
        QCOMPARE(dash.y0, 300.f);
        QVERIFY(dash.x0 >= 200.f && dash.x1 <= 600.f && dash.x1 - dash.x0 <= 6.f);
    }
    // Consecutive dashes start 10 pixels apart.
    QCOMPARE(p.interfaceDashes[1].x0 - p.interfaceDashes[0].x0, 10.f);
    QCOMPARE(int(p.legendLines.size()), 3);
    // The title uses data.column and the header's kH 1.5 and omega 2.25.
    QCOMPARE(ModeShapePlot::title(data), QByteArray("Mode shape, column 3: kH = 1.5, wH/c = 2.25"));
    bool titled = false;
    // The title must also appear among the plot's labels.
    for (const auto& label : p.labels)
        titled = titled || label.text == ModeShapePlot::title(data);
    QVERIFY(titled);
}

void TestModeShapeCore::csvExport()
{
    // The export of the mode-shape display is one row per point, the header naming units.
    CDBDoc doc;
    QString error;
    QByteArray text;
    doc.m_nDisplay = int(DisplayMode::ModeShape);
    // The mode-shape display is chosen but nothing has been parsed, so the export fails.
    QVERIFY(!CsvExport::documentCsv(doc, text, error)); // nothing loaded yet
    // The parse writes straight into the document's m_modeShape, which the export reads.
    QVERIFY(ParseModeShape(kGood, QStringLiteral("modeshape"), doc.m_modeShape, error));
    QVERIFY(CsvExport::documentCsv(doc, text, error));
    // Values are written in their shortest form, such as 0.5 and -1, one row per point in file
    // order, with the repeated interface row kept.
    QCOMPARE(text, QByteArray("z/H,u_x (largest component = 1),u_y (largest component = 1),"
                              "u_z/i (largest component = 1),sigma_zz/i (G12 of material 1),"
                              "sigma_xz (G12 of material 1),sigma_yz (G12 of material 1)\n"
                              "0,-1,0,0.5,0,0,0\n"
                              "0.5,0,0.25,0.75,0.1,0.2,0\n"
                              "0.5,0,0.25,0.75,0.1,0.2,0\n"
                              "1,1,0.5,1,0,0,0\n"));
}

QTEST_GUILESS_MAIN(TestModeShapeCore)
#include "tst_modeshape.moc"

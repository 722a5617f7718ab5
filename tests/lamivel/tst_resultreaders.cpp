// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFiles.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "core/ResultReaders.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {

/// A result file of `rows` x `cols` values, value(i, c) at row i, column c.
QByteArray numberFile(int rows, int cols, const std::function<double(int, int)>& value)
{
    QByteArray text = QByteArray::number(rows) + ' ' + QByteArray::number(cols) + '\n';
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < cols; ++c)
            text += QByteArray::number(value(i, c), 'g', 17) + ' ';
        text += '\n';
    }
    return text;
}

/// The six wave-surface files and the two angle files, `rows` points, `cols` columns each.
/// Column 0 of the radius files holds the angle i * step; the radii are block + c + i / 100.
void writeSurfaces(const QString& folder, int rows, int cols, double step = 10)
{
    for (int block = 0; block < kSurfaceBlocks; ++block) {
        writeFile(folder + '/' + kSurfaceFiles[block],
                  numberFile(rows, cols, [=](int i, int c) {
                      return c == 0 ? i * step : block + c + i / 100.0;
                  }));
        if (kSurfaceAngleFiles[block])
            writeFile(folder + '/' + kSurfaceAngleFiles[block],
                      numberFile(rows, cols, [=](int i, int c) { return i * step + c; }));
    }
}

struct TableState {
    std::vector<CCurveColumn> column;
    int rows, cols, display;
    double bounds[4], window[4];
};

TableState tableState(const CDBDoc& doc)
{
    return {doc.m_column, doc.m_nRows, doc.m_nCols, doc.m_nDisplay,
            {doc.m_dXMin, doc.m_dXMax, doc.m_dYMin, doc.m_dYMax},
            {doc.m_dViewXMin, doc.m_dViewXMax, doc.m_dViewYMin, doc.m_dViewYMax}};
}

bool sameTable(const TableState& a, const TableState& b)
{
    if (a.rows != b.rows || a.cols != b.cols || a.display != b.display
        || a.column.size() != b.column.size())
        return false;
    for (int k = 0; k < 4; ++k)
        if (a.bounds[k] != b.bounds[k] || a.window[k] != b.window[k])
            return false;
    for (std::size_t j = 0; j < a.column.size(); ++j)
        if (a.column[j].m_dValue != b.column[j].m_dValue
            || a.column[j].m_bVisible != b.column[j].m_bVisible)
            return false;
    return true;
}

bool sameSurfaces(const CDBDoc& a, const CDBDoc& b)
{
    for (int block = 0; block < kSurfaceBlocks; ++block) {
        if (a.m_surface[block].size() != b.m_surface[block].size() || a.m_dSurfMax[block] != b.m_dSurfMax[block])
            return false;
        for (std::size_t r = 0; r < a.m_surface[block].size(); ++r) {
            const CWaveSurface& x = a.m_surface[block][r];
            const CWaveSurface& y = b.m_surface[block][r];
            if (x.m_dRadius != y.m_dRadius || x.m_dX != y.m_dX || x.m_dY != y.m_dY
                || x.m_dAlpha != y.m_dAlpha || x.m_bVisible != y.m_bVisible)
                return false;
        }
    }
    return a.m_nSurfPoints == b.m_nSurfPoints && a.m_nSurfCurves == b.m_nSurfCurves;
}

/// Loads the same wave surfaces into a second document, to compare a refused load against.
void loadInto(CDBDoc& doc, const QString& folder)
{
    QVERIFY(doc.ReadWaveSurfaces(folder));
}

} // namespace

/// The result readers: tables and their ranges, the six wave-surface blocks, the Display
/// commands, and every way a file can be missing, short, malformed or larger than usual.
class TestResultReaders : public QObject {
    Q_OBJECT
private slots:
    void init();
    void malformedFiles_data();
    void malformedFiles();
    void tableRanges_data();
    void tableRanges();
    void refusedTableChangesNothing_data();
    void refusedTableChangesNothing();
    void largeTableReadWhole();
    void currentTables();
    void existingTables();
    void missingFolderIsTold_data();
    void missingFolderIsTold();
    void wavePoints();
    void blockMaximum();
    void fewColumnsComputeNoPoints();
    void largeSurfacesReadWhole();
    void failedSurfaceLoadChangesNothing_data();
    void failedSurfaceLoadChangesNothing();
    void existingWaveSurface();

private:
    CDBDoc* newDoc(const QString& name);
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter;
    std::vector<std::unique_ptr<CDBDoc>> m_docs;
};

void TestResultReaders::init()
{
    m_prompter.clear();
    m_prompter.fileAnswers.clear();
}

CDBDoc* TestResultReaders::newDoc(const QString& name)
{
    m_docs.push_back(std::make_unique<CDBDoc>());
    const QString work = m_dir.filePath(name);
    QDir().mkpath(work);
    m_docs.back()->OnNewDocument(work);
    return m_docs.back().get();
}

void TestResultReaders::malformedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QByteArray("") << "empty";
    QTest::newRow("header only half") << QByteArray("3") << "ends before its header";
    QTest::newRow("rows not whole") << QByteArray("2.5 2\n1 2 3 4 5") << "\"2.5\" is not a valid number of rows";
    QTest::newRow("no rows") << QByteArray("0 3\n") << "number of rows";
    QTest::newRow("negative columns") << QByteArray("1 -3\n1 2 3") << "number of columns";
    QTest::newRow("header overflows") << QByteArray("99999999999 2\n") << "number of rows";
    QTest::newRow("huge header, short file") << QByteArray("2000000000 2000000000\n1 2\n")
                                             << "far too short";
    QTest::newRow("short") << QByteArray("2 3\n1 2 3\n4 5\n") << "ends after 5 of the 6 values";
    QTest::newRow("text in the values") << QByteArray("2 2\n1 2\n3 x4\n") << "Line 3 of the file t: \"x4\"";
    QTest::newRow("not finite") << QByteArray("1 2\n1 inf\n") << "\"inf\" is not a number";
    QTest::newRow("hexadecimal") << QByteArray("1 2\n1 0x1A\n") << "\"0x1A\" is not a number";
    // A number is the whole item: a NUL byte does not end it early, wherever it is.
    QTest::newRow("NUL inside a value") << QByteArrayLiteral("1 2\n1\n0.5\0garbage\n")
                                        << "Line 3 of the file t";
    QTest::newRow("NUL inside the header") << QByteArrayLiteral("2\0junk 1\n1\n2\n") << "Line 1 ";
    QTest::newRow("NUL after the values") << QByteArrayLiteral("1 1\n1\n\n\0") << "Line 4 ";
    QTest::newRow("a long bad item is quoted short")
        << QByteArray("1 1\n") + QByteArray(1000000, 'z') << QString(60, 'z') + "...\"";
}

void TestResultReaders::malformedFiles()
{
    // Broken result files are refused with what is wrong, never read past their end.
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    NumberTable table;
    QString error;
    QVERIFY(!ParseNumberTable(text, QStringLiteral("t"), table, error));
    QVERIFY2(error.contains(expected), qPrintable(error.left(200)));
    QVERIFY2(error.size() < 200, qPrintable(error.left(200)));
}

void TestResultReaders::tableRanges_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<double>>("window"); // x min, x max, y min, y max
    QTest::newRow("one row") << QByteArray("1 4\n9 2.5 7 -1\n") << QList<double>{2.5, 2.5, -1, 7};
    QTest::newRow("two columns keep the y range") << QByteArray("2 2\n100 1\n-100 3\n")
                                                  << QList<double>{1, 3, -50, 50};
    QTest::newRow("first row of every curve column") << QByteArray("2 4\n0 0 5 -2\n-99 1 6 3\n")
                                                     << QList<double>{0, 1, -2, 6};
    QTest::newRow("column 0 takes no part; CR LF") << QByteArray("2 3\r\n-1000 0.5 2\r\n1000 0.25 4\r\n")
                                                   << QList<double>{0.25, 0.5, 2, 4};
}

void TestResultReaders::tableRanges()
{
    // The displayed window and the data bounds follow column 1 (x) and columns 2.. (y).
    QFETCH(QByteArray, text);
    QFETCH(QList<double>, window);
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("ranges_") + QTest::currentDataTag());
    doc->m_dViewYMin = -50;
    doc->m_dViewYMax = 50;
    writeFile(doc->m_szWorkDir + "/t", text);
    QSignalSpy redraws(doc, &CDBDoc::viewsNeedUpdate);
    QVERIFY(doc->ReadTable(doc->m_szWorkDir + "/t", 3, DocText::CannotRead));
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(redraws.count(), 1);
    QCOMPARE(doc->m_nDisplay, 3);
    const QList<double> got{doc->m_dViewXMin, doc->m_dViewXMax, doc->m_dViewYMin, doc->m_dViewYMax};
    QCOMPARE(got, window);
    const QList<double> bounds{doc->m_dXMin, doc->m_dXMax, doc->m_dYMin, doc->m_dYMax};
    QCOMPARE(bounds, window);
    for (int j = 0; j < doc->m_nCols; ++j) {
        QCOMPARE(doc->m_column[j].m_bVisible, 1);
        QCOMPARE(doc->m_column[j].m_bSolid, 1);
    }
}

void TestResultReaders::refusedTableChangesNothing_data()
{
    QTest::addColumn<QByteArray>("text"); // null: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "Cannot open the file for reading!";
    QTest::newRow("short") << QByteArray("3 3\n1 2 3\n4 5 6\n") << "ends after 6 of the 9 values";
    QTest::newRow("single column") << QByteArray("2 1\n1\n2\n") << "single column";
    QTest::newRow("garbage") << QByteArray("\x7f" "ELF binary") << "not a valid number of rows";
}

void TestResultReaders::refusedTableChangesNothing()
{
    // A table that cannot be loaded leaves the loaded one, the window, the bounds and the
    // display mode as they were.
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("refused_") + QTest::currentDataTag());
    writeFile(doc->m_szWorkDir + "/good", "2 3\n0 0 1\n0 1 2\n");
    QVERIFY(doc->ReadTable(doc->m_szWorkDir + "/good", 1, DocText::CannotRead));
    doc->m_dViewXMin = 0.25; // zoomed in
    const TableState before = tableState(*doc);
    if (!text.isNull())
        writeFile(doc->m_szWorkDir + "/bad", text);
    QSignalSpy redraws(doc, &CDBDoc::viewsNeedUpdate);
    QVERIFY(!doc->ReadTable(doc->m_szWorkDir + "/bad", 3, DocText::CannotRead));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages()[0].contains(message), qPrintable(m_prompter.messages()[0]));
    QVERIFY(sameTable(tableState(*doc), before));
    QCOMPARE(redraws.count(), 0);
}

void TestResultReaders::largeTableReadWhole()
{
    // More rows and columns than the usual capacity are read completely; columns past the
    // new count keep their values, as do rows past the new row count.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("large_table"));
    writeFile(doc->m_szWorkDir + "/big", numberFile(130, 16, [](int i, int c) { return i + c / 100.0; }));
    QVERIFY(doc->ReadTable(doc->m_szWorkDir + "/big", 1, DocText::CannotRead));
    QCOMPARE(doc->m_nRows, 130);
    QCOMPARE(doc->m_nCols, 16);
    QVERIFY(doc->m_column.size() >= 16);
    QCOMPARE(doc->m_column[15].m_dValue[129], 129.15);
    QCOMPARE(doc->m_dViewXMax, 129.01);
    QCOMPARE(doc->m_dViewYMax, 129.15);
    QCOMPARE(doc->m_column[15].m_fColor[2], 1.0f); // colours repeat: column 15 as column 1
    QCOMPARE(doc->m_column[15].m_fColor[0], 0.0f);

    writeFile(doc->m_szWorkDir + "/small", "1 3\n7 8 9\n");
    QVERIFY(doc->ReadTable(doc->m_szWorkDir + "/small", 1, DocText::CannotRead));
    QCOMPARE(doc->m_column[2].m_dValue[0], 9.0);
    QCOMPARE(doc->m_column[2].m_dValue[1], 1.02);  // row 1 of the earlier table
    QCOMPARE(doc->m_column[5].m_dValue[3], 3.05);  // a column the new table does not have
}

void TestResultReaders::currentTables()
{
    // Display > Current reads "frequency1" and "gvs1" from "Computing_file"; a missing file
    // (or folder) is told.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("current"));
    doc->OnDisplayCurrentFrequency();
    QCOMPARE(m_prompter.messages(), QStringList{"Cannot open the file for reading!"});
    QCOMPARE(doc->m_nDisplay, 0);

    writeFile(doc->m_szWorkDir + "/Computing_file/frequency1", "2 3\n0 0 1\n0 2 3\n");
    writeFile(doc->m_szWorkDir + "/Computing_file/gvs1", "2 3\n0 0 10\n0 2 30\n");
    m_prompter.clear();
    doc->OnDisplayCurrentFrequency();
    QCOMPARE(doc->m_nDisplay, 1);
    QCOMPARE(doc->m_dYMax, 3.0);
    doc->OnDisplayCurrentGvs();
    QCOMPARE(doc->m_nDisplay, 3);
    QCOMPARE(doc->m_dYMax, 30.0);
    QCOMPARE(m_prompter.messages(), QStringList());
}

void TestResultReaders::existingTables()
{
    // Display > Existing: the dialog starts in "Output_file"; Cancel changes nothing (so Zoom
    // All still restores the full range); an unreadable choice gets the message without "!".
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("existing"));
    doc->OnDisplayExistingFrequency();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages()[0].contains("Output_file"));

    const QString stored = doc->m_szWorkDir + "/Output_file/p/plate/frequency.dsp";
    writeFile(stored, "2 3\n0 0 1\n0 2 3\n");
    m_prompter.clear();
    m_prompter.fileAnswers << stored;
    doc->OnDisplayExistingFrequency();
    QCOMPARE(m_prompter.lastFileRequest.directory, QDir(doc->m_szWorkDir).filePath("Output_file"));
    QCOMPARE(m_prompter.lastFileRequest.filter, QString("*.dsp"));
    QCOMPARE(m_prompter.lastFileRequest.initialName, QString("*.dsp"));
    QCOMPARE(m_prompter.lastFileRequest.defaultSuffix, QString("dsp"));
    QCOMPARE(doc->m_nDisplay, 1);
    QCOMPARE(doc->m_dXMax, 2.0);

    doc->m_dViewXMin = 0.5; // the user zoomed in
    doc->m_dViewXMax = 1.0;
    const TableState zoomed = tableState(*doc);
    doc->OnDisplayExistingFrequency(); // Cancel
    QVERIFY(sameTable(tableState(*doc), zoomed));
    QCOMPARE(doc->m_dXMin, 0.0);
    QCOMPARE(doc->m_dXMax, 2.0);

    m_prompter.fileAnswers << doc->m_szWorkDir + "/Output_file/p/plate/gone.dat";
    doc->OnDisplayExistingGvs();
    QCOMPARE(m_prompter.lastFileRequest.filter, QString("*.dat"));
    QCOMPARE(m_prompter.lastFileRequest.defaultSuffix, QString());
    QCOMPARE(m_prompter.messages(), QStringList{"Cannot open the file for reading"});
    QVERIFY(sameTable(tableState(*doc), zoomed));
}

void TestResultReaders::missingFolderIsTold_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    const QString noResults = QStringLiteral("There is no folder Output_file in %1: no results "
                                             "have been filed here yet.");
    QTest::newRow("File > Open")
        << 0 << "Input_file"
        << QStringLiteral("There is no folder Input_file in %1: no project file has been written "
                          "here yet.");
    QTest::newRow("Existing > Frequency") << 1 << "Output_file" << noResults;
    QTest::newRow("Existing > Group Velocity") << 2 << "Output_file" << noResults;
    QTest::newRow("Existing > Wave Surface") << 3 << "Output_file" << noResults;
}

void TestResultReaders::missingFolderIsTold()
{
    // Without the folder the file dialog would start in, the user is told which folder is
    // missing where, and no file dialog opens.
    QFETCH(int, command);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("missing-%1").arg(command));
    QVERIFY(QDir(doc->FolderPath(folder)).removeRecursively());
    m_prompter.lastFileRequest = FileDialogRequest();
    m_prompter.fileAnswers << doc->m_szWorkDir + "/" + folder + "/never.dat";
    switch (command) {
    case 0:
        doc->OnFileOpen();
        break;
    case 1:
        doc->OnDisplayExistingFrequency();
        break;
    case 2:
        doc->OnDisplayExistingGvs();
        break;
    default:
        doc->OnDisplayExistingWaveSurface();
        break;
    }
    QCOMPARE(m_prompter.messages(),
             QStringList{expected.arg(QDir::toNativeSeparators(doc->m_szWorkDir))});
    QCOMPARE(m_prompter.lastFileRequest.directory, QString());
    QCOMPARE(m_prompter.fileAnswers.size(), 1);
}

void TestResultReaders::wavePoints()
{
    // Points of file column c go to record c - 2, at the row's angle (column 0, or the angle
    // file for blocks 4 and 5); 90 degrees with pi as 3.141592 is not exactly on the axis; a
    // negative radius is stored as 0 and gives the point (0, 0).
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("points"));
    const QString folder = doc->m_szWorkDir + "/Computing_file";
    writeSurfaces(folder, 3, 4, 45);
    writeFile(folder + "/gvs", "3 4\n0 0 2 -1\n45 0 2 -1\n90 0 2 -1\n");
    QSignalSpy redraws(doc, &CDBDoc::viewsNeedUpdate);
    doc->OnDisplayCurrentWaveSurface();
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc->m_nDisplay, 2);
    QCOMPARE(redraws.count(), 1);
    QCOMPARE(doc->m_nSurfPoints, 3);
    QCOMPARE(doc->m_nSurfCurves, 4);

    const double theta90 = 2 * 3.141592 * 90 / 360;
    const CWaveSurface& gvs0 = doc->m_surface[1][0];
    QCOMPARE(gvs0.m_dX[2], 2 * std::cos(theta90));
    QVERIFY(gvs0.m_dX[2] != 0.0);
    QCOMPARE(gvs0.m_dY[2], 2 * std::sin(theta90));
    QCOMPARE(doc->m_surface[1][3].m_dRadius[1], 0.0);
    QCOMPARE(doc->m_surface[1][1].m_dX[1], 0.0);
    QCOMPARE(doc->m_surface[1][1].m_dY[1], 0.0);

    // Block 4 takes each column's own angles from "pvalpha": row 1, column 3 is 45 + 3 degrees.
    const CWaveSurface& pws1 = doc->m_surface[4][1];
    const double theta = 2 * 3.141592 * 48 / 360;
    QCOMPARE(pws1.m_dX[1], (4 + 3 + 0.01) * std::cos(theta));
    QCOMPARE(doc->m_surface[4][3].m_dAlpha[1], 48.0);

    // Colours and flags of the records that got data; records without points are hidden.
    QCOMPARE(doc->m_surface[0][1].m_fColor[2], 1.0f);
    QCOMPARE(doc->m_surface[0][2].m_fColor[0], 0.7f);
    QCOMPARE(doc->m_surface[0][0].m_bVisible, 1);
    QCOMPARE(doc->m_surface[0][1].m_bVisible, 1);
    QCOMPARE(doc->m_surface[0][2].m_bVisible, 0);
    QCOMPARE(doc->m_surface[0][2].m_bSolid, 1);
    QCOMPARE(doc->m_nBlockCurves[5], 4);
}

void TestResultReaders::blockMaximum()
{
    // The maximum runs over records 2 to 4; the phase-velocity block takes it before negative
    // radii are cut to 0, the others after.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("maximum"));
    const QString folder = doc->m_szWorkDir + "/Computing_file";
    writeSurfaces(folder, 2, 6);
    const QByteArray negative = "2 6\n0 0 -3 -2 -5 9\n90 0 -4 -1 -6 9\n";
    writeFile(folder + "/pvs", negative);
    writeFile(folder + "/gvs", negative);
    doc->OnDisplayCurrentWaveSurface();
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc->m_dSurfMax[0], -1.0); // column 5 (9) is not among records 2 to 4
    QCOMPARE(doc->m_dSurfMax[1], 0.0);
    QCOMPARE(doc->m_dSurfMax[2], 2 + 4 + 0.01);
}

void TestResultReaders::fewColumnsComputeNoPoints()
{
    // Files of two columns compute no points: every record is hidden, and the block maximum
    // comes from records 2 to 4 as an earlier load left them.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("few"));
    const QString folder = doc->m_szWorkDir + "/Computing_file";
    writeSurfaces(folder, 2, 5);
    doc->OnDisplayCurrentWaveSurface();
    const double earlierMax = doc->m_dSurfMax[3];
    QCOMPARE(earlierMax, 3 + 4 + 0.01);
    const std::vector<double> earlierX = doc->m_surface[3][0].m_dX;

    writeSurfaces(folder, 2, 2);
    doc->OnDisplayCurrentWaveSurface();
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc->m_nSurfCurves, 2);
    QCOMPARE(doc->m_dSurfMax[3], earlierMax);
    QCOMPARE(doc->m_surface[3][0].m_dX, earlierX);
    for (const CWaveSurface& record : doc->m_surface[3])
        QCOMPARE(record.m_bVisible, 0);
}

void TestResultReaders::largeSurfacesReadWhole()
{
    // 250 points of 16 columns are read completely.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("large_surfaces"));
    const QString folder = doc->m_szWorkDir + "/Computing_file";
    writeSurfaces(folder, 250, 16, 360.0 / 249);
    doc->OnDisplayCurrentWaveSurface();
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc->m_nSurfPoints, 250);
    QCOMPARE(doc->m_nSurfCurves, 16);
    QCOMPARE(doc->m_surface[2][15].m_dRadius[249], 2 + 15 + 2.49);
    QCOMPARE(doc->m_surface[2][13].m_dX[249], (2 + 15 + 2.49) * std::cos(2 * 3.141592 * 360.0 / 360));
    QCOMPARE(doc->m_surface[2][13].m_bVisible, 1);
    QCOMPARE(doc->m_surface[2][14].m_bVisible, 0);
}

void TestResultReaders::failedSurfaceLoadChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text"); // null: the file is removed
    QTest::addColumn<QString>("message");
    QTest::newRow("gss missing") << "gss" << QByteArray() << "Cannot open the file for reading!";
    QTest::newRow("angle file missing") << "gvalphae" << QByteArray() << "Cannot open the file for reading!";
    QTest::newRow("pws short") << "pws" << QByteArray("3 4\n1 2 3 4\n") << "ends after 4 of the 12";
    QTest::newRow("angle file of another shape") << "pvalpha" << QByteArray("3 3\n1 2 3\n1 2 3\n1 2 3\n")
                                                 << "does not have the shape";
    QTest::newRow("points differ between files") << "pss" << QByteArray("2 4\n1 2 3 4\n1 2 3 4\n")
                                                 << "do not belong together";
}

void TestResultReaders::failedSurfaceLoadChangesNothing()
{
    // A wave-surface load is all or nothing: one bad file leaves every block, the counts and
    // the display mode as they were, with one message.
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("partial_") + QTest::currentDataTag());
    const QString first = doc->m_szWorkDir + "/first";
    writeSurfaces(first, 5, 5, 7);
    QVERIFY(doc->ReadWaveSurfaces(first));
    doc->m_nDisplay = 1;
    CDBDoc reference;
    loadInto(reference, first);

    const QString folder = doc->m_szWorkDir + "/Computing_file";
    writeSurfaces(folder, 3, 4);
    if (text.isNull())
        QVERIFY(QFile::remove(folder + '/' + file));
    else
        writeFile(folder + '/' + file, text);
    QSignalSpy redraws(doc, &CDBDoc::viewsNeedUpdate);
    doc->OnDisplayCurrentWaveSurface();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages()[0].contains(message), qPrintable(m_prompter.messages()[0]));
    QVERIFY(sameSurfaces(*doc, reference));
    QCOMPARE(doc->m_nDisplay, 1);
    QCOMPARE(redraws.count(), 0);
}

void TestResultReaders::existingWaveSurface()
{
    // Display > Existing > Wave Surface reads the folder of the chosen marker file.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newDoc(QStringLiteral("existing_surfaces"));
    const QString stored = doc->m_szWorkDir + "/Output_file/p/shell";
    writeSurfaces(stored, 4, 3);
    writeFile(stored + "/Lamivel.wav", "marker");
    m_prompter.fileAnswers << stored + "/Lamivel.wav";
    doc->OnDisplayExistingWaveSurface();
    QCOMPARE(m_prompter.lastFileRequest.filter, QString("*.wav"));
    QCOMPARE(m_prompter.lastFileRequest.directory, QDir(doc->m_szWorkDir).filePath("Output_file"));
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc->m_nDisplay, 2);
    QCOMPARE(doc->m_nSurfPoints, 4);

    doc->m_nDisplay = 4;
    m_prompter.fileAnswers << stored + "/other.wav";
    doc->OnDisplayExistingWaveSurface();
    QCOMPARE(m_prompter.messages(), QStringList{"Cannot open the file for reading"});
    QCOMPARE(doc->m_nDisplay, 4);
}

QTEST_GUILESS_MAIN(TestResultReaders)
#include "tst_resultreaders.moc"

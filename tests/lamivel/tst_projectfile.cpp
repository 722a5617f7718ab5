// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MaterialFixture.h"

#include "core/DBDoc.h"
#include "core/ProjectFile.h"
#include "core/Prompter.h"

#include <QtTest>

namespace {

QByteArray golden(const QString& name)
{
    // Reads the reference bytes stored as TEST_DATA_DIR/lamivel/<name>.expected, for example
    // "project_plate_dispersion.expected"; the comparisons here are exact, byte for byte.
    return fileBytes(QStringLiteral(TEST_DATA_DIR "/lamivel/%1.expected").arg(name));
}

/// What File > Open may change, for checking that a refused open changed nothing.
QString snapshot(const CDBDoc& doc)
{
    // The two-argument arg call fills %1 and %2, and each later arg fills the lowest placeholder
    // still open, so %3 to %9 take model, radius, output, angle, wave number, layer count and
    // material count in that order.
    QString s = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                    .arg(doc.m_strTitle, doc.m_strDescription)
                    .arg(doc.m_nModel)
                    .arg(doc.m_fRadius)
                    .arg(doc.m_nOutput)
                    .arg(doc.m_dAngle)
                    .arg(doc.m_fWaveNo)
                    .arg(doc.m_nLayers)
                    .arg(doc.m_nMaterials);
    // The material list and the window title go in too, so a refused open that renamed the window
    // or touched the materials would change the string.
    s += doc.m_strMaterials.join(',') + '|' + doc.windowTitle();
    // Every field of every layer is appended, so adding, dropping or altering any layer makes the
    // snapshot differ.
    for (const CLayerConstant& l : doc.m_layerList)
        s += QStringLiteral("|%1 %2 %3 %4 %5 %6")
                 .arg(l.m_nLayer)
                 .arg(l.m_strMaterial)
                 .arg(l.m_dThickness)
                 .arg(l.m_nSublayers)
                 .arg(l.m_dAngle)
                 .arg(l.m_nType);
    return s;
}

} // namespace

/// Project files: title rules, the reader's tolerance and its refusals, and File > Open
/// through the document (all or nothing, "hybrid.d" rewritten, byte-identical round trip).
class TestProjectFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void checkTitle_data();
    void checkTitle();
    void blanksSurvive();
    void tolerantReading_data();
    void tolerantReading();
    void malformed_data();
    void malformed();
    void roundTripThroughDocument_data();
    void roundTripThroughDocument();
    void openRenumbersTypes();
    void refusedOpenChangesNothing_data();
    void refusedOpenChangesNothing();
    void fileOpenCommand();

private:
    // One temporary folder serves the whole test case; each test works in its own subfolder of it,
    // so files from one test do not meet another.
    QTemporaryDir m_dir;
    // Records every message shown and every file-dialog request; queued fileAnswers stand for the
    // user's choices, and an empty queue acts as Cancel.
    RecordingPrompter m_prompter;
};

void TestProjectFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // makeMaterialTable returns an empty string on success, which is why the result is compared
    // with QString(); one name holds blanks and a slash.
    QCOMPARE(makeMaterialTable(m_dir.filePath(QStringLiteral("materials.db")),
                               {"carbon", "glass", "epoxy", "Glass fibre / epoxy"}),
             QString());
}

void TestProjectFile::init()
{
    // Runs before each test function and each data row, so messages and unused answers from a
    // previous row cannot satisfy the next one's checks.
    m_prompter.clear();
    m_prompter.fileAnswers.clear();
}

void TestProjectFile::checkTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason"); // empty: accepted
    QTest::newRow("default") << "project" << "";
    QTest::newRow("blanks and accents") << "Plaque carbone à 3 plis" << "";
    QTest::newRow("single dots inside") << "run.v2" << "";
    QTest::newRow("empty") << "" << "empty";
    QTest::newRow("slash") << "a/b" << "cannot contain";
    QTest::newRow("backslash") << "a\\b" << "cannot contain";
    // A single dot is refused with the same reason as "..", so both rows look for the text
    // "\"..\"" in the message.
    QTest::newRow("parent") << ".." << "\"..\"";
    QTest::newRow("dot") << "." << "\"..\"";
    QTest::newRow("dots inside") << "a..b" << "\"..\"";
    QTest::newRow("tab") << "a\tb" << "control characters";
    QTest::newRow("line break") << "a\nb" << "control characters";
    // 300 characters is beyond the limit; the exact limit is not pinned here.
    QTest::newRow("too long") << QString(300, 'x') << "too long";
}

void TestProjectFile::checkTitle()
{
    // Only a plain file name may become the project file and the result folder.
    QFETCH(QString, title);
    QFETCH(QString, reason);
    // An empty result means the title is accepted; otherwise the result explains why, and the data
    // rows match a fragment of it.
    const QString why = CheckProjectTitle(title);
    if (reason.isEmpty())
        QCOMPARE(why, QString());
    else
        QVERIFY2(why.contains(reason), qPrintable(why));
}

void TestProjectFile::blanksSurvive()
{
    // A description and material names with blanks are read back whole.
    ProjectOptions options;
    // A doubled blank inside and a blank at the end check that the reader keeps the description
    // exactly and does not trim or split it.
    options.description = QStringLiteral("Glass fibre plate,  3 layers ");
    options.model = 1;
    options.radius = 2.5f;
    options.output = 0;
    options.waveNo = 2.25f;
    const QStringList materials = {QStringLiteral("Glass fibre / epoxy"), QStringLiteral("carbon")};
    // Fields are layer number, material, thickness, sublayers, angle and type; the negative angle
    // checks that the sign survives.
    const std::vector<CLayerConstant> layers = {
        {1, QStringLiteral("Glass fibre / epoxy"), 0.25, 3, -30, 1},
        {2, QStringLiteral("carbon"), 0.5, 4, 60, 2}};
    const QByteArray text = FormatProjectFile(options, materials, layers);
    ProjectFileData data;
    QString error;
    QVERIFY2(ParseProjectFile(text, data, error), qPrintable(error));
    QCOMPARE(data.options.description, options.description);
    QCOMPARE(data.materials, materials);
    QVERIFY(data.layers == layers);
    QCOMPARE(data.options.model, 1);
    QCOMPARE(data.options.radius, 2.5f);
    QCOMPARE(data.options.output, 0);
    QCOMPARE(data.options.waveNo, 2.25f);
    // Formatting what was parsed must give the same bytes, so format and parse are exact inverses
    // for these values.
    QCOMPARE(FormatProjectFile(data.options, data.materials, data.layers), text);
}

void TestProjectFile::tolerantReading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("as written") << golden(QStringLiteral("project_plate_dispersion"));
    // Every line end becomes CR LF, including the last, so a stray CR must not end up in a name or
    // a number.
    QTest::newRow("CR LF line ends") << golden(QStringLiteral("project_plate_dispersion")).replace("\n", "\r\n");
    QTest::newRow("hand edited spacing")
        << QByteArray("Laminate(C0/G+45/G-45)\n 3 \n2\ncarbon\nglass\n1\tcarbon  0.5 10 0 1\n"
                      "  2 glass 0.25 5 45 2  \n3 glass .25 5 -45.0 2\n0 1\n30 0 4\n\n");
}

void TestProjectFile::tolerantReading()
{
    // Files from other editors (line ends, blanks, trailing line break) read the same.
    QFETCH(QByteArray, text);
    ProjectFileData data;
    QString error;
    QVERIFY2(ParseProjectFile(text, data, error), qPrintable(error));
    QCOMPARE(data.options.description, QString("Laminate(C0/G+45/G-45)"));
    QCOMPARE(data.materials, QStringList({"carbon", "glass"}));
    const std::vector<CLayerConstant> expected = {{1, "carbon", 0.5, 10, 0, 1},
                                                  {2, "glass", 0.25, 5, 45, 2},
                                                  {3, "glass", 0.25, 5, -45, 2}};
    QVERIFY(data.layers == expected);
    QCOMPARE(data.options.model, 0);
    QCOMPARE(data.options.output, 1);
    QCOMPARE(data.options.angle, 30.0);
    QCOMPARE(data.options.minWaveNo, 0.0f);
    QCOMPARE(data.options.maxWaveNo, 4.0f);
}

void TestProjectFile::malformed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // part of the message, with the line
    QTest::newRow("empty file") << QByteArray() << "Line 1 ";
    QTest::newRow("layer count not a number") << QByteArray("d\nthree\n0\n0 \n1 \n0\n0 4")
                                              << "Line 2 ";
    QTest::newRow("negative material count") << QByteArray("d\n0\n-1\n0 \n1 \n0\n0 4") << "Line 3 ";
    QTest::newRow("fewer material names than announced") << QByteArray("d\n0\n3\ncarbon\nglass")
                                                         << "ends after 2 of the 3 material names";
    QTest::newRow("fewer layers than announced")
        << QByteArray("d\n2\n1\ncarbon\n1 carbon 0.5000 10 0.000 1\n") << "ends after 1 of the 2 layer";
    QTest::newRow("thickness not a number")
        << QByteArray("d\n1\n1\ncarbon\n1 carbon thick 10 0.000 1\n0 \n1 \n0.00\n0.0 4.0")
        << "Line 5 ";
    QTest::newRow("layer line too short") << QByteArray("d\n1\n1\ncarbon\n1 carbon 0.5\n0 \n1 \n0\n0 4")
                                          << "Line 5 ";
    // Model 2 is refused on its own line, while 0 and 1 are read elsewhere in this file.
    QTest::newRow("unknown model") << QByteArray("d\n0\n0\n2 \n1 \n0\n0 4") << "Line 4 ";
    // With model 1 a radius must follow, so a file that stops after the model names the missing
    // radius rather than a line.
    QTest::newRow("radius missing") << QByteArray("d\n0\n0\n1 \n") << "radius";
    QTest::newRow("option not a number") << QByteArray("d\n0\n0\n0 \nx \n0\n0 4") << "Line 5 ";
    // Only the smallest wave number is present, so the message names the largest one as missing.
    QTest::newRow("wave numbers cut off") << QByteArray("d\n0\n0\n0 \n1 \n30.00\n0.0") << "largest wave number";
    QTest::newRow("wave number not finite") << QByteArray("d\n0\n0\n0 \n0 \nnan") << "Line 6 ";
    // QByteArrayLiteral keeps the embedded NUL bytes; a plain QByteArray built from a C string
    // would stop at the NUL, and the test would no longer see "2\0junk" refused as a whole item.
    QTest::newRow("NUL in the layer count") << QByteArrayLiteral("d\n2\0junk\n0\n0 \n1 \n0\n0 4")
                                            << "Line 2 ";
    QTest::newRow("NUL in a material name") << QByteArrayLiteral("d\n0\n1\ncar\0bon\n0 \n1 \n0\n0 4")
                                            << "Line 4 ";
    QTest::newRow("a long bad item is quoted short")
        << QByteArray("d\n0\n0\n0 \n1 \n0\n0 ") + QByteArray(1000000, '7') + 'x'
        << QString(60, '7') + "...\"";
}

void TestProjectFile::malformed()
{
    // A broken project file is refused with the line that is wrong.
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    ProjectFileData data;
    QString error;
    QVERIFY(!ParseProjectFile(text, data, error));
    // Only the first 200 characters are printed on failure, so a runaway message cannot flood the
    // test log.
    QVERIFY2(error.contains(expected), qPrintable(error.left(200)));
    QVERIFY2(error.size() < 200, qPrintable(error.left(200)));
}

void TestProjectFile::roundTripThroughDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hybridName");
    QTest::newRow("plate dispersion") << "plate_dispersion" << "plate3" << "hybrid_plate_dispersion";
    QTest::newRow("shell wave surface") << "shell_wavesurface" << "shell2"
                                        << "hybrid_shell_wavesurface";
    // The project file keeps two decimals of radius and angle and one of the wave numbers.
    QTest::newRow("three materials") << "three_materials" << "three"
                                     << "hybrid_three_materials_reopened";
}

void TestProjectFile::roundTripThroughDocument()
{
    // Opening a written project file restores the project, rewrites "hybrid.d" exactly, and
    // writing the project again gives the same bytes.
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, hybridName);
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath(QStringLiteral("roundtrip_") + name);
    // The project file sits at <work>/Input_file/<title>.dat; opening it takes the title from the
    // file name, which the next checks confirm.
    const QString projectPath = work + "/Input_file/" + title + ".dat";
    writeFile(projectPath, golden("project_" + name));

    CDBDoc doc;
    doc.OnNewDocument(work);
    QVERIFY(doc.OpenProjectFile(projectPath));
    // An empty message list shows the open went through without any warning.
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc.m_strTitle, title);
    QCOMPARE(doc.windowTitle(), title);
    // The counts kept beside the lists must agree with their sizes after an open.
    QCOMPARE(doc.m_nLayers, int(doc.m_layerList.size()));
    QCOMPARE(doc.m_nMaterials, int(doc.m_strMaterials.size()));
    // Opening a project also writes Computing_file/hybrid.d, the file compared here with its
    // golden copy.
    const QByteArray hybrid = fileBytes(work + "/Computing_file/hybrid.d");
    QVERIFY2(hybrid == golden(hybridName), qPrintable(firstDifference(hybrid, golden(hybridName))));

    // The project file is deleted first, so its existence afterwards proves that WriteProjectFile
    // wrote it to the same path.
    QVERIFY(QFile::remove(projectPath));
    QVERIFY(doc.WriteProjectFile(doc.Options()));
    const QByteArray again = fileBytes(projectPath);
    QVERIFY2(again == golden("project_" + name), qPrintable(firstDifference(again, golden("project_" + name))));
}

void TestProjectFile::openRenumbersTypes()
{
    // Types in a file may be sparse or shared between materials; the solver input's header
    // and its material lines must still agree.
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath(QStringLiteral("renumber"));
    const QString path = work + "/Input_file/edited.dat";
    // The layers carry types 7, 3 and 3: sparse values, with carbon and epoxy sharing type 3.
    writeFile(path, "edited\n3\n3\ncarbon\nglass\nepoxy\n1 glass 0.2500 5 45.000 7\n"
                    "2 carbon 0.5000 10 0.000 3\n3 epoxy 0.1000 2 0.000 3\n0 \n1 \n0.00\n0.0 4.0");
    CDBDoc doc;
    doc.OnNewDocument(work);
    QVERIFY(doc.OpenProjectFile(path));
    // Three types for three materials, although the file names only two distinct types.
    QCOMPARE(doc.m_nTypeCount, 3);
    const QList<QByteArray> lines = fileBytes(work + "/Computing_file/hybrid.d").split('\n');
    // QList::value returns an empty array for a missing index, so a short file fails the
    // comparison instead of reading out of range; here the layer types 7, 3, 3 come out as 3, 1,
    // 2.
    QCOMPARE(lines.value(1), QByteArray("3 3 1 "));
    QCOMPARE(lines.value(2), QByteArray("3 1 2 "));
    QVERIFY(lines.value(6).startsWith("181.0000 "));   // carbon: type 1
    QVERIFY(lines.value(7).startsWith(" 3.5000 "));    // epoxy: type 2
    QVERIFY(lines.value(8).startsWith(" 38.6000 "));   // glass: type 3
    QCOMPARE(lines.value(9), QByteArray(" 0 "));
}

void TestProjectFile::refusedOpenChangesNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("text"); // null: no file
    QTest::addColumn<QString>("message");
    // A null array means no file is written at all, which is distinct from an empty file; see the
    // isNull test below.
    QTest::newRow("missing file") << "gone.dat" << QByteArray() << "Cannot open the file for reading!";
    QTest::newRow("malformed") << "broken.dat" << QByteArray("d\n2\n0\n1 carbon 0.5 10 0 1\n")
                               << "Line 5 of the project file is wrong";
    // The name "..dat" without its suffix is ".", which the title rule refuses, even though the
    // contents are a valid golden project.
    QTest::newRow("name is no title") << "..dat" << golden("project_plate_dispersion")
                                      << "cannot be \".\"";
}

void TestProjectFile::refusedOpenChangesNothing()
{
    // A project file that cannot be read leaves the project as it was, layers included.
    QFETCH(QString, fileName);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath(QStringLiteral("refused"));
    const QString path = work + "/Input_file/" + fileName;
    if (!text.isNull())
        writeFile(path, text);
    CDBDoc doc;
    doc.OnNewDocument(work);
    // The document is given one material and one layer first, so an open that cleared or reset
    // them would be caught by the snapshot.
    doc.m_strMaterials = {"carbon"};
    doc.m_nMaterials = 1;
    doc.m_layerList = {{1, "carbon", 0.5, 10, 0, 1}};
    doc.m_nLayers = 1;
    const QString before = snapshot(doc);
    QVERIFY(!doc.OpenProjectFile(path));
    // Exactly one message: the refusal is told once, not once per failed step.
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages()[0].contains(message), qPrintable(m_prompter.messages()[0]));
    QCOMPARE(snapshot(doc), before);
    // A refused open must not write the solver input either.
    QVERIFY(!QFileInfo::exists(work + "/Computing_file/hybrid.d"));
}

void TestProjectFile::fileOpenCommand()
{
    // File > Open asks in "Input_file" for "*.dat"; Cancel changes nothing; a missing folder
    // is told rather than ignored.
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath(QStringLiteral("command"));
    // Only the work folder exists, without Input_file, so the first OnFileOpen must report the
    // missing folder instead of opening a dialog.
    QVERIFY(QDir().mkpath(work));
    CDBDoc doc;
    doc.OnNewDocument(work);
    doc.OnFileOpen();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages()[0].contains("Input_file"));

    // Writing the project file also creates Input_file, so the next OnFileOpen gets as far as the
    // file dialog.
    writeFile(work + "/Input_file/plate3.dat", golden("project_plate_dispersion"));
    // Clears the missing-folder message from the first step, so the Cancel case can be checked for
    // silence.
    m_prompter.clear();
    const QString before = snapshot(doc);
    doc.OnFileOpen(); // no answer queued: Cancel
    QCOMPARE(m_prompter.lastFileRequest.directory, QDir(work).filePath("Input_file"));
    QCOMPARE(m_prompter.lastFileRequest.initialName, QString("*.dat"));
    QCOMPARE(m_prompter.lastFileRequest.filter, QString("*.dat"));
    QCOMPARE(m_prompter.lastFileRequest.defaultSuffix, QString("dat"));
    QCOMPARE(snapshot(doc), before);
    QCOMPARE(m_prompter.messages(), QStringList());

    // This time the dialog answers with the written file, so the open goes through and writes
    // hybrid.d.
    m_prompter.fileAnswers << work + "/Input_file/plate3.dat";
    doc.OnFileOpen();
    QCOMPARE(doc.m_strTitle, QString("plate3"));
    QCOMPARE(int(doc.m_layerList.size()), 3);
    QVERIFY(QFileInfo::exists(work + "/Computing_file/hybrid.d"));
}

// Builds main on a QCoreApplication without a GUI, so the test runs where no display is available.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"

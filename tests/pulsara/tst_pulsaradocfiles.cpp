// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

/// What the document does with its files: confirming the parameter dialogs (material numbers,
/// failures that must not arm a run, refused titles), opening project files all or nothing,
/// loading curves, filing a run's result and taking a force history.
class TestPulsaraDocFiles : public QObject {
    Q_OBJECT
private slots:
    // init and cleanup run around every test slot, so each test gets its own temporary work
    // directory, document and prompter scope.
    void init();
    void cleanup();
    void compositeOkWritesAndArms();
    void materialNumbersFollowTheSet();
    void missingMaterialWritesNothing();
    void failedWritesDisarm();
    void badTitlesRefused_data();
    void badTitlesRefused();
    void fgmOkWritesAndArms();
    void openProjectRoundTrip();
    void failedOpenChangesNothing_data();
    void failedOpenChangesNothing();
    void openCommandAsksInTheInputFolder();
    void curveLoads_data();
    void curveLoads();
    void failedCurveLoadChangesNothing_data();
    void failedCurveLoadChangesNothing();
    void cancelledExistingChangesNothing();
    void fileRunResult();
    void fileRunResultRefusals();
    void forceText_data();
    void forceText();
    void importForceFile();

private:
    // The temporary directory is also the document's work directory, so this helper turns
    // "bin/input.d" into the path inside that work directory.
    QString path(const QString& relative) const { return m_dir->filePath(relative); }
    void addMaterial(const QString& name, int number);
    void addComLayer(const QString& material, int number, float thickness = 0.5f);

    // Created in init and released in cleanup: m_dir is the work directory, m_doc the document
    // rooted in it, and m_prompter collects the messages and supplies the scripted file-dialog
    // answers that the tests check through m_scope.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CPulsaraDoc> m_doc;
    RecordingPrompter m_prompter;
    std::unique_ptr<ScopedPrompter> m_scope;
};

void TestPulsaraDocFiles::init()
{
    // Qt Test runs init before each slot. A QVERIFY failure here makes the slot fail before it
    // starts.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_doc = std::make_unique<CPulsaraDoc>();
    QVERIFY(m_doc->OnNewDocument(m_dir->path()));
    // The recording is cleared before the scope is made, so a test sees only the messages of its
    // own run.
    m_prompter.clear();
    m_scope = std::make_unique<ScopedPrompter>(&m_prompter);
}

void TestPulsaraDocFiles::cleanup()
{
    // Teardown runs in the reverse order of init: the prompter scope ends first, and the temporary
    // directory is deleted last, after the document that points into it.
    m_scope.reset();
    m_doc.reset();
    m_dir.reset();
}

// E1 and density are derived from the number so that different materials also differ in content;
// for example, number 2 gives E1 102 and density 2. Record comparisons such as m_aSelMat == ...
// therefore check more than the names.
void TestPulsaraDocFiles::addMaterial(const QString& name, int number)
{
    CMateCon material;
    material.m_strName = name;
    material.m_nNumber = number;
    material.m_dE1 = 100 + number;
    material.m_dDensity = number;
    m_doc->AddSelMat(material);
}

// Each label continues from the current count, so successive calls produce "Layer 1", "Layer 2"
// and so on. Every layer gets two sublayers and a default thickness of 0.5.
void TestPulsaraDocFiles::addComLayer(const QString& material, int number, float thickness)
{
    CComLayer layer;
    layer.m_strLayer = QStringLiteral("Layer %1").arg(m_doc->m_nComLayer + 1);
    layer.m_strMaterial = material;
    layer.m_nMaterial = number;
    layer.m_fThickness = thickness;
    layer.m_nSublayers = 2;
    m_doc->AddComLayer(layer);
}

// Arming FGM first shows that a successful composite confirmation switches the offer from FGM to
// composite. The title and output choice are stored. The project file is named after the title in
// "input", the solver input is "bin/input.d", and both must match byte for byte the formatters
// applied to ComProjectData.
void TestPulsaraDocFiles::compositeOkWritesAndArms()
{
    addMaterial("carbon", 1);
    addComLayer("carbon", 1);
    m_doc->ArmRun(RunReady::Fgm);
    ComParameters p = m_doc->ComInput();
    // The dialog input reports a total thickness of 1.0 for this single 0.5 layer with two
    // sublayers.
    QCOMPARE(p.m_fThickness, 1.0f);
    p.m_strTitle = QStringLiteral("plate one");
    p.m_nOutput = 3;
    QVERIFY(m_doc->ApplyComParameters(p));
    QVERIFY(m_prompter.messages().isEmpty());
    QCOMPARE(m_doc->m_strComTitle, QString("plate one"));
    QCOMPARE(m_doc->m_nComOutput, 3);
    QVERIFY(m_doc->CanExecuteComposite());
    QVERIFY(!m_doc->CanExecuteFgm());
    QCOMPARE(fileBytes(path("input/plate one.dat")), FormatComProject(m_doc->ComProjectData()));
    QCOMPARE(fileBytes(path("bin/input.d")), FormatComSolverInput(m_doc->ComProjectData()));
}

// Glass now sits at position 1 and carbon at position 2. Confirming rewrites the layers' material
// numbers in the document from 2 and 1 to 1 and 2. The solver lines "1    0.5000" and "2
// 0.5000" give each layer's material number followed by its thickness with four decimals.
void TestPulsaraDocFiles::materialNumbersFollowTheSet()
{
    // The layers were added while glass was material 2; the set now lists glass first. The
    // solver input must point the layer at glass's position, not at carbon.
    addMaterial("glass", 2);
    addMaterial("carbon", 1);
    addComLayer("glass", 2);
    addComLayer("carbon", 1);
    QVERIFY(m_doc->ApplyComParameters(m_doc->ComInput()));
    QCOMPARE(m_doc->m_aComLayer[0].m_nMaterial, 1);
    QCOMPARE(m_doc->m_aComLayer[1].m_nMaterial, 2);
    const QByteArray input = fileBytes(path("bin/input.d"));
    QVERIFY2(input.contains("\n1    0.5000\n2    0.5000\n"), input.constData());
}

// A layer whose material name is not in the set stops the whole confirmation. Exactly one message
// names the material and the layer label, neither file is written, the stored material number
// stays 2, and the earlier Composite arming is withdrawn.
void TestPulsaraDocFiles::missingMaterialWritesNothing()
{
    addMaterial("carbon", 1);
    addComLayer("carbon", 1);
    addComLayer("kevlar", 2);
    m_doc->ArmRun(RunReady::Composite);
    QVERIFY(!m_doc->ApplyComParameters(m_doc->ComInput()));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages()[0].contains("\"kevlar\" of Layer 2 is no longer in the material set"));
    QVERIFY(!QFileInfo::exists(path("bin/input.d")));
    QVERIFY(!QFileInfo::exists(path("input/COM_project.dat")));
    QCOMPARE(m_doc->m_aComLayer[1].m_nMaterial, 2);
    QCOMPARE(m_doc->m_nRunReady, -1);
}

// No run is armed beforehand, so -1 afterwards shows that the failure did not arm one.
void TestPulsaraDocFiles::failedWritesDisarm()
{
    // "bin" is a file: the solver input cannot be written, the project file can.
    writeFile(path("bin"), "not a folder");
    // A regular file named "bin" stops the solver input from being written, yet
    // "input/COM_project.dat" still appears. The project file is therefore written even when the
    // solver input fails, and the result still counts as a failure.
    QVERIFY(!m_doc->ApplyComParameters(m_doc->ComInput()));
    QCOMPARE(m_prompter.messages(), QStringList{"writing data to the file failed ! "});
    QCOMPARE(m_doc->m_nRunReady, -1);
    QVERIFY(QFileInfo::exists(path("input/COM_project.dat")));

    // "inputFGM" is a file: the project file is refused, which disarms too.
    m_prompter.clear();
    writeFile(path("inputFGM"), "not a folder");
    // For FGM it is the project folder that is blocked, and the solver input in "binFGM" is still
    // written.
    QVERIFY(!m_doc->ApplyFgmParameters(m_doc->FgmInput()));
    QCOMPARE(m_prompter.messages(), QStringList{"Cannot open the file for writing!"});
    QCOMPARE(m_doc->m_nRunReady, -1);
    QVERIFY(QFileInfo::exists(path("binFGM/inputfgm.dat")));
}

// Rows cover an empty title, the parent-directory name, a title with a path separator and a title
// containing a control character.
void TestPulsaraDocFiles::badTitlesRefused_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << QString();
    QTest::newRow("parent") << QStringLiteral("..");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("control character") << QStringLiteral("a\tb");
}

// Both confirmations are refused with one message each. The title and the output choice of 2 are
// not stored, so validation comes before any field changes. The FGM arming survives, and the work
// directory stays empty, so no folder is created.
void TestPulsaraDocFiles::badTitlesRefused()
{
    QFETCH(QString, title);
    m_doc->ArmRun(RunReady::Fgm);
    ComParameters com = m_doc->ComInput();
    com.m_strTitle = title;
    com.m_nOutput = 2;
    QVERIFY(!m_doc->ApplyComParameters(com));
    FgmParameters fgm = m_doc->FgmInput();
    fgm.m_strTitle = title;
    QVERIFY(!m_doc->ApplyFgmParameters(fgm));
    QCOMPARE(m_prompter.messages().size(), 2);
    QVERIFY(m_prompter.messages()[0].startsWith("The project title"));
    QCOMPARE(m_doc->m_strComTitle, QString("COM_project"));
    QCOMPARE(m_doc->m_nComOutput, 1);
    QCOMPARE(m_doc->m_nRunReady, int(RunReady::Fgm));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// This is the FGM counterpart of the composite case: the offer switches from composite to FGM, the
// last volume fraction is taken from the parameters, and the project and solver files must equal
// their formatters' output.
void TestPulsaraDocFiles::fgmOkWritesAndArms()
{
    addMaterial("alu", 1);
    CFgmLayer layer;
    layer.m_strLayer = QStringLiteral("Layer 1");
    layer.m_nMaterial = 1;
    layer.m_fVolFrac = 0.25f;
    layer.m_fThickness = 0.5f;
    m_doc->AddFgmLayer(layer);
    m_doc->ArmRun(RunReady::Composite);
    FgmParameters p = m_doc->FgmInput();
    p.m_fLastVolFrac = 0.75f;
    QVERIFY(m_doc->ApplyFgmParameters(p));
    QVERIFY(m_doc->CanExecuteFgm());
    QVERIFY(!m_doc->CanExecuteComposite());
    QCOMPARE(m_doc->m_fFgmLastVolFrac, 0.75f);
    QCOMPARE(fileBytes(path("inputFGM/FGM_project.dat")), FormatFgmProject(m_doc->FgmProjectData()));
    QCOMPARE(fileBytes(path("binFGM/inputfgm.dat")), FormatFgmSolverInput(m_doc->FgmProjectData()));
}

void TestPulsaraDocFiles::openProjectRoundTrip()
{
    // A composite project with a blank in its title and more entries than layers comes back
    // whole into a fresh document; the run arming and the FGM list are not touched.
    addMaterial("T300 epoxy", 1);
    addMaterial("glass", 2);
    for (int i = 0; i < 3; ++i)
        addComLayer(i == 1 ? "glass" : "T300 epoxy", i == 1 ? 2 : 1, 0.000125f);
    m_doc->m_nLayers = 2;
    ComParameters p = m_doc->ComInput();
    p.m_strTitle = QStringLiteral("wing skin");
    p.m_nPlate = 0;
    p.m_fRadius = 0.3f;
    QVERIFY(m_doc->ApplyComParameters(p));

    // The receiving document already holds one FGM layer and FGM arming, so opening a composite
    // file must replace only the composite side and the material set.
    CPulsaraDoc other;
    QVERIFY(other.OnNewDocument(m_dir->path()));
    CFgmLayer graded;
    other.AddFgmLayer(graded);
    other.ArmRun(RunReady::Fgm);
    QVERIFY(other.OpenComProjectFile(path("input/wing skin.dat")));
    QVERIFY(m_prompter.messages().isEmpty());
    QCOMPARE(other.m_strComTitle, QString("wing skin"));
    QCOMPARE(other.m_nLayers, 2);
    QCOMPARE(other.m_nComLayer, 3);
    QVERIFY(other.m_aComLayer == m_doc->m_aComLayer);
    QCOMPARE(other.m_nSelMat, 2);
    QVERIFY(other.m_aSelMat == m_doc->m_aSelMat);
    QCOMPARE(other.ComInput(), m_doc->ComInput());
    QCOMPARE(other.m_nRunReady, int(RunReady::Fgm));
    QCOMPARE(other.m_nFgmLayer, 1);

    // The FGM file likewise, into a document whose composite list stays.
    QVERIFY(m_doc->ApplyFgmParameters(m_doc->FgmInput()));
    // m_doc has no FGM layers, so opening its FGM file empties the receiving document's FGM list
    // while the three composite layers stay.
    QVERIFY(other.OpenFgmProjectFile(path("inputFGM/FGM_project.dat")));
    QCOMPARE(other.m_nFgmLayer, 0);
    QCOMPARE(other.m_nComLayer, 3);
    QCOMPARE(other.FgmInput(), m_doc->FgmInput());
}

void TestPulsaraDocFiles::failedOpenChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QByteArray() << "Cannot open the file for reading!";
    QTest::newRow("bad layer line")
        << QByteArray("p\n1    0    3.1\n1    3.14\n1    1\n0.00    10.00\n2.0\nLayer 1  c  1  x 2\n1 \n")
        << "Line 7 of the project file is wrong: \"x\" is not a valid thickness.\nThe project was "
           "not changed.";
}

// A non-default m_nLayers of 5, one material and one layer exist beforehand. A failed open must
// leave all of them and the title untouched. The FGM open of the same path must also fail without
// touching the material set.
void TestPulsaraDocFiles::failedOpenChangesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    addMaterial("carbon", 1);
    addComLayer("carbon", 1);
    m_doc->m_nLayers = 5;
    if (!content.isEmpty())
        writeFile(path("input/bad.dat"), content);
    QVERIFY(!m_doc->OpenComProjectFile(path("input/bad.dat")));
    QCOMPARE(m_prompter.messages(), QStringList{message});
    QCOMPARE(m_doc->m_nSelMat, 1);
    QCOMPARE(m_doc->m_nComLayer, 1);
    QCOMPARE(m_doc->m_nLayers, 5);
    QCOMPARE(m_doc->m_strComTitle, QString("COM_project"));
    QVERIFY(!m_doc->OpenFgmProjectFile(path("input/bad.dat")));
    QCOMPARE(m_doc->m_nSelMat, 1);
}

// Initially there is no "input" folder, so the command only reports that. Confirming both dialogs
// creates the input folders with their default-titled files. Opening the default file brings the
// changed title back to "COM_project". For the FGM open no scripted answer is left, which acts as
// a cancel and produces no message.
void TestPulsaraDocFiles::openCommandAsksInTheInputFolder()
{
    // Without the folder the user is told so and no dialog opens.
    m_doc->OnOpenComposite();
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages()[0].startsWith("There is no folder input in"));
    QVERIFY(m_doc->ApplyComParameters(m_doc->ComInput()));
    QVERIFY(m_doc->ApplyFgmParameters(m_doc->FgmInput()));
    m_doc->m_strComTitle = QStringLiteral("changed");
    m_prompter.clear();
    m_prompter.fileAnswers = {path("input/COM_project.dat")};
    m_doc->OnOpenComposite();
    QCOMPARE(m_prompter.lastFileRequest.caption, QString("Open Composite File"));
    QCOMPARE(m_prompter.lastFileRequest.directory, path("input"));
    QCOMPARE(m_prompter.lastFileRequest.defaultSuffix, QString("dat"));
    QCOMPARE(m_prompter.lastFileRequest.filter, QString("*.dat"));
    QCOMPARE(m_doc->m_strComTitle, QString("COM_project"));
    m_doc->OnOpenFgm(); // cancelled: nothing happens
    QCOMPARE(m_prompter.lastFileRequest.caption, QString("Open FGM File"));
    QCOMPARE(m_prompter.lastFileRequest.directory, path("inputFGM"));
    QVERIFY(m_prompter.messages().isEmpty());
}

// Samples follow a header of two integers, the second of which is the sample count. The 250-sample
// row has x = i*0.5, giving 0 to 124.5, and y = i%7-3, giving -3 to 3. A count of zero leaves the
// preset window (-1, 1, -2, 2). The third row's first sample already holds the largest x and
// smallest y. The last row shows that values are read as a stream: "0.5 1.5e-1" and "2 -1" form
// the two samples, and text after the count is reached is ignored.
void TestPulsaraDocFiles::curveLoads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<float>>("window"); // x min, x max, y min, y max
    QByteArray many = "100 250\n";
    for (int i = 0; i < 250; ++i)
        many += QByteArray::number(i * 0.5) + ' ' + QByteArray::number(i % 7 - 3) + '\n';
    QTest::newRow("header 100 250") << many << 250 << QList<float>{0, 124.5f, -3, 3};
    QTest::newRow("zero count keeps the window") << QByteArray("5 0\n") << 0
                                                 << QList<float>{-1, 1, -2, 2};
    QTest::newRow("first sample at both extremes")
        << QByteArray("3 3\n9 -5\n1 0\n4 2\n") << 3 << QList<float>{1, 9, -5, 2};
    QTest::newRow("line breaks carry no meaning, CR tolerated, extra text ignored")
        << QByteArray("0 2 0.5\r\n1.5e-1 2 -1 trailing words") << 2
        << QList<float>{0.5f, 2, -1, 0.15f};
}

// The window is preset so that the zero-count row can show it is kept. Component 2 is read from
// "bin/result_v.dat". Success returns 1, sets the loaded flag and emits viewsNeedUpdate exactly
// once. Afterwards the full extents equal the window, even for the zero-count row, where both keep
// the preset values.
void TestPulsaraDocFiles::curveLoads()
{
    QFETCH(QByteArray, content);
    QFETCH(int, points);
    QFETCH(QList<float>, window);
    m_doc->m_fXMin = -1;
    m_doc->m_fXMax = 1;
    m_doc->m_fYMin = -2;
    m_doc->m_fYMax = 2;
    int redraws = 0;
    connect(m_doc.get(), &CPulsaraDoc::viewsNeedUpdate, this, [&redraws] { ++redraws; });
    writeFile(path("bin/result_v.dat"), content);
    m_doc->m_nReadComponent = 2;
    m_doc->m_nShowComponent = 2;
    QCOMPARE(m_doc->ReadCurrentCom(), 1);
    QVERIFY(m_prompter.messages().isEmpty());
    QCOMPARE(m_doc->m_nPoints, points);
    QCOMPARE(int(m_doc->m_aPoints.size()), points);
    QCOMPARE(m_doc->m_bCurveLoaded, 1);
    QCOMPARE(redraws, 1);
    const QList<float> got{m_doc->m_fXMin, m_doc->m_fXMax, m_doc->m_fYMin, m_doc->m_fYMax};
    const QList<float> full{m_doc->m_fFullXMin, m_doc->m_fFullXMax, m_doc->m_fFullYMin,
                            m_doc->m_fFullYMax};
    QCOMPARE(got, window);
    QCOMPARE(full, got);
}

// An empty content column means no file is written. Component 4 has no result file and gets the
// same message as a missing file. A trailing lone value ("2") does not count as a sample. A
// negative count and a header of only one integer are each refused with their own message.
void TestPulsaraDocFiles::failedCurveLoadChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << 1 << "Cannot open the file for reading! ";
    QTest::newRow("component 4") << QByteArray("0 1\n1 1\n") << 4 << "Cannot open the file for reading! ";
    QTest::newRow("short file") << QByteArray("0 3\n1 1\n2 2\n") << 1
                                << "result_u.dat announces 3 samples but holds only 2.\nThe curve "
                                   "was not loaded.";
    QTest::newRow("half a sample") << QByteArray("0 2\n1 1\n2\n") << 1
                                   << "result_u.dat announces 2 samples but holds only 1.\nThe "
                                      "curve was not loaded.";
    QTest::newRow("malformed value") << QByteArray("0 2\n1 1\n2 x\n") << 1
                                     << "Line 3 of result_u.dat: \"x\" is not a value.\nThe curve "
                                        "was not loaded.";
    QTest::newRow("negative count") << QByteArray("0 -4\n") << 1
                                    << "Line 1 of result_u.dat: \"-4\" is not a number of "
                                       "samples.\nThe curve was not loaded.";
    QTest::newRow("no header") << QByteArray("7\n") << 1
                               << "result_u.dat ends before its header of two integers, the "
                                  "second the number of samples.\nThe curve was not loaded.";
}

// An FGM curve, component 3 with x from 0 to 4, is loaded first and then zoomed to x max 2. The
// bad content is written as the u file of both the FGM and the composite folders. The composite
// load must then return 0 with exactly one message, keeping the shown component, both points, the
// zoomed window and the full extents.
void TestPulsaraDocFiles::failedCurveLoadChangesNothing()
{
    // A failed load keeps the drawn curve, its window and extents, and its axis label.
    QFETCH(QByteArray, content);
    QFETCH(int, component);
    QFETCH(QString, message);
    writeFile(path("binFGM/resultfgm_w.dat"), "0 2\n0 -1\n4 3\n");
    m_doc->m_nReadComponent = m_doc->m_nShowComponent = 3;
    QCOMPARE(m_doc->ReadCurrentFgm(), 1);
    m_doc->m_fXMax = 2; // zoomed
    if (!content.isEmpty())
        writeFile(path("binFGM/resultfgm_u.dat"), content);
    if (!content.isEmpty())
        writeFile(path("bin/result_u.dat"), content);
    m_doc->m_nReadComponent = m_doc->m_nShowComponent = component;
    QCOMPARE(m_doc->ReadCurrentCom(), 0);
    QCOMPARE(m_prompter.messages(), QStringList{message});
    QCOMPARE(m_doc->m_nShowComponent, 3);
    QCOMPARE(m_doc->m_nPoints, 2);
    QCOMPARE(m_doc->m_aPoints[1].m_fValue, 3.0f);
    QCOMPARE(m_doc->m_fXMax, 2.0f);
    QCOMPARE(m_doc->m_fFullXMax, 4.0f);
}

void TestPulsaraDocFiles::cancelledExistingChangesNothing()
{
    // Without "output" the user is told; a cancelled dialog loads nothing and keeps the zoomed
    // window out of the extents; a picked file loads.
    QCOMPARE(m_doc->ReadExistingCom(), 0);
    QVERIFY(m_prompter.messages().value(0).startsWith("There is no folder output in"));
    writeFile(path("outputFGM/t/resultfgm_v.dat"), "0 2\n0 -1\n4 3\n");
    m_doc->m_fXMax = 2;
    m_doc->m_nShowComponent = 2;
    m_prompter.clear();
    // No scripted answer is left, so the dialog is cancelled: nothing loads, the full extents stay
    // zero even though the window was zoomed, and the shown component falls back to 0.
    QCOMPARE(m_doc->ReadExistingFgm(), 0);
    QCOMPARE(m_prompter.lastFileRequest.directory, path("outputFGM"));
    QCOMPARE(m_prompter.lastFileRequest.filter, QString("*.dat"));
    QCOMPARE(m_doc->m_bCurveLoaded, 0);
    QCOMPARE(m_doc->m_fFullXMax, 0.0f);
    QCOMPARE(m_doc->m_nShowComponent, 0);
    // The first answer loads and sets the full x max to 4. The second names a missing file: it
    // returns 0 with one message, and the shown component goes back to 2, the one actually drawn,
    // instead of the 1 requested.
    m_prompter.fileAnswers = {path("outputFGM/t/resultfgm_v.dat"), path("outputFGM/t/none.dat")};
    m_doc->m_nShowComponent = 2;
    QCOMPARE(m_doc->ReadExistingFgm(), 1);
    QCOMPARE(m_doc->m_fFullXMax, 4.0f);
    m_doc->m_nShowComponent = 1;
    QCOMPARE(m_doc->ReadExistingFgm(), 0);
    QCOMPARE(m_prompter.messages(), QStringList{"Cannot open the file for reading"});
    QCOMPARE(m_doc->m_nShowComponent, 2);
}

// The solver's single result file is copied under the component's name, here 2 giving "_v", into
// both the solver folder and output/<title>, overwriting the old copy there. Files of other
// components stay as they were. For FGM, component 3 gives "_w", and "outputFGM/g" is created
// because it did not exist.
void TestPulsaraDocFiles::fileRunResult()
{
    // Component 2 files result_v.dat in "bin" and in output/title; the other components stay.
    writeFile(path("bin/result.dat"), "0 1\n1 2\n");
    writeFile(path("bin/result_u.dat"), "old u");
    writeFile(path("output/my plate/result_v.dat"), "old v");
    writeFile(path("output/my plate/result_w.dat"), "old w");
    QString error;
    QVERIFY2(FileRunResult(m_dir->path(), ComRunFiles(), "my plate", 2, error), qPrintable(error));
    QCOMPARE(fileBytes(path("bin/result_v.dat")), QByteArray("0 1\n1 2\n"));
    QCOMPARE(fileBytes(path("output/my plate/result_v.dat")), QByteArray("0 1\n1 2\n"));
    QCOMPARE(fileBytes(path("bin/result_u.dat")), QByteArray("old u"));
    QCOMPARE(fileBytes(path("output/my plate/result_w.dat")), QByteArray("old w"));

    writeFile(path("binFGM/resultfgm.dat"), "0 0\n");
    QVERIFY2(FileRunResult(m_dir->path(), FgmRunFiles(), "g", 3, error), qPrintable(error));
    QCOMPARE(fileBytes(path("outputFGM/g/resultfgm_w.dat")), QByteArray("0 0\n"));
    QCOMPARE(fileBytes(path("binFGM/resultfgm_w.dat")), QByteArray("0 0\n"));
}

// Each refusal returns false and explains itself in error. They cover a missing result.dat,
// component 0, a title containing "..", an "output" that is a regular file, and a title folder
// that is a symbolic link. After the link case the link target is still empty and
// "bin/result_u.dat" was never created, so every refusal happens before anything is copied.
void TestPulsaraDocFiles::fileRunResultRefusals()
{
    QString error;
    QVERIFY(!FileRunResult(m_dir->path(), ComRunFiles(), "t", 1, error));
    QCOMPARE(error, QString("The solver left no result.dat in bin: nothing was filed."));
    writeFile(path("bin/result.dat"), "0 0\n");
    QVERIFY(!FileRunResult(m_dir->path(), ComRunFiles(), "t", 0, error));
    QVERIFY(error.startsWith("The output component 0"));
    QVERIFY(!FileRunResult(m_dir->path(), ComRunFiles(), "../t", 1, error));
    QVERIFY(error.startsWith("The project title"));
    // "output" is a file; then a title folder that is a link to elsewhere.
    writeFile(path("output"), "x");
    QVERIFY(!FileRunResult(m_dir->path(), ComRunFiles(), "t", 1, error));
    QVERIFY2(error.startsWith("The folder"), qPrintable(error));
    QVERIFY(QFile::remove(path("output")));
    QVERIFY(QDir().mkpath(path("elsewhere")));
    QVERIFY(QDir().mkpath(path("output")));
    QVERIFY(QFile::link(path("elsewhere"), path("output/t")));
    QVERIFY(!FileRunResult(m_dir->path(), ComRunFiles(), "t", 1, error));
    QVERIFY2(error.contains("is a link"), qPrintable(error));
    QVERIFY(QDir(path("elsewhere")).isEmpty());
    QVERIFY(!QFileInfo::exists(path("bin/result_u.dat")));
}

// pairs holds the expected return value of CheckForceText: the number of time-force pairs, or -1
// when the text is refused with the given message. '#' starts a comment, including after a pair;
// blank lines, CRLF and tabs are accepted. Times must strictly increase, so a repeated 2 is
// refused.
void TestPulsaraDocFiles::forceText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pairs"); // -1: refused
    QTest::addColumn<QString>("error");
    QTest::newRow("plain") << QByteArray("0 0\n1 1\n2 0\n") << 3 << QString();
    QTest::newRow("comments, blanks, CRLF, tabs")
        << QByteArray("# tone burst\r\n\r\n0\t0  # start\r\n0.5 1e-3\r\n") << 2 << QString();
    QTest::newRow("empty") << QByteArray("# nothing\n\n") << -1
                           << "The force file holds no pair of time and force.";
    QTest::newRow("three columns") << QByteArray("0 0\n1 1 1\n") << -1
                                   << "Line 2 of the force file is wrong: \"1 1 1\" is not a pair "
                                      "of numbers, time and force.";
    QTest::newRow("not a number") << QByteArray("0 zero\n") << -1
                                  << "Line 1 of the force file is wrong: \"0 zero\" is not a pair "
                                     "of numbers, time and force.";
    QTest::newRow("time goes back") << QByteArray("0 0\n2 1\n2 0\n") << -1
                                    << "Line 3 of the force file is wrong: the time 2 does not "
                                       "follow the time 2 of the line before; times must increase.";
}

void TestPulsaraDocFiles::forceText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, pairs);
    QFETCH(QString, error);
    QString why;
    // why is compared only for refused texts; its content after an accepted text is not checked.
    QCOMPARE(CheckForceText(text, why), pairs);
    if (pairs < 0)
        QCOMPARE(why, error);
}

// A valid file is copied byte for byte, comment line included, into "binFGM", which is created for
// it. A file whose second line holds one number is refused with one message, and the earlier
// force.dat keeps its bytes. A missing source fails without creating "bin/force.dat".
void TestPulsaraDocFiles::importForceFile()
{
    // A good file is copied whole into the solver's folder, made when missing; a bad one
    // leaves the earlier force.dat as it was.
    writeFile(path("chosen/burst.txt"), "# burst\n0 0\n1 1\n");
    QVERIFY(m_doc->ImportForceFile(FgmRunFiles(), path("chosen/burst.txt")));
    QCOMPARE(fileBytes(path("binFGM/force.dat")), QByteArray("# burst\n0 0\n1 1\n"));
    writeFile(path("chosen/bad.txt"), "0 0\n1\n");
    QVERIFY(!m_doc->ImportForceFile(FgmRunFiles(), path("chosen/bad.txt")));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY(m_prompter.messages()[0].endsWith("bad.txt was not copied."));
    QCOMPARE(fileBytes(path("binFGM/force.dat")), QByteArray("# burst\n0 0\n1 1\n"));
    QVERIFY(!m_doc->ImportForceFile(ComRunFiles(), path("chosen/none.txt")));
    QVERIFY(!QFileInfo::exists(path("bin/force.dat")));
}

QTEST_GUILESS_MAIN(TestPulsaraDocFiles)
#include "tst_pulsaradocfiles.moc"

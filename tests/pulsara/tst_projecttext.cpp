// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProjectText.h"
#include "core/PulsaraDoc.h"

#include <QtTest>

/// The composite and FGM project files and solver inputs: exact text for the cases the
/// solvers and earlier files depend on, exact numbers where fixed decimals would lose them, and
/// project files that read back to the project that wrote them.
class TestProjectText : public QObject {
    Q_OBJECT
private slots:
    void defaultCompositeProject();
    void compositeShellAndEmptyList();
    void defaultFgmProject();
    void fgmSolverInputOneMaterialTwoLayers();
    void fgmShellUsesItsOwnRadius();
    void exactNumbers_data();
    void exactNumbers();
    void exactDoubles();
    void compositeRoundTrip_data();
    void compositeRoundTrip();
    void fgmRoundTrip();
    void malformedProjects_data();
    void malformedProjects();
};

namespace {

/// Compares two texts line by line so a failure names the first line that differs.
void compareText(const QByteArray& got, const QByteArray& expected)
{
    // Splitting on newlines leaves an empty last piece after a final line end, so the pieces line
    // up between both texts.
    const QList<QByteArray> a = got.split('\n');
    const QList<QByteArray> b = expected.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
        // QFAIL returns from this helper at the first differing line, naming it counted from 1.
        if (a[i] != b[i])
            QFAIL(qPrintable(QStringLiteral("line %1: got \"%2\", expected \"%3\"")
                                 .arg(i + 1)
                                 .arg(QString::fromUtf8(a[i]), QString::fromUtf8(b[i]))));
    }
    // The loop compares only as many lines as the shorter text has, so this catches an extra or
    // missing line at the end.
    QCOMPARE(got, expected);
}

// The other constants are fixed, so the expected texts vary only in name, number, E1, density and
// angle.
CMateCon material(const QString& name, int number, double e1 = 140, double density = 1.6,
                  float angle = 0)
{
    CMateCon m;
    m.m_strName = name;
    m.m_nNumber = number;
    m.m_dE1 = e1;
    m.m_dE2 = 10;
    m.m_dG12 = 5;
    m.m_dV12 = 0.3;
    m.m_dV23 = 0.4;
    m.m_dDensity = density;
    m.m_fAngle = angle;
    return m;
}

CComLayer comLayer(int layer, const QString& name, int number, float thickness, int sublayers)
{
    CComLayer l;
    // The layer label is "Layer " plus its number, the text each file writes at the start of a
    // layer line.
    l.m_strLayer = QStringLiteral("Layer %1").arg(layer);
    l.m_strMaterial = name;
    l.m_nMaterial = number;
    l.m_fThickness = thickness;
    l.m_nSublayers = sublayers;
    return l;
}

CFgmLayer fgmLayer(int layer, int number, float fraction, float thickness)
{
    CFgmLayer l;
    l.m_strLayer = QStringLiteral("Layer %1").arg(layer);
    l.m_nMaterial = number;
    l.m_fVolFrac = fraction;
    l.m_fThickness = thickness;
    return l;
}

/// The projects of a new document.
ComProject defaultCom()
{
    // The expected texts below depend on the defaults a fresh document carries.
    CPulsaraDoc doc;
    return doc.ComProjectData();
}

FgmProject defaultFgm()
{
    CPulsaraDoc doc;
    return doc.FgmProjectData();
}

} // namespace

void TestProjectText::defaultCompositeProject()
{
    // A new document with one material and one layer entry: the project file and input.d.
    ComProject project = defaultCom();
    project.materials = {material("carbon", 1)};
    project.entries = {comLayer(1, "carbon", 1, 0.5f, 2)};
    // The project file lists the title, the counts, four parameter lines, one line per material,
    // one per layer entry and the model line "1 " last.
    compareText(FormatComProject(project),
                "COM_project\n"
                "1    1    3.113646\n"
                "1    3.1400\n"
                "1    1\n"
                "0.00    10.00\n"
                "2.0000\n"
                "carbon  1  140.0000  10.0000  5.0000  0.3000  0.4000  0.0000  1.6000\n"
                "Layer 1  carbon  1  0.5000 2\n"
                "1 \n");
    // The solver input writes each layer's thickness, angle, density, sub-layer count and
    // constants first, then the model line, and the parameter lines after it.
    compareText(FormatComSolverInput(project),
                "COM_project\n"
                "1    1    3.113646\n"
                "1    0.5000\n"
                "0.0000\n"
                "1.6000\n"
                "2 \n"
                "140.0000  10.0000  5.0000  0.3000  0.4000\n"
                "1 \n"
                "1    3.1400\n"
                "1    1\n"
                "0.00    10.00\n"
                "2.0000\n");
}

void TestProjectText::compositeShellAndEmptyList()
{
    // A shell writes its radius with two decimals after the model line "0 " in both files;
    // an empty layer list writes a layer count of 0 and a bare sub-layer line.
    ComProject project = defaultCom();
    // Model 0 selects a shell, whose radius follows the model line with two decimals in both
    // outputs; the value written is the last one set, 12.25.
    project.parameters.m_nPlate = 0;
    project.parameters.m_fRadius = 2.5f;
    project.parameters.m_fRadius = 12.25f;
    const QByteArray file = FormatComProject(project);
    QVERIFY2(file.endsWith("2.0000\n0 \n12.25\n"), file.constData());
    // With no materials or entries the counts read 0 and 0, and only the bare line stands between
    // them and the model line.
    compareText(FormatComSolverInput(project),
                "COM_project\n"
                "0    0    3.113646\n"
                "\n"
                "0 \n"
                "12.25\n"
                "1    3.1400\n"
                "1    1\n"
                "0.00    10.00\n"
                "2.0000\n");
}

void TestProjectText::defaultFgmProject()
{
    // The two blanks the count line's format writes after its line end open line 3.
    compareText(FormatFgmProject(defaultFgm()),
                "FGM_project\n"
                "1    0\n"
                "  1    3.1400\n"
                "1    1\n"
                "0.00    10.00\n"
                "2.0000\n"
                "0.0000\n"
                "1 \n");
}

void TestProjectText::fgmSolverInputOneMaterialTwoLayers()
{
    FgmProject project = defaultFgm();
    // Setting v12 to 0.33 shows which three constants the FGM input takes: E1, density and v12, in
    // that order.
    project.materials = {material("alu", 1, 70, 2.7)};
    project.materials[0].m_dV12 = 0.33;
    project.entries = {fgmLayer(1, 1, 0.1f, 0.5f), fgmLayer(2, 1, 0.3f, 0.5f)};
    project.parameters.m_fLastVolFrac = 0.5f;
    // The FGM solver input opens with the first material's constants, then the entry count, one
    // fraction-and-thickness line per entry and the last fraction with a trailing blank.
    compareText(FormatFgmSolverInput(project),
                "70.0000  2.7000  0.3300\n"
                "2\n"
                "0.1000  0.5000\n"
                "0.3000  0.5000\n"
                "0.5000 \n"
                "1 \n"
                "1    3.1400\n"
                "1    1\n"
                "0.00    10.00\n"
                "2.0000\n");
    const QByteArray file = FormatFgmProject(project);
    // The project file writes layer lines with single blanks and the last fraction without the
    // trailing blank the solver input has.
    QVERIFY2(file.contains("\nLayer 1 1 0.1000 0.5000\nLayer 2 1 0.3000 0.5000\n0.5000\n1 \n"),
             file.constData());
}

void TestProjectText::fgmShellUsesItsOwnRadius()
{
    CPulsaraDoc doc;
    // The two radii differ, so the written 3.00 shows that both FGM outputs take the FGM radius,
    // not the composite one.
    doc.m_nFgmPlate = 0;
    doc.m_fFgmRadius = 3.0f;
    doc.m_fComRadius = 7.0f;
    QVERIFY(FormatFgmProject(doc.FgmProjectData()).endsWith("0.0000\n0 \n3.00\n"));
    QVERIFY(FormatFgmSolverInput(doc.FgmProjectData()).contains("0.0000 \n0 \n3.00\n1    3.1400\n"));
}

void TestProjectText::exactNumbers_data()
{
    // A value the fixed format would change is written in full; the others keep the format.
    QTest::addColumn<float>("thickness");
    QTest::addColumn<QByteArray>("text");
    // 0.000125 would print as 0.0001 with four decimals, so it is written with enough digits to
    // read back; 0.5 loses nothing and keeps the fixed form.
    QTest::newRow("0.000125 m ply") << 0.000125f << QByteArray("0.000125");
    QTest::newRow("0.12345") << 0.12345f << QByteArray("0.12345");
    // Small values come out in exponent form.
    QTest::newRow("1e-7") << 1e-7f << QByteArray("1e-07");
    QTest::newRow("0.5 stays fixed") << 0.5f << QByteArray("0.5000");
    QTest::newRow("0.1 stays fixed") << 0.1f << QByteArray("0.1000");
    QTest::newRow("0.0001 stays fixed") << 0.0001f << QByteArray("0.0001");
}

void TestProjectText::exactNumbers()
{
    QFETCH(float, thickness);
    QFETCH(QByteArray, text);
    ComProject project = defaultCom();
    project.materials = {material("carbon", 1)};
    project.entries = {comLayer(1, "carbon", 1, thickness, 1)};
    // The thickness appears in the solver input after the layer number and in the project file
    // between the material number and the sub-layer count.
    QVERIFY(FormatComSolverInput(project).contains("\n1    " + text + "\n"));
    QVERIFY(FormatComProject(project).contains("  1  " + text + " 1\n"));
    // What was written reads back as the very same float.
    ComProject back;
    QString error;
    QVERIFY2(ParseComProject(FormatComProject(project), back, error), qPrintable(error));
    QCOMPARE(back.entries.at(0).m_fThickness, thickness);

    FgmProject graded = defaultFgm();
    graded.entries = {fgmLayer(1, 1, 0.2f, thickness)};
    // The FGM solver input follows the same rule, after the volume fraction.
    QVERIFY(FormatFgmSolverInput(graded).contains("0.2000  " + text + "\n"));
}

void TestProjectText::exactDoubles()
{
    // Material constants and the frequency in units whose fixed decimals would round them
    // away (a density in tonnes per cubic millimetre) are written in full wherever they go.
    ComProject project = defaultCom();
    // The fixed decimals would change 0.00005, 7.85e-9 and 181.123456789, so all three go out in
    // full.
    project.parameters.m_dFrequency = 0.00005;
    project.materials = {material("steel", 1, 181.123456789, 7.85e-9)};
    const QByteArray input = FormatComSolverInput(project);
    QVERIFY2(input.contains("\n7.85e-09\n"), input.constData());
    QVERIFY2(input.contains("\n181.123456789  10.0000  5.0000  0.3000  0.4000\n"), input.constData());
    // The frequency is the second number on the line whose first is the load type, here "5e-05" in
    // place of "3.1400".
    QVERIFY2(input.contains("\n1    5e-05\n"), input.constData());
    QVERIFY(FormatComProject(project).contains("steel  1  181.123456789  10.0000  5.0000  0.3000  "
                                               "0.4000  0.0000  7.85e-09\n"));
    FgmProject graded = defaultFgm();
    graded.materials = project.materials;
    // The FGM solver input opens with the first material's E1 and density in the same full form.
    QVERIFY(FormatFgmSolverInput(graded).startsWith("181.123456789  7.85e-09  0.3000\n"));
    ComProject back;
    QString error;
    QVERIFY2(ParseComProject(FormatComProject(project), back, error), qPrintable(error));
    // The read-back materials and frequency must equal what was written, so no digit may be lost
    // on the way.
    QVERIFY(back.materials == project.materials);
    QCOMPARE(back.parameters.m_dFrequency, 0.00005);
}

void TestProjectText::compositeRoundTrip_data()
{
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("plate");
    // Rows vary the layer count against the entry count, and plate against shell, since the layer
    // count is read back on its own.
    QTest::newRow("as many entries as layers") << 2 << 2 << 1;
    QTest::newRow("more entries than layers, shell") << 1 << 3 << 0;
    QTest::newRow("fewer entries than layers") << 4 << 1 << 1;
    QTest::newRow("no entries, shell") << 3 << 0 << 0;
}

void TestProjectText::compositeRoundTrip()
{
    // Titles and material names with blanks and lists longer or shorter than the layer count
    // come back whole.
    QFETCH(int, layers);
    QFETCH(int, entries);
    QFETCH(int, plate);
    ComProject project = defaultCom();
    // The double blank in the title and the blank in "T300 epoxy" must come back unchanged.
    project.parameters.m_strTitle = QStringLiteral("wing skin  A");
    project.parameters.m_dDimless = 2.718281828;
    project.parameters.m_dFrequency = 0.125;
    project.parameters.m_nLoadType = 4;
    project.parameters.m_nLoadDir = 3;
    project.parameters.m_nOutput = 2;
    project.parameters.m_fTimeFrom = 0.5f;
    project.parameters.m_fTimeTo = 40.0f;
    project.parameters.m_fReceiveX = 12.5f;
    project.parameters.m_nPlate = plate;
    project.parameters.m_fRadius = 0.75f;
    project.layers = layers;
    project.materials = {material("T300 epoxy", 1, 181, 1.6, 45), material("glass", 2, 38.6, 1.8)};
    for (int i = 0; i < entries; ++i)
        project.entries.push_back(comLayer(i + 1, i % 2 ? "glass" : "T300 epoxy", i % 2 + 1,
                                           0.000125f * float(i + 1), i + 2));
    // Fields the file does not hold keep what the reader had: the offered thickness and
    // sub-layer count, and a plate's radius.
    ComProject back;
    // back is default-constructed before the parse, so copying its thickness and sub-layer count
    // into project states what the reader must leave untouched.
    project.parameters.m_fThickness = back.parameters.m_fThickness;
    project.parameters.m_nSublayers = back.parameters.m_nSublayers;
    // A plate's file has no radius line, so the radius, like the two fields above, keeps the
    // reader's value.
    if (plate == 1)
        project.parameters.m_fRadius = back.parameters.m_fRadius;
    QString error;
    QVERIFY2(ParseComProject(FormatComProject(project), back, error), qPrintable(error));
    QCOMPARE(back.parameters, project.parameters);
    QCOMPARE(back.layers, layers);
    QVERIFY(back.materials == project.materials);
    QVERIFY(back.entries == project.entries);
}

void TestProjectText::fgmRoundTrip()
{
    FgmProject project = defaultFgm();
    project.parameters.m_strTitle = QStringLiteral("graded plate 2");
    project.parameters.m_nPlate = 0;
    project.parameters.m_fRadius = 5.5f;
    project.parameters.m_fLastVolFrac = 0.9f;
    project.parameters.m_nLoadType = 5;
    project.layers = 2;
    project.materials = {material("ceramic", 1, 380, 3.96), material("metal", 2, 70, 2.7)};
    // The last entry's thickness needs full digits; all three entries must come back in order and
    // in full.
    project.entries = {fgmLayer(1, 1, 0.1f, 0.25f), fgmLayer(2, 2, 0.45f, 0.25f),
                       fgmLayer(2, 2, 0.8f, 0.000125f)};
    FgmProject back;
    QString error;
    QVERIFY2(ParseFgmProject(FormatFgmProject(project), back, error), qPrintable(error));
    project.parameters.m_fThickness = back.parameters.m_fThickness; // not in the file
    project.parameters.m_fVolFrac = back.parameters.m_fVolFrac;
    QCOMPARE(back.parameters, project.parameters);
    QCOMPARE(back.layers, 2);
    QVERIFY(back.materials == project.materials);
    QVERIFY(back.entries == project.entries);
}

void TestProjectText::malformedProjects_data()
{
    // Each file is refused with the number of the line that is wrong.
    QTest::addColumn<bool>("fgm");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    // A composite file of nine lines that parses; each row below changes one part of it.
    const QByteArray com = "t\n1    1    3.1\n1    3.14\n1    1\n0.00    10.00\n2.0\n"
                           "carbon  1  1  2  3  0.3  0.3  0  1.6\nLayer 1  carbon  1  0.5 2\n1 \n";
    QTest::newRow("good composite") << false << com << 0;
    QTest::newRow("empty") << false << QByteArray() << 1;
    QTest::newRow("title with a slash") << false << QByteArray(com).replace(0, 1, "a/b") << 1;
    QTest::newRow("count not a number") << false << QByteArray(com).replace("1    1    3.1", "x    1    3.1") << 2;
    QTest::newRow("load type 6") << false << QByteArray(com).replace("1    3.14", "6    3.14") << 3;
    QTest::newRow("material line short") << false << QByteArray(com).replace("  0.3  0.3  0  1.6", "  0.3") << 7;
    QTest::newRow("bad thickness") << false << QByteArray(com).replace("0.5 2", "0.5x 2") << 8;
    // A file that ends early names the line where the missing item belongs.
    QTest::newRow("ends before the model") << false << com.left(com.lastIndexOf("1 \n")) << 9;
    QTest::newRow("shell without radius") << false << QByteArray(com).replace("\n1 \n", "\n0 \n") << 10;
    QTest::newRow("text after the end") << false << com + "junk\n" << 10;
    QTest::newRow("material count too high") << false << QByteArray(com).replace("1    1    3.1", "1    2    3.1") << 8;
    const QByteArray fgm = "f\n1    1\n  1    3.14\n1    1\n0.00    10.00\n2.0\n"
                           "alu  1  70  1  1  0.3  0.3  0  2.7\nLayer 1 1 0.1 0.5\n0.0\n1 \n";
    QTest::newRow("good FGM") << true << fgm << 0;
    QTest::newRow("FGM layer line with five numbers") << true << QByteArray(fgm).replace("0.1 0.5", "0.1 0.5 7") << 8;
    QTest::newRow("FGM without last fraction") << true << QByteArray(fgm).replace("0.0\n1 \n", "1 \n") << 10;
}

void TestProjectText::malformedProjects()
{
    QFETCH(bool, fgm);
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QString error;
    ComProject com;
    FgmProject graded;
    // Only the parser the row selects runs; the other project object stays unused.
    const bool ok = fgm ? ParseFgmProject(text, graded, error) : ParseComProject(text, com, error);
    if (line == 0) {
        QVERIFY2(ok, qPrintable(error));
        return;
    }
    QVERIFY(!ok);
    // The message must begin with the one-based number of the wrong line.
    QVERIFY2(error.startsWith(QStringLiteral("Line %1 of the project file is wrong").arg(line)),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(TestProjectText)
#include "tst_projecttext.moc"

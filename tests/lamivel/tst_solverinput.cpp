// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MaterialFixture.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "core/SolverInput.h"

#include <QtTest>

namespace {

/// The laminates of the examples, by name.
struct Laminate {
    ProjectOptions options;
    QStringList materials;
    std::vector<CLayerConstant> layers;
};

// Builds one of the three example laminates by name; any other name returns a default Laminate
// with no layers and untouched ProjectOptions. Options not set in a branch keep their
// ProjectOptions defaults, which the golden files then also fix.
Laminate laminate(const QString& name)
{
    Laminate l;
    // Carbon is type 1 and both glass layers share type 2, so the solver input holds two material
    // lines for three layers. Sub-layers total 10 + 5 + 5 = 20, which limitsRefused pushes past
    // the cap.
    if (name == QLatin1String("plate_dispersion")) {
        l.options.title = QStringLiteral("plate3");
        l.options.angle = 30;
        l.materials = {QStringLiteral("carbon"), QStringLiteral("glass")};
        l.layers = {{1, QStringLiteral("carbon"), 0.5, 10, 0, 1},
                    {2, QStringLiteral("glass"), 0.25, 5, 45, 2},
                    {3, QStringLiteral("glass"), 0.25, 5, -45, 2}};
    } else if (name == QLatin1String("shell_wavesurface")) {
        // Output 0 is the wave-surface case, as the limitsRefused rows also treat it, and model 1
        // with a radius gives the shell radius line the golden row names.
        l.options.title = QStringLiteral("shell2");
        l.options.description = QStringLiteral("Carbon shell");
        l.options.model = 1;
        l.options.radius = 12.5f;
        l.options.output = 0;
        l.materials = {QStringLiteral("carbon")};
        l.layers = {{1, QStringLiteral("carbon"), 0.125, 4, 90, 1},
                    {2, QStringLiteral("carbon"), 0.125, 4, 0, 1}};
    } else if (name == QLatin1String("three_materials")) {
        l.options.title = QStringLiteral("three");
        l.options.description = QStringLiteral("Three materials");
        l.options.model = 1;
        // Values with more digits than the written format keeps, so the golden file fixes how each
        // number is rounded and typed.
        l.options.radius = 1.234567f;
        l.options.angle = 12.345678;
        l.options.minWaveNo = 0.125f;
        l.options.maxWaveNo = 3.75f;
        // The material list is alphabetical while types follow the layers, so glass is type 2 and
        // epoxy type 3; the writer must go by type, not by list position.
        l.materials = {QStringLiteral("carbon"), QStringLiteral("epoxy"), QStringLiteral("glass")};
        l.layers = {{1, QStringLiteral("carbon"), 0.1, 2, 0, 1},
                    {2, QStringLiteral("glass"), 0.2, 2, 90, 2},
                    {3, QStringLiteral("epoxy"), 0.3, 2, 0, 3}};
    }
    return l;
}

// Reads the golden file TEST_DATA_DIR/lamivel/<name>.expected. Callers add the prefix "hybrid_"
// for solver input or "project_" for the project file.
QByteArray expected(const QString& name)
{
    return fileBytes(QStringLiteral(TEST_DATA_DIR "/lamivel/%1.expected").arg(name));
}

} // namespace

/// The solver input "hybrid.d": exact text, one material line per type, refusals that write
/// nothing, and the document's writer over a real material table.
class TestSolverInput : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. It empties the recorded messages so that
    // the "exactly one message" checks count only the current row.
    void init();
    void golden_data();
    void golden();
    void refused_data();
    void refused();
    void documentWritesGolden();
    void firstLayerOfSecondType();
    void renumberByMaterial_data();
    void renumberByMaterial();
    void documentRefusals_data();
    void documentRefusals();
    void limitsRefused_data();
    void limitsRefused();
    void materialLimitsRefused();
    void openedProjectOutsideLimits();

private:
    // One temporary directory shared by the whole object. Each test works in its own subdirectory,
    // named after the test or the data tag, so rows never see each other's files.
    QTemporaryDir m_dir;
    // Collects what the code under test tells the user. It is installed only while a
    // ScopedPrompter is alive in the test.
    RecordingPrompter m_prompter;
};

void TestSolverInput::init()
{
    m_prompter.clear();
}

void TestSolverInput::golden_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("carbon, glass, glass: plate dispersion") << "plate_dispersion";
    QTest::newRow("shell radius line, one material, wave surface") << "shell_wavesurface";
    QTest::newRow("three materials, typed numbers kept") << "three_materials";
}

// Formats each example straight through FormatSolverInput with the fixture's material lookup, then
// compares the bytes with hybrid_<name>.expected.
void TestSolverInput::golden()
{
    // The writer's text equals the agreed format byte for byte.
    QFETCH(QString, name);
    const Laminate l = laminate(name);
    QByteArray text;
    QString error;
    QVERIFY2(FormatSolverInput(l.options, l.layers, testLookup(), text, error), qPrintable(error));
    const QByteArray golden = expected(QStringLiteral("hybrid_") + name);
    // Fails with a clear cause when the golden file is missing or unreadable, rather than as a
    // confusing byte mismatch.
    QVERIFY(!golden.isEmpty());
    // firstDifference places the first mismatching position in the failure message, so a wrong
    // digit can be found without diffing by hand.
    QVERIFY2(text == golden, qPrintable(firstDifference(text, golden)));
}

void TestSolverInput::refused_data()
{
    // Each reason is a substring that must appear in the error. For example, types {1, 3} with two
    // materials break the rule that types run 1 to 2.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("reason");
    QTest::newRow("first material missing")
        << QStringList{"unobtainium", "glass"} << QList<int>{1, 2} << "\"unobtainium\" of layer 1";
    QTest::newRow("later material missing")
        << QStringList{"carbon", "glass", "wood"} << QList<int>{1, 2, 3} << "\"wood\" of layer 3";
    QTest::newRow("no layers") << QStringList{} << QList<int>{} << "no layers";
    QTest::newRow("one type, two materials")
        << QStringList{"carbon", "glass"} << QList<int>{1, 1} << "same material type 1";
    QTest::newRow("types not numbered from 1")
        << QStringList{"carbon", "glass"} << QList<int>{1, 3} << "not numbered 1 to 2";
}

// Each layer gets the same thickness 0.1, 2 sub-layers and angle 0, so only the names and types
// can cause a refusal.
void TestSolverInput::refused()
{
    // A laminate the solver cannot be given is refused with a reason, never half written.
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QString, reason);
    std::vector<CLayerConstant> layers;
    for (int i = 0; i < names.size(); ++i)
        layers.emplace_back(i + 1, names[i], 0.1, 2, 0.0, types[i]);
    // A sentinel value: on refusal the output buffer must come back byte for byte as it went in.
    QByteArray text = "untouched";
    QString error;
    QVERIFY(!FormatSolverInput(ProjectOptions{}, layers, testLookup(), text, error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(text, QByteArray("untouched"));
}

// The table is filled in neither layer nor alphabetical order (glass, epoxy, carbon), so materials
// must be found by name.
void TestSolverInput::documentWritesGolden()
{
    // The parameter dialog's OK through the document: both files, looked up in a real table.
    QVERIFY(m_dir.isValid());
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath(QStringLiteral("golden"));
    QVERIFY(QDir().mkpath(work));
    QCOMPARE(makeMaterialTable(m_dir.filePath(QStringLiteral("golden.db")),
                               {"glass", "epoxy", "carbon"}),
             QString());
    // Each iteration uses a fresh document in the same work directory. hybrid.d is overwritten
    // every time, while the project file is named after the title.
    for (const QString name : {"plate_dispersion", "shell_wavesurface", "three_materials"}) {
        const Laminate l = laminate(name);
        CDBDoc doc;
        doc.OnNewDocument(work);
        // The material list, its count and the layers are set directly, standing in for what the
        // dialogs would have filled in.
        doc.m_strMaterials = l.materials;
        doc.m_nMaterials = int(l.materials.size());
        doc.m_layerList = l.layers;
        // titleChanged must fire exactly once per successful ApplyParameters, checked below.
        QSignalSpy titles(&doc, &CDBDoc::titleChanged);
        QVERIFY2(doc.ApplyParameters(l.options), qPrintable(m_prompter.messages().join('\n')));
        QCOMPARE(m_prompter.messages(), QStringList());
        // Solver input goes to Computing_file/hybrid.d and the project to Input_file/<title>.dat
        // under the document's directory.
        const QByteArray hybrid = fileBytes(work + QStringLiteral("/Computing_file/hybrid.d"));
        QVERIFY2(hybrid == expected(QStringLiteral("hybrid_") + name),
                 qPrintable(name + ": " + firstDifference(hybrid, expected("hybrid_" + name))));
        const QByteArray project =
            fileBytes(work + QStringLiteral("/Input_file/") + l.options.title + ".dat");
        QVERIFY2(project == expected(QStringLiteral("project_") + name),
                 qPrintable(name + ": " + firstDifference(project, expected("project_" + name))));
        QCOMPARE(doc.windowTitle(), l.options.title);
        QCOMPARE(titles.count(), 1);
        QCOMPARE(doc.m_strTitle, l.options.title);
        // The type count must equal the number of distinct materials: 2, 1 and 3 for the three
        // examples.
        QCOMPARE(doc.m_nTypeCount, int(l.materials.size()));
    }
}

void TestSolverInput::firstLayerOfSecondType()
{
    // A first layer entered with type 2 used to put its material first with density ratio 1:
    // the solver then read the densities against the wrong material.
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(work));
    QCOMPARE(makeMaterialTable(m_dir.filePath(QStringLiteral("second.db")), {"carbon", "glass"}),
             QString());
    CDBDoc doc;
    doc.OnNewDocument(work);
    doc.m_layerList = {{1, QStringLiteral("glass"), 0.25, 5, 45, 2},
                       {2, QStringLiteral("carbon"), 0.5, 10, 0, 1}};
    // Default options and no material list of its own; the material lines are resolved from the
    // layers and the table alone.
    QVERIFY(doc.ApplyParameters(ProjectOptions{}));
    const QList<QByteArray> lines =
        fileBytes(work + QStringLiteral("/Computing_file/hybrid.d")).split('\n');
    // QList::value returns an empty array past the end, so a short file fails these comparisons
    // instead of crashing. The material lines at indexes 6 and 7 must come in type order, so
    // carbon (type 1) precedes glass even though glass is the first layer.
    QCOMPARE(lines.value(1), QByteArray("2 2 1 "));
    QCOMPARE(lines.value(2), QByteArray("2 1 "));
    QCOMPARE(lines.value(6), QByteArray("181.0000 10.3000 7.1700 0.2800 0.4000 1.000000"));
    QCOMPARE(lines.value(7), QByteArray(" 38.6000 8.2700 4.1400 0.2600 0.3500 1.125000"));
}

// Worked example for "sparse types": a is entered as 3, b as 1 and c as 5. Ordered by smallest
// entered type this gives b → 1, a → 2, c → 3, so the result is {2, 1, 2, 3}.
void TestSolverInput::renumberByMaterial_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("typeCount");
    QTest::newRow("carbon glass glass") << QStringList{"carbon", "glass", "glass"}
                                        << QList<int>{1, 2, 2} << QList<int>{1, 2, 2} << 2;
    // Layers added on a second visit, after the alphabetical list changed, got type 1 again
    // for a different material.
    QTest::newRow("second visit reuses a type")
        << QStringList{"carbon", "glass", "aramid"} << QList<int>{1, 2, 1} << QList<int>{1, 3, 2}
        << 3;
    QTest::newRow("one material, two types")
        << QStringList{"glass", "glass"} << QList<int>{2, 3} << QList<int>{1, 1} << 1;
    QTest::newRow("sparse types") << QStringList{"a", "b", "a", "c"} << QList<int>{3, 1, 3, 5}
                                  << QList<int>{2, 1, 2, 3} << 3;
}

// RenumberTypes rewrites every layer's m_nType in place and also sets m_nTypeCount and
// m_nLayerCount, all three checked here.
void TestSolverInput::renumberByMaterial()
{
    // One type per distinct material, ordered by its smallest entered type.
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, expected);
    QFETCH(int, typeCount);
    CDBDoc doc;
    for (int i = 0; i < names.size(); ++i)
        doc.m_layerList.emplace_back(i + 1, names[i], 0.1, 1, 0.0, types[i]);
    doc.RenumberTypes();
    QList<int> got;
    for (const CLayerConstant& layer : doc.m_layerList)
        got << layer.m_nType;
    QCOMPARE(got, expected);
    QCOMPARE(doc.m_nTypeCount, typeCount);
    QCOMPARE(doc.m_nLayerCount, int(names.size()));
}

// projectWritten separates two kinds of refusal. Material problems still leave the project file
// written but not the solver input, while a bad title stops everything before any file is touched.
void TestSolverInput::documentRefusals_data()
{
    QTest::addColumn<QStringList>("tableNames");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("projectWritten");
    QTest::newRow("first material missing from the table")
        << QStringList{"glass"} << "missing" << "\"carbon\" of layer 1 is not in the material table"
        << true;
    QTest::newRow("empty table") << QStringList{} << "empty" << "The material table is empty"
                                 << true;
    QTest::newRow("empty title") << QStringList{"carbon", "glass"} << ""
                                 << "The project title is empty" << false;
    QTest::newRow("title with a slash") << QStringList{"carbon", "glass"} << "../evil"
                                        << "cannot contain \"/\"" << false;
}

void TestSolverInput::documentRefusals()
{
    // Refusals are told once; no "hybrid.d" stays behind (not even an earlier one), and a bad
    // title writes nothing at all.
    QFETCH(QStringList, tableNames);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, projectWritten);
    ScopedPrompter scoped(&m_prompter);
    // The data tag names the directory, so each row starts from its own stale file and material
    // table.
    const QString work = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(work + QStringLiteral("/Computing_file")));
    // Plants an earlier hybrid.d to show that a refusal over materials removes it rather than
    // leaving outdated solver input.
    QFile stale(work + QStringLiteral("/Computing_file/hybrid.d"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier laminate\n");
    stale.close();
    QCOMPARE(makeMaterialTable(work + QStringLiteral("/m.db"), tableNames), QString());

    const Laminate l = laminate(QStringLiteral("plate_dispersion"));
    CDBDoc doc;
    doc.OnNewDocument(work);
    doc.m_layerList = l.layers;
    ProjectOptions options = l.options;
    options.title = title;
    QVERIFY(!doc.ApplyParameters(options));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages().value(0).contains(message),
             qPrintable(m_prompter.messages().value(0)));
    const bool badTitle = !projectWritten;
    // Expected existence equals badTitle, so for the material rows the stale file must have been
    // deleted.
    QCOMPARE(QFile::exists(stale.fileName()), badTitle); // a bad title touches nothing
    // For "../evil" this path resolves to work/evil.dat, one level up, so this also checks that
    // nothing is written outside Input_file. For the empty title the file checked is
    // Input_file/.dat.
    QCOMPARE(QFileInfo::exists(work + "/Input_file/" + title + ".dat"), projectWritten);
    if (badTitle) {
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/Input_file")));
        // The rejected title is not adopted; the document keeps the title it had after
        // OnNewDocument.
        QCOMPARE(doc.m_strTitle, QString("project"));
    }
}

// Worked example for the first row: layer 0's 10 sub-layers become 391, and 391 + 5 + 5 = 401, one
// over the 400 cap. The thickness 0.00004 becomes 0 at the written precision.
void TestSolverInput::limitsRefused_data()
{
    // Values the solver would refuse, judged as "hybrid.d" would hold them, with the message
    // naming the value. Each row changes the plate_dispersion laminate.
    QTest::addColumn<int>("layer");       ///< layer changed (0-based), -1 none
    QTest::addColumn<double>("thickness"); ///< its new thickness, 0 unchanged
    QTest::addColumn<int>("sublayers");    ///< its new sub-layer count, 0 unchanged
    // 1 for the dispersion rows and 0 for the wave-surface row, which then reads waveNumber as its
    // single wave number.
    QTest::addColumn<int>("output");
    QTest::addColumn<double>("waveNumber"); ///< maximum (dispersion) or the wave number
    QTest::addColumn<QString>("message");
    QTest::newRow("sub-layers add up beyond the cap")
        << 0 << 0.0 << 391 << 1 << 4.0 << "the sub-layers of all layers add up to 401; at most 400";
    QTest::newRow("thickness written as zero")
        << 1 << 0.00004 << 0 << 1 << 4.0 << "the thickness of layer 2 is 0; it must be above 0";
    QTest::newRow("thickness overflowing the total")
        << 2 << 1e308 << 0 << 1 << 4.0 << "the thickness of layer 3 is 1e+308";
    QTest::newRow("maximum wave number 1e30")
        << -1 << 0.0 << 0 << 1 << 1e30 << "the maximum wave number is 1e+30; it must be 0 or from 1e-05 to 100";
    QTest::newRow("wave-surface wave number below the floor")
        << -1 << 0.0 << 0 << 0 << 1e-6 << "the wave number is 1e-06; it must be from 1e-05 to 100";
}

void TestSolverInput::limitsRefused()
{
    // FormatSolverInput refuses; the parameter dialog's OK path writes nothing (no project file,
    // no solver input, and an earlier solver input goes) and tells the user once.
    QFETCH(int, layer);
    QFETCH(double, thickness);
    QFETCH(int, sublayers);
    QFETCH(int, output);
    QFETCH(double, waveNumber);
    QFETCH(QString, message);
    Laminate l = laminate(QStringLiteral("plate_dispersion"));
    // A layer of -1 leaves every layer as it was, and 0 means "unchanged", so no row can set a
    // thickness or sub-layer count to zero.
    if (layer >= 0) {
        if (thickness > 0)
            l.layers[std::size_t(layer)].m_dThickness = thickness;
        if (sublayers > 0)
            l.layers[std::size_t(layer)].m_nSublayers = sublayers;
    }
    l.options.output = output;
    // Both fields get the same value, converted to float as the options store them, so the row
    // tests whichever one the chosen output uses.
    l.options.maxWaveNo = float(waveNumber);
    l.options.waveNo = float(waveNumber);
    QByteArray text = "untouched";
    QString error;
    QVERIFY(!FormatSolverInput(l.options, l.layers, testLookup(), text, error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(text, QByteArray("untouched"));

    // Second half: the same laminate through the document path, where the refusal must also remove
    // files and prompt once.
    ScopedPrompter scoped(&m_prompter);
    // The "limits " prefix keeps these directories apart from documentRefusals' directories, which
    // are named by bare data tags.
    const QString work = m_dir.filePath(QStringLiteral("limits ") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/Computing_file")));
    QFile stale(work + QStringLiteral("/Computing_file/hybrid.d"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier laminate\n");
    stale.close();
    QCOMPARE(makeMaterialTable(work + QStringLiteral("/m.db"), {"carbon", "glass"}), QString());
    CDBDoc doc;
    doc.OnNewDocument(work);
    doc.m_layerList = l.layers;
    QVERIFY(!doc.ApplyParameters(l.options));
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages().value(0).contains(message), qPrintable(m_prompter.messages().value(0)));
    // Unlike the material rows of documentRefusals, a value out of range writes no project file
    // either: Input_file is never created.
    QVERIFY(!QFileInfo::exists(stale.fileName()));
    QVERIFY(!QFileInfo::exists(work + QStringLiteral("/Input_file")));
}

void TestSolverInput::materialLimitsRefused()
{
    // Constants the solver would refuse never reach the solver input.
    const Laminate l = laminate(QStringLiteral("plate_dispersion"));
    // Glass gets a v23 of 1.5, the pairing the error names; every other name, carbon included,
    // gets constants the solver accepts.
    const MaterialLookup lookup = [](const QString& name) -> std::optional<MaterialConstants> {
        if (name == QLatin1String("glass"))
            return MaterialConstants{38.6, 8.27, 4.14, 0.26, 1.5, 1900};
        return MaterialConstants{181, 10.3, 7.17, 0.28, 0.5, 1600};
    };
    QByteArray text;
    QString error;
    QVERIFY(!FormatSolverInput(l.options, l.layers, lookup, text, error));
    QVERIFY2(error.contains("The material \"glass\" lies outside what the solver accepts: the Poisson "
                            "ratios v12 = 0.26 and v23 = 1.5 make the stiffness not positive definite"),
             qPrintable(error));
    // The buffer starts empty here, so this checks that nothing at all was appended before the
    // refusal.
    QVERIFY(text.isEmpty());
}

// The project's two carbon layers have 200 and 201 sub-layers, 401 in all, one over the cap tested
// in limitsRefused.
void TestSolverInput::openedProjectOutsideLimits()
{
    // File > Open of a project the solver would refuse (401 sub-layers in all) opens it but
    // writes no solver input, removes an earlier one and says which value is out of range.
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath(QStringLiteral("open limits"));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/Computing_file")));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/Input_file")));
    QFile stale(work + QStringLiteral("/Computing_file/hybrid.d"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier laminate\n");
    stale.close();
    QFile project(work + QStringLiteral("/Input_file/fine.dat"));
    QVERIFY(project.open(QIODevice::WriteOnly));
    project.write("Fine\n2\n1\ncarbon\n1 carbon 0.5000 200 0.000 1\n2 carbon 0.5000 201 90.000 1\n0 \n1 \n0.00\n0.0 4.0");
    project.close();
    QCOMPARE(makeMaterialTable(work + QStringLiteral("/m.db"), {"carbon", "glass"}), QString());
    CDBDoc doc;
    doc.OnNewDocument(work);
    // Opening still succeeds and the layers are loaded; only the solver input is refused, with a
    // single message.
    QVERIFY(doc.OpenProjectFile(project.fileName()));
    QCOMPARE(int(doc.m_layerList.size()), 2);
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages().value(0).contains("the sub-layers of all layers add up to 401; at most 400"),
             qPrintable(m_prompter.messages().value(0)));
    QVERIFY(!QFileInfo::exists(stale.fileName()));
}

// Runs the tests under QCoreApplication without a GUI. The .moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSolverInput)
#include "tst_solverinput.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HybridInput.h"
#include "core/ResultFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using namespace kinesolv;

namespace {

// Tests that parseHybridInput turns laminate input text into a HybridInput, accepts older layouts
// of the same data, and rejects bad input with a short message naming the line, while leaving the
// target object untouched. The parser tests start from one example text (kExample) and, for bad
// input, swap one substring of it. The writer tests use a scratch QTemporaryDir seeded with old
// results, stale ".kinesolv-part" temporaries, folders or links, then check which files
// writeResultFiles leaves and what they hold. Each data slot feeds rows to its matching test slot
// through QFETCH.
const char *const kExample = "Laminate(C0/G+45/G-45)\n"
                             "3 2 1 \n"
                             "1 2 2 \n"
                             "0.000 45.000 -45.000 \n"
                             "0.3333 0.3333 0.3333 \n"
                             "2 2 2 \n"
                             "181.0000 10.3000 7.1700 0.2800 0.5000 1.000000\n"
                             " 38.6000 8.2700 4.1400 0.2600 0.3500 1.290323\n"
                             " 0 \n"
                             "1 \n"
                             "0.000000\n"
                             "( 0.000000,0.0 ) ( 4.000000,0.0 ) ";

// Reads in binary mode so the bytes compare exactly against the expected text on every platform.
std::string readAll(const QString &path)
{
    std::ifstream file(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Writes in binary so each "\n" stays one byte, and a later readAll of the same file returns the
// text unchanged.
void writeText(const QString &path, const std::string &text)
{
    std::ofstream file(path.toStdString(), std::ios::binary);
    file << text;
}

} // namespace

/// Reading "hybrid.d" as the laminate dialog writes it, old variants, and every kind of bad input.
class TestHybridInput : public QObject {
    Q_OBJECT
private slots:
    void readsTheExample();
    // Supplies the rows for variants(); Qt pairs a slot with the slot named like it plus "_data".
    void variants_data();
    void variants();
    void badInput_data();
    void badInput();
    void resultFilesAreWrittenWholeOrNotAtAll();
    void resultSetComesFromOneRun();
    void resultValuesAreFinite();
    void plantedLinkIsNotFollowed();
};

// The example's lines are, in order: description, counts, per-layer material types, angles,
// thicknesses and sub-layer counts, two material lines, model, output option, propagation angle
// and two bracketed wave-number pairs.
void TestHybridInput::readsTheExample()
{
    // Every field of the example lands where it belongs; the description keeps its text.
    HybridInput input;
    std::string error;
    QVERIFY2(parseHybridInput(kExample, input, error), error.c_str());
    QCOMPARE(input.description, std::string("Laminate(C0/G+45/G-45)"));
    QCOMPARE(input.layers.size(), std::size_t(3));
    QCOMPARE(input.layers[2].type, 2);
    QCOMPARE(input.layers[1].angle, 45.0);
    QCOMPARE(input.layers[2].angle, -45.0);
    QCOMPARE(input.layers[0].thickness, 0.3333);
    QCOMPARE(input.layers[1].sublayers, 2);
    QCOMPARE(input.materials.size(), std::size_t(2));
    // Material columns run E1, E2, G12, v12, v23, density ratio, so 4.14 is material 2's third
    // value.
    QCOMPARE(input.materials[0].e1, 181.0);
    QCOMPARE(input.materials[1].g12, 4.14);
    QCOMPARE(input.materials[1].v23, 0.35);
    QCOMPARE(input.materials[1].densityRatio, 1.290323);
    // " 0" selects the plate model; the "1" after it selects dispersion output.
    QVERIFY(input.model == StructureModel::Plate);
    QVERIFY(input.output == OutputOption::Dispersion);
    QCOMPARE(input.angle, 0.0);
    // "( 0.000000,0.0 ) ( 4.000000,0.0 )" gives real parts 0 and 4 as minimum and maximum; the
    // imaginary parts must be 0.
    QCOMPARE(input.minWaveNumber, 0.0);
    QCOMPARE(input.maxWaveNumber, 4.0);
}

void TestHybridInput::variants_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("model");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("first");  // minimum wave number, or the wave-surface wave number
    QTest::addColumn<double>("second"); // maximum wave number (dispersion)
    // One layer, one material; the trailing space means each row's tail starts mid-line, as in the
    // example.
    const QString head = "Two words here\n1 1 1 \n1 \n0.000 \n1.0000 \n1 \n"
                         "181.0000 10.3000 7.1700 0.2800 0.5000 1.000000\n ";
    QTest::newRow("one-decimal pairs") << head + "0 \n1 \n30.0\n( 0.5,0.0 ) ( 1.6,0.0 ) " << 0 << 0.0 << 0.5 << 1.6;
    QTest::newRow("pairs split apart") << head + "0 \n1 \n30.0\n(\n0.5,0.0\n) ( 1.6,0.0 )" << 0 << 0.0 << 0.5 << 1.6;
    QTest::newRow("pairs without blanks") << head + "0 1 30 (0.5,0.0) (1.6,0)" << 0 << 0.0 << 0.5 << 1.6;
    QTest::newRow("plain numbers") << head + "0 1 30 0.5 1.6" << 0 << 0.0 << 0.5 << 1.6;
    // Model 1 adds a radius line (2.5) before the output option, so every later field moves down
    // one line.
    QTest::newRow("shell with radius") << head + "1 \n2.5\n1 \n30.000000\n( 0.000000,0.0 ) ( 4.000000,0.0 ) " << 1 << 2.5
                                       << 0.0 << 4.0;
    // Output option 0 takes a single pair and no propagation angle, so "first" holds the wave
    // number and "second" goes unused.
    QTest::newRow("wave surface") << head + "0 \n0 \n( 2.000000,0.0 ) " << 0 << 0.0 << 2.0 << 0.0;
    // Every "\n", including those in head, becomes "\r\n", so the parser must treat CR as blank
    // space.
    QTest::newRow("CRLF line ends") << QString(head + "0 \n1 \n30.0\n( 0.5,0.0 ) ( 1.6,0.0 ) ").replace("\n", "\r\n")
                                    << 0 << 0.0 << 0.5 << 1.6;
}

void TestHybridInput::variants()
{
    // Older files write one decimal, and the bracketed pairs may come in any number of tokens.
    QFETCH(QString, text);
    QFETCH(int, model);
    QFETCH(double, radius);
    QFETCH(double, first);
    QFETCH(double, second);
    HybridInput input;
    std::string error;
    // Plate rows also expect radius 0, so the parser must set radius to 0 when no radius line is
    // read.
    QVERIFY2(parseHybridInput(text.toStdString(), input, error), error.c_str());
    QCOMPARE(input.description, std::string("Two words here"));
    QCOMPARE(static_cast<int>(input.model), model);
    QCOMPARE(input.radius, radius);
    // Only dispersion rows carry a propagation angle, and each of them writes 30.
    if (input.output == OutputOption::Dispersion) {
        QCOMPARE(input.angle, 30.0);
        QCOMPARE(input.minWaveNumber, first);
        QCOMPARE(input.maxWaveNumber, second);
    } else {
        QCOMPARE(input.waveNumber, first);
    }
}

void TestHybridInput::badInput_data()
{
    // Each row replaces one piece of the example and names the message that must result.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // "from" is the whole example, so the parser gets an empty string.
    QTest::newRow("empty file") << QString(kExample) << "" << "hybrid.d is empty";
    QTest::newRow("layer count not a number") << "3 2 1 \n" << "x 2 1 \n" << "line 2: the number of layers should be an integer, found \"x\"";
    QTest::newRow("no layers") << "3 2 1 \n" << "0 2 1 \n" << "line 2: the number of layers must be 1 to 400";
    QTest::newRow("type outside 1..T") << "1 2 2 \n" << "1 2 3 \n" << "line 3: the material type of layer 3 must be 1 to 2 (found 3)";
    QTest::newRow("angle not a number") << "45.000" << "4x.000" << "line 4: the fibre angle of layer 2 should be a number";
    QTest::newRow("zero thickness") << "0.3333 0.3333 0.3333" << "0.3333 0.0000 0.3333"
                                    << "line 5: the thickness of layer 2 must be positive";
    QTest::newRow("negative thickness") << "0.3333 0.3333 0.3333" << "0.3333 0.3333 -0.3333"
                                        << "the thickness of layer 3 must be positive";
    QTest::newRow("zero sub-layers") << "2 2 2 \n" << "2 0 2 \n" << "line 6: the sub-layer count of layer 2 must be 1 to 400";
    // 200 + 200 + 1 = 401, one over the 400 that all layers' sub-layers share.
    QTest::newRow("sub-layers beyond the shared limit") << "2 2 2 \n" << "200 200 1 \n"
                                                        << "line 6: the sub-layer counts add up to 401; at most 400";
    QTest::newRow("NUL inside a number") << "0.3333 0.3333 0.3333" << QString("0.3333 0.3333") + QChar(0) + "garbage 0.3333"
                                         << "hybrid.d, line 5: holds a NUL byte; the file is malformed";
    QTest::newRow("NUL after a count") << "3 2 1 \n" << QString("3") + QChar(0) + " 2 1 \n"
                                       << "hybrid.d, line 2: holds a NUL byte";
    // 100000 characters replace layer 2's angle; the message quotes only a cut prefix ending in
    // "...".
    QTest::newRow("long bad item quoted short") << "45.000" << QString(100000, 'x')
                                                << "should be a number, found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"";
    // The shared model limits, each naming the value out of range.
    QTest::newRow("wave number below the floor") << "( 0.000000,0.0 ) ( 4.000000,0.0 )" << "( 0.000001,0.0 ) ( 4.000000,0.0 )"
                                                 << "the minimum wave number is 1e-06; it must be 0 or from 1e-05 to 100";
    // 4.9e-324 parses to the smallest subnormal double, printed as 4.94066e-324, which lies below
    // the 1e-05 floor.
    QTest::newRow("smallest positive double") << "( 0.000000,0.0 ) ( 4.000000,0.0 )" << "( 0.0,0.0 ) ( 4.9e-324,0.0 )"
                                              << "the maximum wave number is 4.94066e-324; it must be 0 or from 1e-05";
    QTest::newRow("wave number 1e308") << "( 4.000000,0.0 )" << "( 1e308,0.0 )" << "the maximum wave number is 1e+308";
    QTest::newRow("thickness overflowing the total") << "0.3333 0.3333 0.3333" << "0.3333 1e308 1e308"
                                                     << "the thickness of layer 2 is 1e+308; it must be above 0 and at most 1e+06";
    // 0.00001 / (0.3333 + 0.00001 + 0.3333) = 0.00001 / 0.66661 ≈ 1.50013e-05, below the 0.0001
    // share each layer must have.
    QTest::newRow("layer too thin") << "0.3333 0.3333 0.3333" << "0.3333 0.00001 0.3333"
                                    << "layer 2 is 1.50013e-05 of the total thickness; each layer must be at least 0.0001";
    QTest::newRow("fibre angle") << "45.000" << "4500.000" << "the fibre angle of layer 2 is 4500 degrees";
    QTest::newRow("propagation angle") << "1 \n0.000000\n" << "1 \n1e9\n" << "the propagation angle is 1e+09 degrees";
    QTest::newRow("modulus 1e300") << "181.0000" << "1e300" << "material 1: E1 is 1e+300 GPa; it must be from 1e-06 to 1e+06 GPa";
    QTest::newRow("negative modulus") << "181.0000" << "-181.0000" << "line 7: material 1: E1, E2 and G12 must be positive";
    QTest::newRow("zero shear modulus") << "4.1400" << "0.0000" << "line 8: material 2: E1, E2 and G12 must be positive";
    QTest::newRow("zero density") << "1.290323" << "0.000000" << "material 2: the density ratio must be positive";
    QTest::newRow("Poisson ratio v12 too large") << "0.2800 0.5000" << "4.5000 0.5000"
                                                 << "material 1: the Poisson ratios v12 = 4.5 and v23 = 0.5 make the stiffness not positive definite";
    QTest::newRow("Poisson ratio v23 of 1") << "0.2600 0.3500" << "0.2600 1.0000" << "make the stiffness not positive definite";
    QTest::newRow("too few material lines") << " 38.6000 8.2700 4.1400 0.2600 0.3500 1.290323\n" << ""
                                            << "line 11: material 2: v12 should be a number, found \"(\"";
    QTest::newRow("model 2") << " 0 \n1 \n" << " 2 \n1 \n" << "the structure model must be 0 (plate) or 1 (shell), found 2";
    QTest::newRow("option 3") << " 0 \n1 \n" << " 0 \n3 \n" << "the output option must be 1 (dispersion) or 0 (wave surface), found 3";
    QTest::newRow("minimum above maximum") << "( 0.000000,0.0 ) ( 4.000000,0.0 )" << "( 5.000000,0.0 ) ( 4.000000,0.0 )"
                                           << "the minimum wave number 5 is above the maximum wave number 4";
    QTest::newRow("negative wave number") << "( 0.000000,0.0 )" << "( -1.000000,0.0 )" << "the minimum wave number must not be negative";
    QTest::newRow("complex wave number") << "( 4.000000,0.0 )" << "( 4.000000,0.5 )" << "a real wave number (imaginary part 0)";
    QTest::newRow("broken pair") << "( 4.000000,0.0 )" << "( 4.000000;0.0 )" << "should be a bracketed pair";
    QTest::newRow("ends early") << "( 0.000000,0.0 ) ( 4.000000,0.0 ) " << "( 0.000000,0.0 ) "
                                << "hybrid.d ends early after line 12: the maximum wave number is missing";
    // Three layers of 0.3333 total 0.9999, so half is 0.49995; the radius 0.4 falls below it.
    QTest::newRow("shell radius below half the thickness") << " 0 \n1 \n" << " 1 \n0.400000\n1 \n"
                                                          << "the shell radius must be above half the total thickness 0.4999";
    // The whole tail is replaced so the run becomes a wave-surface run at wave number 0.
    QTest::newRow("wave surface at k = 0") << " 0 \n1 \n0.000000\n( 0.000000,0.0 ) ( 4.000000,0.0 ) "
                                           << " 0 \n0 \n( 0.000000,0.0 ) " << "the wave number of a wave-surface run must be positive";
}

void TestHybridInput::badInput()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QString text = kExample;
    // Guards the row itself: without a match, indexOf gives -1 and the test would not check the
    // intended change.
    QVERIFY(text.contains(from));
    // Only the first occurrence is replaced, which decides which layer or material a row hits.
    text.replace(text.indexOf(from), from.size(), to);
    HybridInput input;
    // A sentinel value; the final check proves a failed parse writes nothing into the target.
    input.description = "untouched";
    std::string error;
    QVERIFY(!parseHybridInput(text.toStdString(), input, error));
    QVERIFY2(QString::fromStdString(error).contains(message), error.c_str());
    // 200 characters bounds every message, including the 100000-character row.
    QVERIFY2(error.size() < 200, error.c_str()); // a bad item is quoted, never echoed whole
    QCOMPARE(input.description, std::string("untouched"));
}

void TestHybridInput::resultFilesAreWrittenWholeOrNotAtAll()
{
    // A file that cannot be written (here: its temporary name is taken by a folder that holds
    // a file) fails the whole set: the earlier result stays as it was and no temporary file is
    // left behind.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // An earlier result that must survive the failed set byte for byte.
    writeText(folder.path() + "/frequency1", "1 1\n1 0 0\n");
    // A folder holding a file sits at gvs1's temporary name, so gvs1 cannot be staged there.
    QVERIFY(QDir(folder.path()).mkpath("gvs1.kinesolv-part/inside"));
    std::string error;
    const std::vector<ResultFile> files = {{"frequency1", "1 3\n1 0.5 2\n"}, {"gvs1", "1 3\n1 0.5 1\n"}};
    QVERIFY(!writeResultFiles(folder.path().toStdString(), files, error));
    QVERIFY2(QString::fromStdString(error).contains("gvs1"), error.c_str());
    // frequency1 is listed first and could be written, yet the whole set fails, so the old content
    // must stay.
    QCOMPARE(readAll(folder.path() + "/frequency1"), std::string("1 1\n1 0 0\n"));
    QVERIFY(!QFile::exists(folder.path() + "/frequency1.kinesolv-part"));
    QVERIFY(!QFile::exists(folder.path() + "/gvs1"));

    // Clearing the obstruction lets the same call succeed, showing the failure came only from that
    // folder.
    QVERIFY(QDir(folder.path() + "/gvs1.kinesolv-part").removeRecursively());
    QVERIFY2(writeResultFiles(folder.path().toStdString(), files, error), error.c_str());
    QCOMPARE(readAll(folder.path() + "/frequency1"), files[0].second);
    QCOMPARE(readAll(folder.path() + "/gvs1"), files[1].second);
    // Exactly two entries: both results and no leftover temporary or folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

void TestHybridInput::resultSetComesFromOneRun()
{
    // Over the files of an earlier wave-surface run and a temporary file a killed run left, a
    // dispersion set leaves itself alone: no old file beside a new one, no temporary file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Leftovers of a wave-surface run, gvs1 from an older set, and a stale temporary a killed run
    // left.
    for (const char *name : {"pvs", "gvs", "pss", "gss", "pws", "gws", "pvalpha", "gvalphae", "Lamivel.wav", "gvs1",
                             "gvs1.kinesolv-part"})
        writeText(folder.path() + "/" + name, "1 3\n0 1 1\n");
    // hybrid.d is input, not a result, so it must stay.
    writeText(folder.path() + "/hybrid.d", "input\n");
    std::string error;
    const std::vector<ResultFile> files = {{"frequency1", "1 3\n1 0.5 2\n"}, {"gvs1", "1 3\n1 0.5 1\n"}};
    QVERIFY2(writeResultFiles(folder.path().toStdString(), files, error), error.c_str());
    QStringList present = QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    present.sort();
    // Every old result name outside the new set, and the stale temporary, are removed; only the
    // new set and the input remain.
    QCOMPARE(present, (QStringList{"frequency1", "gvs1", "hybrid.d"}));
    QCOMPARE(readAll(folder.path() + "/gvs1"), files[1].second);
}

void TestHybridInput::resultValuesAreFinite()
{
    // A value that is not a finite number never reaches a result file; the old set stays.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeText(folder.path() + "/pvs", "1 3\n0 1 1\n");
    // Covers infinity, both NaN spellings, and 1e999, which overflows when parsed.
    for (const char *bad : {"inf", "-nan", "nan", "1e999"}) {
        std::string error;
        // Lamivel.wav comes after the bad file, so its absence later shows nothing of the set is
        // written.
        const std::vector<ResultFile> files = {{"pvs", std::string("1 3\n0 1e-324 ") + bad + "\n"},
                                               {"Lamivel.wav", "marker text\n"}};
        QVERIFY(!writeResultFiles(folder.path().toStdString(), files, error));
        QVERIFY2(error.find("pvs: line 2 holds a value that is not a finite number") != std::string::npos, error.c_str());
        QCOMPARE(readAll(folder.path() + "/pvs"), std::string("1 3\n0 1 1\n"));
        // The listing holds only the old pvs: no temporary and no Lamivel.wav.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"pvs"});
    }
}

void TestHybridInput::plantedLinkIsNotFollowed()
{
    // A link at a temporary name is replaced, never written through: its target keeps its text.
    QTemporaryDir folder, elsewhere;
    QVERIFY(folder.isValid() && elsewhere.isValid());
    const QString target = elsewhere.path() + "/precious";
    writeText(target, "keep me\n");
    // One link sits at a temporary name, the other at a final result name; both point at the same
    // outside file.
    QVERIFY(QFile::link(target, folder.path() + "/frequency1.kinesolv-part"));
    QVERIFY(QFile::link(target, folder.path() + "/gvs1"));
    std::string error;
    const std::vector<ResultFile> files = {{"frequency1", "1 3\n1 0.5 2\n"}, {"gvs1", "1 3\n1 0.5 1\n"}};
    QVERIFY2(writeResultFiles(folder.path().toStdString(), files, error), error.c_str());
    // Both links were replaced rather than written through, so the outside target still holds its
    // text.
    QCOMPARE(readAll(target), std::string("keep me\n"));
    QVERIFY(!QFileInfo(folder.path() + "/frequency1").isSymLink());
    QVERIFY(!QFileInfo(folder.path() + "/gvs1").isSymLink());
    QCOMPARE(readAll(folder.path() + "/frequency1"), files[0].second);
    // exists() follows a link to its target, which still exists, so isSymLink is also checked to
    // prove the link itself is gone.
    QVERIFY(!QFileInfo::exists(folder.path() + "/frequency1.kinesolv-part")
            && !QFileInfo(folder.path() + "/frequency1.kinesolv-part").isSymLink());
}

// Runs every private slot in declaration order without a GUI application; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHybridInput)
#include "tst_hybridinput.moc"

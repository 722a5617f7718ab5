// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(TEST_BIN_DIR "/kinesolv");
const QString kData = QStringLiteral(TEST_DATA_DIR "/solvers");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs kinesolv in @p folder with @p arguments and waits for it.
Run runSolver(const QString &folder, const QStringList &arguments = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(kProgram, arguments);
    Run run;
    // Waits up to 60 seconds; on timeout the process is killed and reaped before returning, and
    // err holds "timed out" so the failing check prints that text.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "timed out";
        return run;
    }
    // A run that ended by a signal reports -1 instead of whatever exitCode() holds after an
    // abnormal exit, so checks for 0 and for > 0 both fail on a crash.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Returns an empty list only when the file cannot be opened; an existing empty file gives one
// empty line, and a trailing newline adds a final empty entry.
QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

/// Compares a result file with its golden copy: the same lines, the same number of items on
/// each, integers (header, point numbers) exactly and values to 1e-7 (the accuracy target,
/// so another processor's rounding does not fail it while a wrong value does).
QString compareNumbers(const QString &actualPath, const QString &expectedPath)
{
    const QStringList actual = lines(actualPath), expected = lines(expectedPath);
    // Because lines() yields one empty string for an empty file, isEmpty() here means only that
    // the result file could not be opened.
    if (actual.isEmpty())
        return "missing " + actualPath;
    if (actual.size() != expected.size())
        return QString("%1 lines instead of %2").arg(actual.size()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Items are split on runs of spaces, so differing padding is not a difference; empty lines
        // have zero items on both sides and pass.
        const QStringList a = actual[i].split(' ', Qt::SkipEmptyParts), e = expected[i].split(' ', Qt::SkipEmptyParts);
        if (a.size() != e.size())
            return QString("line %1: %2 items instead of %3").arg(i + 1).arg(a.size()).arg(e.size());
        for (int j = 0; j < e.size(); ++j) {
            bool integer = false, number = false;
            e[j].toInt(&integer);
            const double value = e[j].toDouble(&number);
            // An item is compared as text when the expected one is not a number, or is an integer
            // in the header line or in the first column; every other number, including integers in
            // later columns, gets the relative tolerance: expected 100 allows up to 1e-7 * 101 =
            // 1.01e-5, expected 0 allows 1e-7.
            const bool exact = !number || (integer && (j == 0 || i == 0)); // words, header, point numbers
            if (exact ? a[j] != e[j] : std::abs(a[j].toDouble() - value) > 1e-7 * (1.0 + std::abs(value)))
                return QString("line %1 item %2: %3 instead of %4").arg(i + 1).arg(j + 1).arg(a[j], e[j]);
        }
    }
    // An empty string means the files match; callers pass it straight to QVERIFY2.
    return {};
}

} // namespace

/// The kinesolv program as Lamivel runs it: result files, messages, exit codes.
class TestKinesolv : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void goldenResults_data();
    void goldenResults();
    void badInputLeavesNoResult_data();
    void badInputLeavesNoResult();
    void helpExplainsFormats();
    void modeShapeMatchesItsColumn();
    void modeShapeBadArguments_data();
    void modeShapeBadArguments();
};

void TestKinesolv::initTestCase()
{
    // Stops the whole run at once when the program is missing, rather than failing every row on a
    // process that cannot start.
    QVERIFY2(QFileInfo(kProgram).isExecutable(), qPrintable(kProgram + " is not built"));
}

void TestKinesolv::goldenResults_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
    // Each row names a data subfolder and the result files its hybrid.d must produce; the list is
    // also the complete set of files allowed to remain afterwards.
    QTest::newRow("isotropic plate dispersion") << "lamb" << QStringList{"frequency1", "gvs1"};
    QTest::newRow("laminated tube dispersion") << "tube" << QStringList{"frequency1", "gvs1"};
    QTest::newRow("cross-ply wave surfaces")
        << "ply_surface" << QStringList{"pvs", "gvs", "pss", "gss", "pws", "gws", "pvalpha", "gvalphae", "Lamivel.wav"};
}

void TestKinesolv::goldenResults()
{
    // Each file as Lamivel reads it, against a checked copy; progress lines and a summary go
    // to standard output, nothing to standard error, and no temporary file stays behind.
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The solver reads hybrid.d from its working directory, so each row runs in a fresh temporary
    // directory that holds only this copy.
    QVERIFY(QFile::copy(kData + "/" + folder + "/hybrid.d", work.filePath("hybrid.d")));
    // The grid sizes are fixed because compareNumbers requires the same number of lines and items
    // as the checked copies.
    const Run run = runSolver(work.path(), {"--rows", "7", "--columns", "8", "--angles", "13"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY(run.out.startsWith("kinesolv: reading hybrid.d\n"));
    QVERIFY(run.out.contains("\nkinesolv: done: "));
    for (const QString &file : files) {
        const QString difference = compareNumbers(work.filePath(file), kData + "/" + folder + "/" + file + ".expected");
        QVERIFY2(difference.isEmpty(), qPrintable(file + ": " + difference));
    }
    // Listing files only and removing the input leaves just what the run wrote; sorting both lists
    // makes the comparison independent of directory order, so any extra or leftover file fails.
    QStringList present = QDir(work.path()).entryList(QDir::Files);
    present.removeOne("hybrid.d");
    present.sort();
    files.sort();
    QCOMPARE(present, files);
}

void TestKinesolv::badInputLeavesNoResult_data()
{
    // from and to describe one textual edit of the lamb input, where an empty from means no edit;
    // arguments are extra command-line options, and message is a substring the error text must
    // contain.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList none;
    // Only this row writes no hybrid.d at all; badInputLeavesNoResult recognises it by its data
    // tag.
    QTest::newRow("missing hybrid.d") << QString() << QString() << none << "cannot open hybrid.d for reading";
    QTest::newRow("malformed line") << "0.000 30.000" << "0.000 3O.000" << none
                                    << "hybrid.d, line 4: the fibre angle of layer 2 should be a number, found \"3O.000\"";
    QTest::newRow("non-positive modulus") << "2.6000 2.6000 1.0000" << "2.6000 0.0000 1.0000" << none
                                          << "line 7: material 1: E1, E2 and G12 must be positive";
    QTest::newRow("non-positive thickness") << "0.5000 0.5000" << "0.5000 -0.5000" << none
                                            << "line 5: the thickness of layer 2 must be positive";
    QTest::newRow("Poisson ratios") << "0.3000 0.3000 1.0" << "0.6000 0.6000 1.0" << none
                                    << "make the stiffness not positive definite";
    QTest::newRow("zero sub-layers") << "1 2 \n" << "0 2 \n" << none << "line 6: the sub-layer count of layer 1 must be 1 to 400";
    QTest::newRow("minimum above maximum") << "( 0.000000,0.0 )" << "( 7.000000,0.0 )" << none
                                           << "the minimum wave number 7 is above the maximum wave number 6";
    QTest::newRow("radius not above half the thickness") << " 0 \n1 \n" << " 1 \n0.500000\n1 \n" << none
                                                         << "the shell radius must be above half the total thickness 0.5";
    QTest::newRow("unknown option") << QString() << QString() << QStringList{"--fast"} << "unknown option --fast";
    // A million-digit item and a 100 000-character option check that the message quotes only a
    // short prefix of the bad text; the 300-character limit below enforces this.
    QTest::newRow("megabyte item") << "0.000 30.000" << "0.000 " + QString(1000000, '7') + "x" << none
                                   << "should be a number, found \"7777777777";
    QTest::newRow("100 kB option") << QString() << QString() << QStringList{"--" + QString(100000, 'f')}
                                     << "unknown option --ffffffff";
    // QChar(0) writes a NUL byte into the file, and the solver must report it by its line.
    QTest::newRow("NUL inside a number") << "0.5000 0.5000" << QString("0.5") + QChar(0) + "garbage 0.5000" << none
                                         << "hybrid.d, line 5: holds a NUL byte";
    QTest::newRow("wave number below the floor") << "( 6.000000,0.0 )" << "( 0.000001,0.0 )" << none
                                                 << "the maximum wave number is 1e-06; it must be 0 or from 1e-05";
    QTest::newRow("rows out of range") << QString() << QString() << QStringList{"--rows", "0"} << "--rows must be an integer";
}

void TestKinesolv::badInputLeavesNoResult()
{
    // A clear message on standard error, a non-zero exit code and no result file at all.
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The check is keyed on the data tag, so renaming that row would make the test write an input
    // for it.
    const bool withInput = !(QTest::currentDataTag() == QByteArray("missing hybrid.d"));
    if (withInput) {
        QFile source(kData + "/lamb/hybrid.d");
        QVERIFY(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        // The contains check fails the row when the lamb input no longer holds the text to
        // replace, instead of silently running an unchanged file; only the first occurrence is
        // replaced.
        if (!from.isEmpty()) {
            QVERIFY(text.contains(from));
            text.replace(text.indexOf(from), from.size(), to);
        }
        // target lives inside this block, so it is closed and flushed before the solver starts.
        QFile target(work.filePath("hybrid.d"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(text.toUtf8());
    }
    const Run run = runSolver(work.path(), arguments);
    // A zero exit fails this check, and so does a crash or timeout, because runSolver reports -1
    // for both.
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.startsWith("kinesolv: error: ") && run.err.contains(message), qPrintable(run.err.left(300)));
    QVERIFY2(run.err.size() < 300, qPrintable(run.err.left(300))); // bad items are quoted, not echoed
    // Directories are listed too, so a leftover directory fails as well as any partial file.
    QStringList present = QDir(work.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    present.removeOne("hybrid.d");
    QVERIFY2(present.isEmpty(), qPrintable(present.join(' ')));
}

void TestKinesolv::helpExplainsFormats()
{
    // --help answers without reading any input and names the files, units and conventions.
    QTemporaryDir work;
    // The working directory is empty, so exit code 0 shows that --help answers without hybrid.d;
    // the final check shows it wrote nothing.
    const Run run = runSolver(work.path(), {"--help"});
    QCOMPARE(run.exitCode, 0);
    // Needles are matched as exact substrings of standard output, including the line break and
    // indentation inside the wrapped sentence, so rewrapping the help text breaks this test.
    for (const char *needle : {"hybrid.d", "frequency1", "gvs1", "pvalpha", "gvalphae", "Lamivel.wav", "c_ref = sqrt(G12/density)",
                               "w H / c_ref", "counter-clockwise", "f - t from the wave vector", "--rows",
                               "A column is one\n                 mode over the whole range"})
        QVERIFY2(run.out.contains(needle), needle);
    QVERIFY(QDir(work.path()).isEmpty());
}

void TestKinesolv::modeShapeMatchesItsColumn()
{
    // The mode shape of a column at a wave number of the run has that column's frequency and
    // group velocity; the run's result files stay as they were.
    QTemporaryDir work;
    QVERIFY(QFile::copy(kData + "/tube/hybrid.d", work.filePath("hybrid.d")));
    const QStringList size = {"--rows", "7", "--columns", "8"};
    // The plain run writes frequency1 and gvs1 once; the mode-shape runs below read them and must
    // leave them untouched, which the last two checks verify.
    Run run = runSolver(work.path(), size);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList frequency = lines(work.filePath("frequency1")), group = lines(work.filePath("gvs1"));
    // Columns count from 1, while QStringList::value counts from 0, so column 3 is list index 2
    // below.
    for (int column = 3; column <= 8; ++column) {
        run = runSolver(work.path(), size + QStringList{"--mode-shape", "2.55", QString::number(column)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.err.isEmpty());
        const QStringList shape = lines(work.filePath("modeshape"));
        const QStringList header = shape.value(0).split(' ');
        QCOMPARE(header.size(), 4);
        // Index 4 is chosen by position; the next check confirms that its second item is 2.55, so
        // a change of grid spacing fails there rather than comparing against the wrong row.
        const QStringList row = frequency.value(4).split(' ', Qt::SkipEmptyParts); // k H = 2.55
        QCOMPARE(row.value(1), QString("2.55"));
        // header[2] must match frequency1's value in this column to 1e-9, and header[3] must match
        // gvs1's value in the same row and column to 1e-8.
        QVERIFY(std::abs(header[2].toDouble() - row.value(column - 1).toDouble()) < 1e-9);
        QVERIFY(std::abs(header[3].toDouble() - group.value(4).split(' ', Qt::SkipEmptyParts).value(column - 1).toDouble()) < 1e-8);
        QCOMPARE(header[0].toDouble(), 2.55);
        QCOMPARE(header[1].toDouble(), 30.0);
        double largest = 0.0, previousZ = -1.0;
        int rows = 0;
        for (int i = 1; i < shape.size(); ++i) {
            if (shape[i].isEmpty())
                continue;
            const QStringList items = shape[i].split(' ');
            QCOMPARE(items.size(), 7);
            const double z = items[0].toDouble();
            // z must be non-decreasing within [0, 1]; previousZ starts at -1, so the first row
            // always passes the ordering test.
            QVERIFY(z >= previousZ && z >= 0.0 && z <= 1.0);
            previousZ = z;
            // The largest of items 1 to 3 over all rows must equal 1.0 under QCOMPARE's fuzzy
            // double comparison, so these items are scaled to a peak of one.
            for (int c = 1; c <= 3; ++c)
                largest = std::max(largest, items[c].toDouble());
            ++rows;
        }
        QCOMPARE(largest, 1.0);
        QVERIFY(rows > 20);
    }
    // After the six mode-shape runs, both tables must read exactly as they did before.
    QCOMPARE(lines(work.filePath("frequency1")), frequency);
    QCOMPARE(lines(work.filePath("gvs1")), group);
}

void TestKinesolv::modeShapeBadArguments_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Every row expects a non-zero exit and this message substring; columns below 3 are refused
    // even though they exist in the tables.
    QTest::newRow("column of the wave number") << "lamb" << QStringList{"--mode-shape", "2", "2"} << "--mode-shape: the column should be an integer from 3 to 1000 (the modes of frequency1), found \"2\"";
    QTest::newRow("column beyond the run") << "lamb" << QStringList{"--columns", "8", "--mode-shape", "2", "9"}
                                           << "column 9 is beyond the 8 columns of the run";
    QTest::newRow("wave number outside the run") << "lamb" << QStringList{"--mode-shape", "6.5", "3"}
                                                 << "the wave number 6.5 lies outside the run's range 0 to 6";
    QTest::newRow("wave number not a number") << "lamb" << QStringList{"--mode-shape", "2x", "3"}
                                              << "the wave number should be a number, found \"2x\"";
    QTest::newRow("missing column") << "lamb" << QStringList{"--mode-shape", "2"} << "--mode-shape needs a wave number and a column";
    QTest::newRow("wave-surface input") << "ply_surface" << QStringList{"--mode-shape", "1", "3"}
                                        << "--mode-shape needs a dispersion run in hybrid.d";
}

void TestKinesolv::modeShapeBadArguments()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir work;
    // The input is copied unchanged, so only the arguments are bad, and no frequency1 exists
    // beforehand.
    QVERIFY(QFile::copy(kData + "/" + folder + "/hybrid.d", work.filePath("hybrid.d")));
    const Run run = runSolver(work.path(), arguments);
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.startsWith("kinesolv: error: ") && run.err.contains(message), qPrintable(run.err));
    // Only files are listed, and the directory must hold exactly hybrid.d, so a refusal may write
    // neither modeshape nor any run result.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"hybrid.d"});
}

QTEST_GUILESS_MAIN(TestKinesolv)
#include "tst_kinesolv.moc"

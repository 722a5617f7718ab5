// SPDX-License-Identifier: GPL-3.0-or-later
// pulscomp and pulsgrad as Pulsara runs them: the input files as the parameter dialogs write
// them, the result file, progress and error messages, exit codes.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// TEST_BIN_DIR is a string macro supplied at build time; runSolver appends "/" and the program
// name to it to find each solver executable.
const QString kBin = QStringLiteral(TEST_BIN_DIR);

/// A [0/90]s carbon/epoxy plate as the composite dialog writes it, step z load, W at x = 5.
const char *kComposite = R"(COM_project
4    2    3.113646
1    0.2500
2    0.2500
2    0.2500
1    0.2500
0.0000
90.0000
1.6000
1.6000
1 1 1 1 
181.0000  10.3000  7.1700  0.2800  0.5000  
181.0000  10.3000  7.1700  0.2800  0.5000
1 
1    3.1400
3    3
0.00    20.00
5.0000
)";

/// Two materials graded through two layers, as the graded dialog writes them.
const char *kGraded = R"(200.0000  7.8000  0.3000
70.0000  2.7000  0.3300
2
1.0000  0.5000
0.5000  0.5000
0.0000 
1 
1    3.1400
3    3
0.00    20.00
5.0000
)";

// exitCode stays -1 when the solver timed out or did not exit normally, so neither the "== 0" nor
// the "> 0" checks can pass for a crash.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// The folder becomes the working directory, so the solver reads its input files from there and
// writes its result there.
Run runSolver(const QString &program, const QString &folder, const QStringList &arguments = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(kBin + "/" + program, arguments);
    Run run;
    // waitForFinished also returns false when the program never started, so a missing binary
    // reports "timed out" as well.
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits after kill so the QProcess is not destroyed while the child is still running.
        process.waitForFinished();
        run.err = "timed out";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Output is read only after the process has finished, so the whole of both streams is in the
    // buffers.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// WriteOnly truncates an existing file, which forceFileLoad relies on to rewrite input.d. The
// result is true only when every UTF-8 byte was written.
bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

/// Reads a result file the way Pulsara does: header "O N", then N pairs.
bool readResult(const QString &path, int &output, QVector<double> &time, QVector<double> &value)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Splitting on any whitespace means line breaks and column spacing do not matter; an empty
    // file yields no items and fails the next check.
    const QStringList items = QString::fromUtf8(file.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    if (items.size() < 2)
        return false;
    output = items[0].toInt();
    const int count = items[1].toInt();
    // The item count must match exactly. For "3 2 0 1 1 2" the count is 2, and 2 + 2*2 = 6 items
    // are needed; a missing or extra item makes the file unreadable.
    if (items.size() != 2 + 2 * count)
        return false;
    for (int i = 0; i < count; ++i) {
        time.push_back(items[2 + 2 * i].toDouble());
        value.push_back(items[3 + 2 * i].toDouble());
    }
    return true;
}

} // namespace

class TestPulseSolvers : public QObject {
    Q_OBJECT
private slots:
    void writesTimeHistory_data();
    void writesTimeHistory();
    void forceFileLoad();
    void badInputLeavesNoResult_data();
    void badInputLeavesNoResult();
    void helpExplainsFormats();
};

void TestPulseSolvers::writesTimeHistory_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    // Each row gives the solver, the input file name it reads and the result file name it writes
    // in its working directory.
    QTest::newRow("composite plate") << "pulscomp" << "input.d" << "result.dat";
    QTest::newRow("graded plate") << "pulsgrad" << "inputfgm.dat" << "resultfgm.dat";
}

void TestPulseSolvers::writesTimeHistory()
{
    // The output component first, then N samples over the window; progress on standard output,
    // nothing on standard error, no temporary file left. A z step pulls the loaded face out
    // (W > 0 once the flexural wave has arrived) and nothing moves before the waves arrive.
    QFETCH(QString, program);
    QFETCH(QString, input);
    QFETCH(QString, result);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // Each solver gets its own fixture; both end with the same load, window and receiver lines.
    QVERIFY(writeText(work.filePath(input), program == "pulscomp" ? kComposite : kGraded));
    // The window in both fixtures is 0 to 20, so 201 samples are 0.1 apart and include both ends.
    const Run run = runSolver(program, work.path(), {"--samples", "201"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY(run.out.startsWith(program + ": reading " + input + "\n"));
    QVERIFY(run.out.contains("\n" + program + ": done: 201 samples"));
    int output = 0;
    QVector<double> time, value;
    QVERIFY(readResult(work.filePath(result), output, time, value));
    QCOMPARE(output, 3);
    QCOMPARE(time.size(), 201);
    // Exact comparisons: the first and last sample times must be the window limits, not values
    // near them.
    QCOMPARE(time.front(), 0.0);
    QCOMPARE(time.back(), 20.0);
    // The bound is relative to the last value, so the check holds whatever the scale of the
    // displacement.
    QVERIFY(std::abs(value.front()) < 1e-3 * std::abs(value.back()));
    QVERIFY(value.back() > 0.0);
    // Both lists are sorted so directory order does not matter; any scratch file the solver left
    // behind would make them differ.
    QStringList present = QDir(work.path()).entryList(QDir::Files);
    present.sort();
    QStringList expected{input, result};
    expected.sort();
    QCOMPARE(present, expected);
}

void TestPulseSolvers::forceFileLoad()
{
    // "Any f(t)" with a force file that steps to 1 at t = 0 and stays there is the step load.
    QTemporaryDir work;
    // The first run uses the fixture unchanged, with load type 1, and keeps its samples as the
    // reference.
    QString text = kComposite;
    QVERIFY(writeText(work.filePath("input.d"), text));
    QVERIFY(runSolver("pulscomp", work.path(), {"--samples", "101"}).exitCode == 0);
    int output = 0;
    QVector<double> stepTime, step;
    QVERIFY(readResult(work.filePath("result.dat"), output, stepTime, step));
    // The line "1    3.1400" occurs once in the fixture; its first item becomes 4, the type that
    // reads force.dat.
    text.replace("1    3.1400", "4    3.1400");
    QVERIFY(writeText(work.filePath("input.d"), text));
    // The force file has a comment line, a trailing comment and a blank line, so the solver's
    // skipping of these is exercised too. The force is 1 at t = 0 and at t = 5.
    QVERIFY(writeText(work.filePath("force.dat"), "# t  f\n0 1   # on at t = 0\n\n5 1\n"));
    const Run run = runSolver("pulscomp", work.path(), {"--samples", "101"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVector<double> tableTime, table;
    QVERIFY(readResult(work.filePath("result.dat"), output, tableTime, table));
    // The largest pointwise difference is compared with the largest step value, giving a relative
    // tolerance of 1e-6.
    double difference = 0.0, size = 0.0;
    for (int i = 0; i < step.size(); ++i) {
        difference = std::max(difference, std::abs(step[i] - table[i]));
        size = std::max(size, std::abs(step[i]));
    }
    QVERIFY2(difference < 1e-6 * size, qPrintable(QString::number(difference / size)));
}

// "from" is replaced by "to" in the fixture; an empty "from" leaves the fixture as it is.
// "message" only has to occur somewhere in standard error.
void TestPulseSolvers::badInputLeavesNoResult_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("force"); // "force.dat", if any
    const QStringList none;
    const QString c = "pulscomp", g = "pulsgrad";
    // This row is recognised by its tag, and no input file is written for it.
    QTest::newRow("missing input.d") << c << QString() << QString() << none << "cannot open input.d for reading" << QString();
    QTest::newRow("malformed number") << c << "2    0.2500\n2" << "2    0.25OO\n2" << none
                                      << "input.d, line 4: the thickness of layer 2 should be a number, found \"0.25OO\"" << QString();
    QTest::newRow("empty layer list") << c << "4    2    3.113646" << "0    2    3.113646" << none
                                      << "input.d, line 2: the layer list is empty" << QString();
    QTest::newRow("material number outside the set") << c << "2    0.2500\n1" << "3    0.2500\n1" << none
                                                      << "line 5: the material number of layer 3 must be 1 to 2 (found 3)" << QString();
    QTest::newRow("impossible constants") << c << "0.2800  0.5000  \n" << "0.2800  1.5000  \n" << none
                                          << "line 12: material 1: the Poisson ratios" << QString();
    QTest::newRow("band not positive") << c << "3.113646" << "0.000000" << none
                                       << "the band limit (dimensionless constant) must be positive" << QString();
    QTest::newRow("window backwards") << c << "0.00    20.00" << "20.00    20.00" << none
                                      << "line 17: the time window must end after it starts" << QString();
    // The four layers of 0.25 make the total thickness 1.0, so half is 0.5. The inserted radius
    // 0.40 lies below that.
    QTest::newRow("radius inside the wall") << c << "1 \n1    3.1400" << "0 \n0.40\n1    3.1400" << none
                                            << "the shell radius must be above half the total thickness 0.5" << QString();
    // The force column is empty here, so force.dat is never written.
    QTest::newRow("force file missing") << c << "1    3.1400" << "4    3.1400" << none
                                        << "cannot open force.dat for reading (load type 4" << QString();
    QTest::newRow("force file malformed") << c << "1    3.1400" << "4    3.1400" << none
                                          << "force.dat, line 2: the value of sample 2 should be a number, found \"1,5\""
                                          << "0 0\n1 1,5\n";
    QTest::newRow("force file with three items on a line") << c << "1    3.1400" << "4    3.1400" << none
                                          << "force.dat, line 2: a sample is a time and a force, found 3 items"
                                          << QStringLiteral("0 0\n1 1 2\n");
    QTest::newRow("force file backwards") << c << "1    3.1400" << "4    3.1400" << none
                                          << "force.dat, line 3: the time of sample 3 (0.5) is before the one of the sample above"
                                          << "0 0\n1 1\n0.5 0\n";
    QTest::newRow("load type unknown") << c << "1    3.1400" << "6    3.1400" << none << "the load type must be 1 to 5, found 6" << QString();
    QTest::newRow("file ends early") << c << "0.00    20.00\n5.0000\n" << "0.00    20.00\n" << none
                                     << "input.d ends early after line 17: the receiver position is missing" << QString();
    // A third material line is inserted after the second one.
    QTest::newRow("three graded materials") << g << "70.0000  2.7000  0.3300\n" << "70.0000  2.7000  0.3300\n1 1 0.3\n"
                                            << none << "a graded plate needs exactly two materials, found 3" << QString();
    QTest::newRow("volume fraction above 1") << g << "1.0000  0.5000" << "1.2000  0.5000" << none
                                             << "inputfgm.dat, line 4: the volume fraction of layer 1 must lie between 0 and 1" << QString();
    QTest::newRow("band beyond reach") << c << "3.113646" << "5000.0" << none << "are supported (lower the band limit or shorten the window)" << QString();
    // The input stays valid, so only the arguments can cause the failure.
    QTest::newRow("unknown option") << c << QString() << QString() << QStringList{"--fast"} << "unknown option --fast" << QString();
    QTest::newRow("one sample") << g << QString() << QString() << QStringList{"--samples", "1"} << "--samples must be" << QString();
}

void TestPulseSolvers::badInputLeavesNoResult()
{
    // A message naming what is wrong on standard error, a non-zero exit, no result file.
    QFETCH(QString, program);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(QString, force);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString input = program == "pulscomp" ? "input.d" : "inputfgm.dat";
    if (!force.isEmpty())
        QVERIFY(writeText(work.filePath("force.dat"), force));
    // Every row except the missing-file one writes an input, whether edited or not.
    if (QTest::currentDataTag() != QByteArray("missing input.d")) {
        QString text = program == "pulscomp" ? kComposite : kGraded;
        if (!from.isEmpty()) {
            // A "from" that no longer occurs in the fixture fails here, rather than silently
            // running the valid file.
            QVERIFY2(text.contains(from), qPrintable(from));
            // Only the first occurrence is replaced, unlike QString::replace(from, to), which
            // would replace every one.
            text.replace(text.indexOf(from), from.size(), to);
        }
        QVERIFY(writeText(work.filePath(input), text));
    }
    const Run run = runSolver(program, work.path(), arguments);
    // A crash or a time-out gives -1, so this check also fails for those.
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.startsWith(program + ": error: ") && run.err.contains(message), qPrintable(run.err));
    // Folders are listed too, so a stray directory counts as left behind.
    QStringList present = QDir(work.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // The only files allowed to remain are the ones the test wrote; a result file or any temporary
    // file fails the check.
    present.removeOne(input);
    present.removeOne("force.dat");
    QVERIFY2(present.isEmpty(), qPrintable(present.join(' ')));
}

void TestPulseSolvers::helpExplainsFormats()
{
    for (const QString program : {"pulscomp", "pulsgrad"}) {
        QTemporaryDir work;
        const Run run = runSolver(program, work.path(), {"--help"});
        QCOMPARE(run.exitCode, 0);
        // The input file name checked depends on the program; the other needles are common to both
        // help texts.
        for (const char *needle : {program == "pulscomp" ? "input.d" : "inputfgm.dat", "force.dat", "c_ref = sqrt(G12/density)",
                                   "t c_ref/H", "u G_ref / F", "--samples", "--period", "--refine", "0.6 w_max"})
            QVERIFY2(run.out.contains(needle), needle);
        QVERIFY(QDir(work.path()).isEmpty());
    }
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestPulseSolvers)
#include "tst_pulsesolvers.moc"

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
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "timed out";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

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
    if (actual.isEmpty())
        return "missing " + actualPath;
    if (actual.size() != expected.size())
        return QString("%1 lines instead of %2").arg(actual.size()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QStringList a = actual[i].split(' ', Qt::SkipEmptyParts), e = expected[i].split(' ', Qt::SkipEmptyParts);
        if (a.size() != e.size())
            return QString("line %1: %2 items instead of %3").arg(i + 1).arg(a.size()).arg(e.size());
        for (int j = 0; j < e.size(); ++j) {
            bool integer = false, number = false;
            e[j].toInt(&integer);
            const double value = e[j].toDouble(&number);
            const bool exact = !number || (integer && (j == 0 || i == 0)); // words, header, point numbers
            if (exact ? a[j] != e[j] : std::abs(a[j].toDouble() - value) > 1e-7 * (1.0 + std::abs(value)))
                return QString("line %1 item %2: %3 instead of %4").arg(i + 1).arg(j + 1).arg(a[j], e[j]);
        }
    }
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
};

void TestKinesolv::initTestCase()
{
    QVERIFY2(QFileInfo(kProgram).isExecutable(), qPrintable(kProgram + " is not built"));
}

void TestKinesolv::goldenResults_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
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
    QVERIFY(QFile::copy(kData + "/" + folder + "/hybrid.d", work.filePath("hybrid.d")));
    const Run run = runSolver(work.path(), {"--rows", "7", "--columns", "8", "--angles", "13"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY(run.out.startsWith("kinesolv: reading hybrid.d\n"));
    QVERIFY(run.out.contains("\nkinesolv: done: "));
    for (const QString &file : files) {
        const QString difference = compareNumbers(work.filePath(file), kData + "/" + folder + "/" + file + ".expected");
        QVERIFY2(difference.isEmpty(), qPrintable(file + ": " + difference));
    }
    QStringList present = QDir(work.path()).entryList(QDir::Files);
    present.removeOne("hybrid.d");
    present.sort();
    files.sort();
    QCOMPARE(present, files);
}

void TestKinesolv::badInputLeavesNoResult_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList none;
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
    QTest::newRow("megabyte item") << "0.000 30.000" << "0.000 " + QString(1000000, '7') + "x" << none
                                   << "should be a number, found \"7777777777";
    QTest::newRow("100 kB option") << QString() << QString() << QStringList{"--" + QString(100000, 'f')}
                                     << "unknown option --ffffffff";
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
    const bool withInput = !(QTest::currentDataTag() == QByteArray("missing hybrid.d"));
    if (withInput) {
        QFile source(kData + "/lamb/hybrid.d");
        QVERIFY(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        if (!from.isEmpty()) {
            QVERIFY(text.contains(from));
            text.replace(text.indexOf(from), from.size(), to);
        }
        QFile target(work.filePath("hybrid.d"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(text.toUtf8());
    }
    const Run run = runSolver(work.path(), arguments);
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.startsWith("kinesolv: error: ") && run.err.contains(message), qPrintable(run.err.left(300)));
    QVERIFY2(run.err.size() < 300, qPrintable(run.err.left(300))); // bad items are quoted, not echoed
    QStringList present = QDir(work.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    present.removeOne("hybrid.d");
    QVERIFY2(present.isEmpty(), qPrintable(present.join(' ')));
}

void TestKinesolv::helpExplainsFormats()
{
    // --help answers without reading any input and names the files, units and conventions.
    QTemporaryDir work;
    const Run run = runSolver(work.path(), {"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char *needle : {"hybrid.d", "frequency1", "gvs1", "pvalpha", "gvalphae", "Lamivel.wav", "c_ref = sqrt(G12/density)",
                               "w H / c_ref", "counter-clockwise", "f - t from the wave vector", "--rows",
                               "A column is one\n                 mode over the whole range"})
        QVERIFY2(run.out.contains(needle), needle);
    QVERIFY(QDir(work.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestKinesolv)
#include "tst_kinesolv.moc"

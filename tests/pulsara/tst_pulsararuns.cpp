// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "core/SolverRun.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

/// The composite and FGM runs with stand-in solvers made by the test: where the solver runs
/// and what it is given, how its result is filed, and every way a run is refused or fails
/// without filing anything or leaving a false "armed" state.
class TestPulsaraRuns : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compositeRunFilesTheComponent();
    void fgmRunFilesIntoItsFolders();
    void solverFoundOnTheSearchPath();
    void refusedRuns_data();
    void refusedRuns();
    void cancel();

private:
    // Resolves a path inside the current test's project folder, so it is usable only between init
    // and cleanup.
    QString path(const QString& relative) const { return m_dir->filePath(relative); }
    /// Writes the composite inputs of a one-layer project through the document.
    void prepareComposite();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CPulsaraDoc> m_doc;
    // Collects every message the document would show; tests count and read them, so init clears
    // it.
    RecordingPrompter m_prompter;
    // Keeps m_prompter installed while it exists; cleanup destroys it first.
    std::unique_ptr<ScopedPrompter> m_scope;
};

namespace {

/// A solver that checks it runs in its own folder on the input written there, says so, and
/// writes a result of two samples.
const QByteArray kGoodComposite =
    "test -f input.d || { echo 'no input.d here' >&2; exit 2; }\n"
    "echo \"computing $(head -n 1 input.d)\"\n"
    "printf '0 2\\n0 0\\n1 0.5\\n' > result.dat\n";

} // namespace

// QtTest calls this before each test function, so every test starts with a new folder, a new
// document created over it and an empty message list.
void TestPulsaraRuns::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_doc = std::make_unique<CPulsaraDoc>();
    QVERIFY(m_doc->OnNewDocument(m_dir->path()));
    m_prompter.clear();
    m_scope = std::make_unique<ScopedPrompter>(&m_prompter);
}

void TestPulsaraRuns::cleanup()
{
    // Reverse order of init: the prompter stops being installed, then the document goes, and the
    // folder with everything the runs wrote is removed last.
    m_scope.reset();
    m_doc.reset();
    m_dir.reset();
}

void TestPulsaraRuns::prepareComposite()
{
    CMateCon material;
    m_doc->AddSelMat(material);
    CComLayer layer;
    layer.m_strLayer = QStringLiteral("Layer 1");
    layer.m_fThickness = 1;
    layer.m_nSublayers = 4;
    m_doc->AddComLayer(layer);
    ComParameters p = m_doc->ComInput();
    // The title names the filing folder, "output/plate A"; output 2 selects V, which is why a run
    // files result_v.dat.
    p.m_strTitle = QStringLiteral("plate A");
    p.m_nOutput = 2;
    // Applying the parameters writes bin/input.d, which the test solvers look for; the run must be
    // armed before a test starts it.
    QVERIFY(m_doc->ApplyComParameters(p));
    QVERIFY(m_doc->CanExecuteComposite());
}

void TestPulsaraRuns::compositeRunFilesTheComponent()
{
    prepareComposite();
    // With its own solver path, the document does not consult the search path.
    m_doc->m_strComSolverPath = makeSolver(path("tools/solver.sh"), kGoodComposite);
    // A U result filed earlier, to show that filing V leaves other components in that folder
    // alone.
    writeFile(path("output/plate A/result_u.dat"), "kept u");
    QStringList lines;
    // The callback gets the run before it is waited on, so the connection catches every output
    // line; using the run as context ties the connection's life to it.
    QVERIFY(m_doc->OnExecuteComposite([&lines](SolverRun& run) {
        QObject::connect(&run, &SolverRun::outputLine, &run,
                         [&lines](const QString& line) { lines << line; });
        run.waitForFinished();
    }));
    QVERIFY2(m_prompter.messages().isEmpty(), qPrintable(m_prompter.messages().join('\n')));
    // The script prints the first line of input.d, so this also checks that input.d begins with
    // the title.
    QCOMPARE(lines, QStringList{"computing plate A"});
    const QByteArray result("0 2\n0 0\n1 0.5\n");
    QCOMPARE(fileBytes(path("bin/result_v.dat")), result);
    QCOMPARE(fileBytes(path("output/plate A/result_v.dat")), result);
    QCOMPARE(fileBytes(path("output/plate A/result_u.dat")), QByteArray("kept u"));
    // Only the component asked for is written; the planted U file is not copied back to bin.
    QVERIFY(!QFileInfo::exists(path("bin/result_u.dat")));
    // A filed run disarms the document until new inputs are applied.
    QVERIFY(!m_doc->CanExecuteComposite());
    QCOMPARE(m_doc->m_nRunReady, -1);

    // The filed result is what "Current" shows.
    m_doc->m_nReadComponent = m_doc->m_nShowComponent = 2;
    // Component 2 reads the V file just filed; m_nPoints must count the two samples the script
    // wrote.
    QCOMPARE(m_doc->ReadCurrentCom(), 1);
    QCOMPARE(m_doc->m_nPoints, 2);
}

void TestPulsaraRuns::fgmRunFilesIntoItsFolders()
{
    // "Any f(t)" with a force history in binFGM: the solver sees it beside its input.
    writeFile(path("burst.txt"), "0 0\n0.5 1\n1 0\n");
    // The force history is imported first, so load type 4 finds force.dat beside the FGM input;
    // output 3 selects W.
    QVERIFY(m_doc->ImportForceFile(FgmRunFiles(), path("burst.txt")));
    FgmParameters p = m_doc->FgmInput();
    p.m_nLoadType = 4;
    p.m_nOutput = 3;
    QVERIFY(m_doc->ApplyFgmParameters(p));
    // The script exits with status 2 unless both inputs are in its working folder, so success
    // proves both were written there.
    m_doc->m_strFgmSolverPath = makeSolver(
        path("tools/graded.sh"),
        "test -f inputfgm.dat && test -f force.dat || exit 2\nprintf '0 1\\n2 3\\n' > resultfgm.dat\n");
    QVERIFY(m_doc->OnExecuteFgm());
    QVERIFY2(m_prompter.messages().isEmpty(), qPrintable(m_prompter.messages().join('\n')));
    QCOMPARE(fileBytes(path("binFGM/resultfgm_w.dat")), QByteArray("0 1\n2 3\n"));
    QCOMPARE(fileBytes(path("outputFGM/FGM_project/resultfgm_w.dat")), QByteArray("0 1\n2 3\n"));
    // An FGM run files only under binFGM and outputFGM; the composite output folder is never made.
    QVERIFY(!QFileInfo::exists(path("output")));
    QCOMPARE(m_doc->m_nRunReady, -1);
}

void TestPulsaraRuns::solverFoundOnTheSearchPath()
{
    // Without a path of its own the run takes "pulscomp" from the search path (none is next
    // to the test program).
    prepareComposite();
    // A pulscomp beside the test program would be used before the search path, hiding the lookup
    // under test.
    if (QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath("pulscomp")))
        QSKIP("a pulscomp lies next to the test program");
    makeSolver(path("path/pulscomp"), kGoodComposite);
    const QByteArray savedPath = qgetenv("PATH");
    // The test folder comes first; /usr/bin and /bin stay so the script still finds test, head and
    // printf.
    qputenv("PATH", path("path").toUtf8() + ":/usr/bin:/bin");
    const bool filed = m_doc->OnExecuteComposite();
    // Restored before any check, so a failed check does not leave the changed search path to later
    // tests.
    qputenv("PATH", savedPath);
    QVERIFY2(filed, qPrintable(m_prompter.messages().join('\n')));
    QVERIFY(QFileInfo::exists(path("output/plate A/result_v.dat")));
}

void TestPulsaraRuns::refusedRuns_data()
{
    QTest::addColumn<QByteArray>("body"); // empty: no solver anywhere
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ran");       // the solver started
    // Scripts touching ../ran mark that they started: the solver runs in bin, so the mark lands in
    // the project folder.
    QTest::newRow("solver fails") << QByteArray("touch ../ran\necho 'bad input in line 3' >&2\nexit 3\n")
                                  << "" << "failed (exit code 3): no results were filed." << true;
    QTest::newRow("solver crashes") << QByteArray("touch ../ran\nkill -SEGV $$\n") << ""
                                    << "stopped abnormally" << true;
    // An empty body leaves no solver path and an empty search path, so the lookup fails before
    // anything starts.
    QTest::newRow("solver missing") << QByteArray() << ""
                                    << "The solver pulscomp was found neither next to the program "
                                       "nor on the search path: nothing was run."
                                    << false;
    // Exits 0 without writing result.dat; the planted result.dat must not be taken instead.
    QTest::newRow("solver leaves nothing") << QByteArray("touch ../ran\n") << ""
                                           << "The solver left no result.dat in bin: nothing was "
                                              "filed."
                                           << true;
    QTest::newRow("no solver input") << QByteArray("touch ../ran\n") << "no input"
                                     << "There is no solver input input.d in bin" << false;
    QTest::newRow("Any f(t) without force.dat")
        << QByteArray("touch ../ran\n") << "any"
        << "The load type \"Any f(t)\" needs the force history force.dat in bin: choose it with "
           "\"Force file...\" in \"Parameter for Laminates\". Nothing was run."
        << false;
    QTest::newRow("Any f(t) with a broken force.dat")
        << QByteArray("touch ../ran\n") << "any broken"
        << "bin/force.dat: Line 2 of the force file is wrong" << false;
    QTest::newRow("title no file name") << QByteArray("touch ../ran\n") << "bad title"
                                        << "cannot contain" << false;
    // The solver succeeds, but a plain file named output blocks the filing folder.
    QTest::newRow("output is a file") << QByteArray("touch ../ran\nprintf '0 0\\n' > result.dat\n")
                                      << "output file" << "could not be made" << true;
}

void TestPulsaraRuns::refusedRuns()
{
    // Each failure is told once, nothing is filed, and a result of an earlier run is never
    // taken for this run's. A run refused before the solver started stays armed.
    QFETCH(QByteArray, body);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(bool, ran);
    prepareComposite();
    const QByteArray savedPath = qgetenv("PATH");
    if (body.isEmpty())
        qputenv("PATH", path("empty-path").toUtf8());
    else
        m_doc->m_strComSolverPath = makeSolver(path("tools/solver.sh"), body);
    if (setup == "no input")
        QVERIFY(QFile::remove(path("bin/input.d")));
    if (setup.startsWith("any"))
        m_doc->m_nComLoadType = 4;
    if (setup == "any broken")
        writeFile(path("bin/force.dat"), "0 0\n1\n");
    if (setup == "bad title")
        m_doc->m_strComTitle = QStringLiteral("../outside");
    if (setup == "output file")
        writeFile(path("output"), "a file where the folder should be");
    writeFile(path("bin/result.dat"), "0 1\n9 9\n"); // left by an earlier run

    const bool filed = m_doc->OnExecuteComposite();
    qputenv("PATH", savedPath);
    QVERIFY(!filed);
    // Exactly one message, whatever the row.
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages()[0].contains(message), qPrintable(m_prompter.messages()[0]));
    if (QTest::currentDataTag() == QByteArray("solver fails"))
        QVERIFY(m_prompter.messages()[0].contains("bad input in line 3"));
    QCOMPARE(QFileInfo::exists(path("ran")), ran);
    QVERIFY(!QFileInfo::exists(path("bin/result_v.dat")));
    QVERIFY(!QFileInfo::exists(path("output/plate A")));
    QVERIFY(!QFileInfo::exists(path("outside")));
    // A run refused before the solver started stays armed; one that started is disarmed though
    // nothing was filed.
    QCOMPARE(m_doc->CanExecuteComposite(), !ran);
    if (ran)
        QVERIFY(fileBytes(path("bin/result.dat")) != QByteArray("0 1\n9 9\n"));
}

void TestPulsaraRuns::cancel()
{
    // Cancel ends a solver that would run for a long time; nothing is filed.
    prepareComposite();
    // result.dat is complete before "working" is printed, so a cancelled run holds a result it
    // must still not file; exec lets sleep replace the shell, so ending the process ends the
    // sleep.
    m_doc->m_strComSolverPath = makeSolver(
        path("tools/slow.sh"), "printf '0 1\\n1 1\\n' > result.dat\necho working\nexec sleep 60\n");
    QElapsedTimer clock;
    clock.start();
    SolverRun::Status status = SolverRun::Status::NotStarted;
    QVERIFY(!m_doc->OnExecuteComposite([&status](SolverRun& run) {
        QObject::connect(&run, &SolverRun::outputLine, &run, [&run](const QString& line) {
            if (line == QLatin1String("working"))
                run.cancel();
        });
        status = run.waitForFinished();
    }));
    QCOMPARE(status, SolverRun::Status::Cancelled);
    // 20 seconds is far below the 60-second sleep, so staying under it shows the process was
    // ended, not waited out.
    QVERIFY2(clock.elapsed() < 20000, "the solver was not ended");
    QCOMPARE(m_prompter.messages(), QStringList{"The solver run was cancelled: no results were filed."});
    QVERIFY(!QFileInfo::exists(path("output")));
    QVERIFY(!QFileInfo::exists(path("bin/result_v.dat")));
}

QTEST_GUILESS_MAIN(TestPulsaraRuns)
#include "tst_pulsararuns.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MaterialFixture.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "core/ResultFiling.h"
#include "core/SolverRun.h"

#include <QtTest>

namespace {

/// Writes every result file, each holding `tag` and the file's name.
const QByteArray kWriteAll =
    "for f in frequency1 gvs1 gss gvalphae gvs gws pss pvalpha pvs pws Lamivel.wav; do\n"
    "  echo \"$TAG $f\" > \"$f\"\ndone\n";

} // namespace

/// Computing > Execute with stand-in solvers: where it runs, how results are filed, and that a
/// failing, missing or cancelled solver is told and files nothing.
class TestSolverRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void runsInComputingFolderAndFiles();
    void plateAndShellSideBySide();
    void secondRunReplacesAndDropsStaleFiles();
    void refusedRuns_data();
    void refusedRuns();
    void cancel();
    void fillingStopsWhenFolderCannotBeMade();
    void fillingRefusesLinkedFolders_data();
    void fillingRefusesLinkedFolders();
    void solverFoundBesideProgramFirst();
    void wholeRoadWithTheSolver();

private:
    CDBDoc* newProject(const QString& name);
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter;
    std::vector<std::unique_ptr<CDBDoc>> m_docs;
};

void TestSolverRun::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestSolverRun::init()
{
    m_prompter.clear();
    qunsetenv("TAG");
}

CDBDoc* TestSolverRun::newProject(const QString& name)
{
    m_docs.push_back(std::make_unique<CDBDoc>());
    CDBDoc* doc = m_docs.back().get();
    const QString work = m_dir.filePath(name);
    writeFile(work + "/Computing_file/hybrid.d", "input\n");
    doc->OnNewDocument(work);
    doc->m_strTitle = QStringLiteral("t");
    return doc;
}

void TestSolverRun::runsInComputingFolderAndFiles()
{
    // The solver starts in "Computing_file" with no arguments, its output lines are passed on,
    // and its results are filed under the title with their stored names.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newProject(QStringLiteral("where"));
    doc->m_strSolverPath = makeSolver(m_dir.filePath("where.sh"),
                                      "echo \"args $#\"\necho line two\nprintf partial\n"
                                      "pwd > frequency1\ncat hybrid.d > gvs1\n");
    const QString currentBefore = QDir::currentPath();
    QStringList lines;
    QVERIFY(doc->OnExecute([&lines](SolverRun& run) {
        QObject::connect(&run, &SolverRun::outputLine, [&lines](const QString& l) { lines << l; });
        run.waitForFinished();
    }));
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(lines, QStringList({"args 0", "line two", "partial"}));
    const QString plate = doc->m_szWorkDir + "/Output_file/t/plate/";
    QCOMPARE(QDir(QString(fileBytes(plate + "frequency.dsp")).trimmed()).canonicalPath(),
             QDir(doc->m_szWorkDir + "/Computing_file").canonicalPath());
    QCOMPARE(fileBytes(plate + "gvs.dat"), QByteArray("input\n"));
    QVERIFY(!QFileInfo::exists(plate + "gss")); // not written by this run
    QCOMPARE(QDir::currentPath(), currentBefore); // the program's own folder never changes
}

void TestSolverRun::plateAndShellSideBySide()
{
    // A plate run and a shell run of one title are filed side by side.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newProject(QStringLiteral("sides"));
    doc->m_strSolverPath = makeSolver(m_dir.filePath("all.sh"), kWriteAll);
    qputenv("TAG", "plate");
    QVERIFY(doc->OnExecute());
    doc->m_nModel = 1;
    qputenv("TAG", "shell");
    QVERIFY(doc->OnExecute());
    QCOMPARE(m_prompter.messages(), QStringList());
    const QString title = doc->m_szWorkDir + "/Output_file/t/";
    for (const auto& [solverName, filedName] : ResultFileNames()) {
        QCOMPARE(fileBytes(title + "plate/" + filedName), "plate " + solverName.toUtf8() + "\n");
        QCOMPARE(fileBytes(title + "shell/" + filedName), "shell " + solverName.toUtf8() + "\n");
    }
}

void TestSolverRun::secondRunReplacesAndDropsStaleFiles()
{
    // A second run replaces the filed copies; result files of the first run left in
    // "Computing_file" are removed before the solver starts, so they are not filed again.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newProject(QStringLiteral("second"));
    doc->m_strSolverPath = makeSolver(m_dir.filePath("all2.sh"), kWriteAll);
    qputenv("TAG", "first");
    QVERIFY(doc->OnExecute());
    doc->m_strTitle = QStringLiteral("u");
    doc->m_strSolverPath = makeSolver(m_dir.filePath("freq.sh"),
                                      "echo \"$TAG\" > frequency1\necho \"$TAG\" > gvs1\n");
    qputenv("TAG", "second");
    // Temporary files a stopped solver left go with the old results.
    const QString computing = doc->m_szWorkDir + "/Computing_file/";
    for (const char* leftover : {"gvs1.kinesolv-part", "pvs.kinesolv-part"}) {
        QFile file(computing + leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(doc->OnExecute());
    QVERIFY(!QFileInfo::exists(computing + "gvs1.kinesolv-part"));
    QVERIFY(!QFileInfo::exists(computing + "pvs.kinesolv-part"));
    QVERIFY(!QFileInfo::exists(computing + "pvs"));
    QVERIFY(!QFileInfo::exists(computing + "Lamivel.wav"));
    const QString u = doc->m_szWorkDir + "/Output_file/u/plate/";
    QCOMPARE(fileBytes(u + "frequency.dsp"), QByteArray("second\n"));
    QVERIFY(!QFileInfo::exists(u + "pvs"));
    QVERIFY(!QFileInfo::exists(u + "Lamivel.wav"));

    doc->m_strTitle = QStringLiteral("t");
    QVERIFY(doc->OnExecute());
    const QString t = doc->m_szWorkDir + "/Output_file/t/plate/";
    QCOMPARE(fileBytes(t + "frequency.dsp"), QByteArray("second\n"));
    QCOMPARE(fileBytes(t + "gvs.dat"), QByteArray("second\n"));
    QCOMPARE(m_prompter.messages(), QStringList());
}

void TestSolverRun::refusedRuns_data()
{
    QTest::addColumn<QByteArray>("body");  // empty: no solver file at all
    QTest::addColumn<QString>("setup");    // what else is wrong
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ran");
    QTest::newRow("solver fails") << QByteArray("touch ../ran\n" + kWriteAll + "echo bad input >&2\nexit 3\n")
                                  << "" << "failed (exit code 3)" << true;
    QTest::newRow("solver crashes") << QByteArray("touch ../ran\n" + kWriteAll + "kill -SEGV $$\n")
                                    << "" << "stopped abnormally" << true;
    QTest::newRow("solver not found") << QByteArray() << "" << "found neither next to the program nor on the search path" << false;
    QTest::newRow("solver not executable") << QByteArray("touch ../ran\n") << "not executable"
                                           << "could not be started" << false;
    QTest::newRow("no solver input") << QByteArray("touch ../ran\n") << "no input"
                                     << "There is no solver input hybrid.d" << false;
    QTest::newRow("title is no file name") << QByteArray("touch ../ran\n") << "bad title"
                                           << "cannot contain" << false;
    QTest::newRow("solver leaves nothing") << QByteArray("touch ../ran\n") << ""
                                           << "left no result files" << true;
    // A solver that echoes a huge item: its line is shown cut short, not whole.
    QTest::newRow("solver fails with a 1 MB line")
        << QByteArray("touch ../ran\nhead -c 1000000 /dev/zero | tr '\\0' z >&2\necho >&2\n"
                      "echo done >&2\nexit 1\n")
        << "" << QString(SolverRun::kMaxLineChars, 'z') + "...\ndone" << true;
    QTest::newRow("solver fails with a 1 MB unfinished line")
        << QByteArray("touch ../ran\nhead -c 1000000 /dev/zero | tr '\\0' y >&2\nexit 1\n")
        << "" << QString(SolverRun::kMaxLineChars, 'y') + "..." << true;
}

void TestSolverRun::refusedRuns()
{
    // Every way a run can go wrong is told once, and nothing is filed.
    QFETCH(QByteArray, body);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(bool, ran);
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newProject(QStringLiteral("refused_") + QTest::currentDataTag());
    const QByteArray savedPath = qgetenv("PATH");
    if (body.isEmpty()) {
        qputenv("PATH", m_dir.filePath("empty-path").toUtf8()); // no kinesolv anywhere
    } else {
        doc->m_strSolverPath = makeSolver(doc->m_szWorkDir + "/solver.sh", body);
    }
    if (setup == "not executable")
        QFile::setPermissions(doc->m_strSolverPath, QFile::ReadOwner | QFile::WriteOwner);
    if (setup == "no input")
        QVERIFY(QFile::remove(doc->m_szWorkDir + "/Computing_file/hybrid.d"));
    if (setup == "bad title")
        doc->m_strTitle = QStringLiteral("../outside");
    // Results of an earlier run must not be filed as this run's.
    writeFile(doc->m_szWorkDir + "/Computing_file/frequency1", "stale\n");

    const bool filed = doc->OnExecute();
    qputenv("PATH", savedPath);
    QVERIFY(!filed);
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages()[0].contains(message), qPrintable(m_prompter.messages()[0].left(400)));
    QVERIFY2(m_prompter.messages()[0].size() < 4000, qPrintable(m_prompter.messages()[0].left(400)));
    QCOMPARE(QFileInfo::exists(doc->m_szWorkDir + "/ran"), ran);
    QVERIFY(!QFileInfo::exists(doc->m_szWorkDir + "/Output_file/t"));
    QVERIFY(!QFileInfo::exists(doc->m_szWorkDir + "/outside"));
    if (QTest::currentDataTag() == QLatin1String("solver fails"))
        QVERIFY(m_prompter.messages()[0].contains("bad input"));
}

void TestSolverRun::cancel()
{
    // Cancel ends a solver that would run for a long time, and nothing is filed.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newProject(QStringLiteral("cancel"));
    doc->m_strSolverPath = makeSolver(m_dir.filePath("slow.sh"),
                                      QByteArray(kWriteAll) + "echo working\nexec sleep 60\n");
    QElapsedTimer clock;
    clock.start();
    SolverRun::Status status = SolverRun::Status::NotStarted;
    QVERIFY(!doc->OnExecute([&status](SolverRun& run) {
        QObject::connect(&run, &SolverRun::outputLine, &run, [&run](const QString& line) {
            if (line == QLatin1String("working"))
                run.cancel();
        });
        status = run.waitForFinished();
    }));
    QCOMPARE(status, SolverRun::Status::Cancelled);
    QVERIFY2(clock.elapsed() < 20000, "the solver was not ended");
    QCOMPARE(m_prompter.messages(), QStringList{"The solver run was cancelled: no results were filed."});
    QVERIFY(!QFileInfo::exists(doc->m_szWorkDir + "/Output_file"));
}

void TestSolverRun::fillingStopsWhenFolderCannotBeMade()
{
    // When "Output_file" cannot be made, filing stops with a message.
    ScopedPrompter scoped(&m_prompter);
    CDBDoc* doc = newProject(QStringLiteral("blocked"));
    writeFile(doc->m_szWorkDir + "/Output_file", "a file where the folder should be");
    doc->m_strSolverPath = makeSolver(m_dir.filePath("all3.sh"), kWriteAll);
    QVERIFY(!doc->OnExecute());
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages()[0].contains("could not be made"), qPrintable(m_prompter.messages()[0]));
}

void TestSolverRun::fillingRefusesLinkedFolders_data()
{
    QTest::addColumn<QString>("link"); // below the work folder
    QTest::newRow("title folder") << "Output_file/t";
    QTest::newRow("plate folder") << "Output_file/t/plate";
}

void TestSolverRun::fillingRefusesLinkedFolders()
{
    // A symbolic link planted as the title's folder (or its plate folder) is not followed:
    // nothing is filed where it points, and the user is told why.
    ScopedPrompter scoped(&m_prompter);
    QFETCH(QString, link);
    CDBDoc* doc = newProject(QStringLiteral("linked_") + QTest::currentDataTag());
    const QString outside = m_dir.filePath(QStringLiteral("outside_") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(outside));
    const QString linkPath = doc->m_szWorkDir + "/" + link;
    QVERIFY(QDir().mkpath(QFileInfo(linkPath).absolutePath()));
    QVERIFY(QFile::link(outside, linkPath));
    doc->m_strSolverPath = makeSolver(m_dir.filePath(QStringLiteral("linked.sh")), kWriteAll);
    QVERIFY(!doc->OnExecute());
    QCOMPARE(m_prompter.messages().size(), 1);
    QVERIFY2(m_prompter.messages()[0].contains("is a symbolic link"), qPrintable(m_prompter.messages()[0]));
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestSolverRun::solverFoundBesideProgramFirst()
{
    // The solver next to the program's executable wins over one on the search path.
    const QString name = QStringLiteral("standin-solver-%1").arg(QCoreApplication::applicationPid());
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QString onPath = m_dir.filePath("path/" + name);
    makeSolver(onPath, "exit 0\n");
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", m_dir.filePath("path").toUtf8());
    QCOMPARE(SolverRun::findSolver(name), onPath);
    makeSolver(beside, "exit 0\n");
    const QString found = SolverRun::findSolver(name);
    QFile::remove(beside);
    qputenv("PATH", savedPath);
    QCOMPARE(found, beside);
}

void TestSolverRun::wholeRoadWithTheSolver()
{
    // The real solver reads the input this program writes, and the readers take what it
    // leaves: a plate dispersion run and a shell wave-surface run, shown from their filed copies.
    const QString solver = QStringLiteral(TEST_BIN_DIR "/kinesolv");
    if (!QFileInfo(solver).isExecutable())
        QSKIP("kinesolv is not built in this tree");
    ScopedPrompter scoped(&m_prompter);
    const QString work = m_dir.filePath("road");
    QVERIFY(QDir().mkpath(work));
    QCOMPARE(makeMaterialTable(m_dir.filePath("road.db"), {"carbon", "glass"}), QString());
    CDBDoc doc;
    doc.OnNewDocument(work);
    doc.m_strSolverPath = solver;
    doc.m_strMaterials = {"carbon", "glass"};
    doc.m_nMaterials = 2;
    doc.m_layerList = {{1, "carbon", 0.5, 4, 0, 1}, {2, "glass", 0.25, 2, 45, 2}};
    ProjectOptions options;
    options.title = QStringLiteral("road");
    QVERIFY(doc.ApplyParameters(options));
    QVERIFY(doc.OnExecute());
    m_prompter.fileAnswers << work + "/Output_file/road/plate/gvs.dat";
    doc.OnDisplayExistingGvs();
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc.m_nDisplay, 3);
    QVERIFY(doc.m_nRows > 1 && doc.m_nCols > 2);
    QVERIFY(doc.m_dXMax > doc.m_dXMin);

    options.model = 1;
    options.radius = 10.0f;
    options.output = 0;
    QVERIFY(doc.ApplyParameters(options));
    QVERIFY(doc.OnExecute());
    m_prompter.fileAnswers << work + "/Output_file/road/shell/Lamivel.wav";
    doc.OnDisplayExistingWaveSurface();
    QCOMPARE(m_prompter.messages(), QStringList());
    QCOMPARE(doc.m_nDisplay, 2);
    QVERIFY(doc.m_nSurfPoints > 1 && doc.m_nSurfCurves > 2);
    QVERIFY(doc.m_dSurfMax[0] > 0);
    QVERIFY(QFileInfo::exists(work + "/Output_file/road/plate/frequency.dsp"));
}

QTEST_GUILESS_MAIN(TestSolverRun)
#include "tst_solverrun.moc"

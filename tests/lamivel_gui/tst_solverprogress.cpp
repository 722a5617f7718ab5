// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"
#include "support/TestFiles.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "core/SolverRun.h"
#include "gui/DBDocCommands.h"
#include "gui/Resource.h"
#include "gui/SolverProgressDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

/// The solver's progress dialog and the file, run and display commands of a project window.
class TestSolverProgress : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsOutputAndCancels();
    void closesWhenSolverEnds();
    void executeCommandCancelledInDialog();
    void commandsRouted_data();
    void commandsRouted();

private:
    QTemporaryDir m_dir;
};

void TestSolverProgress::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath("run")));
}

void TestSolverProgress::showsOutputAndCancels()
{
    // The dialog shows each output line and the elapsed time; Cancel (or Escape) ends the
    // solver and the dialog closes once it has ended.
    const QString solver = makeSolver(m_dir.filePath("slow.sh"),
                                      "echo first line\necho second line\nexec sleep 60\n");
    SolverRun run(solver, m_dir.filePath("run"));
    QVERIFY(run.start());
    SolverProgressDialog dialog(run);
    dialog.show();
    auto* output = dialog.findChild<QPlainTextEdit*>("output");
    auto* elapsed = dialog.findChild<QLabel*>("elapsed");
    auto* cancel = dialog.findChild<QPushButton*>("cancel");
    QVERIFY(output && elapsed && cancel);
    QTRY_COMPARE(output->toPlainText(), QString("first line\nsecond line"));
    QVERIFY(elapsed->text().startsWith("Elapsed time: 0:0"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!cancel->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(run.status(), SolverRun::Status::Cancelled, 10000);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestSolverProgress::closesWhenSolverEnds()
{
    // Shown modally, the dialog returns by itself when the solver ends.
    const QString solver = makeSolver(m_dir.filePath("quick.sh"), "sleep 0.3\necho done\n");
    SolverRun run(solver, m_dir.filePath("run"));
    QVERIFY(run.start());
    QElapsedTimer clock;
    clock.start();
    SolverProgressDialog::showRun(run, nullptr);
    QCOMPARE(run.status(), SolverRun::Status::Succeeded);
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(run.outputTail(), QStringList{"done"});
}

void TestSolverProgress::executeCommandCancelledInDialog()
{
    // Computing > Execute runs under the dialog; pressing its Cancel ends the solver, the
    // user is told, and nothing is filed.
    RecordingPrompter prompter;
    ScopedPrompter scoped(&prompter);
    CDBDoc doc;
    const QString work = m_dir.filePath("execute");
    writeFile(work + "/Computing_file/hybrid.d", "input\n");
    doc.OnNewDocument(work);
    doc.m_strSolverPath = makeSolver(m_dir.filePath("slow2.sh"),
                                     "echo x > frequency1\necho running\nexec sleep 60\n");
    QWidget window;
    CDBDocCommands commands(&doc, &window);

    bool clicked = false;
    AnyModalDriver driver(
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<SolverProgressDialog*>(modal);
            if (!dialog)
                return false;
            auto* output = dialog->findChild<QPlainTextEdit*>("output");
            if (!output->toPlainText().contains("running"))
                return false;
            clicked = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>("cancel"), Qt::LeftButton);
            return true;
        },
        15000);
    QVERIFY(commands.OnCmdMsg(Cmd::Execute, nullptr));
    QVERIFY(clicked);
    QCOMPARE(prompter.messages(), QStringList{"The solver run was cancelled: no results were filed."});
    QVERIFY(!QFileInfo::exists(work + "/Output_file"));
}

void TestSolverProgress::commandsRouted_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("display"); // after the command; -1: the command asks for a file
    QTest::newRow("Display > Current > Frequency") << int(Cmd::DisplayCurrentFrequency) << 1;
    QTest::newRow("Display > Current > Group Velocity") << int(Cmd::DisplayCurrentGvs) << 3;
    QTest::newRow("Display > Existing > Frequency") << int(Cmd::DisplayExistingFrequency) << -1;
    QTest::newRow("Display > Existing > Group Velocity") << int(Cmd::DisplayExistingGvs) << -1;
    QTest::newRow("Display > Existing > Wave Surface") << int(Cmd::DisplayExistingWaveSurface) << -1;
    QTest::newRow("File > Open") << int(Cmd::FileOpen) << -1;
}

void TestSolverProgress::commandsRouted()
{
    // Each command is handled and enabled while a project is open, and reaches the document.
    QFETCH(int, id);
    QFETCH(int, display);
    RecordingPrompter prompter;
    ScopedPrompter scoped(&prompter);
    CDBDoc doc;
    const QString work = m_dir.filePath("routed");
    writeFile(work + "/Computing_file/frequency1", "1 3\n0 1 2\n");
    writeFile(work + "/Computing_file/gvs1", "1 3\n0 1 2\n");
    QDir().mkpath(work + "/Output_file");
    QDir().mkpath(work + "/Input_file");
    doc.OnNewDocument(work);
    QWidget window;
    CDBDocCommands commands(&doc, &window);
    CommandUI ui;
    ui.enabled = false;
    QVERIFY(commands.OnCmdMsg(id, &ui));
    QVERIFY(ui.enabled);
    QVERIFY(commands.OnCmdMsg(id, nullptr));
    if (display >= 0) {
        QCOMPARE(doc.m_nDisplay, display);
    } else {
        QCOMPARE(prompter.entries.value(0).kind, QString("open")); // Cancel: nothing changes
        QCOMPARE(doc.m_nDisplay, 0);
    }
    QCOMPARE(prompter.messages(), QStringList());
    QVERIFY(!handleDocFileCommands(commands, Cmd::ZoomAll, &ui)); // not one of these commands
}

QTEST_MAIN(TestSolverProgress)
#include "tst_solverprogress.moc"

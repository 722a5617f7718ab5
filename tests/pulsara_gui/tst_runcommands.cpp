// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"
#include "support/TestFiles.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/ProjectCommands.h"
#include "gui/SolverProgressDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

/// "Execute composite" and "Execute FGM" from their commands: the progress dialog shows the
/// solver's lines and the elapsed time while it runs, Cancel ends it and nothing is filed.
class TestRunCommands : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh temporary directory as the new document's work directory and a
    // cleared prompter that collects every message; applying the document's own FGM input back to
    // it must succeed before the test runs the solver.
    void init();
    void cleanup();
    void progressShowsOutputAndFiles();
    void cancelFromTheDialog();

private:
    QString path(const QString& relative) const { return m_dir->filePath(relative); }

    // Recreated per test in init, so no solver output or result file carries over between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CPulsaraDoc> m_doc;
    // Held by value so it outlives m_scope, which only points at it.
    RecordingPrompter m_prompter;
    std::unique_ptr<ScopedPrompter> m_scope;
};

void TestRunCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_doc = std::make_unique<CPulsaraDoc>();
    QVERIFY(m_doc->OnNewDocument(m_dir->path()));
    m_prompter.clear();
    m_scope = std::make_unique<ScopedPrompter>(&m_prompter);
    QVERIFY(m_doc->ApplyFgmParameters(m_doc->FgmInput()));
}

// Tear-down reverses init: the prompter scope ends first, then the document, and the directory
// goes last because the document works inside it.
void TestRunCommands::cleanup()
{
    m_scope.reset();
    m_doc.reset();
    m_dir.reset();
}

void TestRunCommands::progressShowsOutputAndFiles()
{
    // The solver prints a line, then waits for the test to have seen it in the dialog.
    m_doc->m_strFgmSolverPath = makeSolver(
        path("tools/graded.sh"),
        "echo 'step 1 of 1'\nwhile [ ! -f ../seen ]; do sleep 0.05; done\n"
        "printf '0 1\\n1 2\\n' > resultfgm.dat\n");
    // Filled inside the driver's callback while the dialog is up, and checked only after the
    // command has returned.
    QString shown;
    QString elapsed;
    QWidget window;
    ModalDriver<SolverProgressDialog> driver([&](SolverProgressDialog* dlg) {
        auto* output = dlg->findChild<QPlainTextEdit*>("output");
        QTRY_VERIFY_WITH_TIMEOUT(output->toPlainText().contains("step 1 of 1"), 10000);
        shown = output->toPlainText();
        elapsed = dlg->findChild<QLabel*>("elapsed")->text();
        // The solver polls ../seen, so its working directory lies one level below the temporary
        // directory; this file releases it to write its results and exit.
        writeFile(path("seen"), "");
    });
    QVERIFY(handleProjectCommands(m_doc.get(), &window, ProjectCommand::ExecuteFgm, nullptr));
    QVERIFY(driver.acted());
    QVERIFY2(shown.contains("step 1 of 1"), qPrintable(shown));
    QVERIFY2(elapsed.startsWith("Elapsed time"), qPrintable(elapsed));
    QVERIFY2(m_prompter.messages().isEmpty(), qPrintable(m_prompter.messages().join('\n')));
    // The solver's resultfgm.dat is filed under outputFGM/FGM_project as resultfgm_u.dat with its
    // bytes unchanged.
    QCOMPARE(fileBytes(path("outputFGM/FGM_project/resultfgm_u.dat")), QByteArray("0 1\n1 2\n"));
    // A finished run leaves Execute FGM unavailable until something makes it possible again.
    QVERIFY(!m_doc->CanExecuteFgm());
}

void TestRunCommands::cancelFromTheDialog()
{
    m_doc->m_strFgmSolverPath = makeSolver(
        path("tools/slow.sh"), "printf '0 1\\n1 2\\n' > resultfgm.dat\necho working\nexec sleep 60\n");
    QWidget window;
    QElapsedTimer clock;
    clock.start();
    ModalDriver<SolverProgressDialog> driver([](SolverProgressDialog* dlg) {
        auto* output = dlg->findChild<QPlainTextEdit*>("output");
        QTRY_VERIFY_WITH_TIMEOUT(output->toPlainText().contains("working"), 10000);
        dlg->findChild<QPushButton*>("cancel")->click();
    });
    handleProjectCommands(m_doc.get(), &window, ProjectCommand::ExecuteFgm, nullptr);
    QVERIFY(driver.acted());
    // Twenty seconds against a sixty-second sleep tells an ended solver from one that was waited
    // out.
    QVERIFY2(clock.elapsed() < 20000, "the solver was not ended");
    QCOMPARE(m_prompter.messages(), QStringList{"The solver run was cancelled: no results were filed."});
    QVERIFY(!QFileInfo::exists(path("outputFGM")));
    QVERIFY(!QFileInfo::exists(path("binFGM/resultfgm_u.dat")));
}

QTEST_MAIN(TestRunCommands)
#include "tst_runcommands.moc"

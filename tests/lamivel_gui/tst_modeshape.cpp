// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"
#include "core/ModeShape.h"
#include "core/Prompter.h"
#include "gui/DBDocCommands.h"
#include "gui/DBView.h"
#include "gui/GlViewSetup.h"
#include "gui/ModeShapeDlg.h"
#include "gui/Resource.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

/// Mode shapes from the user's side, with the real kinesolv: the dialog's choice drives the
/// run and its frequency is the table's; the popup menu of a curve plot takes the point under
/// the click; a failed run changes nothing; the batch option writes the picture and the numbers
/// and refuses bad values with the usual exit codes.
class TestModeShape : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandNeedsDispersionResults();
    void dialogChoiceDrivesTheRun_data();
    void dialogChoiceDrivesTheRun();
    void dialogRefusesChoicesOutsideTheRun();
    void failedRunChangesNothing();
    void popupMenuTakesTheNearestCurvePoint();
    void batchWritesPictureAndNumbers();
    void batchRefusesBadValues_data();
    void batchRefusesBadValues();

private:
    struct Run {
        int exitCode = -1;
        QByteArray err;
    };
    Run runLamivel(const QStringList& arguments, const QString& folder) const;
    /// A document on the work folder with the solver's frequency table loaded.
    void loadTable(CDBDoc& doc) const;

    QTemporaryDir m_work;
    QTemporaryDir m_dataHome;
};

namespace {

QString binary(const char* name)
{
    return QDir(QStringLiteral(TEST_BIN_DIR)).filePath(QLatin1String(name));
}

bool copyProject(const QString& folder, const char* name)
{
    QDir().mkpath(folder + QStringLiteral("/Input_file"));
    return QFile::copy(QStringLiteral(TEST_DATA_DIR "/batch/Input_file/") + QLatin1String(name),
                       folder + QStringLiteral("/Input_file/") + QLatin1String(name));
}

/// Rows of numbers of a text file, blank lines skipped, `skip` lines left out first.
QList<QList<double>> numberRows(const QByteArray& text, int skip, char separator)
{
    QList<QList<double>> rows;
    QList<QByteArray> lines = text.split('\n');
    for (int i = skip; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        QList<double> row;
        for (const QByteArray& field : line.split(separator))
            if (!field.isEmpty())
                row << field.toDouble();
        rows << row;
    }
    return rows;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TestModeShape::Run TestModeShape::runLamivel(const QStringList& arguments, const QString& folder) const
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome.path());
    process.setProcessEnvironment(env);
    process.start(binary("lamivel"), arguments);
    Run run;
    if (!process.waitForStarted(10000) || !process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.err = process.readAllStandardError();
    return run;
}

void TestModeShape::loadTable(CDBDoc& doc) const
{
    QVERIFY(doc.OnNewDocument(m_work.path()));
    doc.m_strSolverPath = binary("kinesolv");
    RecordingPrompter quiet;
    ScopedPrompter installed(&quiet);
    QVERIFY(doc.ReadTable(m_work.filePath(QStringLiteral("Computing_file/frequency1")),
                          int(DisplayMode::Frequency), DocText::CannotRead));
    QVERIFY(doc.HasDispersionResults());
}

void TestModeShape::initTestCase()
{
    QVERIFY2(QFileInfo(binary("lamivel")).isExecutable(), "lamivel is not built");
    QVERIFY2(QFileInfo(binary("kinesolv")).isExecutable(), "kinesolv is not built");
    QVERIFY(m_work.isValid() && m_dataHome.isValid());
    QVERIFY(copyProject(m_work.path(), "plate.dat"));
    QVERIFY(copyProject(m_work.path(), "surface.dat"));
    // The dispersion run the tests pick their modes from: hybrid.d and frequency1.
    const Run run = runLamivel({"--batch", "Input_file/plate.dat"}, m_work.path());
    QVERIFY2(run.exitCode == 0, run.err.constData());
}

void TestModeShape::commandNeedsDispersionResults()
{
    // Display > Mode Shape... is available once a dispersion table is loaded, not before, and
    // not with wave surfaces alone.
    CDBDoc doc;
    QVERIFY(doc.OnNewDocument(m_work.path()));
    CDBDocCommands commands(&doc, nullptr);
    CommandUI state;
    QVERIFY(commands.OnCmdMsg(Cmd::DisplayModeShape, &state));
    QVERIFY(!state.enabled);
    doc.m_nDisplay = int(DisplayMode::WaveSurface);
    state = CommandUI();
    QVERIFY(commands.OnCmdMsg(Cmd::DisplayModeShape, &state));
    QVERIFY(!state.enabled);
    loadTable(doc);
    state = CommandUI();
    QVERIFY(commands.OnCmdMsg(Cmd::DisplayModeShape, &state));
    QVERIFY(state.enabled);
}

void TestModeShape::dialogChoiceDrivesTheRun_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("between");
    QTest::newRow("lowest mode at a table row") << 40 << 3 << false;
    QTest::newRow("third mode at a table row") << 70 << 5 << false;
    QTest::newRow("second mode between two rows") << 55 << 4 << true;
}

void TestModeShape::dialogChoiceDrivesTheRun()
{
    // The dialog shows the chosen mode's frequency from the table at the chosen wave number;
    // after OK the solver runs for exactly that choice and the mode it returns is the one the
    // table's column follows: the same frequency.
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, between);
    CDBDoc doc;
    loadTable(doc);
    const auto& ks = doc.m_column[1].m_dValue;
    const auto& table = doc.m_column[std::size_t(column - 1)].m_dValue;
    const double k = between ? 0.5 * (ks[row] + ks[row + 1]) : ks[row];
    const double expected = between ? 0.5 * (table[row] + table[row + 1]) : table[row];

    QString shown;
    ModalDriver<CModeShapeDlg> driver([&](CModeShapeDlg* dlg) {
        dlg->findChild<QLineEdit*>(QStringLiteral("waveNumber"))->setText(QString::number(k, 'g', 17));
        auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("column"));
        combo->setCurrentIndex(combo->findData(column));
        shown = dlg->findChild<QLabel*>(QStringLiteral("frequency"))->text();
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    RecordingPrompter messages;
    ScopedPrompter installed(&messages);
    OnDisplayModeShape(doc, nullptr);
    QVERIFY(driver.acted());
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.messages().join('\n')));
    QCOMPARE(shown.toDouble(), QString::number(expected, 'g', 7).toDouble());
    QCOMPARE(doc.m_nDisplay, int(DisplayMode::ModeShape));
    QCOMPARE(doc.m_modeShape.column, column);
    QCOMPARE(doc.m_modeShape.waveNumber, QString::number(k, 'g', 12).toDouble());
    // At a row the solver's mode is the table's to its accuracy; between rows the table is
    // interpolated linearly over a small step.
    const double tolerance = between ? 2e-3 : 1e-6;
    QVERIFY2(std::abs(doc.m_modeShape.omega - expected) <= tolerance * std::max(1.0, expected),
             qPrintable(QStringLiteral("%1 against %2").arg(doc.m_modeShape.omega).arg(expected)));
    QVERIFY(doc.m_modeShape.points() > 10);
    // Two plies: one interface, in the middle.
    const auto interfaces = doc.m_modeShape.interfaces();
    QCOMPARE(int(interfaces.size()), 1);
    QVERIFY(std::abs(interfaces[0] - 0.5) < 1e-9);
}

void TestModeShape::dialogRefusesChoicesOutsideTheRun()
{
    // A wave number outside the table, or no number, is told and keeps the dialog open; the
    // frequency line says so while it is typed.
    CDBDoc doc;
    loadTable(doc);
    CModeShapeDlg dlg(doc);
    auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("waveNumber"));
    auto* frequency = dlg.findChild<QLabel*>(QStringLiteral("frequency"));
    auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("column"));
    QCOMPARE(combo->count(), doc.m_nCols - 2);
    QCOMPARE(combo->itemData(0).toInt(), 3);
    RecordingPrompter messages;
    ScopedPrompter installed(&messages);
    dlg.show();
    for (const QString& text : {QStringLiteral("5"), QStringLiteral("-0.1"), QStringLiteral("x")}) {
        edit->setText(text);
        QVERIFY(frequency->text().startsWith('('));
        dlg.OnOK();
        QVERIFY(dlg.isVisible());
    }
    QCOMPARE(messages.messages().size(), 3);
    QVERIFY(messages.messages()[0].contains(QStringLiteral("within the run's range, 0 to 4")));
    QVERIFY(messages.messages()[2].contains(QStringLiteral("is not a number")));
}

void TestModeShape::failedRunChangesNothing()
{
    // A solver that fails, and a choice the run refuses, leave the mode shown before.
    CDBDoc doc;
    loadTable(doc);
    RecordingPrompter messages;
    ScopedPrompter installed(&messages);
    QVERIFY(doc.OnModeShape({1.0, 3}));
    const ModeShapeData before = doc.m_modeShape;
    doc.m_nDisplay = int(DisplayMode::Frequency);

    doc.m_strSolverPath = m_work.filePath(QStringLiteral("no-such-solver"));
    QVERIFY(!doc.OnModeShape({2.0, 4}));
    doc.m_strSolverPath = binary("kinesolv");
    QVERIFY(!doc.OnModeShape({2.0, 99}));
    QVERIFY(!doc.OnModeShape({4.5, 3}));
    QCOMPARE(messages.messages().size(), 3);
    QVERIFY(messages.messages()[1].contains(QStringLiteral("from 3 to 14")));
    QCOMPARE(doc.m_nDisplay, int(DisplayMode::Frequency));
    QCOMPARE(doc.m_modeShape.waveNumber, before.waveNumber);
    QCOMPARE(doc.m_modeShape.column, before.column);
    QCOMPARE(doc.m_modeShape.ux, before.ux);
}

void TestModeShape::popupMenuTakesTheNearestCurvePoint()
{
    // A right-click a few pixels off a point of the second mode's curve offers "Mode shape
    // here", which shows the mode of that column at that point's wave number.
    CDBDoc doc;
    loadTable(doc);
    CDBView view(&doc);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.grabFramebuffer(); // one paint sets the visible window
    const int row = 30, column = 4; // table column 3
    const double x = doc.m_column[1].m_dValue[row];
    const double y = doc.m_column[3].m_dValue[row];
    const float px = 200.f + 400.f * float((x - view.m_fXLo) / (view.m_fXHi - view.m_fXLo));
    const float py = 150.f + 300.f * float((y - view.m_fYLo) / (view.m_fYHi - view.m_fYLo));
    const QPoint click(qRound(px) + 2, 600 - qRound(py) - 1);

    const auto choice = view.ModeShapeAt(click);
    QVERIFY(choice);
    QCOMPARE(choice->column, column);
    QCOMPARE(choice->waveNumber, x);

    view.m_ptContext = click;
    std::unique_ptr<QMenu> menu(view.CreateContextMenu(nullptr));
    QAction* here = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Mode shape here"))
            here = action;
    QVERIFY(here && here->isEnabled());
    RecordingPrompter messages;
    ScopedPrompter installed(&messages);
    here->trigger();
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.messages().join('\n')));
    QCOMPARE(doc.m_nDisplay, int(DisplayMode::ModeShape));
    QCOMPARE(doc.m_modeShape.column, column);
    QVERIFY(std::abs(doc.m_modeShape.omega - y) <= 1e-6 * std::max(1.0, y));

    // On the mode-shape plot there is no curve point to take: nothing runs, the user is told,
    // and the menu has no such entry.
    view.grabFramebuffer();
    QVERIFY(!view.ModeShapeAt(click));
    const double shownK = doc.m_modeShape.waveNumber;
    view.OnModeShapeHere(click);
    QCOMPARE(doc.m_nDisplay, int(DisplayMode::ModeShape));
    QCOMPARE(doc.m_modeShape.waveNumber, shownK);
    QCOMPARE(messages.messages().size(), 1);
    std::unique_ptr<QMenu> plain(view.CreateContextMenu(nullptr));
    for (QAction* action : plain->actions())
        QVERIFY(action->text() != QStringLiteral("Mode shape here"));
}

void TestModeShape::batchWritesPictureAndNumbers()
{
    const Run run = runLamivel({"--batch", "Input_file/plate.dat", "--mode-shape", "1.5,4",
                                "--save-png", "shape.png", "--export-csv", "shape.csv"},
                               m_work.path());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QImage image(m_work.filePath(QStringLiteral("shape.png")));
    QCOMPARE(image.size(), QSize(800, 600));
    // The frame's corners (rows counted from the top), and blue u_z/i pixels inside it.
    for (const QPoint corner : {QPoint(200, 449), QPoint(600, 149), QPoint(200, 149)}) {
        bool frame = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                frame = frame || image.pixelColor(corner + QPoint(dx, dy)) == QColor(26, 128, 26);
        QVERIFY(frame);
    }
    int blue = 0;
    for (int y = 151; y < 450; ++y)
        for (int x = 201; x < 600; ++x)
            blue += image.pixelColor(x, y) == QColor(0, 0, 230);
    QVERIFY(blue > 100);

    const QByteArray csv = readAll(m_work.filePath(QStringLiteral("shape.csv")));
    QVERIFY(csv.startsWith("z/H,u_x (largest component = 1),u_y (largest component = 1),"
                           "u_z/i (largest component = 1),sigma_zz/i (G12 of material 1),"
                           "sigma_xz (G12 of material 1),sigma_yz (G12 of material 1)\n"));
    const QByteArray solver = readAll(m_work.filePath(QStringLiteral("Computing_file/modeshape")));
    QVERIFY(solver.startsWith("1.5 "));
    const auto csvRows = numberRows(csv, 1, ',');
    const auto solverRows = numberRows(solver, 1, ' ');
    QVERIFY(csvRows.size() > 10);
    QCOMPARE(csvRows, solverRows);
}

void TestModeShape::batchRefusesBadValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList plate = {"--batch", "Input_file/plate.dat", "--export-csv", "bad.csv"};
    QTest::newRow("no column") << (plate + QStringList{"--mode-shape", "1"}) << 2 << "KBAR,COLUMN";
    QTest::newRow("no number") << (plate + QStringList{"--mode-shape", "a,3"}) << 2 << "KBAR,COLUMN";
    QTest::newRow("column below the modes") << (plate + QStringList{"--mode-shape=1,2"}) << 2
                                            << "KBAR,COLUMN";
    QTest::newRow("no value") << (plate + QStringList{"--mode-shape"}) << 2 << "needs a value";
    QTest::newRow("wave number beyond the run") << (plate + QStringList{"--mode-shape", "9,3"}) << 1
                                                << "within the run's range";
    QTest::newRow("column beyond the run") << (plate + QStringList{"--mode-shape", "1,15"}) << 1
                                           << "from 3 to 14";
    QTest::newRow("wave-surface project")
        << QStringList{"--batch", "Input_file/surface.dat", "--mode-shape", "1,3", "--export-csv",
                       "bad.csv"}
        << 1 << "needs a dispersion project";
}

void TestModeShape::batchRefusesBadValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(copyProject(dir.path(), "plate.dat") && copyProject(dir.path(), "surface.dat"));
    const Run run = runLamivel(arguments, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("bad.csv"))));
}

int main(int argc, char** argv)
{
    setDefaultGlFormat();
    QApplication app(argc, argv);
    TestModeShape test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modeshape.moc"

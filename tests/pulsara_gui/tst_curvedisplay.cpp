// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PixelProbe.h"
#include "support/TestFiles.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/GlViewSetup.h"
#include "gui/PulsaraView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

/// The Display commands load the chosen component through the document's readers and the view
/// draws it; "Drawing curve continuously" cycles the current composite U, V and W curves of a
/// stand-in result set, ends at a failed read and with its window.
class TestCurveDisplay : public QObject {
    Q_OBJECT
private slots:
    void init();
    void displayCommands_data();
    void displayCommands();
    void failedDisplayKeepsTheCurve();
    void continuousCycle();
    void continuousRunsOnItsTimer();
    void continuousEndsAtAFailedRead();
    void continuousEndsWithTheWindow();

private:
    std::unique_ptr<RecordingPrompter> m_prompter;
    std::unique_ptr<ScopedPrompter> m_scoped;
    std::unique_ptr<QTemporaryDir> m_work;
};

namespace {

const QColor kBlue(0, 0, 255);

/// A result file: header "7 n", then n samples at t = 0..n−1 of the constant `value` except a
/// last sample of 0, so the window is 0..n−1 by min(0, value)..max(0, value).
QByteArray resultText(double value, int n = 5)
{
    QByteArray text = "7 " + QByteArray::number(n) + "\n";
    for (int i = 0; i < n; ++i)
        text += QByteArray::number(i) + " " + QByteArray::number(i + 1 < n ? value : 0.0) + "\n";
    return text;
}

std::unique_ptr<CPulsaraView> makeView(CPulsaraDoc& doc)
{
    auto view = std::make_unique<CPulsaraView>(&doc);
    view->resize(800, 600);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

/// The stand-in result set of a composite run: U = 1, V = 2, W = 3 (so each file's window
/// tells which was read).
void writeCompositeResults(const QString& work)
{
    writeFile(work + "/bin/result_u.dat", resultText(1.0));
    writeFile(work + "/bin/result_v.dat", resultText(2.0));
    writeFile(work + "/bin/result_w.dat", resultText(3.0));
}

} // namespace

void TestCurveDisplay::init()
{
    m_scoped.reset();
    m_prompter = std::make_unique<RecordingPrompter>();
    m_scoped = std::make_unique<ScopedPrompter>(m_prompter.get());
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
}

void TestCurveDisplay::displayCommands_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("file");     // relative to the work directory
    QTest::addColumn<bool>("chosen");      // picked in the file dialog
    QTest::newRow("composite current U") << 32778 << 1 << "bin/result_u.dat" << false;
    QTest::newRow("composite current V") << 32781 << 2 << "bin/result_v.dat" << false;
    QTest::newRow("composite current W") << 32782 << 3 << "bin/result_w.dat" << false;
    QTest::newRow("composite existing U") << 32788 << 1 << "output/run/result_w.dat" << true;
    QTest::newRow("composite existing V") << 32789 << 2 << "output/run/result_v.dat" << true;
    QTest::newRow("composite existing W") << 32790 << 3 << "output/run/result_u.dat" << true;
    QTest::newRow("FGM current U") << 32793 << 1 << "binFGM/resultfgm_u.dat" << false;
    QTest::newRow("FGM current V") << 32794 << 2 << "binFGM/resultfgm_v.dat" << false;
    QTest::newRow("FGM current W") << 32795 << 3 << "binFGM/resultfgm_w.dat" << false;
    QTest::newRow("FGM existing U") << 32796 << 1 << "outputFGM/g/resultfgm_u.dat" << true;
    QTest::newRow("FGM existing V") << 32797 << 2 << "outputFGM/g/resultfgm_v.dat" << true;
    QTest::newRow("FGM existing W") << 32798 << 3 << "outputFGM/g/resultfgm_w.dat" << true;
}

void TestCurveDisplay::displayCommands()
{
    // Each Display command sets the shown and read component, loads its branch's file and
    // the view draws it: the constant part of the curve runs along the frame's top edge, the
    // component letter stands above the y axis.
    QFETCH(int, id);
    QFETCH(int, component);
    QFETCH(QString, file);
    QFETCH(bool, chosen);
    const QString work = m_work->path();
    const QString path = work + "/" + file;
    writeFile(path, resultText(4.0));
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work));
    auto view = makeView(doc);
    QVERIFY(view);
    if (chosen)
        m_prompter->fileAnswers = {path};
    CommandUI state;
    QVERIFY(view->OnCmdMsg(id, &state));
    QVERIFY(state.enabled);
    QVERIFY(view->OnCmdMsg(id, nullptr));
    QCOMPARE(m_prompter->messages(), QStringList());
    QCOMPARE(doc.m_nShowComponent, component);
    QCOMPARE(doc.m_nReadComponent, component);
    QCOMPARE(doc.m_bCurveLoaded, 1);
    QCOMPARE(doc.m_nPoints, 5);
    QCOMPARE(doc.m_fYMax, 4.f);
    if (chosen)
        QCOMPARE(m_prompter->lastFileRequest.directory,
                 QDir(work).filePath(file.section('/', 0, 0)));
    const QImage image = view->grabFramebuffer();
    QVERIFY(colorNearUp(image, QPoint(300, 450), kBlue));
    QVERIFY(countColorUp(image, QRect(195, 460, 12, 14), kBlue) > 3);
}

void TestCurveDisplay::failedDisplayKeepsTheCurve()
{
    // A current result that is missing is told once; the curve and its letter stay.
    const QString work = m_work->path();
    writeFile(work + "/bin/result_u.dat", resultText(1.0));
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work));
    auto view = makeView(doc);
    QVERIFY(view);
    QCOMPARE(view->OnDisplayCurve(32778), 1);
    QCOMPARE(view->OnDisplayCurve(32782), 0);
    QCOMPARE(m_prompter->messages(), QStringList({"Cannot open the file for reading! "}));
    QCOMPARE(doc.m_nShowComponent, 1);
    QCOMPARE(doc.m_fYMax, 1.f);
    QVERIFY(colorNearUp(view->grabFramebuffer(), QPoint(300, 450), kBlue));
    QCOMPARE(view->OnDisplayCurve(32779), 0); // not a Display command
}

void TestCurveDisplay::continuousCycle()
{
    // Ticks 1, 2, 3, 4 load the current composite U, V, W, U; the command is checked while the
    // mode runs and a second use stops it.
    const QString work = m_work->path();
    writeCompositeResults(work);
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work));
    auto view = makeView(doc);
    QVERIFY(view);
    CommandUI state;
    QVERIFY(view->OnCmdMsg(ViewCmd::DrawContinuously, &state));
    QVERIFY(!state.checked);
    QVERIFY(view->OnCmdMsg(ViewCmd::DrawContinuously, nullptr));
    QCOMPARE(view->m_bContinuous, 1);
    QVERIFY(view->timer().isActive());
    QCOMPARE(view->timer().interval(), 700);
    QVERIFY(view->OnCmdMsg(ViewCmd::DrawContinuously, &state));
    QVERIFY(state.checked);

    QList<int> components;
    QList<float> maxima;
    for (int tick = 0; tick < 4; ++tick) {
        view->OnTimer();
        components << doc.m_nShowComponent;
        maxima << doc.m_fYMax;
        QVERIFY(view->timer().isActive());
    }
    QCOMPARE(components, QList<int>({1, 2, 3, 1}));
    QCOMPARE(maxima, QList<float>({1.f, 2.f, 3.f, 1.f}));
    QCOMPARE(view->m_nTimerCount, 4);
    QCOMPARE(m_prompter->messages(), QStringList());

    QVERIFY(view->OnCmdMsg(ViewCmd::DrawContinuously, nullptr));
    QCOMPARE(view->m_bContinuous, 0);
    QVERIFY(!view->timer().isActive());
    QVERIFY(view->OnCmdMsg(ViewCmd::DrawContinuously, &state));
    QVERIFY(!state.checked);
}

void TestCurveDisplay::continuousRunsOnItsTimer()
{
    // Left to its timer the mode goes on loading curves and the view repaints each one.
    const QString work = m_work->path();
    writeCompositeResults(work);
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work));
    auto view = makeView(doc);
    QVERIFY(view);
    view->OnDrawContinuously();
    QTRY_VERIFY_WITH_TIMEOUT(view->m_nTimerCount >= 2, 5000);
    QVERIFY(doc.m_bCurveLoaded == 1);
    view->OnDrawContinuously();
    const int count = view->m_nTimerCount;
    QTest::qWait(900);
    QCOMPARE(view->m_nTimerCount, count);
}

void TestCurveDisplay::continuousEndsAtAFailedRead()
{
    // Without result_v.dat the second tick tells the failure once and ends the mode; the U
    // curve stays drawn, and a stray tick afterwards loads nothing.
    const QString work = m_work->path();
    writeCompositeResults(work);
    QVERIFY(QFile::remove(work + "/bin/result_v.dat"));
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work));
    auto view = makeView(doc);
    QVERIFY(view);
    view->OnDrawContinuously();
    view->OnTimer();
    QCOMPARE(doc.m_nShowComponent, 1);
    view->OnTimer();
    QCOMPARE(m_prompter->messages(), QStringList({"Cannot open the file for reading! "}));
    QCOMPARE(view->m_bContinuous, 0);
    QVERIFY(!view->timer().isActive());
    QCOMPARE(doc.m_nShowComponent, 1);
    QCOMPARE(doc.m_fYMax, 1.f);
    view->OnTimer();
    QCOMPARE(view->m_nTimerCount, 2);
    QCOMPARE(m_prompter->messages().size(), 1);
}

void TestCurveDisplay::continuousEndsWithTheWindow()
{
    // Closing the view while the mode runs stops it: the document keeps its last curve and
    // nothing more is read.
    const QString work = m_work->path();
    writeCompositeResults(work);
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work));
    auto view = makeView(doc);
    QVERIFY(view);
    view->OnDrawContinuously();
    view->OnTimer();
    view.reset();
    QVERIFY(QFile::remove(work + "/bin/result_v.dat"));
    QTest::qWait(900);
    QCOMPARE(m_prompter->messages(), QStringList());
    QCOMPARE(doc.m_nShowComponent, 1);
}

int main(int argc, char** argv)
{
    setDefaultGlFormat();
    QApplication app(argc, argv);
    TestCurveDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_curvedisplay.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PixelProbe.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/GlViewSetup.h"
#include "gui/PulsaraView.h"

#include <QApplication>
#include <QtTest>

#include <memory>

/// The time-history view rendered under Mesa and read back: frame, ticks, labels and titles,
/// the curve where the mapping puts it with its culling and line width, a window without extent,
/// a document without a curve, the colours, and the view without OpenGL.
class TestPulsaraView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void frameTicksAndTitles_data();
    void frameTicksAndTitles();
    void labelsOfTheExample();
    void curveWhereTheMappingPutsIt();
    void culledSampleLeavesAGap();
    void windowWithoutExtent_data();
    void windowWithoutExtent();
    void nothingBeforeALoad_data();
    void nothingBeforeALoad();
    void lineWidth();
    void colours();
    void allViewsShowTheDocumentsWindow();
    void withoutOpenGl();

private:
    std::unique_ptr<RecordingPrompter> m_prompter;
    std::unique_ptr<ScopedPrompter> m_scoped;
};

namespace {

const QColor kFrame(26, 128, 26); // 0.1, 0.5, 0.1
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

/// Loads `values` sampled at times 0, 1, 2, ... as a reader would: window and extents are the
/// samples' bounds, the curve counts as loaded.
void loadCurve(CPulsaraDoc& doc, const QList<double>& values, int component = 1)
{
    doc.m_aPoints.clear();
    for (int i = 0; i < values.size(); ++i) {
        CCurvePoint p;
        p.m_fTime = float(i);
        p.m_fValue = float(values[i]);
        doc.m_aPoints.push_back(p);
    }
    doc.m_nPoints = int(values.size());
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    doc.m_fXMin = doc.m_fFullXMin = 0.f;
    doc.m_fXMax = doc.m_fFullXMax = float(values.size() - 1);
    doc.m_fYMin = doc.m_fFullYMin = float(*lo);
    doc.m_fYMax = doc.m_fFullYMax = float(*hi);
    doc.m_bCurveLoaded = 1;
    doc.m_nShowComponent = doc.m_nReadComponent = component;
}

/// Time 0 to 10, value −2 to 2 along a straight line: value = 0.4 t − 2.
QList<double> ramp()
{
    QList<double> values;
    for (int i = 0; i <= 10; ++i)
        values << 0.4 * i - 2.0;
    return values;
}

std::unique_ptr<CPulsaraView> makeView(CPulsaraDoc& doc, QSize size = QSize(800, 600))
{
    auto view = std::make_unique<CPulsaraView>(&doc);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

GlSupport noPixelFormat()
{
    return GlSupport::NoPixelFormat;
}

} // namespace

void TestPulsaraView::init()
{
    m_scoped.reset();
    m_prompter = std::make_unique<RecordingPrompter>();
    m_scoped = std::make_unique<ScopedPrompter>(m_prompter.get());
}

void TestPulsaraView::frameTicksAndTitles_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("component");
    QTest::newRow("800 x 600, U") << QSize(800, 600) << 1;
    QTest::newRow("640 x 480, V") << QSize(640, 480) << 2;
    QTest::newRow("1000 x 500, W") << QSize(1000, 500) << 3;
}

void TestPulsaraView::frameTicksAndTitles()
{
    // The frame's corners sit at (W/4, H/4) and (3W/4, 3H/4); three ticks per axis run 5 pixels
    // into it; the component letter stands above the y axis and "T" right of the x axis, blue.
    QFETCH(QSize, size);
    QFETCH(int, component);
    CPulsaraDoc doc;
    loadCurve(doc, {0.0, 0.0}, component); // a constant curve: no line inside the frame
    auto view = makeView(doc, size);
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    const int w = size.width(), h = size.height();
    for (const QPoint corner : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, 3 * h / 4),
                                QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, h / 4)})
        QVERIFY2(colorNearUp(image, corner, kFrame), qPrintable(describeUp(image, corner)));
    for (int k = 1; k <= 3; ++k) {
        const QPoint xTick(w / 4 + w / 2 * k / 4, h / 4 + 3);
        QVERIFY2(colorNearUp(image, xTick, kFrame), qPrintable(describeUp(image, xTick)));
        QVERIFY(!colorNearUp(image, xTick + QPoint(0, 6), kFrame, 0));
        const QPoint yTick(w / 4 + 3, h / 4 + h / 2 * k / 4);
        QVERIFY2(colorNearUp(image, yTick, kFrame), qPrintable(describeUp(image, yTick)));
        QVERIFY(!colorNearUp(image, yTick + QPoint(6, 0), kFrame, 0));
    }
    const QRect yTitle(w / 4 - 5, 3 * h / 4 + 10, 14, 14);
    QVERIFY(countColorUp(image, yTitle, kBlue) > 5);
    const QRect xTitle(3 * w / 4 + 10, h / 4 + 1, 14, 14);
    QVERIFY(countColorUp(image, xTitle, kBlue) > 5);
    QCOMPARE(view->m_fFrameX, float(w) / 4.f);
    QCOMPARE(view->m_fFrameY, float(h) / 4.f);
}

void TestPulsaraView::labelsOfTheExample()
{
    // Time 0 to 10, value −2 to 2 in 800 x 600: five x labels from 5 pixels left of their tick
    // and 15 below the frame; five y labels 55 pixels left of the frame, except "0.0", which
    // starts 30 pixels further right; all in the frame colour.
    CPulsaraDoc doc;
    loadCurve(doc, ramp());
    auto view = makeView(doc);
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    // With PULSARA_VIEW_SHOTS set, the picture is saved there to be looked at.
    const QString shots = qEnvironmentVariable("PULSARA_VIEW_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QVERIFY(image.save(shots + QStringLiteral("/view-example.png")));
    }
    for (int i = 0; i <= 4; ++i) {
        const QRect xLabel(200 + 100 * i - 5, 150 - 15 - 3, 24, 14);
        QVERIFY2(countColorUp(image, xLabel, kFrame) > 5, qPrintable(QString::number(i)));
        const int row = 150 + 75 * i - 2;
        // The band 55 to 30 pixels left of the frame holds the start of every label but zero.
        const QRect start(200 - 55, row - 2, 24, 14);
        QCOMPARE(countColorUp(image, start, kFrame) > 5, i != 2);
        const QRect zero(200 - 25, row - 2, 20, 14);
        QVERIFY(countColorUp(image, zero, kFrame) > 5);
    }
    // Nothing in the frame colour far from frame and labels.
    QCOMPARE(countColorUp(image, QRect(640, 200, 60, 60), kFrame), 0);
    QCOMPARE(countColorUp(image, QRect(0, 0, 130, 600), kFrame), 0);
}

void TestPulsaraView::curveWhereTheMappingPutsIt()
{
    // value = 0.4 t − 2 runs from the frame's lower-left corner (200, 150) to its upper-right
    // corner (600, 450): at t = 2.5 it passes (300, 225), at t = 5 (400, 300).
    CPulsaraDoc doc;
    loadCurve(doc, ramp());
    auto view = makeView(doc);
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    for (const QPoint at : {QPoint(300, 225), QPoint(400, 300), QPoint(500, 375),
                            QPoint(220, 165), QPoint(580, 435)})
        QVERIFY2(colorNearUp(image, at, kBlue), qPrintable(describeUp(image, at)));
    // Nothing of the curve off its line.
    QVERIFY(!colorNearUp(image, QPoint(300, 300), kBlue, 3));
    QCOMPARE(countColorUp(image, QRect(0, 0, 199, 600), kBlue) > 0, true); // only the "U"
    QCOMPARE(countColorUp(image, QRect(205, 160, 100, 10), kBlue) > 0, true);
    QCOMPARE(view->m_fXLo, 0.f);
    QCOMPARE(view->m_fXHi, 10.f);
    QCOMPARE(view->m_fYLo, -2.f);
    QCOMPARE(view->m_fYHi, 2.f);
}

void TestPulsaraView::culledSampleLeavesAGap()
{
    // Samples at value 0 except one at t = 5 above the displayed window −1 .. 1: both
    // segments touching it go (no blue around t = 4.5 and 5.5), the others stay on y = 300.
    // 40 pixels per time unit, 150 per value unit.
    CPulsaraDoc doc;
    QList<double> values(11, 0.0);
    values[5] = 1.5;
    loadCurve(doc, values);
    doc.m_fYMin = -1.f;
    doc.m_fYMax = 1.f;
    auto view = makeView(doc);
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    for (const int t10 : {5, 25, 35, 65, 75, 95}) {
        const QPoint at(200 + 4 * t10, 300);
        QVERIFY2(colorNearUp(image, at, kBlue), qPrintable(describeUp(image, at)));
    }
    for (const int t10 : {42, 45, 50, 55, 58}) {
        const QPoint at(200 + 4 * t10, 300);
        QVERIFY2(!colorNearUp(image, at, kBlue, 2), qPrintable(describeUp(image, at)));
    }
    QCOMPARE(countColorUp(image, QRect(202, 302, 396, 150), kBlue), 0);
}

void TestPulsaraView::windowWithoutExtent_data()
{
    QTest::addColumn<bool>("sameTime");
    QTest::newRow("all samples at one time") << true;
    QTest::newRow("a constant curve") << false;
}

void TestPulsaraView::windowWithoutExtent()
{
    // A window of zero width or height draws frame, ticks, labels and titles and no curve.
    QFETCH(bool, sameTime);
    CPulsaraDoc doc;
    loadCurve(doc, {1.0, 1.0, 1.0, 1.0});
    if (sameTime) {
        for (CCurvePoint& p : doc.m_aPoints) {
            p.m_fTime = 3.f;
            p.m_fValue = float(&p - doc.m_aPoints.data());
        }
        doc.m_fXMin = doc.m_fXMax = 3.f;
        doc.m_fYMin = 0.f;
        doc.m_fYMax = 3.f;
    }
    auto view = makeView(doc);
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    QVERIFY(colorNearUp(image, QPoint(200, 150), kFrame));
    QVERIFY(colorNearUp(image, QPoint(600, 450), kFrame));
    QCOMPARE(countColorUp(image, QRect(202, 152, 396, 296), kBlue), 0);
    QVERIFY(countColorUp(image, QRect(195, 131, 30, 14), kFrame) > 3);
    QVERIFY(countColorUp(image, QRect(610, 151, 14, 14), kBlue) > 3);
}

void TestPulsaraView::nothingBeforeALoad_data()
{
    QTest::addColumn<int>("loaded");
    QTest::newRow("new document") << 0;
    QTest::newRow("loaded flag other than 1") << 2;
}

void TestPulsaraView::nothingBeforeALoad()
{
    // Until a curve is loaded the view paints only its background, whatever the samples hold.
    QFETCH(int, loaded);
    CPulsaraDoc doc;
    loadCurve(doc, ramp());
    doc.m_bCurveLoaded = loaded;
    auto view = makeView(doc);
    QVERIFY(view);
    view->m_crBackground = 0x336699; // red 0x99, green 0x66, blue 0x33
    const QImage image = view->grabFramebuffer();
    QCOMPARE(countOtherUp(image, image.rect(), QColor(0x99, 0x66, 0x33)), 0);
}

void TestPulsaraView::lineWidth()
{
    // The line width applies to the curve only: a horizontal curve at width 7 is about 7 pixels
    // high, the frame stays 1 pixel wide.
    CPulsaraDoc doc;
    loadCurve(doc, {0.0, 0.0, 0.0, 0.0, 0.0});
    doc.m_fYMin = -1.f;
    doc.m_fYMax = 1.f;
    auto view = makeView(doc);
    QVERIFY(view);
    const int thin = countColorUp(view->grabFramebuffer(), QRect(400, 280, 1, 40), kBlue);
    QVERIFY(thin >= 1 && thin <= 2);
    view->m_fLineWidth = 7.f;
    const QImage image = view->grabFramebuffer();
    const int wide = countColorUp(image, QRect(400, 280, 1, 40), kBlue);
    QVERIFY2(wide >= 6 && wide <= 8, qPrintable(QString::number(wide)));
    QCOMPARE(countColorUp(image, QRect(190, 340, 20, 1), kFrame), 1);
}

void TestPulsaraView::colours()
{
    // "Background Color" and "Select curve color" take the colour dialog's choice (which starts
    // at black); a cancelled dialog changes nothing.
    CPulsaraDoc doc;
    loadCurve(doc, ramp());
    auto view = makeView(doc);
    QVERIFY(view);
    m_prompter->colorAnswers = {0x00FFFF, std::nullopt, 0x00FF00, std::nullopt};
    QVERIFY(view->OnCmdMsg(ViewCmd::BackgroundColor, nullptr)); // yellow
    QVERIFY(view->OnCmdMsg(ViewCmd::BackgroundColor, nullptr)); // cancelled
    QVERIFY(view->OnCmdMsg(ViewCmd::CurveColor, nullptr));      // green
    QVERIFY(view->OnCmdMsg(ViewCmd::CurveColor, nullptr));      // cancelled
    QCOMPARE(view->m_crBackground, quint32(0x00FFFF));
    QCOMPARE(view->m_crCurve, quint32(0x00FF00));
    const QImage image = view->grabFramebuffer();
    QVERIFY(colorNearUp(image, QPoint(10, 10), QColor(255, 255, 0), 0));
    QVERIFY(colorNearUp(image, QPoint(400, 300), QColor(0, 255, 0)));
    QCOMPARE(countColorUp(image, QRect(202, 152, 396, 296), kBlue), 0);
}

void TestPulsaraView::allViewsShowTheDocumentsWindow()
{
    // The window belongs to the document: a second view on it draws the same curve, and colours
    // belong to each view.
    CPulsaraDoc doc;
    loadCurve(doc, ramp());
    auto first = makeView(doc);
    auto second = makeView(doc);
    QVERIFY(first && second);
    first->m_crCurve = 0x0000FF;
    QVERIFY(colorNearUp(first->grabFramebuffer(), QPoint(400, 300), kRed));
    QVERIFY(colorNearUp(second->grabFramebuffer(), QPoint(400, 300), kBlue));
    doc.m_fXMin = 5.f;
    const QImage image = second->grabFramebuffer();
    QVERIFY(!colorNearUp(image, QPoint(400, 300), kBlue, 2));
    QVERIFY(colorNearUp(image, QPoint(200, 300), kBlue));
}

void TestPulsaraView::withoutOpenGl()
{
    // Without an OpenGL context the window gets a placeholder after one message.
    const GlProbe previous = setGlProbe(&noPixelFormat);
    CPulsaraDoc doc;
    QWidget parent;
    QWidget* view = CreatePulsaraView(&doc, &parent);
    setGlProbe(previous);
    QVERIFY(view);
    QVERIFY(!qobject_cast<CPulsaraView*>(view));
    QCOMPARE(view->objectName(), QString("noOpenGlView"));
    QCOMPARE(m_prompter->messages(), QStringList({"ChoosePixelFormat failed"}));
    QVERIFY(qobject_cast<CPulsaraView*>(CreatePulsaraView(&doc, &parent)));
}

int main(int argc, char** argv)
{
    setDefaultGlFormat();
    QApplication app(argc, argv);
    TestPulsaraView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pulsaraview.moc"

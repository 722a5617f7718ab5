// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CurvePlot.h"
#include "core/PictureOutput.h"
#include "core/PulsaraDoc.h"
#include "core/PulsaraRecords.h"

#include <QtTest>

#include <cmath>
#include <limits>

using CurvePlot::Line;
using CurvePlot::VisibleWindow;

// Registers VisibleWindow with the meta-type system so it can serve as a QFETCH column in the
// data-driven tests.
Q_DECLARE_METATYPE(VisibleWindow)

/// The time-history plot's arithmetic: tick labels and titles with their places, the culling
/// and mapping of the curve, the rubber-band zoom in either direction, "Overview", the component
/// cycle of the continuous mode and the line widths the view accepts.
class TestCurvePlot : public QObject {
    Q_OBJECT
private slots:
    void labelsOfTheExample();
    void labelTexts_data();
    void labelTexts();
    void ticksAndTitles_data();
    void ticksAndTitles();
    void curveSegments_data();
    void curveSegments();
    void zoom_data();
    void zoom();
    void overview();
    void continuousCycle();
    void lineWidth_data();
    void lineWidth();
    void printDestination_data();
    void printDestination();
};

namespace {

// Turns each point into a curve sample, x as the time and y as the value, both narrowed to float,
// in the order given.
std::vector<CCurvePoint> samples(const QList<QPointF>& points)
{
    std::vector<CCurvePoint> result;
    for (const QPointF& p : points) {
        CCurvePoint sample;
        sample.m_fTime = float(p.x());
        sample.m_fValue = float(p.y());
        result.push_back(sample);
    }
    return result;
}

// Converts plot segments to QLineF so QCOMPARE can compare them with the expected lists and print
// both on a mismatch.
QList<QLineF> lines(const std::vector<Line>& segments)
{
    QList<QLineF> result;
    for (const Line& s : segments)
        result << QLineF(s.x0, s.y0, s.x1, s.y1);
    return result;
}

// Collects the label texts, read as Latin-1, so whole label sets compare in one step.
QStringList texts(const std::vector<CurvePlot::Label>& labels)
{
    QStringList result;
    for (const auto& label : labels)
        result << QString::fromLatin1(label.text);
    return result;
}

} // namespace

void TestCurvePlot::labelsOfTheExample()
{
    // Time 0 to 10 and value −2 to 2 in an 800 x 600 view (frame corner (200, 150), plot
    // 400 x 300): x labels 5 pixels left of their tick and 15 below the frame, y labels 55 left
    // of the frame, the zero one "0.0" only 25 left, that is 30 pixels further right.
    const CurvePlot::Axes axes = CurvePlot::axes({0.f, 10.f, -2.f, 2.f}, 200.f, 150.f, 1);
    QCOMPARE(texts(axes.xLabels), QStringList({"0.0", "2.50", "5.00", "7.50", "10.00"}));
    QCOMPARE(texts(axes.yLabels),
             QStringList({"-2.0000", "-1.0000", "0.0", "1.0000", "2.0000"}));
    for (int i = 0; i < 5; ++i) {
        const auto& x = axes.xLabels[std::size_t(i)];
        // The frame corner (200, 150) goes with a 400 x 300 plot, so x ticks fall every 400 / 4 =
        // 100 pixels and each label starts 5 before its tick: label 3 sits at 300 − 5 = 295.
        QCOMPARE(x.x, 100.f * float(i) - 5.f);
        QCOMPARE(x.y, -15.f);
        QVERIFY(!x.title);
        const auto& y = axes.yLabels[std::size_t(i)];
        QCOMPARE(y.x, i == 2 ? -25.f : -55.f);
        // y ticks fall every 300 / 4 = 75 pixels, each label 2.5 below its tick: label 4 at 300 −
        // 2.5 = 297.5. Positions are relative to the frame's corner, which is why the first x
        // label is at −5.
        QCOMPARE(y.y, 75.f * float(i) - 2.5f);
        QVERIFY(!y.title);
    }
}

void TestCurvePlot::labelTexts_data()
{
    QTest::addColumn<VisibleWindow>("window");
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    // Neither axis contains zero, so every x label has two decimals and every y label four.
    QTest::newRow("no zero on either axis")
        << VisibleWindow{1.f, 3.f, 0.5f, 4.5f}
        << QStringList{"1.00", "1.50", "2.00", "2.50", "3.00"}
        << QStringList{"0.5000", "1.5000", "2.5000", "3.5000", "4.5000"};
    // Only a tick at exactly 0 prints "0.0"; the others keep their fixed decimals, here −2.00 and
    // −0.2500 for steps of 2 and 0.25.
    QTest::newRow("zero in the middle of the time axis")
        << VisibleWindow{-4.f, 4.f, -1.f, 0.f}
        << QStringList{"-4.00", "-2.00", "0.0", "2.00", "4.00"}
        << QStringList{"-1.0000", "-0.7500", "-0.5000", "-0.2500", "0.0"};
    // The step is a quarter of the span in double precision: a float window 0.1 .. 0.5 does not
    // land exactly on the decimal values, the labels round them.
    QTest::newRow("decimal window")
        << VisibleWindow{0.1f, 0.5f, 1e-4f, 5e-4f}
        << QStringList{"0.10", "0.20", "0.30", "0.40", "0.50"}
        << QStringList{"0.0001", "0.0002", "0.0003", "0.0004", "0.0005"};
    // Below the fourth decimal the y labels cannot tell the values apart.
    QTest::newRow("values below the labels' resolution")
        << VisibleWindow{0.f, 4.f, 1e-6f, 5e-6f}
        << QStringList{"0.0", "1.00", "2.00", "3.00", "4.00"}
        << QStringList{"0.0000", "0.0000", "0.0000", "0.0000", "0.0000"};
    // Four decimals are kept however large the value, and the step of 100 from −123 lands on 77
    // and 177 without rounding.
    QTest::newRow("large values keep their digits")
        << VisibleWindow{0.f, 4000.f, -123.f, 277.f}
        << QStringList{"0.0", "1000.00", "2000.00", "3000.00", "4000.00"}
        << QStringList{"-123.0000", "-23.0000", "77.0000", "177.0000", "277.0000"};
}

void TestCurvePlot::labelTexts()
{
    QFETCH(VisibleWindow, window);
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    // Only the texts and the horizontal offsets are checked; the offsets of −55 and −25 are the
    // same here as with the frame of 200 above, so any frame size serves.
    const CurvePlot::Axes axes = CurvePlot::axes(window, 100.f, 100.f, 3);
    QCOMPARE(texts(axes.xLabels), x);
    QCOMPARE(texts(axes.yLabels), y);
    // Only an exact zero moves to the right.
    for (const auto& label : axes.yLabels)
        QCOMPARE(label.x, label.text == "0.0" ? -25.f : -55.f);
}

void TestCurvePlot::ticksAndTitles_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("U") << 1 << QStringList{"U", "T"};
    QTest::newRow("V") << 2 << QStringList{"V", "T"};
    QTest::newRow("W") << 3 << QStringList{"W", "T"};
    // Component 0 and any value past 3 put no letter beside the y axis, leaving "T" as the only
    // title.
    QTest::newRow("no component yet") << 0 << QStringList{"T"};
    QTest::newRow("unknown component") << 4 << QStringList{"T"};
}

void TestCurvePlot::ticksAndTitles()
{
    // Three interior ticks per axis, 5 pixels into the frame; the component letter above the
    // y axis and "T" right of the x axis, both titles.
    QFETCH(int, component);
    QFETCH(QStringList, titles);
    // The ticks at 80, 160 and 240 show a frame 320 wide, twice the 160 passed, and 240 tall from
    // 120; "T" sits 10 pixels past the width (330) and the letter 10 past the height (250).
    const CurvePlot::Axes axes = CurvePlot::axes({0.f, 1.f, 0.f, 1.f}, 160.f, 120.f, component);
    QCOMPARE(lines(axes.xTicks),
             QList<QLineF>({{80, 0, 80, 5}, {160, 0, 160, 5}, {240, 0, 240, 5}}));
    QCOMPARE(lines(axes.yTicks),
             QList<QLineF>({{0, 60, 5, 60}, {0, 120, 5, 120}, {0, 180, 5, 180}}));
    QCOMPARE(texts(axes.titles), titles);
    for (const auto& title : axes.titles) {
        QVERIFY(title.title);
        if (title.text == "T") {
            QCOMPARE(title.x, 330.f);
            QCOMPARE(title.y, 1.f);
        } else {
            QCOMPARE(title.x, -5.f);
            QCOMPARE(title.y, 250.f);
        }
    }
}

void TestCurvePlot::curveSegments_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("count");
    QTest::addColumn<VisibleWindow>("window");
    QTest::addColumn<QList<QLineF>>("expected");
    // 800 x 600 client: the plot is 400 x 300 pixels.
    const QList<QPointF> ramp{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // This window spans the ramp exactly, so its first and last samples land on the frame's
    // corners.
    const VisibleWindow full{0.f, 4.f, 0.f, 4.f};
    // Each time unit spans 400 / 4 = 100 pixels and each value unit 300 / 4 = 75, so (1, 1) maps
    // to (100, 75) and (4, 4) to (400, 300).
    QTest::newRow("whole curve inside, ends on the frame's edges")
        << ramp << 5 << full
        << QList<QLineF>{{0, 0, 100, 75}, {100, 75, 200, 150}, {200, 150, 300, 225},
                         {300, 225, 400, 300}};
    // The value 9 lies above the window's top of 4, so the segments from time 1 to 2 and from 2 to
    // 3 are both dropped; the remaining ones keep their places and are not clipped.
    QTest::newRow("a value above the window removes both segments touching it")
        << QList<QPointF>{{0, 0}, {1, 1}, {2, 9}, {3, 3}, {4, 4}} << 5 << full
        << QList<QLineF>{{0, 0, 100, 75}, {300, 225, 400, 300}};
    QTest::newRow("a value below the window likewise")
        << QList<QPointF>{{0, 0}, {1, -1}, {2, 2}, {3, 3}, {4, 4}} << 5 << full
        << QList<QLineF>{{200, 150, 300, 225}, {300, 225, 400, 300}};
    // The window 1 to 3 stretches a time unit to 200 pixels counted from time 1: (1, 1) maps to
    // (0, 75) and (3, 3) to (400, 225), and the segments reaching times 0 and 4 are dropped.
    QTest::newRow("times outside a zoomed window go, the rest maps from its corner")
        << ramp << 5 << VisibleWindow{1.f, 3.f, 0.f, 4.f}
        << QList<QLineF>{{0, 75, 200, 150}, {200, 150, 400, 225}};
    QTest::newRow("only the first samples counted")
        << ramp << 3 << full << QList<QLineF>{{0, 0, 100, 75}, {100, 75, 200, 150}};
    QTest::newRow("one sample draws nothing") << ramp << 1 << full << QList<QLineF>{};
    // Two samples with a count of 250 still give their one segment, so the count is held to the
    // samples present.
    QTest::newRow("a count beyond the samples stops at the last one")
        << ramp.mid(0, 2) << 250 << full << QList<QLineF>{{0, 0, 100, 75}};
    QTest::newRow("a negative count draws nothing") << ramp << -3 << full << QList<QLineF>{};
    // A window with no width or no height gives no segments at all, even though every sample lies
    // on its edge.
    QTest::newRow("all samples at one time: no width, no curve")
        << QList<QPointF>{{2, 0}, {2, 1}, {2, 2}} << 3 << VisibleWindow{2.f, 2.f, 0.f, 2.f}
        << QList<QLineF>{};
    QTest::newRow("a constant curve: no height, no curve")
        << QList<QPointF>{{0, 1}, {1, 1}, {2, 1}} << 3 << VisibleWindow{0.f, 2.f, 1.f, 1.f}
        << QList<QLineF>{};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Non-finite window bounds likewise yield an empty list.
    QTest::newRow("a window that is not a number") << ramp << 5
                                                   << VisibleWindow{0.f, nan, 0.f, 4.f}
                                                   << QList<QLineF>{};
    QTest::newRow("an infinite window") << ramp << 5 << VisibleWindow{-inf, inf, 0.f, 4.f}
                                        << QList<QLineF>{};
}

void TestCurvePlot::curveSegments()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(int, count);
    QFETCH(VisibleWindow, window);
    QFETCH(QList<QLineF>, expected);
    // The 800 x 600 client gives the 400 x 300 plot that all the expected coordinates assume.
    const auto segments = CurvePlot::curveSegments(samples(points), count, window, 800.f, 600.f);
    QCOMPARE(lines(segments), expected);
}

void TestCurvePlot::zoom_data()
{
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("zooms");
    // 800 x 600 client, window x 0..4, y 0..2: a drag between (300, 225) and (500, 375)
    // selects x 1 to 3 and y 0.5 to 1.5, whichever corner it starts from.
    QTest::newRow("upper left to lower right") << QPoint(300, 225) << QPoint(500, 375) << true;
    QTest::newRow("lower right to upper left") << QPoint(500, 375) << QPoint(300, 225) << true;
    QTest::newRow("lower left to upper right") << QPoint(300, 375) << QPoint(500, 225) << true;
    QTest::newRow("upper right to lower left") << QPoint(500, 225) << QPoint(300, 375) << true;
    // A click, or a drag along one axis only, encloses no area and yields no window, so the zoom
    // is refused.
    QTest::newRow("a click without a move") << QPoint(300, 225) << QPoint(300, 225) << false;
    QTest::newRow("no width") << QPoint(300, 225) << QPoint(300, 375) << false;
    QTest::newRow("no height") << QPoint(300, 225) << QPoint(500, 225) << false;
}

void TestCurvePlot::zoom()
{
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, corner);
    QFETCH(bool, zooms);
    // From the frame edge at 150, y 225 is 75 pixels in and 375 is 225 in, a quarter and three
    // quarters of the span 2, giving 0.5 and 1.5; both corners sit symmetric about the frame's
    // middle.
    const auto zoomed = CurvePlot::zoomRectangle(anchor, corner, 800, 600, {0.f, 4.f, 0.f, 2.f});
    QCOMPARE(zoomed.has_value(), zooms);
    if (!zooms)
        return;
    // The bounds come out ordered, low below high, whichever corner the drag began from.
    QCOMPARE(zoomed->xLo, 1.f);
    QCOMPARE(zoomed->xHi, 3.f);
    QCOMPARE(zoomed->yLo, 0.5f);
    QCOMPARE(zoomed->yHi, 1.5f);
}

void TestCurvePlot::overview()
{
    // Before a load Overview changes nothing; after a zoom it restores the loaded extents.
    CPulsaraDoc doc;
    doc.m_fXMin = 1.f;
    doc.m_fXMax = 2.f;
    // The document has no loaded curve yet, so overview reports false and leaves the displayed
    // window as it was.
    QVERIFY(!CurvePlot::overview(doc));
    QCOMPARE(doc.m_fXMin, 1.f);
    QCOMPARE(doc.m_fXMax, 2.f);

    doc.m_bCurveLoaded = 1;
    doc.m_fFullXMin = 0.f;
    doc.m_fFullXMax = 10.f;
    doc.m_fFullYMin = -2.f;
    doc.m_fFullYMax = 2.f;
    // setDisplayedWindow writes the four bounds into the document's displayed fields, which the
    // next checks read back.
    CurvePlot::setDisplayedWindow(doc, {2.f, 4.f, -1.f, 0.5f});
    QCOMPARE(doc.m_fXMin, 2.f);
    QCOMPARE(doc.m_fYMax, 0.5f);
    // After a zoom, overview returns true and copies the full extents back over all four displayed
    // bounds.
    QVERIFY(CurvePlot::overview(doc));
    QCOMPARE(doc.m_fXMin, 0.f);
    QCOMPARE(doc.m_fXMax, 10.f);
    QCOMPARE(doc.m_fYMin, -2.f);
    QCOMPARE(doc.m_fYMax, 2.f);
}

void TestCurvePlot::continuousCycle()
{
    // Ticks 1, 2, 3, 4, ... load U, V, W, U, ...
    QList<int> components;
    // The component goes round 1, 2, 3: tick 4 maps to 1 and tick 7 to 1 again, a cycle of three.
    for (int tick = 1; tick <= 7; ++tick)
        components << CurvePlot::continuousComponent(tick);
    QCOMPARE(components, QList<int>({1, 2, 3, 1, 2, 3, 1}));
}

void TestCurvePlot::lineWidth_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<bool>("accepted");
    // A width is accepted only if it is greater than zero and finite; 0.5 and 12 pass, while zero,
    // negatives, NaN and infinity fail.
    QTest::newRow("initial 0.5") << 0.5f << true;
    QTest::newRow("wide") << 12.f << true;
    QTest::newRow("zero") << 0.f << false;
    QTest::newRow("negative") << -1.f << false;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << false;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << false;
}

void TestCurvePlot::lineWidth()
{
    QFETCH(float, width);
    QFETCH(bool, accepted);
    QCOMPARE(CurvePlot::lineWidthAccepted(width), accepted);
}

void TestCurvePlot::printDestination_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QList<int>>("printer"); // printable width, pixels per inch across, down
    QTest::addColumn<QRect>("destination");
    // The 600 x 300 client spans the printable 4800 dots, 8 inches at 600 per inch; half of that,
    // 4 inches at 600 dots per inch down, is 2400 dots.
    QTest::newRow("600 x 300 at 600 dpi") << QSize(600, 300) << QList<int>{4800, 600, 600}
                                          << QRect(0, 0, 4800, 2400);
    // With 300 rows per inch down, the same 4 inches come to 4 × 300 = 1200 dots.
    QTest::newRow("coarser rows print lower")
        << QSize(600, 300) << QList<int>{4800, 600, 300} << QRect(0, 0, 4800, 1200);
    // 4800 × 303 / 700 = 2077.7, cut to 2077 rather than rounded to 2078.
    QTest::newRow("height truncated") << QSize(700, 303) << QList<int>{4800, 600, 600}
                                      << QRect(0, 0, 4800, 2077);
    // A zero client width gives a null QRect.
    QTest::newRow("no client area") << QSize(0, 300) << QList<int>{4800, 600, 600} << QRect();
}

void TestCurvePlot::printDestination()
{
    // The curve view prints its picture across the printable width, keeping its proportions in
    // physical units, the height truncated.
    QFETCH(QSize, client);
    QFETCH(QList<int>, printer);
    QFETCH(QRect, destination);
    QCOMPARE(PictureOutput::printDestination(client.width(), client.height(), printer[0],
                                             printer[1], printer[2]),
             destination);
}

QTEST_GUILESS_MAIN(TestCurvePlot)
#include "tst_curveplot.moc"

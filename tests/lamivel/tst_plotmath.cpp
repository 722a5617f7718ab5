// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"
#include "core/PlotMath.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace PlotMath;

/// The plot view's arithmetic: visible window, ticks and labels, culling and mapping of curve
/// segments, panel layout and pick, radius labels, wave-surface segments and button placement.
class TestPlotMath : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each slot after its "_data" partner, once per row that partner adds; QFETCH
    // reads that row's columns by name and type, so a name or type must match its addColumn
    // exactly.
    void colorRef_data();
    void colorRef();
    void labelOffset_data();
    void labelOffset();
    void visibleWindow_data();
    void visibleWindow();
    void axisLayout_data();
    void axisLayout();
    void axesRoundTheYMinimum_data();
    void axesRoundTheYMinimum();
    void segmentCulling_data();
    void segmentCulling();
    void curveSegments_data();
    void curveSegments();
    void sixPanelLayout_data();
    void sixPanelLayout();
    void pickPanel_data();
    void pickPanel();
    void gridGeometry();
    void radiusLabels_data();
    void radiusLabels();
    void surfaceScale_data();
    void surfaceScale();
    void surfaceSegments_data();
    void surfaceSegments();
    void pushButtons_data();
    void pushButtons();
};

namespace {

// Turns each label's Latin-1 bytes into a QString so a whole axis can be compared as one
// QStringList and a mismatch prints readable text.
QStringList texts(const AxisLayout& layout)
{
    QStringList list;
    for (const auto& label : layout.labels)
        list << QString::fromLatin1(label.text);
    return list;
}

// Collects the label positions in drawing order, so a comparison also checks their order.
QList<float> labelPositions(const AxisLayout& layout)
{
    QList<float> list;
    for (const auto& label : layout.labels)
        list << label.position;
    return list;
}

/// Five rows with x = 0..4; column 2 at y = 1 and column 3 at y = 3 everywhere; window 0..4.
void fillTable(CDBDoc& doc)
{
    doc.m_nRows = 5;
    doc.m_nCols = 4;
    for (int j = 0; j < 5; ++j) {
        // Column 0 holds 1 to 5 and column 1 the abscissae 0 to 4; the curve checks below read x
        // of row j as j.
        doc.m_column[0].m_dValue[j] = j + 1;
        doc.m_column[1].m_dValue[j] = j;
        doc.m_column[2].m_dValue[j] = 1.0;
        doc.m_column[3].m_dValue[j] = 3.0;
    }
    for (int i = 0; i < 4; ++i) {
        // The default colours matter: curveSegments expects column 2 drawn red and column 3 blue.
        doc.SetDefaultColor(i);
        doc.m_column[i].m_bVisible = 1;
        doc.m_column[i].m_bSolid = 1;
    }
    // Both axes span 0 to 4, so with an 800 x 600 client one unit is 100 pixels across and 75
    // pixels up.
    doc.m_dViewXMin = doc.m_dViewYMin = 0.0;
    doc.m_dViewXMax = doc.m_dViewYMax = 4.0;
}

} // namespace

void TestPlotMath::colorRef_data()
{
    QTest::addColumn<quint32>("colorRef");
    QTest::addColumn<float>("r");
    QTest::addColumn<float>("g");
    QTest::addColumn<float>("b");
    QTest::newRow("white") << quint32(0xFFFFFF) << 1.f << 1.f << 1.f;
    QTest::newRow("blue has the high byte") << quint32(0xFF0000) << 0.f << 0.f << 1.f;
    QTest::newRow("red has the low byte") << quint32(0x0000FF) << 1.f << 0.f << 0.f;
    // 0x804020 splits low byte first: 0x20 = 32 red, 0x40 = 64 green, 0x80 = 128 blue.
    QTest::newRow("mixed") << quint32(0x804020) << 32.f / 255.f << 64.f / 255.f << 128.f / 255.f;
}

void TestPlotMath::colorRef()
{
    // A view colour keeps red in its low byte; each byte becomes byte / 255, and back.
    QFETCH(quint32, colorRef);
    QFETCH(float, r);
    QFETCH(float, g);
    QFETCH(float, b);
    const Rgb rgb = colorRefToRgb(colorRef);
    QCOMPARE(rgb.r, r);
    QCOMPARE(rgb.g, g);
    QCOMPARE(rgb.b, b);
    // The round trip must give back the exact starting value, so byte / 255 and its inverse may
    // not drift by one.
    QCOMPARE(rgbToColorRef(rgb), colorRef);
}

void TestPlotMath::labelOffset_data()
{
    QTest::addColumn<int>("pan");
    QTest::addColumn<int>("offset");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    // Odd pans gain one before halving: −1 → 0 → 0, −3 → −2 → −1, while 3 → 4 → 2.
    QTest::newRow("-1 truncates towards zero") << -1 << 0;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("-2") << -2 << -1;
    QTest::newRow("3") << 3 << 2;
    QTest::newRow("-3") << -3 << -1;
}

void TestPlotMath::labelOffset()
{
    // Labels move by whole quarters: half the pan steps, odd steps rounded up, dividing
    // towards zero.
    QFETCH(int, pan);
    QFETCH(int, offset);
    QCOMPARE(PlotMath::labelOffset(pan), offset);
}

void TestPlotMath::visibleWindow_data()
{
    QTest::addColumn<int>("panX");
    QTest::addColumn<int>("panY");
    // The x span is 4, so one step is 0.5; the y span is 2, so one step is 0.25.
    QTest::addColumn<QList<float>>("expected"); // xLo, xHi, yLo, yHi for x 0..4, y 1..3
    QTest::newRow("no pan") << 0 << 0 << QList<float>{0.f, 4.f, 1.f, 3.f};
    QTest::newRow("right one step") << 1 << 0 << QList<float>{0.5f, 4.5f, 1.f, 3.f};
    QTest::newRow("left one step") << -1 << 0 << QList<float>{-0.5f, 3.5f, 1.f, 3.f};
    QTest::newRow("up two steps") << 0 << 2 << QList<float>{0.f, 4.f, 1.5f, 3.5f};
    // Eight steps move a whole span: x by +4 to 4..8, y by −2 to −1..1.
    QTest::newRow("a whole span") << 8 << -8 << QList<float>{4.f, 8.f, -1.f, 1.f};
}

void TestPlotMath::visibleWindow()
{
    // The visible window keeps the displayed window's size and moves by eighths of it.
    QFETCH(int, panX);
    QFETCH(int, panY);
    QFETCH(QList<float>, expected);
    const VisibleWindow w = PlotMath::visibleWindow(0.0, 4.0, 1.0, 3.0, panX, panY);
    QCOMPARE((QList<float>{w.xLo, w.xHi, w.yLo, w.yHi}), expected);
}

void TestPlotMath::axisLayout_data()
{
    QTest::addColumn<double>("viewMin");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("pan");
    QTest::addColumn<bool>("yAxis");
    QTest::addColumn<QList<float>>("ticks");
    QTest::addColumn<QList<float>>("positions");
    QTest::addColumn<QStringList>("labels");
    // With an axis length of 400, quarters fall at 100, 200 and 300 and mid-quarters at 50, 150,
    // 250 and 350.
    const QList<float> quarters{100.f, 200.f, 300.f};
    const QList<float> edges{0.f, 100.f, 200.f, 300.f, 400.f};
    const QList<float> mids{50.f, 150.f, 250.f, 350.f};
    QTest::newRow("x, no pan") << 0.0 << 1.0 << 0 << false << quarters << edges
                               << QStringList{"0.0", "1.0", "2.0", "3.0", "4.0"};
    // The first label value is viewMin + labelOffset(pan) × step: pan 1 gives offset 1, so labels
    // start at 1.0; pan −3 gives −1, so they start at −1.0.
    QTest::newRow("x, right one step") << 0.0 << 1.0 << 1 << false << mids << mids
                                       << QStringList{"1.0", "2.0", "3.0", "4.0"};
    QTest::newRow("x, left one step") << 0.0 << 1.0 << -1 << false << mids << mids
                                      << QStringList{"0.0", "1.0", "2.0", "3.0"};
    QTest::newRow("x, right two steps") << 0.0 << 1.0 << 2 << false << quarters << edges
                                        << QStringList{"1.0", "2.0", "3.0", "4.0", "5.0"};
    QTest::newRow("x, left three steps") << 0.0 << 1.0 << -3 << false << mids << mids
                                         << QStringList{"-1.0", "0.0", "1.0", "2.0"};
    // On the y axis zero prints with one decimal and every other value with two; x labels use one
    // decimal throughout.
    QTest::newRow("y, zero has one decimal") << 0.0 << 0.5 << 0 << true << quarters << edges
                                             << QStringList{"0.0", "0.50", "1.00", "1.50", "2.00"};
    QTest::newRow("y, negative start") << -1.0 << 0.5 << 0 << true << quarters << edges
                                       << QStringList{"-1.00", "-0.50", "0.0", "0.50", "1.00"};
}

void TestPlotMath::axisLayout()
{
    // Even pans give three ticks and five labels at the quarters; odd pans four ticks and
    // labels at the mid-quarters, values counted from the window's minimum.
    QFETCH(double, viewMin);
    QFETCH(double, step);
    QFETCH(int, pan);
    QFETCH(bool, yAxis);
    QFETCH(QList<float>, ticks);
    QFETCH(QList<float>, positions);
    QFETCH(QStringList, labels);
    const AxisLayout layout = PlotMath::axisLayout(viewMin, step, pan, 400.f, yAxis);
    // The ticks are copied into a QList so QCOMPARE can compare them against the float list and
    // print both on failure.
    QCOMPARE(QList<float>(layout.ticks.begin(), layout.ticks.end()), ticks);
    QCOMPARE(labelPositions(layout), positions);
    QCOMPARE(texts(layout), labels);
}

void TestPlotMath::axesRoundTheYMinimum_data()
{
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<double>("roundedMin");
    QTest::addColumn<QStringList>("labels");
    // 0.123456 rounds to 0.12; the step (1.123456 − 0.12) / 4 = 0.2509 rounds to 0.25, giving
    // 0.12, 0.37, 0.62, 0.87 and 1.12.
    QTest::newRow("minimum to two decimals") << 0.123456 << 1.123456 << 0.12
                                             << QStringList{"0.12", "0.37", "0.62", "0.87", "1.12"};
    // 1.02 / 4 = 0.255 is printed 0.26; without rounding the step the labels would read
    // 0.51, 0.77 and 1.02.
    QTest::newRow("step to two decimals") << 0.0 << 1.02 << 0.0
                                          << QStringList{"0.0", "0.26", "0.52", "0.78", "1.04"};
}

void TestPlotMath::axesRoundTheYMinimum()
{
    // Every axes paint rounds the document's y minimum in place, and the y step with it; the
    // x axis is left as it is.
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, roundedMin);
    QFETCH(QStringList, labels);
    CDBDoc doc;
    doc.m_dViewXMin = 0.0123;
    doc.m_dViewXMax = 4.0123;
    doc.m_dViewYMin = yMin;
    doc.m_dViewYMax = yMax;
    // The half sizes 200 and 150 give axes twice as long: x labels run 0..400 and y labels 0..300
    // in steps of a quarter.
    const Axes axes = prepareAxes(doc, 0, 0, 200.f, 150.f);
    QCOMPARE(doc.m_dViewYMin, roundedMin);
    // Only the y minimum is rewritten; the y maximum and both x bounds must stay exactly as set.
    QCOMPARE(doc.m_dViewYMax, yMax);
    QCOMPARE(doc.m_dViewXMin, 0.0123);
    QCOMPARE(texts(axes.y), labels);
    QCOMPARE(labelPositions(axes.y), (QList<float>{0.f, 75.f, 150.f, 225.f, 300.f}));
    QCOMPARE(labelPositions(axes.x), (QList<float>{0.f, 100.f, 200.f, 300.f, 400.f}));
}

void TestPlotMath::segmentCulling_data()
{
    QTest::addColumn<QList<double>>("segment"); // x0, y0, x1, y1 in window x 0..4, y 1..3
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside") << QList<double>{1, 2, 2, 2.5} << true;
    QTest::newRow("on the edges") << QList<double>{0, 1, 4, 3} << true;
    QTest::newRow("starts left") << QList<double>{-0.1, 2, 1, 2} << false;
    QTest::newRow("ends right") << QList<double>{3, 2, 4.1, 2} << false;
    QTest::newRow("starts below") << QList<double>{1, 0.9, 2, 2} << false;
    QTest::newRow("ends below") << QList<double>{1, 2, 2, 0.9} << false;
    QTest::newRow("starts above") << QList<double>{1, 3.1, 2, 2} << false;
    QTest::newRow("ends above") << QList<double>{1, 2, 2, 3.1} << false;
    // Only six tests: a backwards segment starting right of the window is not caught.
    QTest::newRow("backwards from the right") << QList<double>{5, 2, 3, 2} << true;
    // A NaN coordinate is expected to drop the segment, as any end outside does.
    QTest::newRow("not a number") << QList<double>{std::nan(""), 2, 1, 2} << false;
}

void TestPlotMath::segmentCulling()
{
    // A segment is kept only when all six tests pass; one end outside drops it whole.
    QFETCH(QList<double>, segment);
    QFETCH(bool, inside);
    const VisibleWindow window{0.f, 4.f, 1.f, 3.f};
    QCOMPARE(segmentInside(window, segment[0], segment[1], segment[2], segment[3]), inside);
}

void TestPlotMath::curveSegments_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("panX");
    // Expected segments as "column:row" in drawing order.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all solid") << "" << 0
                               << QStringList{"2:0", "2:1", "2:2", "2:3", "3:0", "3:1", "3:2", "3:3"};
    QTest::newRow("column 3 deleted") << "delete" << 0 << QStringList{"2:0", "2:1", "2:2", "2:3"};
    // Dashing keeps only even segments of the column: 3:1 and 3:3 are skipped.
    QTest::newRow("column 3 dashed") << "dash" << 0
                                     << QStringList{"2:0", "2:1", "2:2", "2:3", "3:0", "3:2"};
    // Panning one step right gives a window 0.5..4.5, so each column's first segment, starting at
    // x = 0, falls outside while the last, ending at 4, stays.
    QTest::newRow("panned right: first segments culled")
        << "" << 1 << QStringList{"2:1", "2:2", "2:3", "3:1", "3:2", "3:3"};
    // Row 2 of column 2 is 4.5, above the top of 4, so segments 2:1 and 2:2, which share that
    // point, are both dropped.
    QTest::newRow("a point above the window drops both its segments")
        << "spike" << 0 << QStringList{"2:0", "2:3", "3:0", "3:1", "3:2", "3:3"};
    // The NaN sits at row 3, the shared end of segments 2:2 and 2:3.
    QTest::newRow("a NaN drops its segments") << "nan" << 0
                                              << QStringList{"2:0", "2:1", "3:0", "3:1", "3:2", "3:3"};
    QTest::newRow("two columns draw nothing") << "twoColumns" << 0 << QStringList{};
    QTest::newRow("one row draws nothing") << "oneRow" << 0 << QStringList{};
    // A zero-width or zero-height window would divide by zero in the mapping; these rows expect
    // nothing drawn instead of non-finite coordinates.
    QTest::newRow("window of zero width") << "zeroWidth" << 0 << QStringList{};
    QTest::newRow("window of zero height") << "zeroHeight" << 0 << QStringList{};
    // Asking for 40 columns gives the same segments as the plain table.
    QTest::newRow("more columns than stored") << "tooManyColumns" << 0
                                              << QStringList{"2:0", "2:1", "2:2", "2:3", "3:0",
                                                             "3:1", "3:2", "3:3"};
}

void TestPlotMath::curveSegments()
{
    // Which segments of the table are drawn, in which order, and where the mapping puts them.
    QFETCH(QString, change);
    QFETCH(int, panX);
    QFETCH(QStringList, expected);
    CDBDoc doc;
    fillTable(doc);
    if (change == "delete")
        doc.m_column[3].m_bVisible = 0;
    else if (change == "dash")
        doc.m_column[3].m_bSolid = 0;
    else if (change == "spike")
        doc.m_column[2].m_dValue[2] = 4.5;
    else if (change == "nan")
        doc.m_column[2].m_dValue[3] = std::numeric_limits<double>::quiet_NaN();
    else if (change == "twoColumns")
        doc.m_nCols = 2;
    else if (change == "oneRow")
        doc.m_nRows = 1;
    else if (change == "zeroWidth")
        doc.m_dViewXMax = doc.m_dViewXMin;
    else if (change == "zeroHeight")
        doc.m_dViewYMax = doc.m_dViewYMin;
    else if (change == "tooManyColumns")
        doc.m_nCols = 40;
    // The window is derived from the document as the view derives it, so the pan rows exercise
    // visibleWindow and culling together.
    const VisibleWindow window = PlotMath::visibleWindow(doc.m_dViewXMin, doc.m_dViewXMax,
                                                         doc.m_dViewYMin, doc.m_dViewYMax, panX, 0);
    const auto segments = PlotMath::curveSegments(doc, window, 800.f, 600.f);
    QStringList got;
    for (const auto& s : segments) {
        got << QStringLiteral("%1:%2").arg(s.record).arg(s.index);
        QVERIFY(std::isfinite(s.x0) && std::isfinite(s.y0) && std::isfinite(s.x1)
                && std::isfinite(s.y1));
        // X = W/2 (x − xLo)/sx, Y = H/2 (y − yLo)/sy; x of row j is j.
        QCOMPARE(s.x0, float(400.0 * (s.index - window.xLo) / 4.0));
        QCOMPARE(s.x1, float(400.0 * (s.index + 1 - window.xLo) / 4.0));
        const double y = doc.m_column[s.record].m_dValue[s.index];
        // The window's y minimum is 0 here, so y needs no shift: column 3 at y = 3 maps to 300 × 3
        // / 4 = 225.
        QCOMPARE(s.y0, float(300.0 * y / 4.0));
        // Green is not compared; red and blue are enough to tell column 2 from column 3.
        const PlotMath::Rgb c = s.record == 2 ? Rgb{1, 0, 0} : Rgb{0, 0, 1};
        QCOMPARE(s.color.r, c.r);
        QCOMPARE(s.color.b, c.b);
    }
    QCOMPARE(got, expected);
}

void TestPlotMath::sixPanelLayout_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<float>("size");
    QTest::addColumn<float>("gap");
    QTest::addColumn<float>("margin");
    QTest::addColumn<QList<QPointF>>("centres");
    // At 900 x 600 the panel is 200, the gap (900 − 3 × 200) / 4 = 75 and the margin (600 − 2 ×
    // 200) / 3 = 66.67; centres are gap + 100 = 175 then every 275, and margin + 100 = 166.67 then
    // 433.33.
    QTest::newRow("900 x 600") << QSize(900, 600) << 200.f << 75.f << 600.f / 9.f
                               << QList<QPointF>{{175, 500.0 / 3}, {450, 500.0 / 3},
                                                 {725, 500.0 / 3}, {175, 1300.0 / 3},
                                                 {450, 1300.0 / 3}, {725, 1300.0 / 3}};
    // The three rows agree with a panel size of the smaller of w/4 and h/3: here 400 / 4 = 100, so
    // gaps are 25 and margins (600 − 200) / 3 = 133.33.
    QTest::newRow("400 x 600") << QSize(400, 600) << 100.f << 25.f << 400.f / 3.f
                               << QList<QPointF>{{75, 550.0 / 3}, {200, 550.0 / 3},
                                                 {325, 550.0 / 3}, {75, 1250.0 / 3},
                                                 {200, 1250.0 / 3}, {325, 1250.0 / 3}};
    QTest::newRow("square") << QSize(600, 600) << 150.f << 37.5f << 100.f
                            << QList<QPointF>{{112.5, 175}, {300, 175}, {487.5, 175},
                                              {112.5, 425}, {300, 425}, {487.5, 425}};
}

void TestPlotMath::sixPanelLayout()
{
    // Panel size, gaps, margins and centres (y up; panels 0 to 2 are the bottom row).
    QFETCH(QSize, client);
    QFETCH(float, size);
    QFETCH(float, gap);
    QFETCH(float, margin);
    QFETCH(QList<QPointF>, centres);
    const PanelLayout layout = PlotMath::sixPanelLayout(client.width(), client.height());
    QCOMPARE(layout.size, size);
    QCOMPARE(layout.gap, gap);
    // The margin is a third of a height and not exact in float, so it and the centres are checked
    // within 1e-3.
    QVERIFY(qAbs(layout.margin - margin) < 1e-3);
    for (int p = 0; p < 6; ++p) {
        QVERIFY2(qAbs(layout.centre[p].x() - centres[p].x()) < 1e-3
                     && qAbs(layout.centre[p].y() - centres[p].y()) < 1e-3,
                 qPrintable(QStringLiteral("panel %1 at %2, %3").arg(p)
                                .arg(layout.centre[p].x()).arg(layout.centre[p].y())));
    }
}

void TestPlotMath::pickPanel_data()
{
    QTest::addColumn<QPointF>("point"); // view pixels, y up, client 900 x 600
    QTest::addColumn<int>("panel");
    // At 900 x 600 panel 0 covers x 75..275 and y 66.67..266.67; neighbours in a row are 275
    // apart.
    QTest::newRow("bottom left centre") << QPointF(175, 166.67) << 0;
    QTest::newRow("bottom right") << QPointF(725, 100) << 2;
    QTest::newRow("top middle") << QPointF(450, 433.33) << 4;
    QTest::newRow("left border of panel 0") << QPointF(75, 166) << 0;
    // Panel 5's centre is at x 725, so its right border lies at 725 + 100 = 825.
    QTest::newRow("right border of panel 5") << QPointF(825, 433) << 5;
    // x = 300 lies in the gap 275..350 between panels 0 and 1.
    QTest::newRow("gap between panels") << QPointF(300, 166) << -1;
    // y = 300 lies between the bottom row's top at 266.67 and the top row's bottom at 366.67.
    QTest::newRow("margin between rows") << QPointF(175, 300) << -1;
    QTest::newRow("outside everything") << QPointF(5, 5) << -1;
}

void TestPlotMath::pickPanel()
{
    // The first panel whose square holds the point, borders included; −1 between panels.
    QFETCH(QPointF, point);
    QFETCH(int, panel);
    const PanelLayout layout = PlotMath::sixPanelLayout(900.f, 600.f);
    QCOMPARE(PlotMath::pickPanel(layout, float(point.x()), float(point.y())), panel);
}

void TestPlotMath::gridGeometry()
{
    // The grid's square, rays and circles around (100, 50) with side 60: the rays end on the
    // square, the third set repeats the diagonals, the circles step by s/10.
    const auto square = gridSquare(100.f, 50.f, 60.f);
    // Side 60 around (100, 50) gives a square from x 70 to 130 and y 20 to 80, drawn as four
    // edges.
    QCOMPARE(square.size(), std::size_t(4));
    QCOMPARE(square[0].x0, 70.f);
    QCOMPARE(square[0].y1, 80.f);
    QCOMPARE(square[3].x1, 130.f);
    QCOMPARE(square[3].y0, 20.f);

    const auto rays = gridRays(100.f, 50.f, 60.f);
    // Four rays, then three sets of eight; only the 28 − 4 from index 4 on are required to start
    // at the centre and end on the square.
    QCOMPARE(rays.size(), std::size_t(4 + 3 * 8));
    for (std::size_t i = 4; i < rays.size(); ++i) {
        QCOMPARE(rays[i].x0, 100.f);
        QCOMPARE(rays[i].y0, 50.f);
        const bool onSquare = qAbs(qAbs(rays[i].x1 - 100.f) - 30.f) < 1e-4
                              || qAbs(qAbs(rays[i].y1 - 50.f) - 30.f) < 1e-4;
        QVERIFY(onSquare);
    }
    QCOMPARE(rays[4].x1, 130.f);
    // With h = 30, t = h/3 = 10 lifts the end to 50 + 10 = 60 on the right edge.
    QCOMPARE(rays[4].y1, 60.f); // t = h/3
    QCOMPARE(rays[20].x1, 130.f);
    // Index 20 = 4 + 2 × 8 is the first ray of the third set, ending on the corner (130, 80).
    QCOMPARE(rays[20].y1, 80.f); // t = h: the diagonal again
    // Circles step by 60 / 10 = 6 up to half the side, 30.
    QCOMPARE(circleRadii(60.f), (std::array<float, 5>{6.f, 12.f, 18.f, 24.f, 30.f}));
    // The constant is compared with an exact literal, so any change to its value, even a
    // recomputation, fails here.
    QCOMPARE(kGridDegToRad, 0.017453277777777776);
}

void TestPlotMath::radiusLabels_data()
{
    QTest::addColumn<double>("surfMax");
    QTest::addColumn<QStringList>("labels");
    // A maximum of 2 gives a quarter of 0.5 and six labels for k = 0 to 5; only k = 0 prints with
    // one decimal.
    QTest::newRow("2.0") << 2.0 << QStringList{"0.0", "0.50", "1.00", "1.50", "2.00", "2.50"};
    // A quarter of 0.5 is 0.125, which these rows expect printed and used as 0.12, so the sixth
    // label is 0.60 rather than 0.625.
    QTest::newRow("step rounded first") << 0.5
                                        << QStringList{"0.0", "0.12", "0.24", "0.36", "0.48", "0.60"};
    // A zero maximum still yields six labels, all zero.
    QTest::newRow("zero maximum") << 0.0 << QStringList{"0.0", "0.00", "0.00", "0.00", "0.00", "0.00"};
}

void TestPlotMath::radiusLabels()
{
    // Radius labels name the circles: k times a quarter of the block's maximum, that quarter
    // rounded to two decimals before it is multiplied.
    QFETCH(double, surfMax);
    QFETCH(QStringList, labels);
    QStringList got;
    for (const QByteArray& text : PlotMath::radiusLabels(surfMax))
        got << QString::fromLatin1(text);
    QCOMPARE(got, labels);
}

void TestPlotMath::surfaceScale_data()
{
    QTest::addColumn<double>("surfMax");
    QTest::addColumn<double>("scale");
    // 200 / (2.5 × 2) = 40 pixels per unit.
    QTest::newRow("ordinary") << 2.0 << 40.0;
    QTest::newRow("zero maximum") << 0.0 << 0.0;
    // A negative maximum also gives 0, although its quotient would be finite, so the rule covers
    // non-positive maximums as well as non-finite ones.
    QTest::newRow("negative maximum") << -1.0 << 0.0;
    QTest::newRow("not a number") << std::nan("") << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
}

void TestPlotMath::surfaceScale()
{
    // s / (2.5 max) pixels per unit, and 0 (draw no curve) where that would not be finite.
    QFETCH(double, surfMax);
    QFETCH(double, scale);
    QCOMPARE(PlotMath::surfaceScale(200.f, surfMax), scale);
}

void TestPlotMath::surfaceSegments_data()
{
    QTest::addColumn<QString>("change");
    // The two rows with 5 and 2 curves expect the same segments, so this count does not limit
    // which records are drawn.
    QTest::addColumn<int>("curves"); // m_nSurfCurves of the last load
    QTest::addColumn<QStringList>("expected"); // "record:point" in drawing order
    // Four points give three segments per record; only records 0 to 2 appear, point index outer
    // and record inner.
    QTest::newRow("three curves interleave")
        << "" << 5 << QStringList{"0:0", "1:0", "2:0", "0:1", "1:1", "2:1", "0:2", "1:2", "2:2"};
    // Records 1 and 2 are marked not visible, as a load that left them empty would.
    QTest::newRow("records the load marked empty are left out")
        << "empty12" << 3 << QStringList{"0:0", "0:1", "0:2"};
    // The header of the last file read belongs to another block and hides nothing here.
    QTest::newRow("another block's header") << "" << 2
                                            << QStringList{"0:0", "1:0", "2:0", "0:1", "1:1",
                                                           "2:1", "0:2", "1:2", "2:2"};
    QTest::newRow("a deleted record") << "delete1" << 5
                                      << QStringList{"0:0", "2:0", "0:1", "2:1", "0:2", "2:2"};
    // Dashing drops the record's odd segments, here only 2:1.
    QTest::newRow("a dashed record") << "dash2" << 5
                                     << QStringList{"0:0", "1:0", "2:0", "0:1", "1:1", "0:2",
                                                    "1:2", "2:2"};
    // Point 2 of record 1 is infinite, so segments 1:1 and 1:2, which both end on it, are dropped.
    QTest::newRow("an infinite point") << "inf" << 5
                                       << QStringList{"0:0", "1:0", "2:0", "0:1", "2:1", "0:2", "2:2"};
}

void TestPlotMath::surfaceSegments()
{
    // Points outer, records 0 to 2 inner; records not visible (deleted, or left empty by the
    // load), odd dashes and segments with a non-finite end are left out.
    QFETCH(QString, change);
    QFETCH(int, curves);
    QFETCH(QStringList, expected);
    CDBDoc doc;
    doc.m_nSurfPoints = 4;
    doc.m_nSurfCurves = curves;
    // Block 3 is filled, and the last check asks for block 6, which holds nothing to draw.
    auto& block = doc.m_surface[3];
    for (int r = 0; r < 5; ++r) {
        block[r].m_bVisible = 1;
        block[r].m_bSolid = 1;
        for (int q = 0; q < 4; ++q) {
            // x = r + 1 + q and y = −q make every segment's coordinates predictable: x0 = record +
            // 1 + index and y1 = −(index + 1).
            block[r].m_dX[q] = r + 1.0 + q;
            block[r].m_dY[q] = -q;
        }
    }
    if (change == "delete1")
        block[1].m_bVisible = 0;
    else if (change == "empty12")
        block[1].m_bVisible = block[2].m_bVisible = 0;
    else if (change == "dash2")
        block[2].m_bSolid = 0;
    else if (change == "inf")
        block[1].m_dY[2] = std::numeric_limits<double>::infinity();
    QStringList got;
    for (const auto& s : PlotMath::surfaceSegments(doc, 3)) {
        got << QStringLiteral("%1:%2").arg(s.record).arg(s.index);
        QCOMPARE(s.x0, float(s.record + 1 + s.index));
        QCOMPARE(s.y1, float(-(s.index + 1)));
    }
    QCOMPARE(got, expected);
    // Block index 6 yields no segments.
    QVERIFY(PlotMath::surfaceSegments(doc, 6).empty());
}

void TestPlotMath::pushButtons_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("fixed");
    // At 800 x 600 the frame is x 200..600 and y 150..450; the fixed buttons start at x 630, clear
    // of it.
    QTest::newRow("800 x 600 keeps the fixed places") << QSize(800, 600) << true;
    // At 1200 x 900 the frame starts at y 225, below the buttons' lowest edge at 154.
    QTest::newRow("1200 x 900: above the frame") << QSize(1200, 900) << true;
    // At 1000 x 600 the frame spans x 250..750 and starts at y 150, so the lower buttons at y
    // 130..154 would cut into it.
    QTest::newRow("1000 x 600 would cover the frame") << QSize(1000, 600) << false;
    QTest::newRow("1600 x 600") << QSize(1600, 600) << false;
    // The fixed buttons reach x 784, beyond a 640-pixel width.
    QTest::newRow("640 x 480 too narrow") << QSize(640, 480) << false;
    QTest::newRow("400 x 300") << QSize(400, 300) << false;
    QTest::newRow("300 x 900 tall") << QSize(300, 900) << false;
    QTest::newRow("120 x 80 tiny") << QSize(120, 80) << false;
}

void TestPlotMath::pushButtons()
{
    // The buttons keep their fixed rectangles where those are clear of the frame, and
    // otherwise never cover the frame, never leave the client area and never overlap.
    QFETCH(QSize, client);
    QFETCH(bool, fixed);
    const auto rects = pushButtonRects(client.width(), client.height());
    // QRect corners are inclusive: 630..704 is 75 pixels wide and 80..104 is 25 high.
    const std::array<QRect, 4> fixedRects = {QRect(QPoint(630, 80), QPoint(704, 104)),
                                             QRect(QPoint(710, 80), QPoint(784, 104)),
                                             QRect(QPoint(630, 130), QPoint(704, 154)),
                                             QRect(QPoint(710, 130), QPoint(784, 154))};
    // std::array compares element by element, so all four rectangles must match to count as fixed.
    QCOMPARE(rects == fixedRects, fixed);
    const int w = client.width(), h = client.height();
    // The frame is the middle half of the client on both axes.
    const QRectF frame(QPointF(w / 4.0, h / 4.0), QPointF(3.0 * w / 4.0, 3.0 * h / 4.0));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRect& r = rects[i];
        // An empty rectangle passes every placement check, so a client too small for a button may
        // leave it empty.
        QVERIFY2(r.isEmpty() || QRect(0, 0, w, h).contains(r), qPrintable(QString::number(i)));
        // A QRect's right and bottom name its last pixel, so the float copy is widened by one to
        // cover that pixel before the overlap test.
        QVERIFY2(r.isEmpty() || !QRectF(r).adjusted(0, 0, 1, 1).intersects(frame),
                 qPrintable(QString::number(i)));
        // No button may grow beyond the 75 x 25 of the fixed places.
        QVERIFY(r.width() <= 75 && r.height() <= 25);
        for (std::size_t k = 0; k < i; ++k)
            QVERIFY(r.isEmpty() || !r.intersects(rects[k]));
    }
    // Down left of Up, Left below Down.
    QVERIFY(rects[0].left() < rects[1].left());
    QVERIFY(rects[0].top() < rects[2].top());
}

// Builds a main() with a QCoreApplication only; these tests need no windowing system.
QTEST_GUILESS_MAIN(TestPlotMath)
#include "tst_plotmath.moc"

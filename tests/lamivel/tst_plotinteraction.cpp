// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"
#include "core/PlotInteraction.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace PlotInteraction;

using Polyline = QList<QPointF>;

/// The plot view's arithmetic behind the mouse, the line editing and the printed page.
class TestPlotInteraction : public QObject {
    Q_OBJECT
private slots:
    void zoom_data();
    void zoom();
    void curvePickBox();
    void pickCurve_data();
    void pickCurve();
    void pickSurface_data();
    void pickSurface();
    void surfacePickPoint();
    void editLineColumn_data();
    void editLineColumn();
    void editLineSurface_data();
    void editLineSurface();
    void editLineTarget();
    void printDestination_data();
    void printDestination();
    void bitmapFolder();
};

namespace {

/// A curve table: column 1 the abscissae, columns 2.. the curves given (all visible, solid).
void fillTable(CDBDoc& doc, const QList<double>& xs, const QList<QList<double>>& curves)
{
    doc.m_nRows = int(xs.size());
    doc.m_nCols = 2 + int(curves.size());
    for (int j = 0; j < xs.size(); ++j)
        doc.m_column[1].m_dValue[j] = xs[j];
    for (int c = 0; c < curves.size(); ++c) {
        CCurveColumn& column = doc.m_column[2 + c];
        for (int j = 0; j < curves[c].size(); ++j)
            column.m_dValue[j] = curves[c][j];
        column.m_bVisible = 1;
        column.m_bSolid = 1;
    }
}

std::vector<CWaveSurface> surfaceRecords(const QList<Polyline>& lines, int& points)
{
    std::vector<CWaveSurface> records(kSurfaceCurves);
    points = 0;
    for (int r = 0; r < lines.size(); ++r) {
        for (int q = 0; q < lines[r].size(); ++q) {
            records[r].m_dX[q] = lines[r][q].x();
            records[r].m_dY[q] = lines[r][q].y();
        }
        records[r].m_bVisible = 1;
        records[r].m_bSolid = 1;
        points = std::max(points, int(lines[r].size()));
    }
    return records;
}

} // namespace

void TestPlotInteraction::zoom_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRectF>("visible"); // x, y, width, height of the visible window
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("zooms");
    QTest::addColumn<QList<double>>("window"); // xMin, yMin, xMax, yMax

    const QRectF unit(0, 0, 4, 2);
    QTest::newRow("upper left to lower right")
        << QSize(800, 600) << unit << QPoint(300, 225) << QPoint(500, 375) << true
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    // A drag in any direction zooms to the rectangle it spans.
    QTest::newRow("lower right to upper left")
        << QSize(800, 600) << unit << QPoint(500, 375) << QPoint(300, 225) << true
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    QTest::newRow("upper right to lower left")
        << QSize(800, 600) << unit << QPoint(500, 225) << QPoint(300, 375) << true
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    QTest::newRow("lower left to upper right")
        << QSize(800, 600) << unit << QPoint(300, 375) << QPoint(500, 225) << true
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    // Panned two steps right and one up: the rectangle is read in the shifted visible window.
    QTest::newRow("panned visible window")
        << QSize(800, 600) << QRectF(1, 0.25, 4, 2) << QPoint(300, 225) << QPoint(500, 375)
        << true << QList<double>{2.0, 0.75, 4.0, 1.75};
    QTest::newRow("odd client size truncates the quarter")
        << QSize(803, 601) << unit << QPoint(200, 151) << QPoint(600, 451) << true
        << QList<double>{0.0, 0.0, 4.0, 2.0};
    QTest::newRow("press and release without a move")
        << QSize(800, 600) << unit << QPoint(300, 225) << QPoint(300, 225) << false
        << QList<double>{};
    QTest::newRow("vertical line") << QSize(800, 600) << unit << QPoint(300, 225)
                                   << QPoint(300, 375) << false << QList<double>{};
    QTest::newRow("horizontal line") << QSize(800, 600) << unit << QPoint(300, 225)
                                     << QPoint(500, 225) << false << QList<double>{};
    QTest::newRow("visible window without height")
        << QSize(800, 600) << QRectF(0, 1, 4, 0) << QPoint(300, 225) << QPoint(500, 375)
        << false << QList<double>{};
    QTest::newRow("client too small to hold a frame")
        << QSize(3, 600) << unit << QPoint(0, 225) << QPoint(2, 375) << false
        << QList<double>{};
}

void TestPlotInteraction::zoom()
{
    QFETCH(QSize, client);
    QFETCH(QRectF, visible);
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, corner);
    QFETCH(bool, zooms);
    QFETCH(QList<double>, window);

    const VisibleWindow v{float(visible.left()), float(visible.right()), float(visible.top()),
                          float(visible.bottom())};
    const auto result = zoomWindow(anchor, corner, client.width(), client.height(), v);
    QCOMPARE(result.has_value(), zooms);
    if (!zooms)
        return;
    CDBDoc doc;
    applyViewWindow(doc, *result);
    QCOMPARE(doc.m_dViewXMin, window[0]);
    QCOMPARE(doc.m_dViewYMin, window[1]);
    QCOMPARE(doc.m_dViewXMax, window[2]);
    QCOMPARE(doc.m_dViewYMax, window[3]);
}

void TestPlotInteraction::curvePickBox()
{
    // The box's half height is the square of the vertical span over ten, not the span over ten.
    const VisibleWindow visible{0, 4, 0, 3};
    const CurvePick pick =
        PlotInteraction::curvePickBox(QPoint(500, 375), 800, 600, visible, 0.0, 3.0);
    QCOMPARE(pick.point.x, 3.0f);
    QCOMPARE(pick.point.y, 0.75f);
    QCOMPARE(pick.dx, 0.08f);
    QCOMPARE(pick.dy, 0.9f);

    // Zoomed in: the visible height is 0.5 while the box uses the displayed height of 0.5 too.
    const CurvePick zoomed =
        PlotInteraction::curvePickBox(QPoint(200, 450), 800, 600, {1, 2, 1, 1.5f}, 1.0, 1.5);
    QCOMPARE(zoomed.point.x, 1.0f);
    QCOMPARE(zoomed.point.y, 1.0f);
    QCOMPARE(zoomed.dy, 0.025f);
}

void TestPlotInteraction::pickCurve_data()
{
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<QList<QList<double>>>("curves"); // column 2 onwards
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<QSizeF>("box"); // half width, half height
    QTest::addColumn<int>("expected");

    const QList<double> xs{0, 1, 2, 3};
    const QSizeF box(1.5, 1.5);
    QTest::newRow("nearest line wins")
        << xs << QList<QList<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}} << QList<int>{}
        << QPointF(1.5, 0.7) << box << 3;
    // Equal distances keep the first found: the lower column.
    QTest::newRow("tie keeps the lower column")
        << xs << QList<QList<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}} << QList<int>{}
        << QPointF(1.5, 0.5) << box << 2;
    QTest::newRow("deleted column is not picked")
        << xs << QList<QList<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}} << QList<int>{3}
        << QPointF(1.5, 0.9) << box << 2;
    QTest::newRow("far from every curve picks column 0")
        << xs << QList<QList<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}} << QList<int>{}
        << QPointF(1.5, 9.0) << box << 0;
    // Column 2's line passes through the click (distance 0), but column 3 has a data point on
    // it: the coincidence ends the search at once.
    QTest::newRow("click on a data point returns at once")
        << xs << QList<QList<double>>{{0, 1, 5, 5}, {2, 2, 2, 2}} << QList<int>{}
        << QPointF(2, 2) << QSizeF(2.5, 2.5) << 3;
    // Column 2's first segment (0, 0)-(1, 1) is 2.1 away from the click as a segment, but the
    // infinite line through it passes through the click; column 3's segments are 0.1 away.
    QTest::newRow("distance is to the infinite line")
        << xs << QList<QList<double>>{{0, 1, 5, 5}, {2.6, 2.6, 2.6, 2.6}} << QList<int>{}
        << QPointF(2.5, 2.5) << QSizeF(2.6, 2.6) << 2;
    // Only a segment's first point is tested against the box: column 3's segment from x = 2 to
    // x = 3 passes right by the click at x = 3, yet its first point is outside the box.
    QTest::newRow("only the first point counts for the box")
        << xs << QList<QList<double>>{{0, 0, 0, 0}, {9, 9, 9, 1}} << QList<int>{}
        << QPointF(2.9, 1.0) << QSizeF(1.0, 1.5) << 2;
    // A repeated first point makes a segment of zero length; it is measured to its point (a line
    // through it would be 0 / 0 and keep the first candidate), so the nearer curve still wins.
    QTest::newRow("repeated point does not stop the search")
        << QList<double>{1, 1, 2, 3} << QList<QList<double>>{{1, 1, 1, 1}, {0.6, 0.6, 0.6, 0.6}}
        << QList<int>{} << QPointF(1.2, 0.6) << QSizeF(1.5, 1.5) << 3;
    QTest::newRow("table with no curve column") << xs << QList<QList<double>>{} << QList<int>{}
                                                << QPointF(1, 1) << box << 0;
    QTest::newRow("single row has no segment")
        << QList<double>{1} << QList<QList<double>>{{1}} << QList<int>{} << QPointF(1, 1) << box
        << 0;
}

void TestPlotInteraction::pickCurve()
{
    QFETCH(QList<double>, xs);
    QFETCH(QList<QList<double>>, curves);
    QFETCH(QList<int>, hidden);
    QFETCH(QPointF, click);
    QFETCH(QSizeF, box);
    QFETCH(int, expected);

    CDBDoc doc;
    fillTable(doc, xs, curves);
    for (int column : hidden)
        doc.m_column[column].m_bVisible = 0;
    QCOMPARE(PickCurveLine(doc, float(click.x()), float(click.y()), float(box.width()),
                           float(box.height())),
             expected);
}

void TestPlotInteraction::pickSurface_data()
{
    QTest::addColumn<QList<Polyline>>("records");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("expected");

    const Polyline inner{{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const Polyline outer{{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 0}};
    const Polyline third{{3, 0}, {0, 3}, {-3, 0}, {0, -3}, {3, 0}};
    QTest::newRow("nearest record")
        << QList<Polyline>{inner, outer} << QList<int>{} << QPointF(1.8, 0.1) << 1.0 << 1;
    QTest::newRow("nothing within the tolerance")
        << QList<Polyline>{inner, outer} << QList<int>{} << QPointF(5, 5) << 0.5 << -1;
    QTest::newRow("deleted record is skipped")
        << QList<Polyline>{inner, outer} << QList<int>{1} << QPointF(1.8, 0.1) << 1.0 << 0;
    QTest::newRow("all deleted") << QList<Polyline>{inner, outer} << QList<int>{0, 1}
                                 << QPointF(1.8, 0.1) << 1.0 << -1;
    // Midway between two curves: the first record found keeps the pick.
    QTest::newRow("tie keeps the lower record")
        << QList<Polyline>{inner, outer} << QList<int>{} << QPointF(1.5, 0) << 0.6 << 0;
    // Only records 0 to 2 are drawn, so a fourth curve lying under the click is never picked.
    const Polyline fourth{{1.5, 0}, {0, 1.5}};
    QTest::newRow("records after the third are ignored")
        << QList<Polyline>{inner, outer, third, fourth} << QList<int>{} << QPointF(1.5, 0)
        << 0.6 << 0;
    QTest::newRow("click on a point of record 2")
        << QList<Polyline>{inner, outer, third} << QList<int>{} << QPointF(3, 0) << 2.5 << 2;
}

void TestPlotInteraction::pickSurface()
{
    QFETCH(QList<Polyline>, records);
    QFETCH(QList<int>, hidden);
    QFETCH(QPointF, click);
    QFETCH(double, tolerance);
    QFETCH(int, expected);

    int points = 0;
    std::vector<CWaveSurface> block = surfaceRecords(records, points);
    for (int r : hidden)
        block[r].m_bVisible = 0;
    const float tol = float(tolerance);
    QCOMPARE(PickSurfaceLine(block, points, float(click.x()), float(click.y()), tol, tol),
             expected);
}

void TestPlotInteraction::surfacePickPoint()
{
    // 800 x 600: panel size 450, radius 2 spans 450 / 2.5 / 2 = 90 pixels per data unit.
    auto pick = PlotInteraction::surfacePickPoint(QPoint(490, 210), 800, 600, 2.0);
    QVERIFY(pick);
    QCOMPARE(pick->x, 1.0f);
    QCOMPARE(pick->y, 1.0f);
    QCOMPARE(pick->tolerance, 0.2f);
    // A tall client: the panel is 3/4 of the width.
    pick = PlotInteraction::surfacePickPoint(QPoint(200, 300), 400, 600, 1.0);
    QVERIFY(pick);
    QCOMPARE(pick->x, 0.0f);
    QCOMPARE(pick->y, 0.0f);
    // A block without a radius has no scale to pick by.
    QVERIFY(!PlotInteraction::surfacePickPoint(QPoint(10, 10), 800, 600, 0.0));
}

namespace {
void addEditLineColumns()
{
    QTest::addColumn<int>("bDelete");
    QTest::addColumn<int>("bColor");
    QTest::addColumn<int>("bDash");
    QTest::addColumn<int>("bSolid");
    QTest::addColumn<int>("visible");     // before
    QTest::addColumn<int>("solid");       // before
    QTest::addColumn<int>("visibleAfter");
    QTest::addColumn<int>("solidAfter");
    QTest::addColumn<bool>("colored");
    QTest::addColumn<bool>("repaint");
    QTest::addColumn<int>("bColorAfter"); // the view's flag after the sequence (columns only)
}
} // namespace

void TestPlotInteraction::editLineColumn_data()
{
    addEditLineColumns();
    QTest::newRow("dash then solid ends solid") << 0 << 0 << 1 << 1 << 1 << 1 << 1 << 1 << false
                                                << true << 0;
    QTest::newRow("dash alone") << 0 << 0 << 1 << 0 << 1 << 1 << 1 << 0 << false << true << 0;
    QTest::newRow("solid alone") << 0 << 0 << 0 << 1 << 1 << 0 << 1 << 1 << false << true << 0;
    QTest::newRow("delete with colour keeps the colour")
        << 1 << 1 << 0 << 0 << 1 << 1 << 0 << 1 << false << true << 1;
    QTest::newRow("delete with dash changes only visibility")
        << 1 << 0 << 1 << 0 << 1 << 1 << 0 << 1 << false << true << 0;
    QTest::newRow("colour") << 0 << 1 << 0 << 0 << 1 << 1 << 1 << 1 << true << true << 1;
    QTest::newRow("dash and colour") << 0 << 1 << 1 << 0 << 1 << 1 << 1 << 0 << true << true << 1;
    // A deleted column takes the style but no colour, clears the colour flag and skips the repaint.
    QTest::newRow("colour on a deleted column")
        << 0 << 1 << 1 << 0 << 0 << 1 << 0 << 0 << false << false << 0;
    QTest::newRow("nothing confirmed") << 0 << 0 << 0 << 0 << 1 << 0 << 1 << 0 << false << true
                                       << 0;
}

void TestPlotInteraction::editLineColumn()
{
    QFETCH(int, bDelete);
    QFETCH(int, bColor);
    QFETCH(int, bDash);
    QFETCH(int, bSolid);
    QFETCH(int, visible);
    QFETCH(int, solid);
    QFETCH(int, visibleAfter);
    QFETCH(int, solidAfter);
    QFETCH(bool, colored);
    QFETCH(bool, repaint);
    QFETCH(int, bColorAfter);

    CCurveColumn column;
    column.m_bVisible = visible;
    column.m_bSolid = solid;
    column.m_fColor[0] = 0.25f;
    column.m_fColor[1] = 0.5f;
    column.m_fColor[2] = 0.75f;
    EditLineOutcome outcome{0x00FF8000u, bDelete, bColor, bDash, bSolid};
    QCOMPARE(applyEditLineToColumn(column, outcome), repaint);
    QCOMPARE(column.m_bVisible, visibleAfter);
    QCOMPARE(column.m_bSolid, solidAfter);
    QCOMPARE(outcome.bColor, bColorAfter);
    // 0x00FF8000: red 0x00, green 0x80, blue 0xFF.
    const QList<float> expected =
        colored ? QList<float>{0.0f, 128.0f / 255, 1.0f} : QList<float>{0.25f, 0.5f, 0.75f};
    QCOMPARE((QList<float>{column.m_fColor[0], column.m_fColor[1], column.m_fColor[2]}),
             expected);
}

void TestPlotInteraction::editLineSurface_data()
{
    addEditLineColumns();
    QTest::newRow("dash then solid ends solid") << 0 << 0 << 1 << 1 << 1 << 1 << 1 << 1 << false
                                                << true << 0;
    QTest::newRow("dash alone") << 0 << 0 << 1 << 0 << 1 << 1 << 1 << 0 << false << true << 0;
    QTest::newRow("delete with colour keeps the colour")
        << 1 << 1 << 0 << 0 << 1 << 1 << 0 << 1 << false << true << 0;
    QTest::newRow("colour") << 0 << 1 << 0 << 0 << 1 << 0 << 1 << 0 << true << true << 0;
    // Unlike a table column, a deleted record still takes a chosen colour.
    QTest::newRow("colour on a deleted record")
        << 0 << 1 << 0 << 0 << 0 << 1 << 0 << 1 << true << true << 0;
}

void TestPlotInteraction::editLineSurface()
{
    QFETCH(int, bDelete);
    QFETCH(int, bColor);
    QFETCH(int, bDash);
    QFETCH(int, bSolid);
    QFETCH(int, visible);
    QFETCH(int, solid);
    QFETCH(int, visibleAfter);
    QFETCH(int, solidAfter);
    QFETCH(bool, colored);
    QFETCH(bool, repaint);

    CWaveSurface record;
    record.m_bVisible = visible;
    record.m_bSolid = solid;
    record.m_fColor[0] = 0.25f;
    record.m_fColor[1] = 0.5f;
    record.m_fColor[2] = 0.75f;
    EditLineOutcome outcome{0x00FF8000u, bDelete, bColor, bDash, bSolid};
    QCOMPARE(applyEditLineToSurface(record, outcome), repaint);
    QCOMPARE(record.m_bVisible, visibleAfter);
    QCOMPARE(record.m_bSolid, solidAfter);
    const QList<float> expected =
        colored ? QList<float>{0.0f, 128.0f / 255, 1.0f} : QList<float>{0.25f, 0.5f, 0.75f};
    QCOMPARE((QList<float>{record.m_fColor[0], record.m_fColor[1], record.m_fColor[2]}),
             expected);
}

void TestPlotInteraction::editLineTarget()
{
    // The outcome lands on the picked column in curve plots and on the picked record of the
    // picked panel's block in the single-panel display; nowhere else and never out of range.
    CDBDoc doc;
    fillTable(doc, {0, 1}, {{0, 1}, {1, 2}});
    for (auto& block : doc.m_surface)
        for (auto& record : block)
            record.m_bVisible = 1;

    EditLineOutcome del{0, 1, 0, 0, 0};
    for (int mode : {0, 2}) {
        doc.m_nDisplay = mode;
        QVERIFY(!applyEditLine(doc, 3, del));
        QCOMPARE(doc.m_column[3].m_bVisible, 1);
        QVERIFY(!pickedLineSolid(doc));
    }

    doc.m_nDisplay = 3;
    doc.m_nSelCurve = 3;
    QCOMPARE(pickedLineSolid(doc), std::optional<int>(1));
    QVERIFY(applyEditLine(doc, 3, del));
    QCOMPARE(doc.m_column[3].m_bVisible, 0);
    QCOMPARE(doc.m_column[2].m_bVisible, 1);
    QVERIFY(!applyEditLine(doc, -1, del));
    QVERIFY(!applyEditLine(doc, int(doc.m_column.size()), del));

    // Panel 5 shows block 4 ("pws").
    doc.m_nDisplay = 4;
    doc.m_nSelPanel = 5;
    doc.m_nSelSurfCurve = 2;
    doc.m_surface[4][2].m_bSolid = 0;
    QCOMPARE(pickedLineSolid(doc), std::optional<int>(0));
    QVERIFY(applyEditLine(doc, 0, del));
    QCOMPARE(doc.m_surface[4][2].m_bVisible, 0);
    for (int b = 0; b < kSurfaceBlocks; ++b)
        for (int r = 0; r < kSurfaceCurves; ++r)
            if (b != 4 || r != 2)
                QCOMPARE(doc.m_surface[b][r].m_bVisible, 1);

    // Nothing picked in the panel, a record past the three drawn ones, or no panel at all.
    for (auto [panel, record] : {std::pair{5, -1}, std::pair{5, 3}, std::pair{-1, 0},
                                 std::pair{6, 0}}) {
        doc.m_nSelPanel = panel;
        doc.m_nSelSurfCurve = record;
        QVERIFY(!applyEditLine(doc, 0, del));
        QVERIFY(!pickedLineSolid(doc));
    }
}

void TestPlotInteraction::printDestination_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QList<int>>("printer"); // HORZRES, LOGPIXELSX, LOGPIXELSY
    QTest::addColumn<QRect>("expected");

    QTest::newRow("square pixels") << QSize(800, 600) << QList<int>{4800, 600, 600}
                                   << QRect(0, 0, 4800, 3600);
    QTest::newRow("half vertical resolution")
        << QSize(800, 600) << QList<int>{4800, 600, 300} << QRect(0, 0, 4800, 1800);
    QTest::newRow("truncated towards zero")
        << QSize(700, 500) << QList<int>{1000, 300, 300} << QRect(0, 0, 1000, 714);
    // Large pages must not overflow the intermediate product.
    QTest::newRow("large page") << QSize(4000, 3000) << QList<int>{40000, 2400, 2400}
                                << QRect(0, 0, 40000, 30000);
    QTest::newRow("no client area") << QSize(0, 600) << QList<int>{4800, 600, 600} << QRect();
    QTest::newRow("no resolution") << QSize(800, 600) << QList<int>{4800, 0, 600} << QRect();
}

void TestPlotInteraction::printDestination()
{
    QFETCH(QSize, client);
    QFETCH(QList<int>, printer);
    QFETCH(QRect, expected);
    QCOMPARE(PlotInteraction::printDestination(client.width(), client.height(), printer[0],
                                               printer[1], printer[2]),
             expected);
}

void TestPlotInteraction::bitmapFolder()
{
    // The folder is created under the work directory; when a file blocks the name, the dialog
    // starts in the work directory itself.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder = PlotInteraction::bitmapFolder(work.path());
    QCOMPARE(folder, QDir(work.path()).filePath("bmp_file"));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(PlotInteraction::bitmapFolder(work.path()), folder);

    QTemporaryDir blocked;
    QFile file(QDir(blocked.path()).filePath("bmp_file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(PlotInteraction::bitmapFolder(blocked.path()), blocked.path());
}

QTEST_GUILESS_MAIN(TestPlotInteraction)
#include "tst_plotinteraction.moc"

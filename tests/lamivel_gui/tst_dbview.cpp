// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/DBView.h"
#include "gui/GlViewSetup.h"
#include "gui/Resource.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

/// The plot view rendered under Mesa and read back: frame, titles, ticks and labels, curves with
/// their culling, dashes and deletion, the wave-surface panels and their pick, the single panel
/// with its colour override, the pan and "Zoom All" commands, and the view without OpenGL.
class TestDBView : public QObject {
    Q_OBJECT
private slots:
    void frameAndTitles_data();
    void frameAndTitles();
    void curves_data();
    void curves();
    void windowWithoutExtentDrawsNoCurve_data();
    void windowWithoutExtentDrawsNoCurve();
    void tickLabels();
    void sixPanels_data();
    void sixPanels();
    void panelPick_data();
    void panelPick();
    void singlePanel_data();
    void singlePanel();
    void blockWithoutMaximumDrawsGridOnly_data();
    void blockWithoutMaximumDrawsGridOnly();
    void blankModes_data();
    void blankModes();
    void panAndZoomAll();
    void repaintsAndSizes();
    void paintWhileBusy();
    void withoutOpenGl_data();
    void withoutOpenGl();
    void fixtureScreenshots();
    void modeShapeProfile();
};

/// One pixel to look at, in view pixels with y up.
struct Probe {
    QPoint at;
    QColor color;
    bool present = true;
};
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(QList<Probe>)

namespace {

const QColor kFrame(26, 128, 26); // 0.1, 0.5, 0.1
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

bool close(const QColor& a, const QColor& b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

QColor pixel(const QImage& image, int x, int yUp)
{
    return image.pixelColor(x, image.height() - 1 - yUp);
}

/// Whether `color` is found within `radius` pixels of (x, yUp).
bool colorNear(const QImage& image, QPoint at, const QColor& color, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = at.x() + dx, y = at.y() + dy;
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height()
                && close(pixel(image, x, y), color))
                return true;
        }
    return false;
}

/// Pixels of `color` inside `rect` (view pixels, y up, clipped to the image).
int countColor(const QImage& image, const QRect& rect, const QColor& color)
{
    int count = 0;
    const QRect r = rect.intersected(QRect(0, 0, image.width(), image.height()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (close(pixel(image, x, y), color))
                ++count;
    return count;
}

QString describe(const QImage& image, QPoint at)
{
    const QColor c = pixel(image, at.x(), at.y());
    return QStringLiteral("(%1, %2) is %3 %4 %5").arg(at.x()).arg(at.y()).arg(c.red())
        .arg(c.green()).arg(c.blue());
}

/// A shown view of exactly `size` on `doc`.
std::unique_ptr<CDBView> makeView(CDBDoc& doc, QSize size)
{
    auto view = std::make_unique<CDBView>(&doc);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

/// Five rows with x = 0..4; column 2 (red) at y = 1 and column 3 (blue) at y = 3; displayed
/// window and data bounds 0..4 on both axes. In a 800 x 600 view the frame starts at
/// (200, 150) and one data unit is 100 pixels across and 75 up.
void fillTable(CDBDoc& doc, int display = 1)
{
    doc.m_nRows = 5;
    doc.m_nCols = 4;
    for (int j = 0; j < 5; ++j) {
        doc.m_column[0].m_dValue[j] = j + 1;
        doc.m_column[1].m_dValue[j] = j;
        doc.m_column[2].m_dValue[j] = 1.0;
        doc.m_column[3].m_dValue[j] = 3.0;
    }
    for (int i = 0; i < 4; ++i) {
        doc.SetDefaultColor(i);
        doc.m_column[i].m_bVisible = 1;
        doc.m_column[i].m_bSolid = 1;
    }
    doc.m_dViewXMin = doc.m_dViewYMin = doc.m_dXMin = doc.m_dYMin = 0.0;
    doc.m_dViewXMax = doc.m_dViewYMax = doc.m_dXMax = doc.m_dYMax = 4.0;
    doc.m_nDisplay = display;
}

/// Every block gets one red circle of radius 1 (record 0), drawn on the fourth grid circle;
/// records 1 and 2 are empty.
void fillSurfaces(CDBDoc& doc, double surfMax = 1.0, int display = 2)
{
    doc.m_nSurfPoints = 73;
    doc.m_nSurfCurves = 3;
    for (int b = 0; b < kSurfaceBlocks; ++b) {
        for (int r = 0; r < 3; ++r) {
            CWaveSurface& record = doc.m_surface[b][r];
            record.m_fColor[0] = 1.f;
            record.m_fColor[1] = record.m_fColor[2] = 0.f;
            // As a load of three columns leaves them: only record 0 holds points.
            record.m_bVisible = r == 0 ? 1 : 0;
            record.m_bSolid = 1;
        }
        for (int q = 0; q < 73; ++q) {
            const double a = q * 5.0 * M_PI / 180.0;
            doc.m_surface[b][0].m_dX[q] = std::cos(a);
            doc.m_surface[b][0].m_dY[q] = std::sin(a);
        }
        doc.m_dSurfMax[b] = surfMax;
    }
    doc.m_nDisplay = display;
}

/// Writes the six wave-surface files and two angle files of a solver run into `folder`: 91
/// angles, three modes per block shaped like the phase and group wave surfaces of an
/// orthotropic layer ("P N" header; column 0 the angle, column 1 unused, columns 2 to 4 radii).
bool writeWaveSurfaceFiles(const QString& folder)
{
    const char* names[6] = {"pvs", "gvs", "pss", "gss", "pws", "gws"};
    const double speeds[3][2] = {{0.45, 0.6}, {0.7, 0.95}, {1.6, 0.9}};
    const auto writeFile = [&](const QString& name, const std::function<double(int, int)>& value) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream out(&file);
        out << "91 5\n";
        for (int q = 0; q < 91; ++q) {
            for (int c = 0; c < 5; ++c)
                out << QString::asprintf("%.6f ", value(q, c));
            out << "\n";
        }
        return true;
    };
    for (int b = 0; b < 6; ++b) {
        const double stretch = 1.0 + 0.15 * b;
        const auto value = [&](int q, int c) {
            const double degrees = q * 4.0;
            if (c == 0)
                return b < 4 ? degrees : 0.0;
            if (c == 1)
                return 0.0;
            const double a = degrees * M_PI / 180.0;
            const double p = speeds[c - 2][0] * stretch, r = speeds[c - 2][1];
            return p * r / std::sqrt(std::pow(r * std::cos(a), 2) + std::pow(p * std::sin(a), 2));
        };
        if (!writeFile(QLatin1String(names[b]), value))
            return false;
    }
    for (const char* name : {"pvalpha", "gvalphae"})
        if (!writeFile(QLatin1String(name), [](int q, int) { return q * 4.0; }))
            return false;
    return true;
}

GlSupport noPixelFormat()
{
    return GlSupport::NoPixelFormat;
}

GlSupport noCompatibleMode()
{
    return GlSupport::NoCompatibleMode;
}

GlSupport available()
{
    return GlSupport::Available;
}

/// Counts paints, to see what makes the view repaint.
class CountingView : public CDBView {
public:
    using CDBView::CDBView;
    int paints = 0;

protected:
    void paintGL() override
    {
        ++paints;
        CDBView::paintGL();
    }
};

} // namespace

void TestDBView::frameAndTitles_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<QSize>("size");
    QTest::newRow("frequency 800 x 600") << 1 << QSize(800, 600);
    QTest::newRow("frequency 640 x 480") << 1 << QSize(640, 480);
    QTest::newRow("group velocity 800 x 600") << 3 << QSize(800, 600);
    QTest::newRow("group velocity 1000 x 500") << 3 << QSize(1000, 500);
}

void TestDBView::frameAndTitles()
{
    // The frame's corners sit at (W/4, H/4) and (3W/4, 3H/4) in the frame colour; the x title
    // lies under the frame and the y title runs up from 1.1 H/4 (frequency) or H/4 (group
    // velocity) left of it, both blue; the push buttons show.
    QFETCH(int, display);
    QFETCH(QSize, size);
    CDBDoc doc;
    fillTable(doc, display);
    auto view = makeView(doc, size);
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    const int w = size.width(), h = size.height();
    for (const QPoint corner : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, 3 * h / 4),
                                QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, h / 4)})
        QVERIFY2(colorNear(image, corner, kFrame), qPrintable(describe(image, corner)));
    QVERIFY(countColor(image, QRect(w / 3, h / 12, w / 6, h / 25), kBlue) > 20);
    const QRect yTitle(w / 8 - h / 25, h / 4 + h / 20, h / 25 + 2, h / 4);
    QVERIFY(countColor(image, yTitle, kBlue) > 20);
    // Only the group-velocity title starts below 1.1 H/4.
    const QRect titleStart(w / 8 - h / 25, h / 4 + 1, h / 25 + 2, h / 40 - 2);
    QCOMPARE(countColor(image, titleStart, kBlue) > 0, display == 3);
    for (int i = 0; i < 4; ++i)
        QVERIFY(view->button(i)->isVisible());
    QCOMPARE(view->m_fFrameX, float(w) / 4.f);
    QCOMPARE(view->m_fFrameY, float(h) / 4.f);
}

void TestDBView::curves_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<Probe>>("probes");
    // Segment j of column 2 runs at y = 225, of column 3 at y = 375, from x = 200 + 100 j.
    QList<Probe> solid;
    for (int j = 0; j < 4; ++j)
        solid << Probe{{250 + 100 * j, 225}, kRed} << Probe{{250 + 100 * j, 375}, kBlue};
    QTest::newRow("solid") << "" << solid;
    QList<Probe> deleted;
    for (int j = 0; j < 4; ++j)
        deleted << Probe{{250 + 100 * j, 225}, kRed} << Probe{{250 + 100 * j, 375}, kBlue, false};
    QTest::newRow("deleted column") << "delete" << deleted;
    QTest::newRow("dashed column: even segments only")
        << "dash"
        << QList<Probe>{{{250, 375}, kBlue}, {{350, 375}, kBlue, false}, {{450, 375}, kBlue},
                        {{550, 375}, kBlue, false}, {{350, 225}, kRed}};
    // One step right: window 0.5..4.5, the first segments start left of it and go whole.
    QTest::newRow("pan right culls the first segment")
        << "right" << QList<Probe>{{{225, 225}, kRed, false}, {{300, 225}, kRed},
                                   {{225, 375}, kBlue, false}, {{500, 375}, kBlue}};
    // Three steps down: window −1.5..2.5, column 3 (y = 3) leaves the top and goes whole.
    QTest::newRow("pan down culls a curve above the window")
        << "down3" << QList<Probe>{{{300, 337}, kRed}, {{300, 375}, kBlue, false},
                                   {{300, 450}, kBlue, false}};
    // Two steps down: window −1..3, column 3 lies on the top edge, which counts as inside.
    QTest::newRow("a curve on the window's edge is drawn")
        << "down2" << QList<Probe>{{{350, 450}, kBlue}, {{350, 300}, kRed}};
}

void TestDBView::curves()
{
    // Curve pixels where the mapping puts them, none for deleted columns, dash gaps or culled
    // segments.
    QFETCH(QString, change);
    QFETCH(QList<Probe>, probes);
    CDBDoc doc;
    fillTable(doc);
    if (change == "delete")
        doc.m_column[3].m_bVisible = 0;
    else if (change == "dash")
        doc.m_column[3].m_bSolid = 0;
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    if (change == "right")
        QVERIFY(view->OnCmdMsg(Cmd::AdjustRight, nullptr));
    else if (change == "down3")
        view->m_nPanY = -3;
    else if (change == "down2")
        view->m_nPanY = -2;
    const QImage image = view->grabFramebuffer();
    for (const Probe& probe : probes)
        QVERIFY2(colorNear(image, probe.at, probe.color) == probe.present,
                 qPrintable(describe(image, probe.at)));
}

void TestDBView::windowWithoutExtentDrawsNoCurve_data()
{
    QTest::addColumn<bool>("zeroWidth");
    QTest::newRow("zero width") << true;
    QTest::newRow("zero height") << false;
}

void TestDBView::windowWithoutExtentDrawsNoCurve()
{
    // A displayed window of zero width or height has no mapping: frame and labels are drawn,
    // no curve is, and nothing breaks.
    QFETCH(bool, zeroWidth);
    CDBDoc doc;
    fillTable(doc);
    if (zeroWidth) {
        for (int j = 0; j < 5; ++j)
            doc.m_column[1].m_dValue[j] = 2.0;
        doc.m_dViewXMin = doc.m_dViewXMax = 2.0;
    } else {
        for (int j = 0; j < 5; ++j)
            doc.m_column[3].m_dValue[j] = 1.0;
        doc.m_dViewYMin = doc.m_dViewYMax = 1.0;
    }
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    QVERIFY(colorNear(image, QPoint(200, 150), kFrame));
    QVERIFY(colorNear(image, QPoint(600, 450), kFrame));
    const QRect inside(202, 152, 396, 296);
    QCOMPARE(countColor(image, inside, kRed), 0);
    QCOMPARE(countColor(image, inside, kBlue), 0);
    QVERIFY(countColor(image, QRect(195, 131, 30, 17), kFrame) > 3);
}

void TestDBView::tickLabels()
{
    // Every tick label leaves glyph pixels in the frame colour at its raster position: x labels
    // 5 pixels left of their tick and 15 below the frame, y labels 35 left of the frame; the
    // ticks run 5 pixels into the frame; no label pixels elsewhere.
    CDBDoc doc;
    fillTable(doc);
    doc.m_column[2].m_bVisible = doc.m_column[3].m_bVisible = 0; // they run along y ticks
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    for (int k = 0; k <= 4; ++k) {
        const QRect xLabel(200 + 100 * k - 5, 150 - 15 - 3, 30, 16);
        QVERIFY2(countColor(image, xLabel, kFrame) > 5, qPrintable(QString::number(k)));
        const QRect yLabel(200 - 35, int(150 + 75 * k - 2.5) - 3, 30, 16);
        QVERIFY2(countColor(image, yLabel, kFrame) > 5, qPrintable(QString::number(k)));
    }
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(colorNear(image, QPoint(200 + 100 * k, 153), kFrame));
        QVERIFY(!colorNear(image, QPoint(200 + 100 * k, 160), kFrame, 0));
        QVERIFY(colorNear(image, QPoint(203, 150 + 75 * k), kFrame));
    }
    QCOMPARE(countColor(image, QRect(640, 200, 60, 60), kFrame), 0);
    // The y minimum was rounded in place by the paint.
    doc.m_dViewYMin = 0.123456;
    view->grabFramebuffer();
    QCOMPARE(doc.m_dViewYMin, 0.12);
}

void TestDBView::sixPanels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("panel");
    QTest::addColumn<QList<QPointF>>("centres");
    QTest::newRow("900 x 600") << QSize(900, 600) << 200.0
                               << QList<QPointF>{{175, 166.67}, {450, 166.67}, {725, 166.67},
                                                 {175, 433.33}, {450, 433.33}, {725, 433.33}};
    QTest::newRow("400 x 600") << QSize(400, 600) << 100.0
                               << QList<QPointF>{{75, 183.33}, {200, 183.33}, {325, 183.33},
                                                 {75, 416.67}, {200, 416.67}, {325, 416.67}};
}

void TestDBView::sixPanels()
{
    // Each panel sits where the layout puts it: black square, background-filled inner disc,
    // its label, and its curve on the fourth circle; the push buttons are hidden.
    QFETCH(QSize, size);
    QFETCH(double, panel);
    QFETCH(QList<QPointF>, centres);
    CDBDoc doc;
    fillSurfaces(doc);
    auto view = makeView(doc, size);
    QVERIFY(view);
    view->button(0)->show();
    const QImage image = view->grabFramebuffer();
    const double s = panel;
    for (const QPointF& c : centres) {
        const QPoint leftEdge(qRound(c.x() - s / 2), qRound(c.y() + s / 4));
        QVERIFY2(colorNear(image, leftEdge, kBlack), qPrintable(describe(image, leftEdge)));
        const QPoint topEdge(qRound(c.x() + s / 5), qRound(c.y() + s / 2));
        QVERIFY2(colorNear(image, topEdge, kBlack), qPrintable(describe(image, topEdge)));
        // Up and left of the centre: the first radius label runs down and right from it.
        const QPoint disc(qRound(c.x() - s / 25), qRound(c.y() + s / 50));
        QVERIFY2(close(pixel(image, disc.x(), disc.y()), kWhite), qPrintable(describe(image, disc)));
        const double a = 10.0 * M_PI / 180.0;
        const QPoint curve(qRound(c.x() + 0.4 * s * std::cos(a)), qRound(c.y() + 0.4 * s * std::sin(a)));
        QVERIFY2(colorNear(image, curve, kRed), qPrintable(describe(image, curve)));
        const QRect label(qRound(c.x() - 4 * s / 9), qRound(c.y() - 2.3 * s / 5), qRound(s / 4),
                          qRound(s / 12));
        QVERIFY(countColor(image, label, kBlack) > 10);
    }
    for (int i = 0; i < 4; ++i)
        QVERIFY(!view->button(i)->isVisible());
}

void TestDBView::panelPick_data()
{
    QTest::addColumn<QPoint>("client"); // client point, y down, in a 900 x 600 view
    QTest::addColumn<int>("panel");
    QTest::newRow("centre of panel 4") << QPoint(450, 600 - 433) << 4;
    QTest::newRow("panel 2") << QPoint(725, 600 - 150) << 2;
    QTest::newRow("left border of panel 0") << QPoint(75, 600 - 166) << 0;
    QTest::newRow("between panels") << QPoint(312, 600 - 166) << -1;
}

void TestDBView::panelPick()
{
    // A double-click in the six-panel display picks the panel under it (or none) and shows it
    // alone; "Zoom All" returns to the six panels.
    QFETCH(QPoint, client);
    QFETCH(int, panel);
    CDBDoc doc;
    fillSurfaces(doc);
    auto view = makeView(doc, QSize(900, 600));
    QVERIFY(view);
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, client);
    QCOMPARE(doc.m_nSelPanel, panel);
    QCOMPARE(doc.m_nDisplay, 4);
    const QImage single = view->grabFramebuffer();
    // The single panel is 450 pixels wide around (450, 300): its left edge at x = 225.
    QCOMPARE(colorNear(single, QPoint(225, 350), kBlack), panel >= 0);
    QVERIFY(view->OnCmdMsg(Cmd::ZoomAll, nullptr));
    QCOMPARE(doc.m_nDisplay, 2);
    QCOMPARE(doc.m_nSelPanel, panel);
}

void TestDBView::singlePanel_data()
{
    QTest::addColumn<int>("override");
    QTest::addColumn<QColor>("curve");
    QTest::newRow("the records' own colour") << 0 << kRed;
    QTest::newRow("the panel's override colour") << 1 << kGreen;
}

void TestDBView::singlePanel()
{
    // The picked panel alone, 3H/4 wide around the centre; with the override on, its curves take
    // the panel's colour, which is written into records 0 to 2 of the panel's block.
    QFETCH(int, override);
    QFETCH(QColor, curve);
    CDBDoc doc;
    fillSurfaces(doc, 1.0, 4);
    doc.m_nSelPanel = 1; // block 3
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    view->m_bSurfaceColor = override;
    view->m_crSurface[1] = 0x00FF00;
    const QImage image = view->grabFramebuffer();
    const double a = 10.0 * M_PI / 180.0;
    const QPoint on(qRound(400 + 180 * std::cos(a)), qRound(300 + 180 * std::sin(a)));
    QVERIFY2(colorNear(image, on, curve), qPrintable(describe(image, on)));
    QVERIFY(colorNear(image, QPoint(400 - 225, 400), kBlack));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(doc.m_surface[3][r].m_fColor[0], override ? 0.f : 1.f);
        QCOMPARE(doc.m_surface[3][r].m_fColor[1], override ? 1.f : 0.f);
    }
    QCOMPARE(doc.m_surface[2][0].m_fColor[0], 1.f);
}

void TestDBView::blockWithoutMaximumDrawsGridOnly_data()
{
    QTest::addColumn<double>("surfMax");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("not a number") << std::nan("");
}

void TestDBView::blockWithoutMaximumDrawsGridOnly()
{
    // A block whose maximum radius gives no scale keeps its grid and labels and draws no curve.
    QFETCH(double, surfMax);
    CDBDoc doc;
    fillSurfaces(doc, surfMax);
    auto view = makeView(doc, QSize(900, 600));
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    QCOMPARE(countColor(image, image.rect(), kRed), 0);
    QVERIFY(colorNear(image, QPoint(75, 216), kBlack));
    QVERIFY(countColor(image, image.rect(), kFrame) > 1000);
}

void TestDBView::blankModes_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("panel");
    QTest::newRow("new document") << 0 << -1;
    QTest::newRow("single panel, none picked") << 4 << -1;
    QTest::newRow("single panel, out of range") << 4 << 6;
    QTest::newRow("unknown mode") << 7 << 0;
}

void TestDBView::blankModes()
{
    // Modes that draw nothing show the background colour only.
    QFETCH(int, display);
    QFETCH(int, panel);
    CDBDoc doc;
    fillTable(doc, display);
    fillSurfaces(doc, 1.0, display);
    doc.m_nSelPanel = panel;
    auto view = makeView(doc, QSize(640, 480));
    QVERIFY(view);
    view->m_crBackground = 0x00FFFF; // yellow
    const QImage image = view->grabFramebuffer();
    QCOMPARE(countColor(image, image.rect(), QColor(255, 255, 0)), 640 * 480);
}

void TestDBView::panAndZoomAll()
{
    // The pan commands and buttons move the picture by steps and back; "Zoom All" restores the
    // data bounds and clears the pan in curve plots, leaves the six panels alone and returns
    // from the single panel without touching the pan.
    CDBDoc doc;
    fillTable(doc);
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    const QImage first = view->grabFramebuffer();
    for (int i = 0; i < 4; ++i)
        QVERIFY(view->OnCmdMsg(Cmd::AdjustUp, nullptr));
    QCOMPARE(view->m_nPanY, 4);
    QVERIFY(view->grabFramebuffer() != first);
    for (int i = 0; i < 4; ++i)
        view->button(0)->click(); // "Down"
    QCOMPARE(view->m_nPanY, 0);
    QCOMPARE(view->grabFramebuffer(), first);

    view->button(3)->click(); // "Right"
    view->button(2)->click(); // "Left"
    view->button(2)->click();
    QCOMPARE(view->m_nPanX, -1);
    CommandUI ui;
    ui.enabled = false;
    QVERIFY(view->OnCmdMsg(Cmd::ZoomAll, &ui));
    QVERIFY(ui.enabled);
    QCOMPARE(view->m_nPanX, -1);

    doc.m_dViewXMin = 1.0;
    doc.m_dViewXMax = 2.0;
    view->m_bZoomArmed = 1;
    QVERIFY(view->OnCmdMsg(Cmd::ZoomAll, nullptr));
    QCOMPARE(view->m_nPanX, 0);
    QCOMPARE(view->m_bZoomArmed, 0);
    QCOMPARE(doc.m_dViewXMin, 0.0);
    QCOMPARE(doc.m_dViewXMax, 4.0);
    QCOMPARE(view->grabFramebuffer(), first);

    doc.m_nDisplay = 2;
    view->m_nPanX = 3;
    QVERIFY(view->OnCmdMsg(Cmd::ZoomAll, nullptr));
    QCOMPARE(doc.m_nDisplay, 2);
    QCOMPARE(view->m_nPanX, 3);
    doc.m_nDisplay = 4;
    QVERIFY(view->OnCmdMsg(Cmd::ZoomAll, nullptr));
    QCOMPARE(doc.m_nDisplay, 2);
    QCOMPARE(view->m_nPanX, 3);
    QVERIFY(!view->OnCmdMsg(Cmd::FileNew, nullptr));
}

void TestDBView::repaintsAndSizes()
{
    // The document's change signal and the pan commands repaint the view; a size with a zero
    // side keeps the last size.
    CDBDoc doc;
    fillTable(doc);
    CountingView view(&doc);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(view.paints > 0);
    int before = view.paints;
    doc.UpdateAllViews();
    QTRY_VERIFY(view.paints > before);
    before = view.paints;
    view.OnCmdMsg(Cmd::AdjustLeft, nullptr);
    QTRY_VERIFY(view.paints > before);
    QCOMPARE(view.m_nWidth, 800);
    QCOMPARE(view.m_nHeight, 600);
    view.resize(800, 0);
    QCoreApplication::processEvents();
    QCOMPARE(view.m_nWidth, 800);
    QCOMPARE(view.m_nHeight, 600);
    view.resize(500, 400);
    QTRY_COMPARE(view.m_nWidth, 500);
    QCOMPARE(view.m_nHeight, 400);
}

void TestDBView::paintWhileBusy()
{
    // A paint that starts while another holds the program-wide flag draws nothing and leaves
    // the flag to its holder.
    CDBDoc doc;
    fillTable(doc);
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    view->m_crBackground = 0x00FFFF;
    {
        GlPaintGuard other;
        QVERIFY(other.acquired());
        const QImage image = view->grabFramebuffer();
        QVERIFY(!colorNear(image, QPoint(100, 100), QColor(255, 255, 0)));
        QVERIFY(GlPaintGuard::busy());
    }
    QVERIFY(!GlPaintGuard::busy());
    const QImage image = view->grabFramebuffer();
    QVERIFY(colorNear(image, QPoint(100, 100), QColor(255, 255, 0)));
    QVERIFY(colorNear(image, QPoint(200, 150), kFrame));
}

void TestDBView::withoutOpenGl_data()
{
    QTest::addColumn<int>("support");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no pixel format") << int(GlSupport::NoPixelFormat)
                                     << QStringList{"ChoosePixelFormat failed"};
    QTest::newRow("no compatible mode")
        << int(GlSupport::NoCompatibleMode)
        << QStringList{"SetPixelFormat failed (no OpenGL compatible video mode)"};
    QTest::newRow("available") << int(GlSupport::Available) << QStringList{};
}

void TestDBView::withoutOpenGl()
{
    // Without a usable context the project window gets a plain widget and exactly one message.
    QFETCH(int, support);
    QFETCH(QStringList, messages);
    const GlProbe probes[] = {&available, &noPixelFormat, &noCompatibleMode};
    const GlProbe previous = setGlProbe(probes[support]);
    RecordingPrompter recorder;
    ScopedPrompter scoped(&recorder);
    CDBDoc doc;
    std::unique_ptr<QWidget> widget(CreateProjectView(&doc, nullptr));
    setGlProbe(previous);
    QVERIFY(widget);
    QCOMPARE(qobject_cast<CDBView*>(widget.get()) != nullptr, messages.isEmpty());
    QCOMPARE(recorder.messages(), messages);
    widget->resize(300, 200);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
}

void TestDBView::fixtureScreenshots()
{
    // The solver-shaped fixture tables and a generated wave-surface run, loaded by the
    // document's Display > Current commands into an open view: the load repaints the view,
    // and each display mode shows its frame or panels with curve pixels. With
    // LAMIVEL_VIEW_SHOTS set, the pictures are saved there as view-*.png.
    const QString shots = qEnvironmentVariable("LAMIVEL_VIEW_SHOTS");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString computing = QDir(work.path()).filePath("Computing_file");
    QVERIFY(QDir().mkpath(computing));
    for (const char* name : {"frequency1", "gvs1"})
        QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/view/") + name,
                            QDir(computing).filePath(name)));
    QVERIFY(writeWaveSurfaceFiles(computing));

    struct Mode {
        const char* name;
        int display;
    };
    for (const Mode mode : {Mode{"frequency", 1}, Mode{"groupvelocity", 3}, Mode{"sixpanels", 2},
                            Mode{"singlepanel", 4}}) {
        RecordingPrompter recorder;
        ScopedPrompter scoped(&recorder);
        CDBDoc doc;
        QVERIFY(doc.OnNewDocument(work.path()));
        CountingView view(&doc);
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.paints > 0);
        const int before = view.paints;
        if (mode.display == 1)
            doc.OnDisplayCurrentFrequency();
        else if (mode.display == 3)
            doc.OnDisplayCurrentGvs();
        else
            doc.OnDisplayCurrentWaveSurface();
        QCOMPARE(recorder.messages(), QStringList{});
        QCOMPARE(doc.m_nDisplay, mode.display == 4 ? 2 : mode.display);
        QTRY_VERIFY(view.paints > before);
        doc.m_surface[1][2].m_bSolid = 0; // one dashed mode in the GVS panel
        if (mode.display == 4) {
            doc.m_nSelPanel = 3;
            doc.m_nDisplay = 4;
        }
        const QImage image = view.grabFramebuffer();
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            const QString path = shots + QStringLiteral("/view-%1.png").arg(mode.name);
            QVERIFY(view.grab().save(path));
        }
        if (mode.display == 1 || mode.display == 3) {
            // Corners no fixture curve passes through.
            QVERIFY(colorNear(image, QPoint(200, 450), kFrame));
            QVERIFY(colorNear(image, QPoint(600, 150), kFrame));
            QVERIFY(countColor(image, QRect(202, 152, 396, 296), kRed) > 100);
        } else {
            QVERIFY(countColor(image, image.rect(), kRed) > 100);
            QVERIFY(countColor(image, image.rect(), kBlue) > 100);
        }
    }
}

void TestDBView::modeShapeProfile()
{
    // Display mode 5: the frame as the curve plots', each component in its colour where the
    // mapping puts it (displacement -1.2 .. 1.2 across, z/H 0 .. 1 up), the interface at
    // z/H = 0.5 dashed (6 pixels drawn, 4 left out), the legend right of the frame, the title
    // above it, no push buttons.
    CDBDoc doc;
    fillTable(doc);
    QString error;
    doc.m_modeShape.column = 3;
    QVERIFY(ParseModeShape("1.5 0 2.25 0.8\n"
                           "0 -1 0.5 -0.9 0 0 0\n"
                           "0.5 0 0.5 -0.9 0 0 0\n"
                           "0.5 0 0.5 -0.9 0 0 0\n"
                           "1 1 0.5 -0.9 0 0 0\n",
                           QStringLiteral("modeshape"), doc.m_modeShape, error));
    doc.m_nDisplay = int(DisplayMode::ModeShape);
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    const QImage image = view->grabFramebuffer();
    const QColor ux(217, 0, 0), uy(191, 0, 191), uz(0, 0, 230), dash(115, 115, 115);
    const QList<Probe> probes = {
        {{200, 150}, kFrame},          {{600, 450}, kFrame},
        {{200, 450}, kFrame},          {{600, 150}, kFrame},
        {{317, 225}, ux},               // u_x = -0.5 at z/H = 0.25
        {{483, 225}, ux, false},       // ... and not where u_y runs
        {{483, 400}, uy},               // u_y = 0.5
        {{250, 400}, uz},               // u_z/i = -0.9
        {{223, 300}, dash},            // a dash of the interface (220 .. 226)
        {{228, 300}, dash, false},     // the gap after it (226 .. 230)
        {{223, 350}, dash, false},     // no interface elsewhere
        {{620, 430}, ux},              // legend samples, from the top
        {{620, 410}, uy},
        {{620, 390}, uz},
    };
    for (const Probe& probe : probes)
        QVERIFY2(colorNear(image, probe.at, probe.color) == probe.present,
                 qPrintable(describe(image, probe.at)));
    QVERIFY(countColor(image, QRect(200, 466, 300, 16), kBlack) > 50); // the title
    for (int i = 0; i < 4; ++i)
        QVERIFY(!view->button(i)->isVisible());
}

int main(int argc, char** argv)
{
    setDefaultGlFormat();
    QApplication app(argc, argv);
    TestDBView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dbview.moc"

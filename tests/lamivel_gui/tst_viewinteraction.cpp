// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"

#include "core/DBDoc.h"
#include "core/Prompter.h"
#include "gui/DBView.h"
#include "gui/EditLineColor.h"
#include "gui/LineConfirmation.h"
#include "gui/Resource.h"

#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QGraphicsView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

/// The plot view's mouse (rubber-band zoom, double-click picks), its colour and font commands,
/// its popup menu, "Save bitmap" and printing, driven on a real view under Mesa.
class TestViewInteraction : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zoomGesture_data();
    void zoomGesture();
    void rubberBandFollowsTheMouse();
    void zoomInEnabledInCurvePlotsOnly_data();
    void zoomInEnabledInCurvePlotsOnly();
    void doubleClickOnCurve();
    void doubleClickOnPanel_data();
    void doubleClickOnPanel();
    void pickedLineStandsOutWhileEditing_data();
    void pickedLineStandsOutWhileEditing();
    void colours();
    void fontKeepsBuiltGlyphs();
    void popupMenu();
    void saveBitmap();
    void saveBitmapFailures();
    void printing();
    void printedPage();
    void previewKeepsThinLines();

private:
    std::unique_ptr<RecordingPrompter> m_prompter;
    std::unique_ptr<ScopedPrompter> m_scoped;
};

namespace {

const QColor kRed(255, 0, 0);

bool close(const QColor& a, const QColor& b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

/// Whether `color` is found within `radius` pixels of client point `at` (y down).
bool colorNear(const QImage& image, QPoint at, const QColor& color, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && close(image.pixelColor(p), color))
                return true;
        }
    return false;
}

/// Five rows with x = 0..4; column 2 (red) at y = 1, column 3 (blue) at y = 3; displayed
/// window and data bounds x 0..4, y 0..`yMax`.
void fillTable(CDBDoc& doc, double yMax = 4.0, int display = 1)
{
    doc.m_nRows = 5;
    doc.m_nCols = 4;
    for (int j = 0; j < 5; ++j) {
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
    doc.m_dViewXMax = doc.m_dXMax = 4.0;
    doc.m_dViewYMax = doc.m_dYMax = yMax;
    doc.m_nDisplay = display;
}

/// Block 0 (panel 3) holds two circles of radius 1 and 2 (records 0 and 1), 37 points each;
/// its largest radius is 2. The single panel of a 800 x 600 view then draws 90 pixels per unit
/// around (400, 300).
void fillSurface(CDBDoc& doc)
{
    doc.m_nSurfPoints = 37;
    doc.m_nSurfCurves = 4;
    for (auto& block : doc.m_surface)
        for (auto& record : block)
            record.m_bVisible = 0;
    for (int r = 0; r < 2; ++r) {
        CWaveSurface& record = doc.m_surface[0][r];
        for (int q = 0; q < 37; ++q) {
            const double a = q * 10.0 * M_PI / 180.0;
            record.m_dX[q] = (r + 1) * std::cos(a);
            record.m_dY[q] = (r + 1) * std::sin(a);
        }
        record.m_bVisible = 1;
        record.m_bSolid = 1;
        record.m_fColor[0] = 1.0f;
    }
    doc.m_dSurfMax[0] = 2.0;
    doc.m_nSelPanel = 3;
    doc.m_nDisplay = 4;
}

std::unique_ptr<CDBView> makeView(CDBDoc& doc, QSize size = QSize(800, 600))
{
    auto view = std::make_unique<CDBView>(&doc);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    view->grabFramebuffer(); // one paint: the visible window is known from here on
    return view;
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button =
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

void TestViewInteraction::init()
{
    m_scoped.reset();
    m_prompter = std::make_unique<RecordingPrompter>();
    m_scoped = std::make_unique<ScopedPrompter>(m_prompter.get());
}

void TestViewInteraction::zoomGesture_data()
{
    QTest::addColumn<bool>("arm");
    QTest::addColumn<QList<QPoint>>("gesture"); // press, moves..., release; empty: release only
    QTest::addColumn<int>("panX");
    QTest::addColumn<QList<double>>("window");  // xMin, yMin, xMax, yMax after the gesture

    const QList<double> unchanged{0.0, 0.0, 4.0, 2.0};
    QTest::newRow("drag zooms")
        << true << QList<QPoint>{{300, 225}, {400, 300}, {500, 375}, {500, 375}} << 0
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    // The release point is not used: the band ends at the last move.
    QTest::newRow("release point is ignored")
        << true << QList<QPoint>{{300, 225}, {500, 375}, {700, 500}} << 0
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    QTest::newRow("right-to-left, bottom-to-top drag")
        << true << QList<QPoint>{{500, 375}, {300, 225}, {300, 225}} << 0
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    QTest::newRow("right-to-left drag")
        << true << QList<QPoint>{{500, 225}, {300, 375}, {300, 375}} << 0
        << QList<double>{1.0, 0.5, 3.0, 1.5};
    // Two eighths of pan: the band is read in the visible window 1..5.
    QTest::newRow("pan steps are kept")
        << true << QList<QPoint>{{300, 225}, {500, 375}, {500, 375}} << 2
        << QList<double>{2.0, 0.5, 4.0, 1.5};
    QTest::newRow("press and release without a move")
        << true << QList<QPoint>{{300, 225}, {300, 225}} << 0 << unchanged;
    QTest::newRow("release without a press") << true << QList<QPoint>{} << 0 << unchanged;
    QTest::newRow("not armed") << false
                               << QList<QPoint>{{300, 225}, {500, 375}, {500, 375}} << 0
                               << unchanged;
}

void TestViewInteraction::zoomGesture()
{
    QFETCH(bool, arm);
    QFETCH(QList<QPoint>, gesture);
    QFETCH(int, panX);
    QFETCH(QList<double>, window);

    CDBDoc doc;
    fillTable(doc, 2.0);
    auto view = makeView(doc);
    QVERIFY(view);
    for (int i = 0; i < panX; ++i)
        QVERIFY(view->OnCmdMsg(Cmd::AdjustRight, nullptr));
    view->grabFramebuffer();
    if (arm)
        QVERIFY(view->OnCmdMsg(Cmd::ZoomIn, nullptr));

    if (gesture.isEmpty()) {
        sendMouse(view.get(), QEvent::MouseButtonRelease, QPoint(500, 375), Qt::NoButton);
    } else {
        sendMouse(view.get(), QEvent::MouseButtonPress, gesture.first(), Qt::LeftButton);
        for (int i = 1; i + 1 < gesture.size(); ++i)
            sendMouse(view.get(), QEvent::MouseMove, gesture[i], Qt::LeftButton);
        sendMouse(view.get(), QEvent::MouseButtonRelease, gesture.last(), Qt::NoButton);
    }
    QCOMPARE(view->m_bDragging, 0);
    QCOMPARE(doc.m_dViewXMin, window[0]);
    QCOMPARE(doc.m_dViewYMin, window[1]);
    QCOMPARE(doc.m_dViewXMax, window[2]);
    QCOMPARE(doc.m_dViewYMax, window[3]);
    QCOMPARE(view->m_nPanX, panX);
    // The zoom stays armed for the next drag until "Zoom All".
    QCOMPARE(view->m_bZoomArmed, arm ? 1 : 0);
    view->grabFramebuffer(); // a zoomed window paints without trouble
    // The kept pan shifts the new window by its own eighths.
    QCOMPARE(view->m_fXLo, float(window[0] + panX * (window[2] - window[0]) / 8));
    QVERIFY(view->OnCmdMsg(Cmd::ZoomAll, nullptr));
    QCOMPARE(view->m_bZoomArmed, 0);
    QCOMPARE(doc.m_dViewXMax, 4.0);
}

void TestViewInteraction::rubberBandFollowsTheMouse()
{
    // While the button is down a red rectangle joins the press point and the mouse.
    CDBDoc doc;
    fillTable(doc, 2.0);
    auto view = makeView(doc);
    QVERIFY(view);
    QVERIFY(view->OnCmdMsg(Cmd::ZoomIn, nullptr));
    // Column 2 is a red line at y = 1, that is client y = 300; probe the band away from it.
    const QPoint leftEdge(300, 340), bottomEdge(400, 375), beyond(600, 420);
    QVERIFY(!colorNear(view->grabFramebuffer(), leftEdge, kRed));
    sendMouse(view.get(), QEvent::MouseButtonPress, QPoint(300, 225), Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseMove, QPoint(500, 375), Qt::LeftButton);
    QImage image = view->grabFramebuffer();
    QVERIFY(colorNear(image, leftEdge, kRed));
    QVERIFY(colorNear(image, bottomEdge, kRed));
    QVERIFY(!colorNear(image, beyond, kRed));
    // Moving on, outside the first rectangle.
    sendMouse(view.get(), QEvent::MouseMove, QPoint(650, 450), Qt::LeftButton);
    image = view->grabFramebuffer();
    QVERIFY(colorNear(image, QPoint(650, 420), kRed));
    sendMouse(view.get(), QEvent::MouseButtonRelease, QPoint(650, 450), Qt::NoButton);
    QVERIFY(!colorNear(view->grabFramebuffer(), leftEdge, kRed));
}

void TestViewInteraction::zoomInEnabledInCurvePlotsOnly_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing") << 0 << false;
    QTest::newRow("frequency") << 1 << true;
    QTest::newRow("six panels") << 2 << false;
    QTest::newRow("group velocity") << 3 << true;
    QTest::newRow("single panel") << 4 << false;
}

void TestViewInteraction::zoomInEnabledInCurvePlotsOnly()
{
    // "Zoom in" in the curve plots only; "Lamivel Color" in the single panel only.
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    CDBDoc doc;
    doc.m_nDisplay = mode;
    CDBView view(&doc);
    CommandUI zoom, surface;
    QVERIFY(view.OnCmdMsg(Cmd::ZoomIn, &zoom));
    QCOMPARE(zoom.enabled, enabled);
    QVERIFY(view.OnCmdMsg(Cmd::SurfaceColor, &surface));
    QCOMPARE(surface.enabled, mode == 4);
    QVERIFY(view.OnCmdMsg(Cmd::ZoomIn, nullptr));
    QCOMPARE(view.m_bZoomArmed, int(enabled));
}

void TestViewInteraction::doubleClickOnCurve()
{
    // A double-click near the blue curve picks column 3 and opens Edit Line; deleting there
    // removes that curve only. The armed zoom's zero-size drag of the first click zooms nothing.
    CDBDoc doc;
    fillTable(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    QVERIFY(view->OnCmdMsg(Cmd::ZoomIn, nullptr));

    QString seen;
    ModalDriver<CEditLineColor> driver([&](CEditLineColor* dlg) {
        seen = dlg->windowTitle();
        ModalDriver<LineConfirmation> confirm([](LineConfirmation* d) { d->accept(); });
        dlg->findChild<QPushButton*>("deleteButton")->click();
        dlg->accept();
    });
    // Data (2.03, 3.1): 100 pixels per unit across from x = 200, 75 up from y = 450.
    QTest::mouseDClick(view.get(), Qt::LeftButton, {}, QPoint(403, 217));
    QVERIFY(driver.acted());
    QCOMPARE(seen, QString("Edit Line"));
    QCOMPARE(view->m_nCurve, 3);
    QCOMPARE(doc.m_nSelCurve, 3);
    QCOMPARE(view->m_bDelete, 1);
    QCOMPARE(doc.m_column[3].m_bVisible, 0);
    QCOMPARE(doc.m_column[2].m_bVisible, 1);
    QCOMPARE(doc.m_dViewXMax, 4.0);
    QCOMPARE(doc.m_dViewYMax, 4.0);
    QCOMPARE(view->m_bDragging, 0);
    const QImage image = view->grabFramebuffer();
    QVERIFY(!colorNear(image, QPoint(450, 225), QColor(0, 0, 255)));
    QVERIFY(colorNear(image, QPoint(450, 375), kRed));
}

void TestViewInteraction::doubleClickOnPanel_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("picked");
    QTest::newRow("inner circle") << QPoint(490, 300) << 0;
    QTest::newRow("outer circle") << QPoint(400, 121) << 1;
    QTest::newRow("between the circles") << QPoint(535, 300) << -1;
}

void TestViewInteraction::doubleClickOnPanel()
{
    // On the single panel a double-click ends the colour override and edits the nearest curve;
    // with no curve near, no dialog opens and no record changes.
    QFETCH(QPoint, click);
    QFETCH(int, picked);
    CDBDoc doc;
    fillSurface(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    view->m_bSurfaceColor = 1;

    ModalDriver<CEditLineColor> driver(
        [](CEditLineColor* dlg) {
            ModalDriver<LineConfirmation> confirm([](LineConfirmation* d) { d->accept(); });
            dlg->findChild<QPushButton*>("dashesButton")->click();
            dlg->accept();
        },
        picked < 0 ? 300 : 10000);
    view->OnLButtonDblClk(click);
    if (picked < 0)
        QTest::qWait(350);
    QCOMPARE(driver.acted(), picked >= 0);
    QCOMPARE(view->m_bSurfaceColor, 0);
    QCOMPARE(doc.m_nSelSurfCurve, picked);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(doc.m_surface[0][r].m_bSolid, r == picked ? 0 : 1);
        QCOMPARE(doc.m_surface[0][r].m_bVisible, 1);
    }
}

/// How many pixels of `color` a line across the picture from `from` towards `step` meets
/// within `length` pixels: the width of a curve crossed at right angles.
int crossedWidth(const QImage& image, QPoint from, QPoint step, int length, const QColor& color)
{
    int count = 0;
    for (int i = 0; i < length; ++i) {
        const QPoint p = from + i * step;
        if (image.rect().contains(p) && close(image.pixelColor(p), color, 40))
            ++count;
    }
    return count;
}

void TestViewInteraction::pickedLineStandsOutWhileEditing_data()
{
    QTest::addColumn<bool>("surface");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPoint>("pickedFrom"); // a short line across the picked curve ...
    QTest::addColumn<QPoint>("otherFrom");  // ... and across another one
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QColor>("pickedColor");
    QTest::addColumn<QColor>("otherColor");
    // Curve plot: the blue curve (column 3) at y = 225, the red one at y = 375.
    QTest::newRow("curve plot") << false << QPoint(403, 217) << QPoint(450, 215)
                                << QPoint(450, 365) << QPoint(0, 1) << QColor(0, 0, 255) << kRed;
    // Single panel: the inner circle crosses y = 288 near x = 489, the outer one near x = 580
    // (above the grid line at y = 300).
    QTest::newRow("single panel") << true << QPoint(490, 300) << QPoint(477, 288)
                                  << QPoint(568, 288) << QPoint(1, 0) << kRed << kRed;
}

void TestViewInteraction::pickedLineStandsOutWhileEditing()
{
    // While Edit Line is open, the line it works on is drawn wider than the others, so the
    // user sees what Delete or Dashes will change; Cancel leaves the picture as it was.
    QFETCH(bool, surface);
    QFETCH(QPoint, click);
    QFETCH(QPoint, pickedFrom);
    QFETCH(QPoint, otherFrom);
    QFETCH(QPoint, step);
    QFETCH(QColor, pickedColor);
    QFETCH(QColor, otherColor);
    CDBDoc doc;
    if (surface)
        fillSurface(doc);
    else
        fillTable(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    const QImage before = view->grabFramebuffer();
    const int pickedBefore = crossedWidth(before, pickedFrom, step, 24, pickedColor);
    const int otherBefore = crossedWidth(before, otherFrom, step, 24, otherColor);
    QVERIFY(pickedBefore > 0 && otherBefore > 0);

    int pickedDuring = 0, otherDuring = 0;
    ModalDriver<CEditLineColor> driver([&](CEditLineColor* dlg) {
        const QImage during = view->grabFramebuffer();
        pickedDuring = crossedWidth(during, pickedFrom, step, 24, pickedColor);
        otherDuring = crossedWidth(during, otherFrom, step, 24, otherColor);
        dlg->reject();
    });
    view->OnLButtonDblClk(click);
    QVERIFY(driver.acted());
    QVERIFY2(pickedDuring >= pickedBefore + 3,
             qPrintable(QStringLiteral("%1 -> %2").arg(pickedBefore).arg(pickedDuring)));
    QCOMPARE(otherDuring, otherBefore);
    QCOMPARE(view->m_nPickedLine, -1);
    const QImage after = view->grabFramebuffer();
    QCOMPARE(crossedWidth(after, pickedFrom, step, 24, pickedColor), pickedBefore);
}

void TestViewInteraction::colours()
{
    // Background Color repaints the clear colour; Lamivel Color turns the panel override on
    // even when cancelled, and stores a chosen colour for the picked panel.
    CDBDoc doc;
    fillSurface(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    m_prompter->colorAnswers = {0x00FFFF00u, std::nullopt, 0x0000FF00u, std::nullopt};

    QVERIFY(view->OnCmdMsg(Cmd::BackgroundColor, nullptr));
    QCOMPARE(view->m_crBackground, 0x00FFFF00u);
    QVERIFY(close(view->grabFramebuffer().pixelColor(5, 5), QColor(0, 255, 255)));
    QVERIFY(view->OnCmdMsg(Cmd::BackgroundColor, nullptr)); // cancelled
    QCOMPARE(view->m_crBackground, 0x00FFFF00u);

    QVERIFY(view->OnCmdMsg(Cmd::SurfaceColor, nullptr));
    QCOMPARE(view->m_bSurfaceColor, 1);
    QCOMPARE(view->m_crSurface[3], 0x0000FF00u);
    QImage image = view->grabFramebuffer();
    QVERIFY(colorNear(image, QPoint(490, 300), QColor(0, 255, 0), 2));
    QCOMPARE(doc.m_surface[0][0].m_fColor[1], 1.0f);

    // A double-click on the panel ends the override; the records keep the colour written.
    view->OnLButtonDblClk(QPoint(10, 10));
    QCOMPARE(view->m_bSurfaceColor, 0);
    view->grabFramebuffer();
    QCOMPARE(doc.m_surface[0][1].m_fColor[1], 1.0f);
    QCOMPARE(doc.m_surface[0][1].m_fColor[0], 0.0f);

    QVERIFY(view->OnCmdMsg(Cmd::SurfaceColor, nullptr)); // cancelled: the override is on anyway
    QCOMPARE(view->m_bSurfaceColor, 1);
    QCOMPARE(view->m_crSurface[3], 0x0000FF00u);

    doc.m_nDisplay = 2; // other modes: nothing at all
    view->m_bSurfaceColor = 0;
    QVERIFY(view->OnCmdMsg(Cmd::SurfaceColor, nullptr));
    QCOMPARE(view->m_bSurfaceColor, 0);
    QCOMPARE(m_prompter->entries.size(), 4);
    for (const auto& entry : m_prompter->entries)
        QCOMPARE(entry.text, QString("0")); // every colour dialog starts at black
}

void TestViewInteraction::fontKeepsBuiltGlyphs()
{
    // After a plot has painted its text, "Font" changes only the title colour; on a view that
    // has drawn no text yet it builds the bitmap glyphs at once, from the chosen font.
    CDBDoc doc;
    fillTable(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    const unsigned bitmapBase = view->m_nBitmapBase;
    const unsigned outlineBase = view->m_nOutlineBase;
    QVERIFY(bitmapBase != 0 && outlineBase != 0);
    // The x title "Dimensionless Wave Number " lies about H/12 above the bottom edge.
    const QRect title(250, 515, 400, 45);
    const QColor blue(0, 0, 255);
    auto count = [&](const QColor& color) {
        const QImage image = view->grabFramebuffer();
        int n = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                n += close(image.pixelColor(x, y), color) ? 1 : 0;
        return n;
    };
    const int blueBefore = count(blue);
    QVERIFY(blueBefore > 200);
    FontChoice choice;
    choice.family = QStringLiteral("DejaVu Serif");
    choice.pointSize = 20;
    choice.color = 0x000000FFu;
    m_prompter->fontAnswers = {choice, std::nullopt};
    QVERIFY(view->OnCmdMsg(Cmd::Font, nullptr));
    QCOMPARE(view->m_crTitle, 0x000000FFu);
    QCOMPARE(view->m_nBitmapBase, bitmapBase);
    QCOMPARE(view->m_nOutlineBase, outlineBase);
    QCOMPARE(view->m_pLogFont->family(), QString("DejaVu Serif"));
    // Same glyphs, new colour.
    QCOMPARE(count(kRed), blueBefore);
    QCOMPARE(count(blue), 0);
    QCOMPARE(view->m_nBitmapBase, bitmapBase);
    QVERIFY(view->OnCmdMsg(Cmd::Font, nullptr)); // cancelled
    QCOMPARE(view->m_crTitle, 0x000000FFu);

    CDBDoc empty;
    auto fresh = makeView(empty);
    QVERIFY(fresh);
    QCOMPARE(fresh->m_nBitmapBase, 0u);
    m_prompter->fontAnswers = {choice};
    QVERIFY(fresh->OnCmdMsg(Cmd::Font, nullptr));
    QVERIFY(fresh->m_nBitmapBase != 0);
    QCOMPARE(fresh->m_bitmapFont.family(), QString("DejaVu Serif"));
}

void TestViewInteraction::popupMenu()
{
    // The popup menu's entries in order; Execute and Parameter for layers belong to the
    // document, so a view without a frame cannot run them.
    CDBDoc doc;
    fillTable(doc);
    CDBView view(&doc);
    std::unique_ptr<QMenu> menu(view.CreateContextMenu(nullptr));
    QStringList texts;
    QList<bool> enabled;
    for (QAction* action : menu->actions()) {
        texts << action->text();
        enabled << action->isEnabled();
    }
    // A curve plot adds "Mode shape here" after a separator; the table here was not loaded
    // from a dispersion run, so there is no mode to take.
    QCOMPARE(texts, (QStringList{"Zoom in", "AutoScale", "Execute", "Parameter for layers",
                                 "Font", "", "Mode shape here"}));
    QCOMPARE(enabled, (QList<bool>{true, true, false, false, true, true, false}));
    texts.removeAll(QString());
    menu->actions().first()->trigger();
    QCOMPARE(view.m_bZoomArmed, 1);
    menu->actions().at(1)->trigger();
    QCOMPARE(view.m_bZoomArmed, 0);

    // The help page on plots tells that the menu exists and what it holds.
    QFile page(QStringLiteral(TEST_SOURCE_DIR "/docs/results.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(page.readAll()).simplified();
    QVERIFY(help.contains(QLatin1String("right-click menu")));
    for (const QString& text : texts)
        QVERIFY2(help.contains(QStringLiteral("<b>%1</b>").arg(text)), qPrintable(text));
}

void TestViewInteraction::saveBitmap()
{
    // The dialog starts in "bmp_file" under the work directory (created for it) with the BMP
    // defaults; the file holds the picture of the view.
    const QString startDir = QDir::currentPath();
    QTemporaryDir work;
    CDBDoc doc;
    QVERIFY(doc.OnNewDocument(work.path()));
    fillTable(doc);
    auto view = makeView(doc, QSize(401, 300));
    QVERIFY(view);
    const QString folder = QDir(work.path()).filePath("bmp_file");
    const QString path = QDir(folder).filePath("plot.bmp");
    m_prompter->fileAnswers = {path};
    QVERIFY(view->OnCmdMsg(Cmd::FileSave, nullptr));
    QCOMPARE(m_prompter->lastFileRequest.directory, folder);
    QCOMPARE(m_prompter->lastFileRequest.initialName, QString("*.bmp"));
    QCOMPARE(m_prompter->lastFileRequest.filter, QString("*.bmp"));
    QCOMPARE(m_prompter->lastFileRequest.defaultSuffix, QString("bmp"));
    QCOMPARE(m_prompter->messages(), QStringList{});

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int row = (401 * 3 + 3) / 4 * 4;
    QCOMPARE(bytes.size(), 14 + 40 + row * 300);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    const QImage saved = QImage::fromData(bytes, "BMP");
    QCOMPARE(saved.size(), QSize(401, 300));
    const QImage shown = view->grabFramebuffer();
    // The frame's lower-left corner and a point of the red curve match the screen.
    for (const QPoint p : {QPoint(100, 225), QPoint(250, 187)})
        QVERIFY2(close(saved.pixelColor(p), shown.pixelColor(p)),
                 qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    QVERIFY(colorNear(saved, QPoint(250, 187), kRed));
    // The process's current directory is left alone.
    QCOMPARE(QDir::currentPath(), startDir);
}

void TestViewInteraction::saveBitmapFailures()
{
    // Cancel writes nothing; a file that cannot be written is reported.
    QTemporaryDir work;
    CDBDoc doc;
    QVERIFY(doc.OnNewDocument(work.path()));
    fillTable(doc);
    auto view = makeView(doc, QSize(200, 100));
    QVERIFY(view);
    QVERIFY(view->OnCmdMsg(Cmd::FileSave, nullptr)); // no answer: cancelled
    QVERIFY(view->m_capture.isEmpty());
    // The folder was made for the dialog to start in.
    QVERIFY(QFileInfo(QDir(work.path()).filePath("bmp_file")).isDir());
    QCOMPARE(QDir(work.path()).entryList({"*.bmp"}, QDir::Files, QDir::Name), QStringList{});
    QCOMPARE(QDir(QDir(work.path()).filePath("bmp_file")).entryList(QDir::Files), QStringList{});

    m_prompter->fileAnswers = {QDir(work.path()).filePath("missing/plot.bmp")};
    QVERIFY(view->OnCmdMsg(Cmd::FileSave, nullptr));
    QCOMPARE(m_prompter->messages(), QStringList{"Cannot open the file for writing!"});
    QVERIFY(!QFile::exists(QDir(work.path()).filePath("missing/plot.bmp")));
}

void TestViewInteraction::printing()
{
    // Print and Print Preview capture the plot for the page and free it afterwards; a page
    // printed to a PDF file carries the picture.
    QTemporaryDir work;
    CDBDoc doc;
    fillTable(doc);
    auto view = makeView(doc, QSize(400, 300));
    QVERIFY(view);
    QPrinter& printer = sharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QDir(work.path()).filePath("plot.pdf");
    printer.setOutputFileName(pdf);

    QVERIFY(view->OnCmdMsg(Cmd::FilePrintDirect, nullptr));
    QVERIFY(view->m_capture.isEmpty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    file.close();
    QVERIFY(QFile::remove(pdf));

    bool capturedDuringPreview = false;
    ModalDriver<QPrintPreviewDialog> preview([&](QPrintPreviewDialog* dlg) {
        capturedDuringPreview = !view->m_capture.isEmpty();
        dlg->reject();
    });
    QVERIFY(view->OnCmdMsg(Cmd::FilePrintPreview, nullptr));
    QVERIFY(preview.acted());
    QVERIFY(capturedDuringPreview);
    QVERIFY(view->m_capture.isEmpty());

    ModalDriver<QPrintDialog> cancelled([](QPrintDialog* dlg) { dlg->reject(); });
    QVERIFY(view->OnCmdMsg(Cmd::FilePrint, nullptr));
    QVERIFY(cancelled.acted());
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(view->m_capture.isEmpty());
}

/// The longest straight run, across or down, of pixels tinted like the plot's green frame in
/// `image`: the frame's sides as the preview shows them.
int longestFrameRun(const QImage& image)
{
    auto greenish = [&image](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.green() - c.red() >= 10 && c.green() - c.blue() >= 10;
    };
    int longest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0, run = 0; x < image.width(); ++x) {
            run = greenish(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0, run = 0; y < image.height(); ++y) {
            run = greenish(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

void TestViewInteraction::previewKeepsThinLines()
{
    // At the preview's usual zooms the page is shown far smaller than the picture: the frame's
    // one-pixel lines must still show whole, as long as at 200 % (scaled to the zoom), not
    // vanish or turn into dashes.
    CDBDoc doc;
    fillTable(doc);
    auto view = makeView(doc, QSize(800, 600));
    QVERIFY(view);
    QMap<double, int> runs;
    ModalDriver<QPrintPreviewDialog> preview([&](QPrintPreviewDialog* dlg) {
        auto* shown = dlg->findChild<QPrintPreviewWidget*>();
        dlg->resize(900, 800);
        for (const double zoom : {2.0, 0.7, 0.38}) {
            shown->setZoomFactor(zoom);
            QTest::qWait(400);
            auto* viewport = shown->findChild<QGraphicsView*>()->viewport();
            // At 200 % only the top of the page is in sight: the frame's top and left sides.
            runs[zoom] = longestFrameRun(viewport->grab().toImage());
        }
        dlg->reject();
    });
    QVERIFY(view->OnCmdMsg(Cmd::FilePrintPreview, nullptr));
    QVERIFY(preview.acted());
    QVERIFY(runs[2.0] > 100);
    for (const double zoom : {0.7, 0.38})
        QVERIFY2(runs[zoom] >= 0.8 * runs[2.0] * zoom / 2.0,
                 qPrintable(QStringLiteral("%1 %: %2 pixels, %3 at 200 %")
                                .arg(zoom * 100).arg(runs[zoom]).arg(runs[2.0])));
}

void TestViewInteraction::printedPage()
{
    // The page: the captured picture across the printable width, its proportions kept in
    // physical units, and "Zavinor" with its top edge at device (1600, 0).
    CDBDoc doc;
    fillTable(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    const int horzRes = printer.pageLayout().paintRectPixels(300).width();
    QVERIFY(horzRes > 1900);
    const int pictureHeight = 600 * horzRes / 800;

    QVERIFY(view->Grab());
    const QImage shown = view->m_capture.toImage();
    QImage page(horzRes, pictureHeight + 100, QImage::Format_RGB32);
    page.fill(Qt::gray);
    QPainter painter(&page);
    QFont font = painter.font();
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(font, &printer).ascent();
    view->OnPrint(painter, printer);
    painter.end();

    // The picture reaches the right edge and ends at its proportional height.
    const double scale = double(horzRes) / 800;
    QVERIFY(close(page.pixelColor(horzRes - 1, pictureHeight - 1), shown.pixelColor(799, 599)));
    QCOMPARE(page.pixelColor(horzRes / 2, pictureHeight + 5), QColor(Qt::gray));
    // The red curve (client y 375) lands where the scale puts it.
    QVERIFY(colorNear(page, QPoint(int(450 * scale), int(375 * scale)), kRed, 3));

    // Banner glyphs right of x = 1600, between the top edge and the baseline; nothing left of it.
    auto dark = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += page.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return n;
    };
    QVERIFY(dark(QRect(1600, 0, 250, ascent)) > 100);
    QCOMPARE(dark(QRect(1500, 0, 95, ascent + 10)), 0);
    // The capital's top sits close below the device row 0, not above the page.
    QVERIFY(dark(QRect(1600, 0, 250, ascent / 3)) > 0);
}

QTEST_MAIN(TestViewInteraction)
#include "tst_viewinteraction.moc"

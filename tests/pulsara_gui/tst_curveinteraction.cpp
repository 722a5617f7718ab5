// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"
#include "support/PixelProbe.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/GlViewSetup.h"
#include "gui/LineWidth.h"
#include "gui/PulsaraView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

/// The curve view's mouse zoom and "Overview", the "Line style" dialog and the popup menu,
/// driven on a real view under Mesa.
class TestCurveInteraction : public QObject {
    Q_OBJECT
private slots:
    void init();
    void zoomGesture_data();
    void zoomGesture();
    void rubberBandFollowsTheMouse();
    void overviewAfterZoom();
    void zoomAndOverviewNeedACurve();
    void lineStyle_data();
    void lineStyle();
    void popupMenu();

private:
    std::unique_ptr<RecordingPrompter> m_prompter;
    std::unique_ptr<ScopedPrompter> m_scoped;
};

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

/// Five samples at t = 0..4 with values 0, 2, 0, 2, 0: window and extents x 0..4, y 0..2. In
/// a 800 x 600 view one time unit is 100 pixels across, one value unit 150 pixels up.
void loadZigzag(CPulsaraDoc& doc)
{
    doc.m_aPoints.clear();
    for (int i = 0; i < 5; ++i) {
        CCurvePoint p;
        p.m_fTime = float(i);
        p.m_fValue = i % 2 == 0 ? 0.f : 2.f;
        doc.m_aPoints.push_back(p);
    }
    doc.m_nPoints = 5;
    doc.m_fXMin = doc.m_fFullXMin = 0.f;
    doc.m_fXMax = doc.m_fFullXMax = 4.f;
    doc.m_fYMin = doc.m_fFullYMin = 0.f;
    doc.m_fYMax = doc.m_fFullYMax = 2.f;
    doc.m_bCurveLoaded = 1;
    doc.m_nShowComponent = 1;
}

std::unique_ptr<CPulsaraView> makeView(CPulsaraDoc& doc, QSize size = QSize(800, 600))
{
    auto view = std::make_unique<CPulsaraView>(&doc);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    view->grabFramebuffer();
    return view;
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

/// Client point (y down) of a probe given in view pixels (y up) of a 600-pixel-high view.
QPoint down(QPoint up)
{
    return QPoint(up.x(), 599 - up.y());
}

} // namespace

void TestCurveInteraction::init()
{
    m_scoped.reset();
    m_prompter = std::make_unique<RecordingPrompter>();
    m_scoped = std::make_unique<ScopedPrompter>(m_prompter.get());
}

void TestCurveInteraction::zoomGesture_data()
{
    QTest::addColumn<bool>("arm");
    QTest::addColumn<QList<QPoint>>("gesture"); // press, moves..., release; empty: release only
    QTest::addColumn<QList<double>>("window");  // xMin, xMax, yMin, yMax after the gesture

    const QList<double> unchanged{0.0, 4.0, 0.0, 2.0};
    const QList<double> zoomed{1.0, 3.0, 0.5, 1.5};
    QTest::newRow("upper left to lower right")
        << true << QList<QPoint>{{300, 225}, {400, 300}, {500, 375}, {500, 375}} << zoomed;
    // The release point is not used: the band ends at the last move.
    QTest::newRow("release point is ignored")
        << true << QList<QPoint>{{300, 225}, {500, 375}, {700, 500}} << zoomed;
    QTest::newRow("lower right to upper left")
        << true << QList<QPoint>{{500, 375}, {300, 225}, {300, 225}} << zoomed;
    QTest::newRow("lower left to upper right")
        << true << QList<QPoint>{{300, 375}, {500, 225}, {500, 225}} << zoomed;
    QTest::newRow("press and release without a move")
        << true << QList<QPoint>{{300, 225}, {300, 225}} << unchanged;
    QTest::newRow("a band without height")
        << true << QList<QPoint>{{300, 225}, {500, 225}, {500, 225}} << unchanged;
    QTest::newRow("release without a press") << true << QList<QPoint>{} << unchanged;
    QTest::newRow("not armed")
        << false << QList<QPoint>{{300, 225}, {500, 375}, {500, 375}} << unchanged;
}

void TestCurveInteraction::zoomGesture()
{
    // A drag after "Zoom in" makes the band the document's window, whichever way it was
    // dragged; a band without width or height zooms nothing; the zoom stays armed.
    QFETCH(bool, arm);
    QFETCH(QList<QPoint>, gesture);
    QFETCH(QList<double>, window);
    CPulsaraDoc doc;
    loadZigzag(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    if (arm)
        QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, nullptr));
    if (gesture.isEmpty()) {
        sendMouse(view.get(), QEvent::MouseButtonRelease, QPoint(500, 375), Qt::NoButton);
    } else {
        sendMouse(view.get(), QEvent::MouseButtonPress, gesture.first(), Qt::LeftButton);
        for (int i = 1; i + 1 < gesture.size(); ++i)
            sendMouse(view.get(), QEvent::MouseMove, gesture[i], Qt::LeftButton);
        sendMouse(view.get(), QEvent::MouseButtonRelease, gesture.last(), Qt::NoButton);
    }
    QCOMPARE(view->m_bDragging, 0);
    QCOMPARE(doc.m_fXMin, float(window[0]));
    QCOMPARE(doc.m_fXMax, float(window[1]));
    QCOMPARE(doc.m_fYMin, float(window[2]));
    QCOMPARE(doc.m_fYMax, float(window[3]));
    QCOMPARE(view->m_bZoomArmed, arm ? 1 : 0);
    // The extents stay for Overview.
    QCOMPARE(doc.m_fFullXMax, 4.f);
    view->grabFramebuffer();
    QCOMPARE(view->m_fXLo, float(window[0]));
}

void TestCurveInteraction::rubberBandFollowsTheMouse()
{
    // While the button is down a red rectangle joins the press point and the mouse, in either
    // direction; it goes with the release.
    CPulsaraDoc doc;
    loadZigzag(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, nullptr));
    // Band from client (500, 375) back to (300, 225): view pixels x 300..500, y 224..374.
    const QPoint leftEdge(300, 340), bottomEdge(450, 224), beyond(600, 420);
    QVERIFY(!colorNearUp(view->grabFramebuffer(), leftEdge, kRed));
    sendMouse(view.get(), QEvent::MouseButtonPress, QPoint(500, 375), Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseMove, QPoint(300, 225), Qt::LeftButton);
    QCOMPARE(view->m_bDragging, 1);
    QImage image = view->grabFramebuffer();
    QVERIFY2(colorNearUp(image, leftEdge, kRed), qPrintable(describeUp(image, leftEdge)));
    QVERIFY2(colorNearUp(image, bottomEdge, kRed), qPrintable(describeUp(image, bottomEdge)));
    QVERIFY(!colorNearUp(image, beyond, kRed));
    sendMouse(view.get(), QEvent::MouseButtonRelease, QPoint(300, 225), Qt::NoButton);
    image = view->grabFramebuffer();
    QCOMPARE(countColorUp(image, image.rect(), kRed), 0);
}

void TestCurveInteraction::overviewAfterZoom()
{
    // After a zoom the curve's peak at t = 1 (value 2) lies above the window and its two
    // segments go; "Overview" restores the loaded extents in every view of the document, draws
    // them again and disarms the zoom.
    CPulsaraDoc doc;
    loadZigzag(doc);
    auto view = makeView(doc);
    auto other = makeView(doc);
    QVERIFY(view && other);
    // The segment from t = 0 to 1 passes view pixel (250, 300).
    QVERIFY(colorNearUp(view->grabFramebuffer(), QPoint(250, 300), kBlue));
    QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, nullptr));
    sendMouse(view.get(), QEvent::MouseButtonPress, QPoint(300, 225), Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseMove, QPoint(500, 375), Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseButtonRelease, QPoint(500, 375), Qt::NoButton);
    QCOMPARE(doc.m_fXMin, 1.f);
    const QRect frame(202, 152, 396, 296);
    QCOMPARE(countColorUp(view->grabFramebuffer(), frame, kBlue), 0);
    QCOMPARE(countColorUp(other->grabFramebuffer(), frame, kBlue), 0);

    QVERIFY(other->OnCmdMsg(ViewCmd::Overview, nullptr));
    QCOMPARE(doc.m_fXMin, 0.f);
    QCOMPARE(doc.m_fXMax, 4.f);
    QCOMPARE(doc.m_fYMin, 0.f);
    QCOMPARE(doc.m_fYMax, 2.f);
    QVERIFY(colorNearUp(view->grabFramebuffer(), QPoint(250, 300), kBlue));
    QVERIFY(colorNearUp(other->grabFramebuffer(), QPoint(250, 300), kBlue));
    // "Overview" disarms the zoom of its own view only.
    QCOMPARE(other->m_bZoomArmed, 0);
    QCOMPARE(view->m_bZoomArmed, 1);
    QVERIFY(view->OnCmdMsg(ViewCmd::Overview, nullptr));
    QCOMPARE(view->m_bZoomArmed, 0);
    sendMouse(view.get(), QEvent::MouseButtonPress, QPoint(300, 225), Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseMove, QPoint(500, 375), Qt::LeftButton);
    sendMouse(view.get(), QEvent::MouseButtonRelease, QPoint(500, 375), Qt::NoButton);
    QCOMPARE(doc.m_fXMin, 0.f);
}

void TestCurveInteraction::zoomAndOverviewNeedACurve()
{
    // Before any load "Zoom in" is disabled and arms nothing, and "Overview" leaves the window.
    CPulsaraDoc doc;
    doc.m_fXMin = 1.f;
    doc.m_fFullXMin = 5.f;
    auto view = makeView(doc);
    QVERIFY(view);
    CommandUI state;
    QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, &state));
    QVERIFY(!state.enabled);
    QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, nullptr));
    QCOMPARE(view->m_bZoomArmed, 0);
    QVERIFY(view->OnCmdMsg(ViewCmd::Overview, nullptr));
    QCOMPARE(doc.m_fXMin, 1.f);
    loadZigzag(doc);
    QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, &state));
    QVERIFY(state.enabled);
    QVERIFY(!state.checked);
    QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, nullptr));
    QVERIFY(view->OnCmdMsg(ViewCmd::ZoomIn, &state));
    QVERIFY(state.checked);
}

void TestCurveInteraction::lineStyle_data()
{
    QTest::addColumn<QStringList>("typed"); // texts tried one after another, then OK each time
    QTest::addColumn<bool>("cancel");       // cancel after the last refusal
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<float>("width");
    QTest::newRow("a wider line") << QStringList{"2.5"} << false << QStringList{} << 2.5f;
    QTest::newRow("zero refused, then a width")
        << QStringList{"0", "3"} << false
        << QStringList{"Please enter a number greater than 0."} << 3.f;
    QTest::newRow("negative refused, then cancelled")
        << QStringList{"-1"} << true << QStringList{"Please enter a number greater than 0."}
        << 0.5f;
    QTest::newRow("not a number refused")
        << QStringList{"wide", "1"} << false << QStringList{"Please enter a number."} << 1.f;
    QTest::newRow("cancelled") << QStringList{} << true << QStringList{} << 0.5f;
}

void TestCurveInteraction::lineStyle()
{
    // "Line style" shows the current width ("0.5"); OK with a positive number takes it, a
    // width of 0 or less or a text that is no number is refused and the dialog stays open;
    // Cancel keeps the width.
    QFETCH(QStringList, typed);
    QFETCH(bool, cancel);
    QFETCH(QStringList, messages);
    QFETCH(float, width);
    CPulsaraDoc doc;
    loadZigzag(doc);
    auto view = makeView(doc);
    QVERIFY(view);
    QString shown;
    QString title;
    int stillOpen = 0;
    ModalDriver<CLineWidth> driver([&](CLineWidth* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("widthEdit");
        shown = edit->text();
        title = dialog->windowTitle();
        for (const QString& text : typed) {
            edit->setText(text);
            dialog->findChild<QPushButton*>("okButton")->click();
            if (dialog->isVisible())
                ++stillOpen;
        }
        if (cancel)
            dialog->findChild<QPushButton*>("cancelButton")->click();
    });
    QVERIFY(view->OnCmdMsg(ViewCmd::LineStyle, nullptr));
    QVERIFY(driver.acted());
    QCOMPARE(shown, QString("0.5"));
    QCOMPARE(title, QString("Dialog"));
    QCOMPARE(m_prompter->messages(), messages);
    QCOMPARE(stillOpen, int(messages.size()));
    QCOMPARE(view->m_fLineWidth, width);
}

void TestCurveInteraction::popupMenu()
{
    // The popup menu offers "Zoom in", "Overview" and "Drawing curve continuously"; "Zoom in"
    // waits for a curve and shows its check mark once armed; "Overview" disarms it.
    CPulsaraDoc doc;
    CPulsaraView view(&doc);
    auto texts = [](QMenu* menu) {
        QStringList result;
        for (QAction* action : menu->actions())
            result << action->text() + (action->isEnabled() ? "" : " (disabled)")
                          + (action->isChecked() ? " (checked)" : "");
        return result;
    };
    std::unique_ptr<QMenu> menu(view.CreateContextMenu(nullptr));
    QCOMPARE(texts(menu.get()), (QStringList{"Zoom in (disabled)", "Overview",
                                             "Drawing curve continuously"}));
    loadZigzag(doc);
    menu.reset(view.CreateContextMenu(nullptr));
    QCOMPARE(texts(menu.get()).first(), QString("Zoom in"));
    menu->actions().first()->trigger();
    QCOMPARE(view.m_bZoomArmed, 1);
    menu.reset(view.CreateContextMenu(nullptr));
    QCOMPARE(texts(menu.get()).first(), QString("Zoom in (checked)"));
    menu->actions().at(1)->trigger();
    QCOMPARE(view.m_bZoomArmed, 0);
}

int main(int argc, char** argv)
{
    setDefaultGlFormat();
    QApplication app(argc, argv);
    TestCurveInteraction test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_curveinteraction.moc"

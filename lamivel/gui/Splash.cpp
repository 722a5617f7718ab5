// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Splash.h"

#include "gui/DB.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

// Keeps the splash state in file-scope globals: an enable flag, a guarded pointer to the window
// and the picture path. Once enabled, ShowSplashScreen loads the picture and centres a new window
// over the main window or screen. It then installs that window as an application-wide event filter
// and starts a single-shot timer. Either the timer running out or the first key or mouse press
// leads to HideSplashScreen, which removes the filter, hides the window and schedules its
// deletion. Current ignores a window that is already hiding.
bool g_bShowSplashWnd = false;
// QPointer turns null once the window is deleted, so Current never hands out a dangling pointer.
QPointer<CSplashWnd> g_pSplashWnd;
QString g_strBitmapPath = QStringLiteral(":/lamivel/splash.png");

} // namespace

CSplashWnd::CSplashWnd(const QPixmap& bitmap, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(bitmap), m_pOwner(owner)
{
    setObjectName(QStringLiteral("splash"));
    // The window deletes itself when closed. Turning off QuitOnClose keeps its closing from
    // counting toward quitting the application.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setCursor(Qt::ArrowCursor);
    // Sized in device-independent pixels, so a high-DPI picture is not shown larger than intended.
    setFixedSize(m_bitmap.deviceIndependentSize().toSize());
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::HideSplashScreen);
}

CSplashWnd::~CSplashWnd()
{
    // qApp may already be gone at shutdown; removing a filter that HideSplashScreen already
    // removed does nothing.
    if (qApp)
        qApp->removeEventFilter(this);
}

void CSplashWnd::EnableSplashScreen(bool enable)
{
    g_bShowSplashWnd = enable;
}

bool CSplashWnd::IsEnabled()
{
    return g_bShowSplashWnd;
}

CSplashWnd* CSplashWnd::Current()
{
    return g_pSplashWnd && !g_pSplashWnd->m_bHiding ? g_pSplashWnd.data() : nullptr;
}

void CSplashWnd::SetBitmapPath(const QString& path)
{
    g_strBitmapPath = path;
}

void CSplashWnd::ShowSplashScreen(QWidget* mainWnd)
{
    if (!g_bShowSplashWnd || Current())
        return;
    initLamivelResources();
    const QPixmap bitmap(g_strBitmapPath);
    // A missing or unreadable picture creates no window at all.
    if (bitmap.isNull())
        return;
    auto* splash = new CSplashWnd(bitmap, mainWnd);
    QScreen* screen = mainWnd && mainWnd->screen() ? mainWnd->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->availableGeometry();
        // Centred on the main window's frame when it is visible, otherwise on the screen's
        // available area; with no screen at all the window is left unmoved.
        if (mainWnd && mainWnd->isVisible())
            area = mainWnd->frameGeometry();
        QRect frame(QPoint(), splash->size());
        frame.moveCenter(area.center());
        splash->move(frame.topLeft());
    }
    g_pSplashWnd = splash;
    // The filter is installed before show so the very first input event is caught.
    qApp->installEventFilter(splash);
    splash->m_timer.start(kDisplayMilliseconds);
    splash->show();
    splash->raise();
    // repaint paints at once instead of waiting for the event loop, which may still be busy with
    // start-up.
    splash->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    // Guards against the timer and an input press both running the teardown.
    if (m_bHiding)
        return;
    m_bHiding = true;
    m_timer.stop();
    qApp->removeEventFilter(this);
    hide();
    // Not deleted at once: this may run inside the delivery of an event to this very window.
    deleteLater();
    if (m_pOwner)
        m_pOwner->update();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event)
{
    // While hiding, events pass through unfiltered.
    if (m_bHiding)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim the key so no accelerator runs; the key press that follows hides the splash.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        HideSplashScreen();
        // Returning true drops the press, so it never reaches the widget it was aimed at; releases
        // and moves are not filtered.
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

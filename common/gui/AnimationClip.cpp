// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AnimationClip.h"

#include <QEventLoop>
#include <QPainter>
#include <QPainterPath>

namespace {
// One pause shared by every clip, in milliseconds; tests shorten it through setPauseMilliseconds.
int g_pauseMs = 2000;
}

AnimationClip::AnimationClip(QWidget* parent, QSize size, int frames, int frameMs)
    : QWidget(parent), m_size(size), m_nFrames(qMax(1, frames))
{
    setFixedSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.setInterval(frameMs);
    connect(&m_timer, &QTimer::timeout, this, &AnimationClip::advance);
    // A clip stays hidden until it is played.
    hide();
}

int AnimationClip::pauseMilliseconds()
{
    return g_pauseMs;
}

void AnimationClip::setPauseMilliseconds(int ms)
{
    // Negative values become 0, which makes pauseIgnoringInput return at once.
    g_pauseMs = qMax(0, ms);
}

void AnimationClip::play()
{
    // Each play starts again from the first frame, even if the clip is already running.
    m_nFrame = 0;
    show();
    raise();
    update();
    m_timer.start();
}

void AnimationClip::playThenPause()
{
    play();
    // The timer keeps advancing frames during the pause, since only user input is excluded. With
    // 17 frames of 100 ms, the last frame is reached after 1600 ms, within the default 2000 ms.
    pauseIgnoringInput(g_pauseMs);
    m_timer.stop();
    hide();
}

void AnimationClip::advance()
{
    // The clip stops on its last frame and is not looped.
    if (m_nFrame + 1 >= m_nFrames) {
        m_timer.stop();
        return;
    }
    ++m_nFrame;
    update();
}

void AnimationClip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect().adjusted(2, 2, -2, -2);
    const double mid = r.center().y();
    // The track and its arrow head.
    p.setPen(QPen(QColor(70, 70, 70), 2));
    p.drawLine(QPointF(r.left(), mid), QPointF(r.right() - 8, mid));
    QPainterPath head;
    head.moveTo(r.right(), mid);
    head.lineTo(r.right() - 12, mid - 7);
    head.lineTo(r.right() - 12, mid + 7);
    head.closeSubpath();
    p.fillPath(head, QColor(70, 70, 70));
    // The block travels from the left end to the arrow head over the clip.
    const double box = r.height() * 0.7;
    // t runs from 0 on the first frame to 1 on the last. With 261×40, r is 257×36, the block is
    // 25.2 wide, and it travels 257 − 25.2 − 14 = 217.8 pixels.
    const double t = m_nFrames > 1 ? double(m_nFrame) / (m_nFrames - 1) : 1.0;
    const double x = r.left() + t * (r.width() - box - 14);
    QLinearGradient fill(x, mid - box / 2, x + box, mid + box / 2);
    fill.setColorAt(0, QColor(230, 160, 40));
    fill.setColorAt(1, QColor(160, 80, 20));
    p.setPen(QPen(QColor(90, 50, 10), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(x, mid - box / 2, box, box), 3, 3);
}

void pauseIgnoringInput(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Timers and paint events are still processed while user input is excluded, so the dialog
    // cannot be used during the pause.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

/// A short drawn clip shown when a "---->" button moves something across a dialog: a block
/// travelling along an arrow. Frames are painted, so no video file is needed.
class AnimationClip : public QWidget {
    Q_OBJECT
public:
    /// `frames` frames of `frameMs` each, drawn in a widget of `size`.
    explicit AnimationClip(QWidget* parent = nullptr, QSize size = QSize(261, 40), int frames = 17,
                           int frameMs = 100);

    /// Shows the clip, plays it once from the first to the last frame while the dialog ignores
    /// input for the pause (windows keep painting), then hides it again.
    void playThenPause();
    /// Starts the clip without waiting.
    void play();
    int frame() const { return m_nFrame; }
    int frameCount() const { return m_nFrames; }
    bool isPlaying() const { return m_timer.isActive(); }

    /// The pause after a clip, 2000 ms unless a test shortens it.
    static int pauseMilliseconds();
    static void setPauseMilliseconds(int ms);

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    QSize m_size;
    int m_nFrames;
    int m_nFrame = 0;
    QTimer m_timer;
};

/// Waits `ms` milliseconds while user input is ignored and windows keep painting.
void pauseIgnoringInput(int ms);

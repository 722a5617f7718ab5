// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

/// The splash screen: Lamivel's picture shown over the main frame at start-up. It goes after
/// 50 seconds, or at the first key press or mouse button press anywhere in the program, and
/// that press does nothing else.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    ~CSplashWnd() override;

    /// Whether ShowSplashScreen shows anything in this run (decided from the command line).
    static void EnableSplashScreen(bool enable = true);
    static bool IsEnabled();
    /// Shows the splash over `mainWnd` unless it is disabled or already shown. Nothing is shown
    /// when the picture cannot be loaded.
    static void ShowSplashScreen(QWidget* mainWnd);
    /// The splash on screen, or null.
    static CSplashWnd* Current();
    /// The picture shown (a resource path by default); another path lets a test take it away.
    static void SetBitmapPath(const QString& path);

    /// Takes the splash away and updates the main window.
    void HideSplashScreen();
    /// Milliseconds until the splash goes by itself.
    int RemainingTime() const { return m_timer.remainingTime(); }

    /// How long the splash stays without input, in milliseconds.
    static constexpr int kDisplayMilliseconds = 50000;

protected:
    void paintEvent(QPaintEvent* event) override;
    /// Sees every event of the program first: a key or mouse button press hides the splash and
    /// is swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSplashWnd(const QPixmap& bitmap, QWidget* owner);

    QPixmap m_bitmap;
    QTimer m_timer;
    QWidget* m_pOwner = nullptr;
    bool m_bHiding = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Drivers that answer the modal dialogs a test is about to open. Arm one before the call that
// runs exec(); it looks every 5 ms for a visible modal widget. If nothing it can deal with comes
// within the time-out every modal widget and every visible dialog is closed, so a test fails
// instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Hands every visible modal widget to `act`, which returns true once it has dealt with it
/// (usually by clicking a button); done() then turns true and the driver stops. The timer is
/// paused while `act` runs, so an action may itself arm a driver for a nested dialog.
class AnyModalDriver : public QObject {
public:
    using Action = std::function<bool(QWidget* modal)>;

    explicit AnyModalDriver(Action act, int timeoutMilliseconds = 10000)
        : m_act(std::move(act)), m_nTimeout(timeoutMilliseconds)
    {
        m_clock.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool done() const { return m_bDone; }
    bool timedOut() const { return m_bTimedOut; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            m_timer.stop();
            if (m_act(modal)) {
                m_bDone = true;
                return;
            }
            m_timer.start();
        }
        if (m_clock.elapsed() > m_nTimeout) {
            m_bTimedOut = true;
            m_timer.stop();
            closeEverything();
        }
    }

    static void closeEverything()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            QWidget* open = QApplication::activeModalWidget();
            if (!open)
                break;
            if (auto* dialog = qobject_cast<QDialog*>(open))
                dialog->reject();
            else
                open->close();
            QApplication::processEvents();
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
    }

    Action m_act;
    int m_nTimeout;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_bDone = false;
    bool m_bTimedOut = false;
};

/// Acts once on the first visible modal dialog of type T that the code under test runs;
/// acted() tells whether it came.
template <class T>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T*)> act, int timeoutMilliseconds = 10000)
        : m_driver(
              [act = std::move(act)](QWidget* modal) {
                  auto* dialog = qobject_cast<T*>(modal);
                  if (!dialog)
                      return false;
                  act(dialog);
                  return true;
              },
              timeoutMilliseconds)
    {
    }

    bool acted() const { return m_driver.done(); }

private:
    AnyModalDriver m_driver;
};

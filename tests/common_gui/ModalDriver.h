// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

/// Answers a modal dialog a test is about to open: armed before the call that runs exec(), it
/// looks every 5 ms for a visible modal widget and hands it to `act`, which returns true once
/// it has dealt with it (usually by clicking a button). If nothing comes within the time-out
/// every modal widget is closed, so a test fails instead of hanging; done() then stays false.
class ModalDriver : public QObject {
public:
    using Action = std::function<bool(QWidget* modal)>;

    explicit ModalDriver(Action act, int timeoutMilliseconds = 10000)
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
        if (modal && modal->isVisible() && m_act(modal)) {
            m_bDone = true;
            m_timer.stop();
            return;
        }
        if (m_clock.elapsed() > m_nTimeout) {
            m_bTimedOut = true;
            m_timer.stop();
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
        }
    }

    Action m_act;
    int m_nTimeout;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_bDone = false;
    bool m_bTimedOut = false;
};

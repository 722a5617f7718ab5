// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

/// Acts once on the first visible modal dialog of type T that the code under test runs; after
/// `patience` milliseconds without one it rejects every visible dialog so the test fails
/// instead of hanging. Arm it before the call that runs exec().
template <class T>
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(T*)> act, int patience = 10000)
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this, act, patience] {
            if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
                dlg && dlg->isVisible()) {
                m_timer.stop();
                m_bActed = true;
                act(dlg);
                return;
            }
            if (m_clock.elapsed() > patience) {
                m_timer.stop();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                        d->reject();
            }
        });
        m_timer.start(5);
    }
    bool acted() const { return m_bActed; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_bActed = false;
};

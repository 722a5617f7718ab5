// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class SolverRun;

/// Shows a running solver: its output lines as they come, the elapsed time, and a Cancel
/// button that ends it. Modal, so the windows behind it keep painting while the user cannot
/// start anything else; it closes by itself when the run ends.
class SolverProgressDialog : public QDialog {
    Q_OBJECT
public:
    SolverProgressDialog(SolverRun& run, QWidget* parent = nullptr);

    /// Shows `run` modally until it ends (returns at once when it already has).
    static void showRun(SolverRun& run, QWidget* parent);

public slots:
    /// Escape and the window's close button cancel the run; the dialog closes once it ended.
    void reject() override;

private:
    void updateElapsed();

    SolverRun& m_run;
    QPlainTextEdit* m_output;
    QLabel* m_elapsed;
    QPushButton* m_cancel;
    QTimer m_clock;
};

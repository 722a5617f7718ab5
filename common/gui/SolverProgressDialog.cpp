// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SolverProgressDialog.h"

#include "core/SolverRun.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
/// Enough lines to follow a solver; older ones scroll away so memory stays bounded.
constexpr int kMaxOutputLines = 5000;
} // namespace

SolverProgressDialog::SolverProgressDialog(SolverRun& run, QWidget* parent)
    : QDialog(parent), m_run(run)
{
    setWindowTitle(tr("Execute"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Only the last path component of the program and of the working folder appears in the label.
    auto* label = new QLabel(tr("The solver %1 is running in %2.")
                                 .arg(QFileInfo(run.program()).fileName(),
                                      QFileInfo(run.workingFolder()).fileName()),
                             this);
    layout->addWidget(label);
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("output"));
    m_output->setReadOnly(true);
    // Once the edit holds 5000 lines, each new line drops the oldest.
    m_output->setMaximumBlockCount(kMaxOutputLines);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_output->setMinimumSize(480, 240);
    layout->addWidget(m_output);
    m_elapsed = new QLabel(this);
    m_elapsed->setObjectName(QStringLiteral("elapsed"));
    layout->addWidget(m_elapsed);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons);
    // Cancel goes through the overridden reject, so it cancels the run instead of closing at once.
    connect(m_cancel, &QPushButton::clicked, this, &SolverProgressDialog::reject);

    // Lines arrive while exec() runs its event loop, each appended as it comes.
    connect(&run, &SolverRun::outputLine, this,
            [this](const QString& line) { m_output->appendPlainText(line); });
    // The dialog closes here once the run ends: Accepted only for Succeeded, Rejected for any
    // other status, a cancel included.
    connect(&run, &SolverRun::finished, this, [this](SolverRun::Status status) {
        m_clock.stop();
        updateElapsed();
        // The base done() is called directly, so the overridden reject, which would cancel the run
        // again, is not involved.
        QDialog::done(status == SolverRun::Status::Succeeded ? Accepted : Rejected);
    });
    connect(&m_clock, &QTimer::timeout, this, &SolverProgressDialog::updateElapsed);
    // The label refreshes every 250 ms; the call below fills it before the first tick.
    m_clock.start(250);
    updateElapsed();
}

void SolverProgressDialog::showRun(SolverRun& run, QWidget* parent)
{
    // The dialog closes on the run's finished signal, so it is opened only for a run still going.
    if (!run.isRunning())
        return;
    SolverProgressDialog dialog(run, parent);
    dialog.exec();
}

void SolverProgressDialog::reject()
{
    // Once the run has ended, Escape or the close button simply close the dialog.
    if (!m_run.isRunning()) {
        QDialog::reject();
        return;
    }
    // The button is disabled so repeated clicks do not cancel again; the dialog stays until
    // finished arrives.
    m_cancel->setEnabled(false);
    m_cancel->setText(tr("Cancelling..."));
    m_run.cancel();
}

void SolverProgressDialog::updateElapsed()
{
    // For example 125300 ms gives 125 seconds, shown as "2:05"; the minutes are not padded and go
    // past 59.
    const qint64 seconds = m_run.elapsed() / 1000;
    m_elapsed->setText(tr("Elapsed time: %1:%2")
                           .arg(seconds / 60)
                           .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SolverRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace {
/// Lines of output kept for the message after a failure.
constexpr int kTailLines = 8;
/// How long a cancelled solver may take to end by itself before it is killed.
constexpr int kKillDelayMs = 3000;
} // namespace

SolverRun::SolverRun(const QString& program, const QString& workingFolder, QObject* parent)
    : QObject(parent), m_program(program), m_workingFolder(workingFolder)
{
    // Standard error is merged into standard output, so both reach readOutput as one stream in the
    // order the solver wrote them.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setWorkingDirectory(workingFolder);
    m_process.setInputChannelMode(QProcess::ManagedInputChannel);
    connect(&m_process, &QProcess::readyRead, this, [this] { readOutput(false); });
    // Any output still buffered is read before the status is set. A requested cancel takes
    // priority over a crash or exit code, because a terminated or killed process usually ends
    // abnormally.
    connect(&m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus exit) {
        readOutput(true);
        m_exitCode = code;
        if (m_cancelRequested)
            finish(Status::Cancelled);
        else if (exit != QProcess::NormalExit)
            finish(Status::Crashed);
        else
            finish(code == 0 ? Status::Succeeded : Status::Failed);
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start ends the run here; the other errors come with finished().
        if (error == QProcess::FailedToStart && m_status == Status::Running) {
            m_detail = m_process.errorString();
            finish(Status::FailedToStart);
        }
    });
}

SolverRun::~SolverRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Disconnecting first keeps the finished and error handlers from running on an object
        // being destroyed. Then the process is killed, and the destructor waits up to kKillDelayMs
        // for it.
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished(kKillDelayMs);
    }
}

QString SolverRun::findSolver(const QString& name)
{
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QFileInfo info(besideProgram);
    // A copy next to the executable is preferred over one on the search path, even if the search
    // path has a solver of the same name.
    if (info.isFile() && info.isExecutable())
        return info.absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

bool SolverRun::removeStaleResults(const QString& folder, const QStringList& names,
                                   QString& error)
{
    const QDir dir(folder);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // exists() is false for a symbolic link whose target is missing, so the isSymLink test
        // makes such links get removed too.
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(path);
        if (!file.remove()) {
            error = QStringLiteral("The result file %1 of an earlier run could not be removed from "
                                   "%2 (%3): the solver was not started.")
                        .arg(name, QFileInfo(folder).fileName(), file.errorString());
            // The run stops at the first file that cannot be removed; the names after it are not
            // touched.
            return false;
        }
    }
    return true;
}

QString SolverRun::solverName() const
{
    if (!m_solverName.isEmpty())
        return m_solverName;
    return m_program.isEmpty() ? QStringLiteral("the solver") : QFileInfo(m_program).fileName();
}

bool SolverRun::start()
{
    // The clock starts before the checks, so a run that ends as NotFound or CleanupFailed still
    // has an elapsed time.
    m_clock.start();
    if (m_program.isEmpty()) {
        finish(Status::NotFound);
        return false;
    }
    if (!removeStaleResults(m_workingFolder, m_staleResults, m_detail)) {
        finish(Status::CleanupFailed);
        return false;
    }
    // Running is set before the process starts, because the errorOccurred handler only reports
    // FailedToStart while the status is Running.
    m_status = Status::Running;
    m_process.setProgram(m_program);
    m_process.setArguments(m_arguments);
    // Opened read-only, so nothing is written to the solver's standard input.
    m_process.start(QIODevice::ReadOnly);
    // A failed start is reported through errorOccurred, which may already have run.
    if (m_status != Status::Running)
        return false;
    return true;
}

void SolverRun::cancel()
{
    // A second cancel, or a cancel once the run has ended, does nothing, so only one kill timer is
    // ever created.
    if (m_status != Status::Running || m_cancelRequested)
        return;
    m_cancelRequested = true;
    m_process.terminate();
    // The timer is parented to this object and stopped in finish(); if the solver ends within
    // kKillDelayMs after terminate(), kill() is never called.
    m_killTimer = new QTimer(this);
    m_killTimer->setSingleShot(true);
    connect(m_killTimer, &QTimer::timeout, this, [this] {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
    });
    m_killTimer->start(kKillDelayMs);
}

SolverRun::Status SolverRun::waitForFinished()
{
    // A run that never started or has already ended returns at once. Otherwise the local loop
    // keeps processing events until finished is emitted.
    if (m_status == Status::Running) {
        QEventLoop loop;
        connect(this, &SolverRun::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_status;
}

qint64 SolverRun::elapsed() const
{
    // After finish() the time is frozen at the run's length. Before start() it is 0.
    if (m_elapsedAtEnd >= 0)
        return m_elapsedAtEnd;
    return m_clock.isValid() ? m_clock.elapsed() : 0;
}

void SolverRun::readOutput(bool flushAll)
{
    m_pending += m_process.readAll();
    qsizetype end;
    // Each complete line is taken off the front of m_pending. While skipping, the first newline
    // ends the overlong line, and its text is dropped rather than emitted.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (m_bSkipping)
            m_bSkipping = false; // the end of a line whose start was passed on already
        else
            addLine(line);
    }
    // A line that grows past anything shown without ending: its start is passed on now and
    // the rest dropped as it comes, so that a huge line never fills the memory.
    constexpr qsizetype kMaxPendingBytes = 4 * (kMaxLineChars + 1);
    if (m_bSkipping) {
        m_pending.clear();
    } else if (m_pending.size() > kMaxPendingBytes) {
        addLine(m_pending);
        m_pending.clear();
        m_bSkipping = true;
    }
    // On finish, a last line without a newline is still emitted.
    if (flushAll && !m_pending.isEmpty()) {
        addLine(m_pending);
        m_pending.clear();
    }
}

void SolverRun::addLine(const QByteArray& bytes)
{
    // UTF-8 takes at most 4 bytes per character, so 964 bytes is enough for 241 characters, one
    // more than is shown. The trailing CR of a CRLF line is removed.
    QByteArray line = bytes.left(4 * (kMaxLineChars + 1));
    if (line.endsWith('\r'))
        line.chop(1);
    QString text = QString::fromLocal8Bit(line);
    // "..." is appended when the text has more than 240 characters or bytes were cut off. For
    // example, a 1000-byte line is cut to 964 bytes, which is less than 1000, so it gets "...".
    if (text.size() > kMaxLineChars || line.size() < bytes.size() - (bytes.endsWith('\r') ? 1 : 0))
        text = text.left(kMaxLineChars) + QStringLiteral("...");
    m_tail << text;
    // Only the last kTailLines (8) lines are kept for message().
    if (m_tail.size() > kTailLines)
        m_tail.removeFirst();
    emit outputLine(text);
}

void SolverRun::finish(Status status)
{
    // Stopping the kill timer keeps a late timeout from firing after the run has ended.
    if (m_killTimer)
        m_killTimer->stop();
    m_status = status;
    m_elapsedAtEnd = m_clock.isValid() ? m_clock.elapsed() : 0;
    emit finished(status);
}

QString SolverRun::message() const
{
    // For Failed and Crashed, the program's file name is used even when setSolverName gave another
    // name; solverName() is used only when there is no program.
    const QString name = m_program.isEmpty() ? solverName() : QFileInfo(m_program).fileName();
    QString text;
    switch (m_status) {
    case Status::NotStarted:
    case Status::Running:
    case Status::Succeeded:
        return {};
    case Status::NotFound:
        return QStringLiteral("The solver %1 was found neither next to the program nor on "
                              "the search path: nothing was run.")
            .arg(solverName());
    case Status::CleanupFailed:
        return m_detail;
    case Status::FailedToStart:
        return QStringLiteral("The solver %1 could not be started (%2): nothing was filed.")
            .arg(QDir::toNativeSeparators(m_program), m_detail);
    case Status::Failed:
        text = QStringLiteral("The solver %1 failed (exit code %2): no results were filed.")
                   .arg(name)
                   .arg(m_exitCode);
        break;
    case Status::Crashed:
        text = QStringLiteral("The solver %1 stopped abnormally: no results were filed.").arg(name);
        break;
    case Status::Cancelled:
        return QStringLiteral("The solver run was cancelled: no results were filed.");
    }
    // Only Failed and Crashed get here; every other status returned above, so only these two
    // messages carry the solver's last output.
    if (!m_tail.isEmpty())
        text += QStringLiteral("\n\nIts last output:\n") + m_tail.join(QLatin1Char('\n'));
    return text;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;

/// One run of a solver as a child process in its working folder: the result files of an earlier
/// run are removed first, the process is started directly (no command interpreter, no
/// arguments unless given), its output is passed on line by line, and it can be cancelled. The document
/// files the results only when the run succeeded; a dialog may show the run while it lasts.
class SolverRun : public QObject {
    Q_OBJECT
public:
    enum class Status {
        NotStarted,
        Running,
        Succeeded,     ///< exit code 0
        NotFound,      ///< no solver program
        CleanupFailed, ///< an old result file could not be removed; nothing ran
        FailedToStart,
        Failed,        ///< exit code other than 0
        Crashed,
        Cancelled,
    };

    /// `program`: the solver's path (empty when it was not found); `workingFolder`: where it runs.
    SolverRun(const QString& program, const QString& workingFolder, QObject* parent = nullptr);
    ~SolverRun() override;

    /// The solver `name` next to the running program's own executable, else on the search
    /// path; empty when neither has it.
    static QString findSolver(const QString& name);

    /// The solver's name for messages ("kinesolv"); the program's file name when not set.
    void setSolverName(const QString& name) { m_solverName = name; }
    /// Result files (names inside the working folder) that start() removes before the solver
    /// runs, so that what is there afterwards came from this run.
    void setStaleResults(const QStringList& names) { m_staleResults = names; }
    /// Command-line arguments handed to the solver as they are (no shell); none by default.
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }

    /// Removes the files `names` from `folder`. Returns false with `error` naming a file that
    /// exists and could not be removed (the later ones are then left as they are).
    [[nodiscard]] static bool removeStaleResults(const QString& folder, const QStringList& names,
                                                 QString& error);

    /// Removes the old results and starts the solver. False when it did not start (status()
    /// and message() say why).
    bool start();
    /// Asks the solver to end, and ends it for good if it has not within a few seconds.
    void cancel();
    /// Waits in a local event loop until the run ends (for callers without a dialog).
    Status waitForFinished();

    Status status() const { return m_status; }
    bool isRunning() const { return m_status == Status::Running; }
    int exitCode() const { return m_exitCode; }
    /// Milliseconds since the start (the whole run once it ended).
    qint64 elapsed() const;
    /// The last lines the solver printed, each cut to kMaxLineChars characters (then "...").
    QStringList outputTail() const { return m_tail; }
    /// What happened, in words for a message box; empty after a success.
    QString message() const;
    QString program() const { return m_program; }
    QString workingFolder() const { return m_workingFolder; }
    /// The solver's name as messages give it.
    QString solverName() const;

    /// Longest line of the solver's output passed on or shown: a solver that echoes a huge
    /// item must not make a huge message.
    static constexpr int kMaxLineChars = 240;

signals:
    /// One line of the solver's output (standard output and error merged), cut to
    /// kMaxLineChars characters.
    void outputLine(const QString& line);
    /// The run ended, however.
    void finished(SolverRun::Status status);

private:
    void readOutput(bool flushAll);
    void addLine(const QByteArray& line);
    void finish(Status status);

    QString m_program;
    QString m_workingFolder;
    QString m_solverName;
    QStringList m_staleResults;
    QStringList m_arguments;
    QProcess m_process;
    QTimer* m_killTimer = nullptr;
    QElapsedTimer m_clock;
    qint64 m_elapsedAtEnd = -1;
    Status m_status = Status::NotStarted;
    bool m_cancelRequested = false;
    int m_exitCode = 0;
    QString m_detail;
    QByteArray m_pending;
    bool m_bSkipping = false; ///< the rest of a line already passed on cut short is dropped
    QStringList m_tail;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/// What a file dialog is asked to show.
struct FileDialogRequest {
    QString directory;        ///< folder the dialog starts in
    QString initialName;      ///< file name shown at start ("*.dat")
    QString filter;           ///< name filter ("*.dat")
    QString defaultSuffix;    ///< appended when the user types none ("dat"); empty for none
    QString caption;          ///< window title; empty for the default
};

/// A font choice with its colour (32-bit RGB, red in the low byte).
struct FontChoice {
    QString family;
    int pointSize = 12;
    bool bold = true;
    bool italic = false;
    quint32 color = 0;
};

/// The one place through which the programs talk to the user in boxes and common dialogs.
/// The application installs the widget implementation; tests install a RecordingPrompter that
/// keeps every text and answers from a script, so nothing blocks.
class Prompter {
public:
    virtual ~Prompter();

    /// A plain message box with an OK button. `title` empty means the program's name.
    virtual void message(const QString& text, const QString& title = {}) = 0;
    /// An OK/Cancel question; true for OK.
    virtual bool confirm(const QString& text, const QString& title = {}) = 0;
    /// Open-file dialog; the chosen absolute path, or empty for Cancel.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    /// Save-file dialog with overwrite confirmation; the chosen path, or empty for Cancel.
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    /// Colour dialog starting at `initial` (RGB, red in the low byte); nullopt for Cancel.
    virtual std::optional<quint32> color(quint32 initial) = 0;
    /// Font dialog followed by its colour; nullopt for Cancel.
    virtual std::optional<FontChoice> font(const FontChoice& initial) = 0;
};

/// The installed prompter. Before any is installed, a RecordingPrompter that answers Cancel.
Prompter& prompter();
/// Installs `p` (not owned; nullptr restores the default) and returns the previous one.
Prompter* setPrompter(Prompter* p);

/// Keeps everything it is asked and answers from queues; empty queues answer Cancel / empty.
class RecordingPrompter : public Prompter {
public:
    struct Entry {
        QString kind;  ///< "message", "confirm", "open", "save", "color", "font"
        QString text;  ///< message text, or the dialog's directory
        QString title; ///< message title, or the dialog's filter
    };

    void message(const QString& text, const QString& title = {}) override;
    bool confirm(const QString& text, const QString& title = {}) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    std::optional<quint32> color(quint32 initial) override;
    std::optional<FontChoice> font(const FontChoice& initial) override;

    QList<Entry> entries;
    QList<bool> confirmAnswers;        ///< next answers to confirm(); empty: true
    QStringList fileAnswers;           ///< next answers to open/save dialogs; empty: ""
    QList<std::optional<quint32>> colorAnswers;
    QList<std::optional<FontChoice>> fontAnswers;
    FileDialogRequest lastFileRequest;
    /// Called after each message is recorded (a test may act on the program from here).
    std::function<void(const QString&)> onMessage;

    /// Texts of every message() call, in order.
    QStringList messages() const;
    void clear();
};

/// Installs a prompter for the lifetime of the guard (tests).
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter* p) : m_previous(setPrompter(p)) {}
    ~ScopedPrompter() { setPrompter(m_previous); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* m_previous;
};

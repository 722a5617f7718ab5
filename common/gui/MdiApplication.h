// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct CommandLineInfo;
class DocTemplate;
class MdiMainFrame;

/// What both programs' application objects share: the main frame's start (shown maximised on
/// the screen's working area, a file named on the command line opened in a project window),
/// the unknown-option exit, the recent-file list written at the end, and the application's
/// commands New, About and Exit. A program adds its own start-up steps and commands around it.
class MdiApplication : public QObject, public CommandTarget {
    Q_OBJECT
public:
    ~MdiApplication() override;
    MdiApplication(const MdiApplication&) = delete;
    MdiApplication& operator=(const MdiApplication&) = delete;

    /// Ends the application (the recent-file list is kept); returns the program's exit code.
    int ExitInstance();
    int ExitCode() const { return m_nExitCode; }

    bool OnCmdMsg(int id, CommandUI* ui) override;
    /// File > New: a new project window.
    void OnFileNew();
    /// Help > About: the program's own about box.
    virtual void OnAppAbout() = 0;
    /// File > Exit.
    void OnAppExit();

protected:
    /// `programName` prefixes messages on standard error ("lamivel: ..."), `applicationName`
    /// names the settings; `usage` gives the command-line help printed after an unknown option.
    MdiApplication(std::unique_ptr<DocTemplate> docTemplate, QString programName,
                   QString applicationName, std::function<QString()> usage);

    /// The shared start: an unknown option left on the command line prints the usage on
    /// standard error and ends the program with the usage error code (returns false); otherwise
    /// the numeric conventions and the settings' names are set, `makeFrame` builds the main
    /// frame, which is shown maximised and opens the file the command line names (returns true).
    bool StartMainFrame(const CommandLineInfo& info,
                        const std::function<std::unique_ptr<MdiMainFrame>(DocTemplate*)>& makeFrame);

    MdiMainFrame* frame() const { return m_pMainWnd.get(); }
    /// Closes the main frame while the program's own application object is still whole: its
    /// windows may still ask the application about commands as they go.
    void DestroyMainFrame();

    int m_nExitCode = 0;

private:
    // Declared before the frame: the frame and its windows use the template until they are gone.
    std::unique_ptr<DocTemplate> m_docTemplate;
    std::unique_ptr<MdiMainFrame> m_pMainWnd;
    QString m_programName;
    QString m_applicationName;
    std::function<QString()> m_usage;
};

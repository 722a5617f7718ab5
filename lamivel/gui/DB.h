// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CommandLine.h"
#include "gui/CommandTarget.h"
#include "gui/DocTemplate.h"
#include "gui/MdiApplication.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class CDBDoc;
class CMainFrame;

/// Makes Lamivel's pictures (splash, toolbar, icons) available as ":/lamivel/...". Safe to call
/// more than once.
void initLamivelResources();

/// Lamivel's document kind: a CDBDoc whose base directory is the current directory, its
/// CDBDocCommands, a CDBView (or the placeholder when there is no OpenGL) in a CChildFrame.
class CDBDocTemplate : public DocTemplate {
public:
    QString documentName() const override;
    std::unique_ptr<QObject> createDocument(const QString& pathName) override;
    std::unique_ptr<CommandTarget> createCommands(MdiDocument& document, QWidget* window) override;
    QWidget* createView(MdiDocument& document, QWidget* parent) override;
    CommandTarget* viewCommands(QWidget* view) const override;
    MdiChildFrame* createFrame(std::shared_ptr<MdiDocument> document) override;
};

/// The Lamivel application: start-up, the command line and its registration switches, the
/// main frame, and the application's commands (New, About, Help Topics, Exit).
class CDBApp : public MdiApplication {
    Q_OBJECT
public:
    /// What the command line asks for.
    using CommandLineInfo = ::CommandLineInfo;

    CDBApp();
    ~CDBApp() override;

    /// The running application, or null.
    static CDBApp* instance();

    /// Reads `arguments` (the program's name first). "RegServer" and "UnregServer" count only
    /// as the whole last argument after "-" or "/", in any letter case; "Embedding",
    /// "Automation" and "nosplash" anywhere after "-" or "/". An argument that is no switch is
    /// the file to open (the first one); any other "-word" is an unknown option (a "/word" is
    /// taken for a path).
    static CommandLineInfo ParseCommandLine(const QStringList& arguments);
    /// Runs the switches that end the program before any window exists: registration,
    /// unregistration, embedding and automation. Returns the exit code when the program must
    /// end, nullopt when it goes on. Needs no QApplication.
    static std::optional<int> RunEarlySwitches(const CommandLineInfo& info);
    /// Writes the desktop entry (and icon) that make Lamivel known to the desktop. Returns
    /// false with `error` set when a file cannot be written.
    static bool RegisterServer(QString* error);
    /// Removes what RegisterServer wrote. Files already gone are no error.
    static bool UnregisterServer(QString* error);
    /// The desktop entry file RegisterServer writes.
    static QString DesktopEntryPath();
    /// The icon file RegisterServer writes.
    static QString IconPath();

    /// The start-up sequence. Returns false when the program is to end at once; ExitCode()
    /// then says with which code (2, after the usage on standard error, for an unknown option).
    bool InitInstance(const QStringList& arguments);

    CMainFrame* mainFrame() const;

    /// The shared commands and Help > Help Topics.
    bool OnCmdMsg(int id, CommandUI* ui) override;
    /// Help > About Lamivel.
    void OnAppAbout() override;
    /// Help > Help Topics: the help contents.
    void OnHelpFinder();
};

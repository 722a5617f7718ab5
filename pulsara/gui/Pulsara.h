// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CommandLine.h"
#include "gui/CommandTarget.h"
#include "gui/DocTemplate.h"
#include "gui/MdiApplication.h"

#include <QObject>
#include <QStringList>

#include <memory>

class CMainFrame;

/// Impulsa's document kind: a CPulsaraDoc whose work directory is the current directory, its
/// CPulsaraDocCommands, a CPulsaraView (or the placeholder when there is no OpenGL) in a
/// CChildFrame. New documents are named "Impulsa1", "Impulsa2", ...
class CPulsaraDocTemplate : public DocTemplate {
public:
    QString documentName() const override;
    std::unique_ptr<QObject> createDocument(const QString& pathName) override;
    std::unique_ptr<CommandTarget> createCommands(MdiDocument& document, QWidget* window) override;
    QWidget* createView(MdiDocument& document, QWidget* parent) override;
    CommandTarget* viewCommands(QWidget* view) const override;
    MdiChildFrame* createFrame(std::shared_ptr<MdiDocument> document) override;
};

/// The Impulsa application: start-up, the command line, the main frame, and the application's
/// commands (New, About, Exit; Print Setup on the shared printer).
class CPulsaraApp : public MdiApplication {
    Q_OBJECT
public:
    CPulsaraApp();
    ~CPulsaraApp() override;

    /// The start-up sequence: settings and recent files, the main frame shown maximised with no
    /// project window; a file named on the command line opens a project window that loads
    /// nothing from it. Returns false when the program is to end at once (embedding or
    /// automation starts, which need no window); ExitCode() then says with which code.
    bool InitInstance(const QStringList& arguments);

    CMainFrame* mainFrame() const;

    /// Help > About Impulsa.
    void OnAppAbout() override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

#include <QObject>
#include <QString>

#include <memory>

class MdiChildFrame;
class QWidget;

/// One open document as the frame layer sees it: the program's document object, the command
/// target that runs the document's commands, its title and the file it was opened from. Every
/// window on the document shares it; it goes when the last of them closes.
class MdiDocument : public QObject {
    Q_OBJECT
public:
    MdiDocument(std::unique_ptr<QObject> document, const QString& title, const QString& path);
    ~MdiDocument() override;
    MdiDocument(const MdiDocument&) = delete;
    MdiDocument& operator=(const MdiDocument&) = delete;

    QObject* document() const { return m_pDocument.get(); }
    /// The document's commands; may be null when the program gives it none.
    CommandTarget* commands() const { return m_pCommands.get(); }
    void setCommands(std::unique_ptr<CommandTarget> commands);

    QString title() const { return m_strTitle; }
    /// The file this document was opened from; empty for a new document.
    QString pathName() const { return m_strPathName; }

public slots:
    void setTitle(const QString& title);

signals:
    void titleChanged(const QString& title);

private:
    // Declared before the commands so that the commands, which point at the document, go first.
    std::unique_ptr<QObject> m_pDocument;
    std::unique_ptr<CommandTarget> m_pCommands;
    QString m_strTitle;
    QString m_strPathName;
};

/// A document kind: how the frame makes a document, its command target, its view and the frame
/// around the view. Lamivel and Pulsara each give one.
class DocTemplate {
public:
    virtual ~DocTemplate();

    /// Name new documents are titled after: "Lamivel" gives "Lamivel1", "Lamivel2", ...
    virtual QString documentName() const = 0;
    /// A new, initialised document; `pathName` is the file it is opened for (empty for File >
    /// New). Returns null when the document cannot be made.
    virtual std::unique_ptr<QObject> createDocument(const QString& pathName) = 0;
    /// The command target of `document`. `window` is the window its dialogs belong to.
    virtual std::unique_ptr<CommandTarget> createCommands(MdiDocument& document, QWidget* window) = 0;
    /// A view on `document`, a child of `parent`.
    virtual QWidget* createView(MdiDocument& document, QWidget* parent) = 0;
    /// Where the view's commands go; null when the view handles none.
    virtual CommandTarget* viewCommands(QWidget* view) const = 0;
    /// The frame around one view; the default is a plain MdiChildFrame.
    virtual MdiChildFrame* createFrame(std::shared_ptr<MdiDocument> document);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

#include <QOpenGLWidget>

class CDBDoc;

/// The plot view of a project window.
class CDBView : public QOpenGLWidget, public CommandTarget {
    Q_OBJECT
public:
    CDBView(CDBDoc* doc, QWidget* parent = nullptr);
    ~CDBView() override;

    CDBDoc* GetDocument() const { return m_pDoc; }
    bool OnCmdMsg(int id, CommandUI* ui) override;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    CDBDoc* m_pDoc;
};

/// The view of a new project window: a CDBView when an OpenGL context can be had, otherwise
/// (after telling the user once) a plain widget that paints nothing.
QWidget* CreateProjectView(CDBDoc* doc, QWidget* parent);

/// Database > Material Selected (ViewDialogCommands.cpp).
bool handleViewDialogCommands(CDBView& view, int id, CommandUI* ui);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBView.h"

#include "core/DBDoc.h"

#include <QOpenGLFunctions>

CDBView::CDBView(CDBDoc* doc, QWidget* parent) : QOpenGLWidget(parent), m_pDoc(doc)
{
    connect(doc, &CDBDoc::viewsNeedUpdate, this, qOverload<>(&QWidget::update));
}

CDBView::~CDBView() = default;

bool CDBView::OnCmdMsg(int id, CommandUI* ui)
{
    return handleViewDialogCommands(*this, id, ui);
}

void CDBView::initializeGL() {}

void CDBView::paintGL()
{
    auto* gl = context()->functions();
    gl->glClearColor(1, 1, 1, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
}

QWidget* CreateProjectView(CDBDoc* doc, QWidget* parent)
{
    return new CDBView(doc, parent);
}

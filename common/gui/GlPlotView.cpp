// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GlPlotView.h"

#include "gui/GlViewSetup.h"
#include "gui/GlyphLists.h"

#include <QOpenGLContext>

#include <GL/gl.h>

GlPlotView::GlPlotView(QWidget* parent) : QOpenGLWidget(parent) {}

GlPlotView::~GlPlotView()
{
    // Free the lists while the context can still be made current.
    releaseGlResources();
    // QOpenGLWidget destroys the context after this destructor: its last signal must not reach
    // a view that is gone.
    if (context())
        disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                   &GlPlotView::releaseGlResources);
}

void GlPlotView::ResizeProjection(int cx, int cy)
{
    setPixelProjection(cx, cy, devicePixelRatioF());
    m_bProjectionSet = true;
}

void GlPlotView::EnsureProjection()
{
    if (!m_bProjectionSet && m_nWidth > 0 && m_nHeight > 0)
        ResizeProjection(m_nWidth, m_nHeight);
}

void GlPlotView::initializeGL()
{
    // A new context holds no lists yet.
    m_nOutlineBase = 0;
    m_nBitmapBase = 0;
    m_bProjectionSet = false;
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            &GlPlotView::releaseGlResources, Qt::UniqueConnection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlPlotView::resizeGL(int w, int h)
{
    // A minimised window reports a zero side: keep the last size and projection.
    if (w <= 0 || h <= 0)
        return;
    m_nWidth = w;
    m_nHeight = h;
    ResizeProjection(w, h);
    update();
}

void GlPlotView::releaseGlResources()
{
    if (!context() || (m_nOutlineBase == 0 && m_nBitmapBase == 0))
        return;
    makeCurrent();
    deleteGlyphLists(m_nOutlineBase);
    deleteGlyphLists(m_nBitmapBase);
    m_nOutlineBase = 0;
    m_nBitmapBase = 0;
    doneCurrent();
}

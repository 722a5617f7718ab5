// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GlViewSetup.h"

#include "core/Prompter.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWidget>

#include <GL/gl.h>

namespace {

// Test probe set by setGlProbe; null means realProbe is used.
GlProbe s_probe = nullptr;
// Shared by every GlPaintGuard; set while one guard holds the paint.
bool s_paintBusy = false;

// Uses a context and an offscreen surface that are both local, so they go again when the probe
// returns.
GlSupport realProbe()
{
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    // Failing to get any context maps to NoPixelFormat; every later failure maps to
    // NoCompatibleMode.
    if (!context.create())
        return GlSupport::NoPixelFormat;
    // Immediate mode, display lists and glBitmap need the legacy entry points.
    if (context.isOpenGLES() || context.format().profile() == QSurfaceFormat::CoreProfile)
        return GlSupport::NoCompatibleMode;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return GlSupport::NoCompatibleMode;
    context.doneCurrent();
    return GlSupport::Available;
}

} // namespace

void setDefaultGlFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(16);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
}

GlSupport probeGlSupport()
{
    return s_probe ? s_probe() : realProbe();
}

GlProbe setGlProbe(GlProbe probe)
{
    const GlProbe previous = s_probe;
    s_probe = probe;
    return previous;
}

QString glSupportMessage(GlSupport support)
{
    switch (support) {
    case GlSupport::Available:
        return {};
    case GlSupport::NoPixelFormat:
        return QString::fromLatin1(kChoosePixelFormatFailed);
    case GlSupport::NoCompatibleMode:
        return QString::fromLatin1(kSetPixelFormatFailed);
    }
    return {};
}

bool checkGlSupport()
{
    const GlSupport support = probeGlSupport();
    if (support == GlSupport::Available)
        return true;
    prompter().message(glSupportMessage(support));
    return false;
}

QWidget* createGlViewOrPlaceholder(QWidget* parent, const std::function<QWidget*()>& makeView)
{
    if (!checkGlSupport()) {
        auto* placeholder = new QWidget(parent);
        placeholder->setObjectName(QStringLiteral("noOpenGlView"));
        return placeholder;
    }
    return makeView();
}

void setPixelProjection(int width, int height, double devicePixelRatio)
{
    // Example: 800x600 at ratio 1.5 gives a 1200x900 viewport, while glOrtho still spans 800x600
    // units, so one unit stays one logical pixel.
    glViewport(0, 0, GLsizei(width * devicePixelRatio), GLsizei(height * devicePixelRatio));
    GLint mode = GL_MODELVIEW;
    // The current matrix mode is read here and restored at the end, so the caller's mode survives
    // the switch to the projection matrix.
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -5.0, 5.0);
    // A drawing at z 0 lands at eye z −4, one unit in front of the far plane; larger z values come
    // nearer the viewer.
    glTranslated(0.0, 0.0, -4.0);
    glMatrixMode(GLenum(mode));
}

GlPaintGuard::GlPaintGuard()
{
    // A nested guard finds the flag set and stays unacquired, so it leaves the flag alone when
    // destroyed and only the outermost guard clears it.
    if (!s_paintBusy) {
        s_paintBusy = true;
        m_bAcquired = true;
    }
}

GlPaintGuard::~GlPaintGuard()
{
    if (m_bAcquired)
        s_paintBusy = false;
}

bool GlPaintGuard::busy()
{
    return s_paintBusy;
}

GlMatrixGuard::GlMatrixGuard()
{
    // The guard always switches to the model-view stack, so the push and the pop hit the same
    // stack whatever mode was set; the mode is left as model-view.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

GlMatrixGuard::~GlMatrixGuard()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

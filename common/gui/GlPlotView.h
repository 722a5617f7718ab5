// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QOpenGLWidget>

/// The GL housekeeping both programs' plot views share. The glyph lists live in the view's
/// context: a new context (first show, or the widget moved to another window) starts without
/// them and without a projection, and they are freed when the context or the view goes. A size
/// with a zero side (a minimised window) keeps the last size and projection.
class GlPlotView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit GlPlotView(QWidget* parent = nullptr);
    ~GlPlotView() override;
    GlPlotView(const GlPlotView&) = delete;
    GlPlotView& operator=(const GlPlotView&) = delete;

    /// Viewport and projection for a client size; called with the context current.
    virtual void ResizeProjection(int cx, int cy);

    int m_nWidth = 0;  ///< client width of the last size change with both sides positive
    int m_nHeight = 0; ///< client height, likewise
    unsigned int m_nOutlineBase = 0; ///< first of 256 outline glyph lists; 0 = not built
    unsigned int m_nBitmapBase = 0;  ///< first of 256 bitmap glyph lists; 0 = not built

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    /// Sets the projection at the start of a paint when the context has none yet.
    void EnsureProjection();

private:
    void releaseGlResources();

    bool m_bProjectionSet = false;
};

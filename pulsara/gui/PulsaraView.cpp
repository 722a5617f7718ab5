// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PulsaraView.h"

#include "core/CurvePlot.h"
#include "gui/GlViewSetup.h"
#include "gui/GlyphLists.h"
#include "gui/PlotDrawing.h"

#include <QOpenGLContext>

#include <GL/gl.h>

// Connects the document's viewsNeedUpdate to this view's repaint, so a change made through any
// view redraws every view of the document.
CPulsaraView::CPulsaraView(CPulsaraDoc* doc, QWidget* parent) : GlPlotView(parent), m_pDoc(doc)
{
    setCursor(Qt::ArrowCursor);
    // With a null document the view stays unconnected, and OnDraw only clears it to the background
    // colour.
    if (doc)
        connect(doc, &CPulsaraDoc::viewsNeedUpdate, this, qOverload<>(&QWidget::update));
    // The interval is set once here; OnDrawContinuously and OnTimer only start and stop the timer.
    m_timer.setInterval(CurvePlot::kContinuousPeriod);
    connect(&m_timer, &QTimer::timeout, this, &CPulsaraView::OnTimer);
}

CPulsaraView::~CPulsaraView()
{
    m_timer.stop();
}

void CPulsaraView::paintGL()
{
    OnDraw();
}

void CPulsaraView::OnDraw()
{
    GlPaintGuard busy;
    // When the paint guard is not acquired, the paint returns before any GL call.
    if (!busy.acquired())
        return;
    EnsureProjection();

    const Rgb background = Colors::colorRefToRgb(m_crBackground);
    glClearColor(background.r, background.g, background.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const CPulsaraDoc* doc = GetDocument();
    // The plot needs m_bCurveLoaded to be exactly 1 and a client area with both sides above zero;
    // otherwise only the background shows.
    if (doc && doc->m_bCurveLoaded == 1 && m_nWidth > 0 && m_nHeight > 0) {
        // The guard's scope encloses the translation made in DrawAxes, which the curve and the
        // rubber band also draw under.
        GlMatrixGuard matrix;
        DrawPlot();
        // Still in frame coordinates.
        if (m_bDragging)
            DrawRubberBand();
    }
    glFinish();
}

void CPulsaraView::DrawPlot()
{
    // The frame's corner sits a quarter of the client size in from the lower left, so an 800 x 600
    // view puts it at (200, 150).
    m_fFrameX = float(m_nWidth) / 4.f;
    m_fFrameY = float(m_nHeight) / 4.f;
    DrawPlotFrame(m_fFrameX, m_fFrameY);
    DrawAxes(m_fFrameX, m_fFrameY);
    DrawCurve();
}

void CPulsaraView::DrawPlotFrame(float a, float b)
{
    drawPlotFrame(a, b);
}

void CPulsaraView::DrawAxes(float a, float b)
{
    // The glyph lists are built by the first paint that draws axes and are reused afterwards; a
    // base of 0 means none exist yet.
    if (m_nBitmapBase == 0)
        m_nBitmapBase = CreateBitmapLists();
    // Labels, curve and rubber band are all drawn from the frame's corner.
    glTranslatef(a, b, 1.f);
    const CPulsaraDoc* doc = GetDocument();
    // Ticks and labels come from the document's displayed window and shown component, so every
    // view of the document labels the same range.
    const CurvePlot::Axes axes =
        CurvePlot::axes(CurvePlot::displayedWindow(*doc), a, b, doc->m_nShowComponent);
    setGlColor(PlotGeometry::kFrameColor);
    for (const auto& tick : axes.xTicks)
        drawGlLine(tick.x0, tick.y0, tick.x1, tick.y1, CurvePlot::kCurveDepth);
    for (const auto& label : axes.xLabels)
        DrawLabel(label.x, label.y, label.text, label.title);
    // The colour is set again because DrawLabel switched it to the label or title colour while
    // drawing the x labels.
    setGlColor(PlotGeometry::kFrameColor);
    for (const auto& tick : axes.yTicks)
        drawGlLine(tick.x0, tick.y0, tick.x1, tick.y1, CurvePlot::kCurveDepth);
    for (const auto& label : axes.yLabels)
        DrawLabel(label.x, label.y, label.text, label.title);
    for (const auto& title : axes.titles)
        DrawLabel(title.x, title.y, title.text, title.title);
}

void CPulsaraView::DrawLabel(float x, float y, const QByteArray& text, bool bTitle)
{
    setGlColor(bTitle ? CurvePlot::kTitleColor : CurvePlot::kLabelColor);
    drawBitmapText(m_nBitmapBase, x, y, text);
}

void CPulsaraView::DrawCurve()
{
    const CPulsaraDoc* doc = GetDocument();
    const CurvePlot::VisibleWindow window = CurvePlot::displayedWindow(*doc);
    // These fields keep the window of the last paint; the document still owns the window.
    m_fXLo = window.xLo;
    m_fXHi = window.xHi;
    m_fYLo = window.yLo;
    m_fYHi = window.yHi;
    // A width GL refuses would leave the frame's 1.0 in force; the dialog accepts none.
    glLineWidth(CurvePlot::lineWidthAccepted(m_fLineWidth) ? m_fLineWidth : 1.f);
    setGlColor(Colors::colorRefToRgb(m_crCurve));
    // Segments are computed from the document's samples against the window; the full client size
    // is passed, although drawing already starts at the frame's corner.
    const auto segments = CurvePlot::curveSegments(doc->m_aPoints, doc->m_nPoints, window,
                                                   float(m_nWidth), float(m_nHeight));
    for (const auto& s : segments)
        drawGlLine(s.x0, s.y0, s.x1, s.y1, CurvePlot::kCurveDepth);
}

void CPulsaraView::DrawRubberBand()
{
    // Mouse points are client pixels with y down. Flipping y by the height and subtracting the
    // frame corner puts them in the translated frame coordinates: in a 600-pixel-high view with
    // the frame at (200, 150), a press at (300, 100) becomes (100, 350).
    const float h = float(m_nHeight);
    const float xa = float(m_ptAnchor.x()) - m_fFrameX;
    const float ya = h - float(m_ptAnchor.y()) - m_fFrameY;
    const float xc = float(m_ptCorner.x()) - m_fFrameX;
    const float yc = h - float(m_ptCorner.y()) - m_fFrameY;
    glLineWidth(CurvePlot::kRubberBandWidth);
    setGlColor(CurvePlot::kRubberBandColor);
    // The line loop closes the fourth side back to the anchor, so the band is drawn correctly
    // whichever way it was dragged.
    glBegin(GL_LINE_LOOP);
    glVertex3f(xa, ya, 0.f);
    glVertex3f(xc, ya, 0.f);
    glVertex3f(xc, yc, 0.f);
    glVertex3f(xa, yc, 0.f);
    glEnd();
}

unsigned int CPulsaraView::CreateBitmapLists()
{
    // Any earlier lists are released and the member is cleared; the caller stores the returned
    // base.
    deleteGlyphLists(m_nBitmapBase);
    m_nBitmapBase = 0;
    return createBitmapGlyphLists(defaultBitmapFont());
}

void CPulsaraView::DrawListText(unsigned int base, const QByteArray& text)
{
    drawListText(base, text);
}

QWidget* CreatePulsaraView(CPulsaraDoc* doc, QWidget* parent)
{
    // The lambda captures doc and parent by value and builds the GL view only when one can be
    // made.
    return createGlViewOrPlaceholder(parent,
                                     [doc, parent] { return new CPulsaraView(doc, parent); });
}

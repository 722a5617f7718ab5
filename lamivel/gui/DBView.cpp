// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBView.h"

#include "core/DBDoc.h"
#include "core/ModeShape.h"
#include "core/PlotMath.h"
#include "gui/GlViewSetup.h"
#include "gui/GlyphLists.h"
#include "gui/PlotDrawing.h"
#include "gui/Resource.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPushButton>

#include <GL/gl.h>

#include <cmath>

namespace {

// The x title is the same for both curve plots; only the y title differs.
constexpr char kFrequencyXTitle[] = "Dimensionless Wave Number ";
constexpr char kFrequencyYTitle[] = "Dimensionless Frequency";
constexpr char kVelocityYTitle[] = "Dimensionless group velocity";

// A push button's caption and the command it sends through OnCmdMsg.
struct ButtonSpec {
    const char* caption;
    int command;
};
// In creation order, matching PlotMath::pushButtonRects.
constexpr ButtonSpec kButtons[4] = {{"Down", Cmd::AdjustDown},
                                    {"Up", Cmd::AdjustUp},
                                    {"Left", Cmd::AdjustLeft},
                                    {"Right", Cmd::AdjustRight}};

} // namespace

CDBView::CDBView(CDBDoc* doc, QWidget* parent)
    : GlPlotView(parent), m_pLogFont(std::make_unique<QFont>(defaultOutlineFont())),
      m_bitmapFont(defaultBitmapFont()), m_pDoc(doc)
{
    // Document changes repaint this view through viewsNeedUpdate.
    setCursor(Qt::ArrowCursor);
    if (doc)
        connect(doc, &CDBDoc::viewsNeedUpdate, this, qOverload<>(&QWidget::update));
    for (std::size_t i = 0; i < m_pButton.size(); ++i) {
        // Buttons start hidden, and only the curve plots show them. NoFocus keeps a click from
        // taking keyboard focus, and each click runs its command by calling OnCmdMsg with a null
        // `ui`.
        auto* button = new QPushButton(QString::fromLatin1(kButtons[i].caption), this);
        button->setFocusPolicy(Qt::NoFocus);
        const int command = kButtons[i].command;
        connect(button, &QPushButton::clicked, this, [this, command] { OnCmdMsg(command, nullptr); });
        button->hide();
        m_pButton[i] = button;
    }
    layoutButtons();
}

CDBView::~CDBView() = default;

bool CDBView::OnCmdMsg(int id, CommandUI* ui)
{
    // A non-null `ui` only marks the command enabled; a null `ui` runs the handler. Other ids go
    // to the interaction handlers, then to the dialog handlers.
    void (CDBView::*handler)() = nullptr;
    switch (id) {
    case Cmd::AdjustUp:
        handler = &CDBView::OnAdjustUp;
        break;
    case Cmd::AdjustDown:
        handler = &CDBView::OnAdjustDown;
        break;
    case Cmd::AdjustLeft:
        handler = &CDBView::OnAdjustLeft;
        break;
    case Cmd::AdjustRight:
        handler = &CDBView::OnAdjustRight;
        break;
    case Cmd::ZoomAll:
        handler = &CDBView::OnZoomAll;
        break;
    default:
        return handleViewInteractionCommands(*this, id, ui)
               || handleViewDialogCommands(*this, id, ui);
    }
    if (ui)
        ui->enabled = true;
    else
        (this->*handler)();
    return true;
}

void CDBView::OnAdjustUp()
{
    // Each button click moves the pan counter one step. PlotMath::prepareAxes and visibleWindow
    // turn the counters into the shift of the axes and curves.
    ++m_nPanY;
    update();
}

void CDBView::OnAdjustDown()
{
    --m_nPanY;
    update();
}

void CDBView::OnAdjustLeft()
{
    --m_nPanX;
    update();
}

void CDBView::OnAdjustRight()
{
    ++m_nPanX;
    update();
}

void CDBView::OnZoomAll()
{
    CDBDoc* doc = GetDocument();
    if (!doc)
        return;
    // Curve plots reset pan and zoom and restore the view limits to the data limits. A single
    // panel returns to the six-panel view, and other modes are left unchanged.
    const auto mode = DisplayMode(doc->m_nDisplay);
    if (mode == DisplayMode::Frequency || mode == DisplayMode::GroupVelocity) {
        m_bZoomArmed = 0;
        m_nPanX = m_nPanY = 0;
        doc->m_dViewXMin = doc->m_dXMin;
        doc->m_dViewYMin = doc->m_dYMin;
        doc->m_dViewXMax = doc->m_dXMax;
        doc->m_dViewYMax = doc->m_dYMax;
        update();
    } else if (mode == DisplayMode::SinglePanel) {
        doc->m_nDisplay = int(DisplayMode::WaveSurface);
        update();
    }
}

void CDBView::OnLButtonDblClk(const QPoint& point)
{
    CDBDoc* doc = GetDocument();
    if (!doc)
        return;
    // The double-click means something different in each display mode; in any other mode it does
    // nothing.
    switch (DisplayMode(doc->m_nDisplay)) {
    case DisplayMode::WaveSurface:
        PickSurfacePanel(point);
        break;
    case DisplayMode::SinglePanel:
        // A double-click on the single panel ends its colour override.
        m_bSurfaceColor = 0;
        EditSurfaceLine(point);
        break;
    case DisplayMode::Frequency:
    case DisplayMode::GroupVelocity:
        EditCurveLine(point);
        break;
    default:
        break;
    }
}

void CDBView::PickSurfacePanel(const QPoint& point)
{
    CDBDoc* doc = GetDocument();
    if (!doc)
        return;
    const float px = float(point.x());
    // Widget y grows downward and GL y grows upward. With a height of 600, a click at y = 100
    // becomes py = 500.
    const float py = float(m_nHeight - point.y());
    const PlotMath::PanelLayout layout = PlotMath::sixPanelLayout(float(m_nWidth), float(m_nHeight));
    doc->m_nSelPanel = PlotMath::pickPanel(layout, px, py);
    // The mode switches even when pickPanel returns an index outside 0 to 5; OnDraw then draws no
    // panel.
    doc->m_nDisplay = int(DisplayMode::SinglePanel);
    update();
}

void CDBView::resizeEvent(QResizeEvent* event)
{
    QOpenGLWidget::resizeEvent(event);
    // Buttons are repositioned for the new size.
    layoutButtons();
}

void CDBView::paintGL()
{
    OnDraw();
}

void CDBView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not passed on: the base class would turn the double-click into a second press.
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
    event->accept();
}

void CDBView::OnDraw()
{
    GlPaintGuard busy;
    // When the guard cannot be acquired, nothing is painted, not even the background.
    if (!busy.acquired())
        return;
    EnsureProjection();

    const PlotMath::Rgb background = PlotMath::colorRefToRgb(m_crBackground);
    glClearColor(background.r, background.g, background.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    CDBDoc* doc = GetDocument();
    // A zero-sized view, or one without a document, gets only the cleared background.
    if (doc && m_nWidth > 0 && m_nHeight > 0) {
        // The guard restores the matrix after the mode's drawing, undoing the translation DrawAxes
        // leaves behind.
        GlMatrixGuard matrix;
        switch (DisplayMode(doc->m_nDisplay)) {
        case DisplayMode::Frequency:
            DrawFrequency();
            // The rubber band is drawn last, in the frame-corner coordinates that DrawAxes set up.
            if (m_bDragging)
                DrawRubberBand();
            break;
        case DisplayMode::WaveSurface:
            DrawSixPanels();
            break;
        case DisplayMode::GroupVelocity:
            DrawGroupVelocity();
            if (m_bDragging)
                DrawRubberBand();
            break;
        case DisplayMode::ModeShape:
            DrawModeShape();
            break;
        case DisplayMode::SinglePanel:
            if (doc->m_nSelPanel >= 0 && doc->m_nSelPanel <= 5) {
                DrawSelectedSurface();
                if (m_bSurfaceColor)
                    RecolorSelectedSurface();
            }
            break;
        default:
            break;
        }
    }
    // glFinish blocks until every GL command issued above has completed.
    glFinish();
}

void CDBView::DrawFrequency()
{
    drawCurvePlot(true);
}

void CDBView::DrawGroupVelocity()
{
    drawCurvePlot(false);
}

void CDBView::drawCurvePlot(bool frequency)
{
    showButtons(true);
    // The frame corner sits at a quarter of the width and height; an 800x600 view puts it at (200,
    // 150).
    m_fFrameX = float(m_nWidth) / 4.f;
    m_fFrameY = float(m_nHeight) / 4.f;
    DrawPlotFrame(m_fFrameX, m_fFrameY);
    if (frequency)
        DrawFrequencyTitles();
    else
        DrawVelocityTitles();
    DrawAxes(m_fFrameX, m_fFrameY);
    // The order matters: frame, titles, then the axes, whose translation the curves drawn by
    // UpdateVisibleWindow rely on.
    UpdateVisibleWindow();
}

void CDBView::DrawPlotFrame(float a, float b)
{
    drawPlotFrame(a, b);
}

void CDBView::DrawFrequencyTitles()
{
    // The frequency y title starts higher than the velocity one: with h = 600, at 165 rather than
    // 150.
    drawTitles(kFrequencyYTitle, 1.1f * float(m_nHeight) / 4.f);
}

void CDBView::DrawVelocityTitles()
{
    drawTitles(kVelocityYTitle, float(m_nHeight) / 4.f);
}

void CDBView::drawTitles(const char* yTitle, float yTitleY)
{
    // Glyph lists are built on first use; a base of 0 means none exist yet.
    if (m_nOutlineBase == 0)
        m_nOutlineBase = CreateOutlineLists();
    const float w = float(m_nWidth), h = float(m_nHeight);
    setGlColor(PlotMath::colorRefToRgb(m_crTitle));
    {
        GlMatrixGuard matrix;
        glTranslatef(w / 3.f, h / 12.f, 0.f);
        glScalef(w / 40.f, h / 25.f, 2.f);
        DrawListText(m_nOutlineBase, QByteArray(kFrequencyXTitle));
    }
    {
        GlMatrixGuard matrix;
        glTranslatef(w / 8.f, yTitleY, 0.f);
        glScalef(h / 25.f, w / 40.f, 2.f);
        // The rotation is 90 degrees counter-clockwise about z, so the y title runs upward along
        // the left side.
        glRotatef(90.f, 0.f, 0.f, 1.f);
        DrawListText(m_nOutlineBase, QByteArray(yTitle));
    }
}

void CDBView::DrawAxes(float a, float b)
{
    if (m_nBitmapBase == 0)
        m_nBitmapBase = CreateBitmapLists();
    // Ticks, labels, curves and the rubber band are all drawn from the frame's corner.
    glTranslatef(a, b, 1.f);
    const PlotMath::Axes axes = PlotMath::prepareAxes(*GetDocument(), m_nPanX, m_nPanY, a, b);

    setGlColor(PlotMath::kFrameColor);
    for (const float x : axes.x.ticks)
        drawGlLine(x, 0.f, x, PlotMath::kTickLength, 0.5f);
    for (const auto& label : axes.x.labels)
        DrawTickLabel(label.position + PlotMath::kXLabelDx, PlotMath::kXLabelDy, label.text);

    setGlColor(PlotMath::kFrameColor);
    for (const float y : axes.y.ticks)
        drawGlLine(0.f, y, PlotMath::kTickLength, y, 0.5f);
    for (const auto& label : axes.y.labels)
        DrawTickLabel(PlotMath::kYLabelDx, label.position + PlotMath::kYLabelDy, label.text);
}

void CDBView::DrawTickLabel(float x, float y, const QByteArray& text)
{
    setGlColor(PlotMath::kFrameColor);
    drawBitmapText(m_nBitmapBase, x, y, text);
}

void CDBView::UpdateVisibleWindow()
{
    const CDBDoc* doc = GetDocument();
    const PlotMath::VisibleWindow window = PlotMath::visibleWindow(
        doc->m_dViewXMin, doc->m_dViewXMax, doc->m_dViewYMin, doc->m_dViewYMax, m_nPanX, m_nPanY);
    m_fXLo = window.xLo;
    m_fXHi = window.xHi;
    m_fYLo = window.yLo;
    m_fYHi = window.yHi;
    DrawCurves();
}

void CDBView::DrawCurves()
{
    const PlotMath::VisibleWindow window{m_fXLo, m_fXHi, m_fYLo, m_fYHi};
    const auto segments =
        PlotMath::curveSegments(*GetDocument(), window, float(m_nWidth), float(m_nHeight));
    for (const auto& s : segments) {
        // The picked curve is drawn wider than the rest.
        glLineWidth(s.record == m_nPickedLine ? PlotMath::kPickedCurveLineWidth : 0.5f);
        setGlColor(s.color);
        drawGlLine(s.x0, s.y0, s.x1, s.y1, 0.5f);
    }
}

void CDBView::DrawRubberBand()
{
    const float h = float(m_nHeight);
    // Widget points become frame-relative GL points. With h = 600 and the frame at (200, 150), an
    // anchor at (300, 200) gives (100, 250).
    const float xa = float(m_ptAnchor.x()) - m_fFrameX;
    const float ya = h - float(m_ptAnchor.y()) - m_fFrameY;
    const float xc = float(m_ptCorner.x()) - m_fFrameX;
    const float yc = h - float(m_ptCorner.y()) - m_fFrameY;
    glColor3f(1.f, 0.f, 0.f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(xa, ya, 0.f);
    glVertex3f(xc, ya, 0.f);
    glVertex3f(xc, yc, 0.f);
    glVertex3f(xa, yc, 0.f);
    glEnd();
}

void CDBView::DrawModeShape()
{
    // The mode shape has no pan buttons.
    showButtons(false);
    if (m_nBitmapBase == 0)
        m_nBitmapBase = CreateBitmapLists();
    const ModeShapePlot::Profile p = ModeShapePlot::profile(
        GetDocument()->m_modeShape, float(m_nWidth), float(m_nHeight));
    glLineWidth(1.f);
    setGlColor(PlotMath::kFrameColor);
    for (const auto& line : p.frame)
        drawGlLine(line.x0, line.y0, line.x1, line.y1, 0.5f);
    setGlColor(ModeShapePlot::kInterfaceColor);
    for (const auto& line : p.interfaceDashes)
        drawGlLine(line.x0, line.y0, line.x1, line.y1, 0.5f);
    glLineWidth(2.f);
    for (const auto& s : p.curves) {
        setGlColor(s.color);
        drawGlLine(s.x0, s.y0, s.x1, s.y1, 0.5f);
    }
    for (const auto& s : p.legendLines) {
        setGlColor(s.color);
        drawGlLine(s.x0, s.y0, s.x1, s.y1, 0.5f);
    }
    glLineWidth(1.f);
    for (const auto& label : p.labels) {
        setGlColor(label.color);
        // Start at the frame corner, always inside the viewport, and move to the label.
        glRasterPos3f(p.x0, p.y0, 0.f);
        // The raster position is shifted from the corner to the label by the label's offset.
        moveRasterPosition(label.x - p.x0, label.y - p.y0);
        DrawListText(m_nBitmapBase, label.text);
    }
}

void CDBView::DrawSixPanels()
{
    showButtons(false);
    const PlotMath::PanelLayout layout =
        PlotMath::sixPanelLayout(float(m_nWidth), float(m_nHeight));
    if (m_nOutlineBase == 0)
        m_nOutlineBase = CreateOutlineLists();
    // Six panels, each drawn as its grid and then its surface.
    for (int p = 0; p < 6; ++p) {
        const float x = float(layout.centre[p].x());
        const float y = float(layout.centre[p].y());
        DrawPolarGrid(x, y, layout.size);
        DrawSurface(x, y, layout.size, p);
    }
}

void CDBView::DrawSelectedSurface()
{
    if (m_nOutlineBase == 0)
        m_nOutlineBase = CreateOutlineLists();
    const float s = PlotMath::singlePanelSize(float(m_nWidth), float(m_nHeight));
    const float x = float(m_nWidth) / 2.f, y = float(m_nHeight) / 2.f;
    DrawPolarGrid(x, y, s);
    DrawSurface(x, y, s, GetDocument()->m_nSelPanel);
}

void CDBView::RecolorSelectedSurface()
{
    CDBDoc* doc = GetDocument();
    const int panel = doc->m_nSelPanel;
    const float s = PlotMath::singlePanelSize(float(m_nWidth), float(m_nHeight));
    const float x = float(m_nWidth) / 2.f, y = float(m_nHeight) / 2.f;
    DrawPolarGrid(x, y, s);
    // The panel's chosen colour is written into the first three records of its block at most, in
    // the document itself, so it stays after this paint. The grid and the surface are then drawn
    // again over the previous drawing.
    const PlotMath::Rgb color = PlotMath::colorRefToRgb(m_crSurface[std::size_t(panel)]);
    auto& records = doc->m_surface[std::size_t(PlotMath::kPanelBlock[panel])];
    for (std::size_t r = 0; r < 3 && r < records.size(); ++r) {
        records[r].m_fColor[0] = color.r;
        records[r].m_fColor[1] = color.g;
        records[r].m_fColor[2] = color.b;
    }
    DrawSurface(x, y, s, panel);
}

void CDBView::DrawPolarGrid(float x, float y, float s)
{
    DrawGridSquare(x, y, s);
    DrawGridRays(x, y, s);
    const auto radii = PlotMath::circleRadii(s);
    // The first radius is drawn as a disc filled with the background colour, then outlined; every
    // other radius gets an outline only.
    for (std::size_t k = 0; k < radii.size(); ++k) {
        if (k == 0)
            DrawCircle(radii[k], x, y, CircleFilled);
        DrawCircle(radii[k], x, y, CircleOutline);
    }
}

void CDBView::DrawGridSquare(float x, float y, float s)
{
    glLineWidth(1.f);
    glColor3f(0.f, 0.f, 0.f);
    for (const auto& line : PlotMath::gridSquare(x, y, s))
        drawGlLine(line.x0, line.y0, line.x1, line.y1, 0.5f);
}

void CDBView::DrawGridRays(float x, float y, float s)
{
    glLineWidth(PlotMath::kGridLineWidth);
    setGlColor(PlotMath::kFrameColor);
    for (const auto& line : PlotMath::gridRays(x, y, s))
        drawGlLine(line.x0, line.y0, line.x1, line.y1, PlotMath::kGridDepth);
}

void CDBView::DrawCircle(float r, float x, float y, int mode)
{
    const float depth = PlotMath::kGridDepth;
    if (mode == CircleFilled) {
        setGlColor(PlotMath::colorRefToRgb(m_crBackground));
        glBegin(GL_TRIANGLES);
    } else {
        glLineWidth(PlotMath::kGridLineWidth);
        setGlColor(PlotMath::kFrameColor);
        glBegin(GL_LINES);
    }
    // 360 steps of kGridDegToRad each. A filled circle gets one triangle per step (two rim points
    // and the centre); an outline gets one line per step.
    for (int i = 0; i < 360; ++i) {
        const double a0 = i * PlotMath::kGridDegToRad;
        const double a1 = (i + 1) * PlotMath::kGridDegToRad;
        glVertex3d(x + r * std::cos(a0), y + r * std::sin(a0), depth);
        glVertex3d(x + r * std::cos(a1), y + r * std::sin(a1), depth);
        if (mode == CircleFilled)
            glVertex3f(x, y, depth);
    }
    glEnd();
}

void CDBView::DrawSurface(float x, float y, float s, int panel)
{
    const CDBDoc* doc = GetDocument();
    const int block = PlotMath::kPanelBlock[panel];
    const double surfMax = doc->m_dSurfMax[block];
    {
        GlMatrixGuard matrix;
        glColor3f(0.f, 0.f, 0.f);
        glTranslatef(x - 4.f * s / 9.f, y - 2.3f * s / 5.f, 0.f);
        glScalef(s / 10.f, s / 10.f, 0.f);
        DrawListText(m_nOutlineBase, QByteArray(PlotMath::kPanelLabel[panel]));
    }
    // A block without a positive finite maximum has no scale: its grid and labels stay, its
    // curves are left out.
    const double scale = PlotMath::surfaceScale(s, surfMax);
    if (scale > 0.0) {
        GlMatrixGuard matrix;
        glTranslatef(x, y, 1.f);
        glScaled(scale, scale, 2.0);
        // Only the single panel has lines to edit.
        const int picked =
            doc->m_nDisplay == int(DisplayMode::SinglePanel) ? m_nPickedLine : -1;
        for (const auto& segment : PlotMath::surfaceSegments(*doc, block)) {
            glLineWidth(segment.record == picked ? PlotMath::kPickedSurfaceLineWidth
                                                 : PlotMath::kSurfaceLineWidth);
            setGlColor(segment.color);
            drawGlLine(segment.x0, segment.y0, segment.x1, segment.y1, 0.5f);
        }
    }
    const auto labels = PlotMath::radiusLabels(surfMax);
    // Six radius labels step along the 45-degree diagonal, each s/20 further in both x and y; the
    // first sits at the panel centre.
    const float diagonal = std::sqrt(2.f) * s / 20.f;
    for (int k = 0; k < 6; ++k) {
        GlMatrixGuard matrix;
        glColor3f(0.f, 0.f, 0.f);
        glTranslatef(x + diagonal * float(k), y + diagonal * float(k), 0.f);
        glRotatef(-45.f, 0.f, 0.f, 1.f);
        glScalef(s / 11.f, s / 12.f, 0.f);
        DrawListText(m_nOutlineBase, labels[std::size_t(k)]);
    }
}

unsigned int CDBView::CreateOutlineLists()
{
    // Old lists are deleted before new ones are made. The outline font falls back to the bitmap
    // font when none is set.
    deleteGlyphLists(m_nOutlineBase);
    m_nOutlineBase = 0;
    return createOutlineGlyphLists(m_pLogFont ? *m_pLogFont : m_bitmapFont);
}

unsigned int CDBView::CreateBitmapLists()
{
    deleteGlyphLists(m_nBitmapBase);
    m_nBitmapBase = 0;
    return createBitmapGlyphLists(m_bitmapFont);
}

void CDBView::DrawListText(unsigned int base, const QByteArray& text)
{
    drawListText(base, text);
}

void CDBView::showButtons(bool show)
{
    // Only buttons whose visibility changes are touched, because this runs on every paint.
    for (QPushButton* button : m_pButton)
        if (button->isVisible() != show)
            button->setVisible(show);
}

void CDBView::layoutButtons()
{
    // Button rectangles are derived from the widget's current size.
    const auto rects = PlotMath::pushButtonRects(width(), height());
    for (std::size_t i = 0; i < m_pButton.size(); ++i)
        m_pButton[i]->setGeometry(rects[i]);
}

QWidget* CreateProjectView(CDBDoc* doc, QWidget* parent)
{
    // The lambda builds the real view only when an OpenGL view can be made.
    return createGlViewOrPlaceholder(parent, [doc, parent] { return new CDBView(doc, parent); });
}

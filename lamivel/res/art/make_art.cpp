// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Lamivel's pictures: the splash screen, the toolbar strip and the icons.
// They are checked in next to lamivel.qrc; run this again only to change them:
//   g++ -std=c++17 -fPIC make_art.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_art
//   QT_QPA_PLATFORM=offscreen /tmp/make_art lamivel/res
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <cstdio>

namespace {

// Generates the program's PNG pictures offline with QPainter: a splash image, a toolbar strip and
// two icons. Each toolbar button is drawn by its own function into a transparent cell 16 wide and
// 15 high. toolbarStrip pastes these cells side by side in array order. The splash and the
// application icon share drawLaminate for the ply stack. main writes every picture into the folder
// named by the first argument and stops at the first save that fails.
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

// ARGB32 filled with transparent, so pixels no drawing touches stay see-through in the strip and
// icons.
QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Toolbar buttons, each drawn with hard pixels into a 16 x 15 cell.
void drawNew(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // Page outline with the top-right corner cut from (9,1) to (12,4); the polyline then draws the
    // two fold edges of that corner.
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(9, 1), QPoint(12, 4), QPoint(12, 13),
                            QPoint(3, 13)}));
    p.drawPolyline(QPolygon({QPoint(9, 1), QPoint(9, 4), QPoint(12, 4)}));
}

void drawOpen(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(230, 190, 60));
    // The darker back of the folder first, then the lighter front flap over its lower part.
    p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4),
                            QPoint(12, 12), QPoint(1, 12)}));
    p.setBrush(QColor(250, 220, 110));
    p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 12), QPoint(1, 12)}));
}

void drawSave(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(40, 70, 160));
    p.drawRect(1, 1, 13, 12);
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 9, 5);
    // From here on no pen, so the label and shutter details fill without outlines.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 190, 255));
    p.drawRect(4, 2, 8, 2);
    p.setBrush(QColor(60, 160, 60));
    p.drawPolygon(QPolygon({QPoint(4, 6), QPoint(7, 3), QPoint(9, 5), QPoint(10, 4),
                            QPoint(12, 6)}));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 9, 7, 4);
    p.setBrush(QColor(40, 70, 160));
    p.drawRect(5, 10, 2, 2);
}

void drawPrint(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // Drawn back to front: the paper, then the body covering its lower part, then the output sheet
    // overlapping the body.
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(1, 6, 13, 5);
    p.setBrush(Qt::white);
    p.drawRect(4, 9, 7, 4);
    p.setPen(QColor(0, 160, 0));
    p.drawPoint(12, 8);
}

void drawDatabase(QPainter& p)
{
    // A cylinder: body, bottom rim, two bands, top face.
    p.setPen(Qt::black);
    p.setBrush(QColor(110, 140, 210));
    // The body and the bottom ellipse are drawn outlined first.
    p.drawRect(2, 3, 11, 9);
    p.drawEllipse(2, 10, 11, 4);
    p.setPen(Qt::NoPen);
    // The pen-less rect, with the same brush, spans x 3 to 12 and y 4 to 12. It paints over the
    // bottom ellipse's upper arc and the body's lower edge, leaving only the sides and the lower
    // arc outlined.
    p.drawRect(3, 4, 10, 9);
    p.setPen(QColor(40, 60, 130));
    p.drawLine(3, 6, 12, 6);
    p.drawLine(3, 9, 12, 9);
    p.setPen(Qt::black);
    p.setBrush(QColor(190, 210, 250));
    // The top face goes last so it covers the body's top edge.
    p.drawEllipse(2, 1, 11, 4);
}

void drawLayerCount(QPainter& p)
{
    // Three plies seen from the side, with a "1..n" tally to the right.
    const QColor colours[] = {QColor(210, 60, 50), QColor(60, 160, 70), QColor(60, 90, 210)};
    p.setPen(Qt::black);
    for (int k = 0; k < 3; ++k) {
        p.setBrush(colours[k]);
        // Ply k starts at y = 2 + 4k, so the three plies sit at 2, 6 and 10, each 3 pixels high
        // plus its outline.
        p.drawRect(1, 2 + 4 * k, 9, 3);
    }
    p.setPen(Qt::black);
    for (int k = 0; k < 3; ++k)
        p.drawLine(12, 3 + 4 * k, 14, 3 + 4 * k);
    p.drawLine(13, 1, 13, 13);
}

void drawLayerParameters(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(230, 230, 210));
    p.drawRect(1, 4, 11, 9);
    p.setPen(QColor(150, 60, 20));
    for (int x = 0; x < 12; x += 3)
        p.drawLine(1 + x, 7, 4 + x, 4);
    p.setPen(QColor(20, 90, 160));
    p.drawLine(1, 9, 12, 9);
    p.drawLine(1, 10, 12, 10);
    p.setPen(QColor(60, 130, 40));
    for (int x = 0; x < 12; x += 3)
        p.drawLine(1 + x, 11, 3 + x, 13);
    p.setPen(Qt::black);
    p.setBrush(QColor(240, 200, 60));
    p.drawPolygon(QPolygon({QPoint(10, 5), QPoint(14, 1), QPoint(15, 2), QPoint(11, 6)}));
}

void drawExecute(QPainter& p)
{
    p.setPen(QColor(0, 90, 0));
    p.setBrush(QColor(40, 190, 40));
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(13, 7), QPoint(3, 13)}));
}

void drawZoomAll(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // With a 1-pixel pen this rect covers x 0 to 15 and y 0 to 14, exactly the edges of the cell.
    p.drawRect(0, 0, 15, 14);
    p.setBrush(QColor(210, 235, 255));
    p.drawEllipse(3, 2, 7, 7);
    // A 2-pixel pen for the lens's handle.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, 9, 13, 12);
}

void drawBackground(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 0, 96));
    p.drawRect(1, 1, 13, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 80, 80));
    p.drawRect(3, 3, 3, 3);
    p.setBrush(QColor(80, 220, 80));
    p.drawRect(7, 3, 3, 3);
    p.setBrush(QColor(255, 230, 60));
    p.drawRect(3, 8, 3, 3);
    p.setBrush(QColor(120, 160, 255));
    p.drawRect(7, 8, 5, 3);
}

void drawSurfaceColour(QPainter& p)
{
    // Two nested wave-surface curves and the colour swatch they take.
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(30, 60, 220));
    // Two ellipses, one inside the other, with the swatch below overlapping the outer one's lower
    // right.
    p.drawEllipse(0, 1, 12, 9);
    p.setPen(QColor(220, 30, 30));
    p.drawEllipse(3, 3, 6, 5);
    p.setPen(Qt::black);
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(9, 9, 6, 5);
}

void drawAbout(QPainter& p)
{
    // Antialiasing only for the round disc; it is switched off again so the white dot and bar land
    // on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QColor(0, 40, 120));
    p.setBrush(QColor(40, 100, 210));
    p.drawEllipse(QRectF(1, 0.5, 13, 13));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 2, 2);
    p.drawRect(7, 6, 2, 5);
}

void drawHelpTopics(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(160, 30, 30));
    p.drawRect(2, 1, 10, 12);
    p.setBrush(Qt::white);
    p.drawRect(3, 11, 9, 2);
    p.setPen(QColor(255, 230, 80));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    // No antialiasing keeps the glyph in hard pixels like the rest of the strip; Qt substitutes
    // another font when this family is missing.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    // The text box ends at y 11, just above the white band.
    p.drawText(QRect(2, 0, 10, 11), Qt::AlignCenter, QStringLiteral("?"));
}

QImage toolbarStrip()
{
    using Draw = void (*)(QPainter&);
    // Array order is the order of cells in the strip: button i lands at x = 16 i. With these 13
    // entries the strip is 208 by 15.
    const Draw buttons[] = {drawNew,         drawOpen,        drawSave,        drawPrint,
                            drawDatabase,    drawLayerCount,  drawLayerParameters,
                            drawExecute,     drawZoomAll,     drawBackground,
                            drawSurfaceColour, drawAbout,     drawHelpTopics};
    const int count = int(sizeof buttons / sizeof buttons[0]);
    QImage strip = blank(kButtonWidth * count, kButtonHeight);
    for (int i = 0; i < count; ++i) {
        // Each button is painted into its own cell, so anything drawn past its edges is clipped
        // there rather than spilling into a neighbour.
        QImage cell = blank(kButtonWidth, kButtonHeight);
        QPainter p(&cell);
        buttons[i](p);
        // Painting on the cell is ended before the cell is copied into the strip.
        p.end();
        QPainter s(&strip);
        s.drawImage(kButtonWidth * i, 0, cell);
    }
    return strip;
}

// The laminate the program is about: coloured plies in an oblique view, a wave over them.
void drawLaminate(QPainter& p, const QRectF& box, bool withWave)
{
    const QColor plies[] = {QColor(196, 64, 52), QColor(232, 176, 60), QColor(70, 150, 90),
                            QColor(60, 110, 200)};
    // Worked for the splash box 230 by 170: depth 64.4, skew (64.4, -35.42), and each ply (170 -
    // 35.42) / 4 = 33.645 high.
    const double depth = box.width() * 0.28;
    const double plyHeight = (box.height() - depth * 0.55) / 4.0;
    const QPointF skew(depth, -depth * 0.55);
    // Drawn from the bottom ply up, so each upper ply's side face covers the part of the lower
    // one's side face that reaches up into it; only the top ply gets a top face.
    for (int k = 3; k >= 0; --k) {
        const double top = box.top() + depth * 0.55 + plyHeight * k;
        const QRectF front(box.left(), top, box.width() - depth, plyHeight);
        // The outline width scales with the box: 230 / 64 is about 3.6 pixels.
        p.setPen(QPen(QColor(20, 20, 30), box.width() / 64.0));
        p.setBrush(plies[k]);
        p.drawRect(front);
        p.setBrush(plies[k].darker(130));
        p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + skew,
                                 front.bottomRight() + skew, front.bottomRight()}));
        if (k == 0) {
            p.setBrush(plies[k].lighter(125));
            p.drawPolygon(QPolygonF({front.topLeft(), front.topLeft() + skew,
                                     front.topRight() + skew, front.topRight()}));
        }
    }
    if (!withWave)
        return;
    QPainterPath wave;
    const double top = box.top() + depth * 0.55;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0;
        const QPointF point(box.left() + t * (box.width() - depth) + t * depth * 0.5,
                            top - depth * 0.27 - std::sin(t * 3 * M_PI) * plyHeight * 0.6);
        if (i == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    p.setBrush(Qt::NoBrush);
    // The stroke width is the box width over 22, about 10.5 pixels on the splash.
    p.setPen(QPen(QColor(255, 255, 255), box.width() / 22.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
}

QImage appIcon(int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(16, 40, 90));
    // Corner radius size / 8, so 6 pixels at 48.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
    // At size 48 the laminate box is (4.8, 10.56, 38.4, 31.68).
    drawLaminate(p, QRectF(size * 0.1, size * 0.22, size * 0.8, size * 0.66), true);
    return image;
}

QImage documentIcon(int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // s scales a 32-unit design grid to the requested size; size 32 gives s = 1.
    const double s = size / 32.0;
    p.setPen(QPen(Qt::black, s));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(5 * s, 1 * s), QPointF(21 * s, 1 * s), QPointF(27 * s, 7 * s),
                             QPointF(27 * s, 31 * s), QPointF(5 * s, 31 * s)}));
    p.setPen(QPen(Qt::black, s * 0.8));
    // Axes: horizontal at y 27 from x 8 to 24, vertical at x 8 from y 27 up to 10.
    p.drawLine(QPointF(8 * s, 27 * s), QPointF(24 * s, 27 * s));
    p.drawLine(QPointF(8 * s, 27 * s), QPointF(8 * s, 10 * s));
    const QColor curves[] = {QColor(220, 30, 30), QColor(30, 60, 220), QColor(30, 160, 60)};
    for (int c = 0; c < 3; ++c) {
        QPainterPath path;
        for (int i = 0; i <= 20; ++i) {
            const double x = i / 20.0;
            const double y = c == 0 ? x * 0.9 : std::sqrt(x * x + 0.12 * c) * 0.9 - 0.1 * c + 0.2 * c;
            // y = 0 maps to the axis at 27 and y = 1 to 16 units higher; min caps values like
            // 1.202 at the top.
            const QPointF point((8 + 16 * x) * s, (27 - 16 * std::min(y, 1.0)) * s);
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(curves[c], 1.3 * s));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    return image;
}

QImage splash()
{
    constexpr int w = 580;
    constexpr int h = 435;
    // RGB32 without alpha, since the gradient fills every pixel.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(10, 24, 64));
    sky.setColorAt(1, QColor(14, 92, 112));
    p.fillRect(image.rect(), sky);

    // Wave fronts spreading over the background.
    for (int k = 1; k <= 9; ++k) {
        // Nine ellipses around (150, 300): vertical radius 40 k, horizontal 1.35 times that, alpha
        // rising from 20 to 36 outward.
        p.setPen(QPen(QColor(255, 255, 255, 18 + 2 * k), 1.5));
        p.setBrush(Qt::NoBrush);
        const double r = 40.0 * k;
        p.drawEllipse(QPointF(150, 300), r * 1.35, r);
    }

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(64);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 26, w, 80), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("LAMIVEL"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(17);
    p.setFont(subtitle);
    p.setPen(QColor(190, 225, 240));
    p.drawText(QRect(0, 104, w, 26), Qt::AlignHCenter,
               QStringLiteral("Elastic waves in laminated composite plates and shells"));

    drawLaminate(p, QRectF(40, 190, 230, 170), true);

    // A small dispersion plot: frequency against wave number.
    const QRectF frame(318, 168, 222, 190);
    p.setPen(QPen(QColor(230, 240, 250), 1.5));
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRect(frame);
    // Five curves; entries 0 and 2 share one colour, and so do 1 and 3.
    const QColor curves[] = {QColor(255, 96, 96), QColor(120, 170, 255), QColor(255, 96, 96),
                             QColor(120, 170, 255), QColor(110, 230, 120)};
    for (int c = 0; c < 5; ++c) {
        QPainterPath path;
        for (int i = 0; i <= 80; ++i) {
            // k runs from 0 to 4 in 80 steps, and omega is scaled so that 4 reaches the frame's
            // top.
            const double k = 4.0 * i / 80.0;
            double omega = 0;
            if (c == 0)
                omega = 0.9 * k * k / (1 + 0.45 * k);
            else if (c == 1)
                omega = 0.62 * k;
            else
                omega = std::sqrt(0.9 * c * c + 0.55 * k * k);
            const QPointF point(frame.left() + frame.width() * k / 4.0,
                                frame.bottom() - frame.height() * std::min(omega / 4.0, 1.0));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(curves[c], 2));
        p.setBrush(Qt::NoBrush);
        // save and restore drop the clip again before the axis labels, which lie outside the
        // frame.
        p.save();
        p.setClipRect(frame);
        p.drawPath(path);
        p.restore();
    }
    QFont axis(QStringLiteral("DejaVu Sans"));
    axis.setPixelSize(12);
    axis.setItalic(true);
    p.setFont(axis);
    p.setPen(QColor(220, 235, 245));
    p.drawText(QRectF(frame.left(), frame.bottom() + 4, frame.width(), 16), Qt::AlignHCenter,
               QStringLiteral("wave number"));
    p.save();
    // Moves the origin just left of the frame's middle and turns it, so the label reads bottom to
    // top centred on that point.
    p.translate(frame.left() - 6, frame.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-60, -16, 120, 16), Qt::AlignHCenter, QStringLiteral("frequency"));
    p.restore();

    QFont footer(QStringLiteral("DejaVu Sans"));
    footer.setPixelSize(14);
    p.setFont(footer);
    p.setPen(QColor(200, 230, 240));
    // Two footer lines, 52 and 30 pixels above the bottom, the second in bold.
    p.drawText(QRect(0, h - 52, w, 20), Qt::AlignHCenter,
               QStringLiteral("Dispersion curves  \u00b7  group velocities  \u00b7  wave surfaces"));
    p.setPen(QColor(255, 255, 255));
    footer.setBold(true);
    p.setFont(footer);
    p.drawText(QRect(0, h - 30, w, 20), Qt::AlignHCenter, QStringLiteral("Version 1.0"));
    return image;
}

bool save(const QImage& image, const QString& path)
{
    // Always written as PNG whatever the path's extension; a failure names the path on stderr.
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Without an argument the files go to the current directory.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // && stops at the first failed save, so later pictures are not written and the exit status is
    // 1.
    const bool ok = save(splash(), folder + QStringLiteral("/splash.png"))
                    && save(toolbarStrip(), folder + QStringLiteral("/toolbar.png"))
                    && save(appIcon(48), folder + QStringLiteral("/lamivel.png"))
                    && save(appIcon(32), folder + QStringLiteral("/lamivel32.png"))
                    && save(documentIcon(32), folder + QStringLiteral("/document.png"));
    return ok ? 0 : 1;
}

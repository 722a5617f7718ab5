// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PulsaraArt.h"

#include "gui/Resource.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <functional>

namespace PulsaraArt {

namespace {

// Colours shared by every drawing in this file.
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 240);
const QColor kFolder(230, 190, 60);
const QColor kWave(20, 90, 200);
const QColor kPly(40, 120, 40);

QPixmap draw(int width, int height, const std::function<void(QPainter&)>& paint)
{
    // The image starts fully transparent, so any pixel the painter leaves alone stays see-through.
    // The painter is ended before conversion so every stroke is in the image.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return QPixmap::fromImage(image);
}

/// A pulse: a flat line that jumps up once and rings down, across `width` pixels from x0.
void pulse(QPainter& p, int x0, int y0, int width, const QColor& colour)
{
    p.setPen(QPen(colour, 1));
    // Vertical offsets from y0 in pixels, negative meaning up. With 16 entries, no pulse is longer
    // than 16 pixels.
    const int steps[] = {0, 0, 0, -5, 4, -3, 2, -1, 1, 0, 0, 0, 0, 0, 0, 0};
    // Draws min(width, 16) - 1 segments. For example, width 12 from x0 2 draws 11 segments, ending
    // at x 13.
    for (int i = 0; i + 1 < width && i + 1 < 16; ++i)
        p.drawLine(x0 + i, y0 + steps[i], x0 + i + 1, y0 + steps[i + 1]);
}

void page(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    // A page with its top right corner cut off; the polyline draws the folded flap.
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(9, 1), QPoint(12, 4), QPoint(12, 13),
                            QPoint(3, 13)}));
    p.drawPolyline(QPolygon({QPoint(9, 1), QPoint(9, 4), QPoint(12, 4)}));
}

void folder(QPainter& p, const QString& letter)
{
    p.setPen(kInk);
    p.setBrush(kFolder);
    // The folder body with its tab raised at the top left.
    p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(5, 4), QPoint(6, 5), QPoint(14, 5),
                            QPoint(14, 13), QPoint(1, 13)}));
    QFont font;
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(4, 6, 9, 8), Qt::AlignCenter, letter);
}

void layers(QPainter& p, int count, bool graded)
{
    for (int i = 0; i < count; ++i) {
        // Graded shades run linearly from 60 to 210. With count 3 they are 60, 135 and 210, giving
        // colours (60, 30, 195), (135, 67, 120) and (210, 105, 45). qMax keeps a single layer from
        // dividing by zero. Ungraded layers alternate greens of 90 and 170.
        const int shade = graded ? 60 + 150 * i / qMax(1, count - 1) : (i % 2 ? 170 : 90);
        p.setPen(kInk);
        p.setBrush(graded ? QColor(shade, shade / 2, 255 - shade) : QColor(40, shade, 40));
        // Each layer is 2 pixels high at a 3-pixel pitch, starting at y 2, 5 and 8 for three
        // layers.
        p.drawRect(1, 2 + i * 3, 13, 2);
    }
}

void run(QPainter& p, const QString& letter)
{
    p.setPen(kInk);
    p.setBrush(QColor(40, 170, 60));
    // A right-pointing triangle with its tip at (13, 7).
    p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(13, 7), QPoint(2, 13)}));
    QFont font;
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The letter is white and sits in the wide left part of the triangle.
    p.drawText(QRect(1, 3, 9, 8), Qt::AlignCenter, letter);
}

void pen(QPainter& p)
{
    p.setPen(QPen(QColor(150, 40, 40), 2));
    // A thick slanted stroke with a single dot at its lower end.
    p.drawLine(9, 13, 14, 6);
    p.setPen(kInk);
    p.drawPoint(8, 14);
}

} // namespace

// A command id without a drawing here gets a null icon.
QIcon toolbarIcon(int id)
{
    std::function<void(QPainter&)> paint;
    switch (id) {
    case Cmd::FileNew:
        paint = page;
        break;
    case Cmd::FileOpen:
        paint = [](QPainter& p) { folder(p, QStringLiteral("C")); };
        break;
    case Cmd::OpenFgm:
        paint = [](QPainter& p) { folder(p, QStringLiteral("F")); };
        break;
    case Cmd::FileSave:
        paint = [](QPainter& p) {
            p.setPen(kInk);
            p.setBrush(QColor(60, 60, 160));
            p.drawRect(1, 1, 13, 12);
            p.setBrush(Qt::white);
            p.drawRect(4, 1, 7, 5);
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(4, 9, 7, 4);
        };
        break;
    case Cmd::FilePrint:
        paint = [](QPainter& p) {
            p.setPen(kInk);
            p.setBrush(Qt::white);
            p.drawRect(4, 1, 7, 5);
            p.setBrush(QColor(180, 180, 180));
            p.drawRect(1, 6, 13, 5);
            p.setBrush(Qt::white);
            p.drawRect(4, 10, 7, 4);
        };
        break;
    case Cmd::MaterialSelected:
        paint = [](QPainter& p) {
            p.setPen(kInk);
            for (int i = 0; i < 3; ++i) {
                p.setBrush(QColor(120 + 40 * i, 90 + 30 * i, 40));
                p.drawEllipse(2, 9 - 3 * i, 11, 4);
            }
        };
        break;
    case Cmd::LayerPara:
        paint = [](QPainter& p) {
            layers(p, 3, false);
            p.setPen(kInk);
            QFont font;
            font.setPixelSize(6);
            p.setFont(font);
            p.drawText(QRect(0, 10, 16, 5), Qt::AlignCenter, QStringLiteral("n"));
        };
        break;
    case Cmd::InputComposite:
        paint = [](QPainter& p) {
            layers(p, 3, false);
            pen(p);
        };
        break;
    case Cmd::ExecuteComposite:
        paint = [](QPainter& p) { run(p, QStringLiteral("C")); };
        break;
    case Cmd::InputFgm:
        paint = [](QPainter& p) {
            layers(p, 3, true);
            pen(p);
        };
        break;
    case Cmd::ExecuteFgm:
        paint = [](QPainter& p) { run(p, QStringLiteral("F")); };
        break;
    case Cmd::BackgroundColor:
        paint = [](QPainter& p) {
            p.setPen(kInk);
            p.setBrush(QColor(30, 30, 30));
            p.drawRect(1, 1, 13, 12);
            pulse(p, 2, 8, 12, Qt::white);
        };
        break;
    case Cmd::CurveColor:
        paint = [](QPainter& p) {
            pulse(p, 0, 8, 16, QColor(220, 40, 40));
            p.setPen(kInk);
            p.setBrush(QColor(220, 40, 40));
            p.drawRect(11, 10, 3, 3);
        };
        break;
    case Cmd::LineStyle:
        paint = [](QPainter& p) {
            for (int w = 1; w <= 3; ++w) {
                p.setPen(QPen(kInk, w, Qt::SolidLine, Qt::FlatCap));
                // The three lines land at y 2, 7 and 11 for pen widths 1, 2 and 3.
                const int y = 2 + (w - 1) * 4 + w / 2;
                p.drawLine(1, y, 14, y);
            }
        };
        break;
    case Cmd::Overview:
        paint = [](QPainter& p) {
            p.setPen(kPly);
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, 15, 14);
            pulse(p, 1, 8, 14, kWave);
        };
        break;
    default:
        return {};
    }
    // Every toolbar icon is drawn at the same width and height.
    return QIcon(draw(kWidth, kHeight, paint));
}

QPixmap treeImage(int index)
{
    // Only indices 0 to 8 are drawn; any other index gives a fully transparent image.
    return draw(kWidth, kHeight, [index](QPainter& p) {
        QFont font;
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        switch (index) {
        case 0: // a material: a closed ply stack
        case 1: // the selected material: the stack with a marker
            layers(p, 3, false);
            if (index == 1) {
                // The selected form adds a yellow dot at the lower right of the stack.
                p.setBrush(QColor(240, 200, 0));
                p.drawEllipse(10, 9, 5, 5);
            }
            break;
        case 2: // constants: a small table
            p.setBrush(kPaper);
            p.drawRect(1, 1, 13, 12);
            p.drawLine(1, 5, 14, 5);
            p.drawLine(1, 9, 14, 9);
            p.drawLine(6, 1, 6, 13);
            break;
        case 3:
            p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QStringLiteral("E"));
            break;
        case 4:
            p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QStringLiteral("G"));
            break;
        case 5:
            p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QStringLiteral("v"));
            break;
        case 6: // properties: a tag
            p.setBrush(QColor(200, 220, 255));
            p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(10, 4), QPoint(14, 7), QPoint(10, 10),
                                    QPoint(1, 10)}));
            break;
        case 7: // density: a weight
            p.setBrush(QColor(110, 110, 110));
            p.drawPolygon(QPolygon({QPoint(4, 4), QPoint(11, 4), QPoint(14, 13), QPoint(1, 13)}));
            p.drawEllipse(6, 1, 3, 3);
            break;
        case 8: // angle: two rays and an arc
            p.drawLine(2, 12, 14, 12);
            p.drawLine(2, 12, 11, 3);
            // 45 * 16 sixteenths of a degree, an arc from 0 to 45 degrees between the rays.
            p.drawArc(QRect(-4, 6, 12, 12), 0, 45 * 16);
            break;
        default:
            break;
        }
    });
}

QPixmap programIcon()
{
    // A 32 x 32 rounded page with three alternating green plies along the bottom and a wave above
    // them.
    return draw(32, 32, [](QPainter& p) {
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRoundedRect(1, 1, 29, 29, 4, 4);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(40, i % 2 ? 170 : 90, 40));
            p.drawRect(4, 21 + 3 * i, 23, 2);
        }
        p.setPen(QPen(kWave, 2));
        QPainterPath wave;
        // The wave runs flat, jumps up, and swings with shrinking height back to y 14.
        wave.moveTo(4, 14);
        wave.lineTo(10, 14);
        wave.lineTo(12, 4);
        wave.lineTo(15, 19);
        wave.lineTo(18, 9);
        wave.lineTo(21, 16);
        wave.lineTo(24, 12);
        wave.lineTo(27, 14);
        p.drawPath(wave);
    });
}

QPixmap documentIcon()
{
    // The page with a 10-pixel pulse starting at (3, 9).
    return draw(16, 16, [](QPainter& p) {
        page(p);
        pulse(p, 3, 9, 10, kWave);
    });
}

} // namespace PulsaraArt

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ParameterTree.h"

#include "core/Format.h"

#include <QPainter>
#include <QTreeWidgetItem>

namespace ParameterTree {

namespace {

/// A letter or two in a coloured box: the value images.
void labelledBox(QPainter& p, const QColor& fill, const QString& text)
{
    // The frame is a darker shade of the fill. With a 1-pixel pen, the rectangle at (0, 1) of size
    // 15 x 12 covers columns 0 to 15 and rows 1 to 13.
    p.setPen(fill.darker(170));
    p.setBrush(fill);
    p.drawRect(0, 1, 15, 12);
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    // The 16 x 13 text rectangle matches the framed area, so the letter sits centred in the box.
    p.drawText(QRect(0, 1, 16, 13), Qt::AlignCenter, text);
}

} // namespace

// Paints on white and then masks every white pixel out, so any pure white drawn inside an image
// turns transparent as well. Value, Count and any unknown index fall to the default diamond.
QPixmap bitmap(int index)
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    switch (index) {
    case Layer:
    case SelectedLayer: {
        // A plate seen edge-on: plies stacked, blue when closed, orange when selected.
        const QColor dark = index == Layer ? QColor(60, 90, 160) : QColor(220, 120, 20);
        const QColor light = index == Layer ? QColor(140, 170, 220) : QColor(250, 200, 90);
        for (int ply = 0; ply < 3; ++ply) {
            // Three plies 3 pixels high start at y 2, 6 and 10, leaving 1-pixel gaps; the middle
            // ply gets the light colour.
            const QRect r(1, 2 + ply * 4, 13, 3);
            p.fillRect(r, ply == 1 ? light : dark);
            p.setPen(dark.darker(160));
            p.drawRect(r);
        }
        break;
    }
    case Constants:
        labelledBox(p, QColor(170, 220, 170), QStringLiteral("C"));
        break;
    case Modulus:
        labelledBox(p, QColor(250, 230, 140), QStringLiteral("E"));
        break;
    case Shear:
        labelledBox(p, QColor(250, 190, 140), QStringLiteral("G"));
        break;
    case Poisson:
        labelledBox(p, QColor(200, 200, 250), QStringLiteral("v"));
        break;
    case Properties:
        labelledBox(p, QColor(170, 210, 230), QStringLiteral("P"));
        break;
    case Density:
        // A weight.
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(130, 130, 130));
        p.drawPolygon(QPolygon({QPoint(4, 4), QPoint(11, 4), QPoint(14, 13), QPoint(1, 13)}));
        p.drawEllipse(QRect(6, 0, 4, 4));
        break;
    case Angle:
        // Two rays and an arc between them.
        p.setPen(QPen(QColor(150, 30, 30), 1));
        p.drawLine(1, 13, 14, 13);
        p.drawLine(1, 13, 12, 2);
        // Qt measures arc angles in sixteenths of a degree, so 45 * 16 = 720 spans 0 to 45
        // degrees.
        p.drawArc(QRect(-5, 7, 14, 14), 0, 45 * 16);
        break;
    case Material:
        // A small cube.
        p.setPen(QColor(20, 80, 20));
        p.setBrush(QColor(90, 180, 90));
        p.drawRect(2, 5, 8, 8);
        p.setBrush(QColor(140, 210, 140));
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(6, 1), QPoint(14, 1), QPoint(10, 5)}));
        p.setBrush(QColor(50, 130, 50));
        p.drawPolygon(QPolygon({QPoint(10, 5), QPoint(14, 1), QPoint(14, 9), QPoint(10, 13)}));
        break;
    default:
        // A value of the layer: a small blue diamond.
        p.setPen(QColor(20, 40, 120));
        p.setBrush(QColor(70, 110, 220));
        p.drawPolygon(QPolygon({QPoint(7, 3), QPoint(11, 7), QPoint(7, 11), QPoint(3, 7)}));
        break;
    }
    p.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return pixmap;
}

QIcon icon(int index)
{
    // The selected form is given for every image, so the style does not tint it.
    QIcon result(bitmap(index));
    // Only Layer swaps image when selected. SelectedLayer and every other index use the same
    // bitmap in both modes.
    result.addPixmap(bitmap(index == Layer ? SelectedLayer : index), QIcon::Selected);
    return result;
}

QString number(double value)
{
    return Format::gcvt7(value);
}

QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    // Passing the parent to the constructor appends the node as its last child, and the parent
    // then owns it.
    auto* node = new QTreeWidgetItem(parent, QStringList(text));
    node->setIcon(0, icon(image));
    return node;
}

} // namespace ParameterTree

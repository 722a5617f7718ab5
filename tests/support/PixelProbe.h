// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at rendered pictures: colours near a point, colour counts in a rectangle. Points are
// in view pixels with y up (the GL convention) unless a function says otherwise.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

/// Whether two colours differ by at most `tolerance` in every channel.
inline bool colorClose(const QColor& a, const QColor& b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

/// The colour at (x, yUp) of a top-down image.
inline QColor pixelUp(const QImage& image, int x, int yUp)
{
    return image.pixelColor(x, image.height() - 1 - yUp);
}

/// Whether `color` is found within `radius` pixels of (x, yUp).
inline bool colorNearUp(const QImage& image, QPoint at, const QColor& color, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = at.x() + dx, y = at.y() + dy;
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height()
                && colorClose(pixelUp(image, x, y), color))
                return true;
        }
    return false;
}

/// Pixels of `color` inside `rect` (y up, clipped to the image).
inline int countColorUp(const QImage& image, const QRect& rect, const QColor& color)
{
    int count = 0;
    const QRect r = rect.intersected(QRect(0, 0, image.width(), image.height()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (colorClose(pixelUp(image, x, y), color))
                ++count;
    return count;
}

/// Pixels inside `rect` (y up) that are not `background`.
inline int countOtherUp(const QImage& image, const QRect& rect, const QColor& background)
{
    const QRect r = rect.intersected(QRect(0, 0, image.width(), image.height()));
    return r.width() * r.height() - countColorUp(image, r, background);
}

/// "(x, y) is r g b", for failure messages.
inline QString describeUp(const QImage& image, QPoint at)
{
    const QColor c = pixelUp(image, at.x(), at.y());
    return QStringLiteral("(%1, %2) is %3 %4 %5").arg(at.x()).arg(at.y()).arg(c.red())
        .arg(c.green()).arg(c.blue());
}

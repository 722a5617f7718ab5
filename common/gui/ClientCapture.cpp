// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ClientCapture.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QPainter>
#include <QSaveFile>
#include <QWidget>
#include <QtEndian>

#include <cstring>

namespace {

// The in-memory block begins with the 40-byte info header; the 14-byte file header is added only
// by WriteDIB when a file is written.
constexpr int kHeaderSize = 40;   // BITMAPINFOHEADER
constexpr int kFileHeaderSize = 14;
constexpr int kBitCount = 24;

// put and get store and read each header field little-endian at a byte position, as the BMP layout
// requires whatever the host byte order.
template <typename T> void put(uchar* at, T value)
{
    qToLittleEndian(value, at);
}

template <typename T> T get(const uchar* at)
{
    return qFromLittleEndian<T>(at);
}

/// Colour table entries for a depth: 2^bits up to 8 bits, none above.
int colourEntries(int bitCount)
{
    // At 24 bits this gives 0, so the pixel rows follow the header directly.
    return bitCount <= 8 ? (1 << bitCount) : 0;
}

} // namespace

int CClientCapture::rowBytes(int width, int bitCount)
{
    // Example: width 3 at 24 bits is 72 bits, plus 31 is 103, masked down to 96, so 12 bytes: 9
    // pixel bytes and 3 bytes of padding.
    return ((width * bitCount + 31) & ~31) / 8;
}

bool CClientCapture::CaptureClient(QWidget* window, const QRect& rc)
{
    // Freed first so that every failed return below leaves the object empty instead of holding the
    // previous picture.
    FreeDIB();
    if (!window || rc.width() <= 0 || rc.height() <= 0)
        return false;
    // grab() renders an OpenGL widget's current frame together with its child widgets.
    QImage picture = window->grab(QRect(QPoint(0, 0), rc.size())).toImage();
    if (picture.isNull())
        return false;
    // For example, a 200x100 area grabbed at a device pixel ratio of 2 comes back as 400x200 and
    // is reduced to 200x100.
    if (picture.size() != rc.size()) // a high-dpi screen gives device pixels: keep the client size
        picture = picture.scaled(rc.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return CaptureImage(picture);
}

bool CClientCapture::CapturePicture(QWidget* window)
{
    FreeDIB();
    if (!window || window->width() <= 0 || window->height() <= 0)
        return false;
    QImage picture;
    // A plain widget is rendered with only the window-background flag and without the
    // child-drawing flag, so its children are left out as they are from the framebuffer.
    if (auto* gl = qobject_cast<QOpenGLWidget*>(window)) {
        picture = gl->grabFramebuffer(); // renders a fresh frame
    } else {
        picture = QImage(window->size(), QImage::Format_RGB32);
        window->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    if (picture.isNull())
        return false;
    if (picture.size() != window->size())
        picture = picture.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return CaptureImage(picture);
}

bool CClientCapture::CaptureImage(const QImage& image)
{
    FreeDIB();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    // RGB888 gives three bytes per pixel in red, green, blue order, which the loop below reverses.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width();
    const int h = rgb.height();
    const int stride = rowBytes(w, kBitCount);
    // Counted in 64 bits because the QByteArray size is an int: a block past that limit is refused
    // instead of overflowing.
    const qint64 total = qint64(kHeaderSize) + qint64(stride) * h;
    if (total > std::numeric_limits<int>::max())
        return false;

    QByteArray block(int(total), '\0');
    auto* p = reinterpret_cast<uchar*>(block.data());
    // Fields at offsets 24 to 39 (resolution, colours used and important) keep the zero fill of
    // the block.
    put<quint32>(p + 0, kHeaderSize);
    put<qint32>(p + 4, w);
    put<qint32>(p + 8, h); // positive: rows bottom-up
    put<quint16>(p + 12, 1);
    put<quint16>(p + 14, kBitCount);
    put<quint32>(p + 16, 0); // BI_RGB
    put<quint32>(p + 20, quint32(stride) * quint32(h));

    // Stored row y is image row h-1-y, so the first stored row is the bottom of the picture; the
    // padding bytes at each row's end stay zero.
    uchar* bits = p + kHeaderSize;
    for (int y = 0; y < h; ++y) {
        const uchar* src = rgb.constScanLine(h - 1 - y);
        uchar* dst = bits + qint64(y) * stride;
        for (int x = 0; x < w; ++x) { // stored blue, green, red
            dst[3 * x + 0] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x + 0];
        }
    }
    // m_pBMI and m_pBits point into m_hDIB's data, so they follow its lifetime; FreeDIB resets all
    // three together.
    m_hDIB = block;
    m_pBMI = reinterpret_cast<const uchar*>(m_hDIB.constData());
    m_pBits = m_pBMI + kHeaderSize + 4 * colourEntries(kBitCount);
    return true;
}

int CClientCapture::width() const
{
    return m_pBMI ? get<qint32>(m_pBMI + 4) : 0;
}

int CClientCapture::height() const
{
    return m_pBMI ? get<qint32>(m_pBMI + 8) : 0;
}

int CClientCapture::bitCount() const
{
    return m_pBMI ? get<quint16>(m_pBMI + 14) : 0;
}

QImage CClientCapture::toImage() const
{
    if (!m_pBMI)
        return {};
    const int w = width();
    const int h = height();
    // The stride is recomputed from the stored header; the loop reads three bytes per pixel and
    // undoes the row flip and channel swap of CaptureImage.
    const int stride = rowBytes(w, bitCount());
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const uchar* src = m_pBits + qint64(h - 1 - y) * stride;
        uchar* dst = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            dst[3 * x + 0] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x + 0];
        }
    }
    return image;
}

bool CClientCapture::PaintDIB(QPainter* painter, const QRect& rcDest, const QRect& rcSrc) const
{
    if (!m_pBMI || !painter)
        return false;
    const QImage image = toImage();
    // Equal sizes draw the part unscaled at rcDest's corner; otherwise it is stretched into
    // rcDest.
    if (rcDest.size() == rcSrc.size())
        painter->drawImage(rcDest.topLeft(), image, rcSrc);
    else
        painter->drawImage(rcDest, image, rcSrc);
    return true;
}

bool CClientCapture::WriteDIB(const QString& path) const
{
    if (!m_pBMI)
        return false;
    // With a 24-bit capture entries is 0, so the pixel data offset is 14 + 40 = 54.
    const int entries = colourEntries(bitCount());
    uchar header[kFileHeaderSize];
    put<quint16>(header + 0, 0x4D42); // "BM"
    // Example: a 3x2 picture has 12-byte rows, a block of 40 + 24 = 64 bytes and a file of 78
    // bytes.
    put<quint32>(header + 2, quint32(kFileHeaderSize + m_hDIB.size()));
    put<quint16>(header + 6, 0);
    put<quint16>(header + 8, 0);
    put<quint32>(header + 10, quint32(kFileHeaderSize + get<quint32>(m_pBMI) + 4 * entries));

    // QSaveFile writes to a temporary file and commit replaces `path` only at the end, so an
    // existing file is untouched when writing fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(reinterpret_cast<const char*>(header), kFileHeaderSize) != kFileHeaderSize
        || file.write(m_hDIB) != m_hDIB.size())
        return false; // QSaveFile discards the partial file
    return file.commit();
}

void CClientCapture::FreeDIB()
{
    // Clearing the block and both pointers together keeps isEmpty and the m_pBMI checks of the
    // other methods in agreement.
    m_hDIB.clear();
    m_pBMI = nullptr;
    m_pBits = nullptr;
}

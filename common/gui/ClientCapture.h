// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

class QImage;
class QPainter;
class QWidget;

/// Copies a window's picture into a packed device-independent bitmap held in one block (40-byte
/// header, colour table, bottom-up rows padded to 4 bytes), paints it onto another device (a
/// printer page) and writes it as a BMP file. Pictures are captured at 24 bits per pixel, so the
/// colour table is empty. Each plot view embeds one.
class CClientCapture {
public:
    CClientCapture() = default;
    ~CClientCapture() = default;
    CClientCapture(const CClientCapture&) = delete;
    CClientCapture& operator=(const CClientCapture&) = delete;

    /// Captures the rc-sized area from the top-left corner of `window` as it is drawn now
    /// (an OpenGL picture and child widgets included), replacing an earlier capture.
    /// False (and the object left empty) when nothing could be captured.
    bool CaptureClient(QWidget* window, const QRect& rc);
    /// Captures the picture `window` draws itself, without its child widgets (a plot view's
    /// push buttons): an OpenGL view's framebuffer, any other widget rendered alone. This is
    /// what exports of the plot hold; CaptureClient is what the screen shows.
    bool CapturePicture(QWidget* window);
    /// The conversion step of a capture: takes `image` as the captured picture.
    bool CaptureImage(const QImage& image);
    /// Draws the rcSrc part of the picture (rows counted from the top) into rcDest of `painter`.
    /// False when nothing is captured.
    bool PaintDIB(QPainter* painter, const QRect& rcDest, const QRect& rcSrc) const;
    /// Writes the picture as a BMP file at `path`, replacing the file in one step. False when
    /// nothing is captured or the file cannot be written; the picture is kept either way.
    bool WriteDIB(const QString& path) const;
    /// Frees the picture; the object is empty afterwards.
    void FreeDIB();

    bool isEmpty() const { return m_hDIB.isEmpty(); }
    int width() const;
    int height() const;
    int bitCount() const;
    /// The packed block as held in memory.
    const QByteArray& block() const { return m_hDIB; }
    /// The picture as an image (top-down), or a null image when empty.
    QImage toImage() const;

    /// Size in bytes of one stored row: width x bits rounded up to 32 bits.
    static int rowBytes(int width, int bitCount);

    const uchar* m_pBMI = nullptr;  ///< start of the block (the header)
    const uchar* m_pBits = nullptr; ///< first pixel row inside the block

private:
    QByteArray m_hDIB; ///< the packed block; empty when nothing is captured
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ClientCapture.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

/// The packed bitmap block and the BMP file: sizes, offsets, row padding, pixel order, and the
/// empty object's refusals.
class TestClientCapture : public QObject {
    Q_OBJECT
private slots:
    void fileLayout_data();
    void fileLayout();
    void pixelsBottomUpInBgrOrder();
    void emptyObjectRefuses();
    void secondCaptureReplacesFirst();
    void failedCaptureLeavesObjectEmpty();
    void unwritablePathFails();
    void paintStretchesSourceRectangle();
    void capturesAWidgetOnScreen();
};

// Reads the little-endian 32-bit value at byte offset `at`. Callers compare the file size first,
// and QCOMPARE returns from the test on failure, so a short file never reaches these reads.
static quint32 u32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData()) + at);
}

// Each row gives the 24-bit row stride and the file size. 100 pixels take 300 bytes, already a
// multiple of 4, so the file is 14 + 40 + 300 * 50 = 15054 bytes. 101 pixels take 303 bytes and
// pad to 304, and one pixel takes 3 bytes and pads to 4.
void TestClientCapture::fileLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rowBytes");
    QTest::addColumn<int>("fileSize");
    QTest::newRow("100 x 50") << 100 << 50 << 300 << 15054;
    QTest::newRow("101 wide pads to 304") << 101 << 50 << 304 << 14 + 40 + 304 * 50;
    QTest::newRow("one pixel") << 1 << 1 << 4 << 14 + 40 + 4;
}

void TestClientCapture::fileLayout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rowBytes);
    QFETCH(int, fileSize);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    CClientCapture capture;
    QVERIFY(capture.CaptureImage(image));
    QCOMPARE(CClientCapture::rowBytes(width, 24), rowBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bmp");
    QVERIFY(capture.WriteDIB(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), fileSize);
    // The offsets follow the standard BMP layout. A 14-byte file header holds the signature, size,
    // reserved words and the pixel offset 14 + 40 = 54. A 40-byte info header follows, with its
    // size, width, height, the bit count at 28 and the compression at 30.
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(bytes, 2), quint32(fileSize));
    QCOMPARE(u32(bytes, 6), 0u); // both reserved words
    QCOMPARE(u32(bytes, 10), 54u);
    QCOMPARE(u32(bytes, 14), 40u);
    QCOMPARE(qint32(u32(bytes, 18)), width);
    QCOMPARE(qint32(u32(bytes, 22)), height);
    QCOMPARE(qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData()) + 28),
             quint16(24));
    QCOMPARE(u32(bytes, 30), 0u); // uncompressed
    // The file holds the block exactly as it is kept in memory.
    QCOMPARE(bytes.mid(14), capture.block());
}

void TestClientCapture::pixelsBottomUpInBgrOrder()
{
    // A 3 x 2 image gives 9 bytes per row, padded to 12. So the first stored row (the bottom one,
    // y = 1) holds pixel (2, 1) at bytes 6 to 8, and the top row starts 12 bytes in.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(0, 0, qRgb(10, 20, 30));  // top-left
    image.setPixel(2, 1, qRgb(200, 100, 50)); // bottom-right
    CClientCapture capture;
    QVERIFY(capture.CaptureImage(image));
    const uchar* bits = capture.m_pBits;
    // The pixels start right after the 40-byte info header, inside the same block.
    QCOMPARE(capture.m_pBits - capture.m_pBMI, 40);
    // The bottom row comes first; blue, green, red in each pixel.
    QCOMPARE(int(bits[6]), 50);
    QCOMPARE(int(bits[7]), 100);
    QCOMPARE(int(bits[8]), 200);
    const uchar* top = bits + CClientCapture::rowBytes(3, 24);
    QCOMPARE(int(top[0]), 30);
    QCOMPARE(int(top[2]), 10);
    // Converting back must undo both the row flip and the channel order.
    QCOMPARE(capture.toImage().pixel(2, 1), qRgb(200, 100, 50));
}

void TestClientCapture::emptyObjectRefuses()
{
    CClientCapture capture;
    QTemporaryDir dir;
    const QString path = dir.filePath("never.bmp");
    // With nothing captured, writing must fail before any file is created.
    QVERIFY(!capture.WriteDIB(path));
    QVERIFY(!QFile::exists(path));
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::green);
    QPainter painter(&target);
    QVERIFY(!capture.PaintDIB(&painter, QRect(0, 0, 10, 10), QRect(0, 0, 10, 10)));
    painter.end();
    // PaintDIB on an empty object must leave the target untouched, so it is still pure green.
    QCOMPARE(target.pixel(5, 5), qRgb(0, 255, 0));
}

void TestClientCapture::secondCaptureReplacesFirst()
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(6, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    CClientCapture capture;
    QVERIFY(capture.CaptureImage(red));
    // The second capture has a different size, so the dimensions and the first pixel show that the
    // old 4 x 4 red picture is gone.
    QVERIFY(capture.CaptureImage(blue));
    QCOMPARE(capture.width(), 6);
    QCOMPARE(capture.height(), 2);
    QCOMPARE(capture.toImage().pixel(0, 0), qRgb(0, 0, 255));
}

void TestClientCapture::failedCaptureLeavesObjectEmpty()
{
    // A failed capture after a good one must not leave pointers into freed memory.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    CClientCapture capture;
    QVERIFY(capture.CaptureImage(red));
    // A null image and then a null widget are both refused, and each leaves the object empty with
    // both pointers cleared.
    QVERIFY(!capture.CaptureImage(QImage()));
    QVERIFY(capture.isEmpty());
    QVERIFY(capture.m_pBMI == nullptr);
    QVERIFY(capture.m_pBits == nullptr);
    QVERIFY(!capture.CaptureClient(nullptr, QRect(0, 0, 10, 10)));
    QVERIFY(capture.isEmpty());
}

void TestClientCapture::unwritablePathFails()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    CClientCapture capture;
    QVERIFY(capture.CaptureImage(image));
    // The folder does not exist, so the file cannot be opened for writing.
    QVERIFY(!capture.WriteDIB("/nonexistent-folder/sub/out.bmp"));
    QVERIFY(!capture.isEmpty()); // the picture is kept for another try
}

void TestClientCapture::paintStretchesSourceRectangle()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 0, qRgb(255, 0, 0)); // top-right pixel red
    CClientCapture capture;
    QVERIFY(capture.CaptureImage(image));
    QImage target(40, 40, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    // The source rectangle is the top-right 2 x 2 corner, stretched ten times onto 40 x 40. Target
    // (30, 5) maps back to source (3, 0), the red pixel, and (5, 30) maps to source (2, 1), which
    // is white.
    QVERIFY(capture.PaintDIB(&painter, QRect(0, 0, 40, 40), QRect(2, 0, 2, 2)));
    painter.end();
    QCOMPARE(target.pixel(30, 5), qRgb(255, 0, 0));
    QCOMPARE(target.pixel(5, 30), qRgb(255, 255, 255));
}

void TestClientCapture::capturesAWidgetOnScreen()
{
    QLabel label;
    label.setAutoFillBackground(true);
    QPalette pal = label.palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 255));
    label.setPalette(pal);
    // A width of 101 makes each 24-bit row 303 bytes, so a real on-screen capture also goes
    // through row padding.
    label.resize(101, 37);
    label.show();
    // Waits until the window is exposed, so the label has been painted before it is captured.
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    CClientCapture capture;
    QVERIFY(capture.CaptureClient(&label, label.rect()));
    QCOMPARE(capture.width(), 101);
    QCOMPARE(capture.height(), 37);
    // Point (50, 18) is near the centre, well inside the auto-filled background rather than at an
    // edge.
    QCOMPARE(capture.toImage().pixel(50, 18), qRgb(0, 128, 255));
}

QTEST_MAIN(TestClientCapture)
#include "tst_clientcapture.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GlViewSetup.h"
#include "gui/GlyphLists.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QOpenGLWidget>
#include <QtTest>

#include <GL/gl.h>

/// Text through display lists and the shared GL set-up: outline glyphs keep their holes and
/// advance by their width in em units, bitmap glyphs sit on the raster position's baseline
/// and advance it, a string started off the viewport still draws, and the paint flag is
/// program-wide.
class TestGlyphLists : public QObject {
    Q_OBJECT
private slots:
    void outlineGlyphs();
    void bitmapGlyphs();
    void paintGuard();
};

namespace {

constexpr float kEm = 200.f; // outline scale: pixels per em

/// Draws one line of text per kind in blue (outline) or red (bitmap), in client pixels.
class GlyphCanvas : public QOpenGLWidget {
public:
    QByteArray outlineText;
    QPointF outlineAt;
    QByteArray bitmapText;
    QPointF bitmapAt;
    QPointF bitmapMove; ///< moved from bitmapAt by glBitmap before drawing
    unsigned int outline = 0;
    unsigned int bitmap = 0;

protected:
    void resizeGL(int w, int h) override { setPixelProjection(w, h, devicePixelRatioF()); }
    void paintGL() override
    {
        if (outline == 0)
            outline = createOutlineGlyphLists(defaultOutlineFont());
        if (bitmap == 0)
            bitmap = createBitmapGlyphLists(defaultBitmapFont());
        glClearColor(1.f, 1.f, 1.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        {
            GlMatrixGuard matrix;
            glColor3f(0.f, 0.f, 1.f);
            glTranslatef(float(outlineAt.x()), float(outlineAt.y()), 0.f);
            glScalef(kEm, kEm, 1.f);
            drawListText(outline, outlineText);
        }
        glColor3f(1.f, 0.f, 0.f);
        glRasterPos2f(float(bitmapAt.x()), float(bitmapAt.y()));
        moveRasterPosition(float(bitmapMove.x()), float(bitmapMove.y()));
        drawListText(bitmap, bitmapText);
    }
};

/// x of every pixel in row `yUp` where the colour changes between `ink` and anything else.
QList<int> edges(const QImage& image, int yUp, QRgb ink)
{
    QList<int> list;
    bool inside = false;
    const int row = image.height() - 1 - yUp;
    for (int x = 0; x < image.width(); ++x) {
        const bool here = (image.pixel(x, row) & 0xFFFFFF) == (ink & 0xFFFFFF);
        if (here != inside)
            list << x;
        inside = here;
    }
    return list;
}

/// Lowest and highest row (y up) holding `ink`, or (−1, −1).
QPair<int, int> rows(const QImage& image, QRgb ink)
{
    int low = -1, high = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, image.height() - 1 - y) & 0xFFFFFF) == (ink & 0xFFFFFF)) {
                if (low < 0)
                    low = y;
                high = y;
                break;
            }
    return {low, high};
}

} // namespace

void TestGlyphLists::outlineGlyphs()
{
    // An outline "O" is a ring, not a disc (its hole survives tessellation), is as tall as the
    // font's cap height in em units, and the next glyph starts one advance further on.
    GlyphCanvas canvas;
    canvas.outlineText = "OO";
    canvas.outlineAt = QPointF(20, 40);
    canvas.resize(600, 300);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    const QImage image = canvas.grabFramebuffer();
    QVERIFY(canvas.outline != 0);

    QFont big = defaultOutlineFont();
    big.setPixelSize(2048);
    const QFontMetricsF metrics(big);
    const double advance = metrics.horizontalAdvance(QLatin1Char('O')) / 2048.0 * kEm;
    const QRectF ink = metrics.tightBoundingRect(QStringLiteral("O"));
    const int middle = int(40 - (ink.top() + ink.bottom()) / 2.0 / 2048.0 * kEm);

    const QList<int> across = edges(image, middle, qRgb(0, 0, 255));
    // Two rings: in, out, in, out for each "O".
    QCOMPARE(across.size(), 8);
    QVERIFY(qAbs(across[4] - across[0] - advance) <= 1.0);
    QVERIFY(qAbs(across[0] - (20 + ink.left() / 2048.0 * kEm)) <= 1.0);
    const auto [low, high] = rows(image, qRgb(0, 0, 255));
    QVERIFY(qAbs(low - (40 - ink.bottom() / 2048.0 * kEm)) <= 1.5);
    QVERIFY(qAbs(high - (40 - ink.top() / 2048.0 * kEm)) <= 1.5);
}

void TestGlyphLists::bitmapGlyphs()
{
    // Bitmap glyphs stand on the raster position's baseline and each advances it by the
    // glyph's width; a string moved to start left of the viewport still draws its visible part.
    GlyphCanvas canvas;
    canvas.bitmapText = "1111";
    canvas.bitmapAt = QPointF(5, 30);
    canvas.bitmapMove = QPointF(-10, 0);
    canvas.resize(200, 100);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    const QImage image = canvas.grabFramebuffer();
    QVERIFY(canvas.bitmap != 0);

    QFont font = defaultBitmapFont();
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const int advance = metrics.horizontalAdvance(QLatin1Char('1'));
    const QRect ink = metrics.boundingRect(QLatin1Char('1'));
    const auto [low, high] = rows(image, qRgb(255, 0, 0));
    QCOMPARE(low, 30 - (ink.bottom() + 1)); // "1" has no descender: it stands on y = 30
    QCOMPARE(high - low + 1, ink.height());
    const QList<int> across = edges(image, 30 + ink.height() / 3, qRgb(255, 0, 0));
    QVERIFY(across.size() >= 4);
    // The last three glyphs are whole; their strokes lie one advance apart.
    const int last = int(across.size());
    QCOMPARE(across[last - 2] - across[last - 4], advance);
    QVERIFY(across[0] < 5 + 2 * advance);
}

void TestGlyphLists::paintGuard()
{
    // One flag for the whole program: a second guard while the first is held gets nothing
    // and leaves the flag set; the flag clears with the guard that took it.
    QVERIFY(!GlPaintGuard::busy());
    {
        GlPaintGuard first;
        QVERIFY(first.acquired());
        {
            GlPaintGuard second;
            QVERIFY(!second.acquired());
        }
        QVERIFY(GlPaintGuard::busy());
    }
    QVERIFY(!GlPaintGuard::busy());
}

int main(int argc, char** argv)
{
    setDefaultGlFormat();
    QApplication app(argc, argv);
    TestGlyphLists test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_glyphlists.moc"

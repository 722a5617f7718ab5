// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GlyphLists.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringDecoder>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <deque>
#include <vector>

#ifndef CALLBACK
#define CALLBACK
#endif

namespace {

// Each font gets one list per byte value, so a byte string can index the lists directly through
// glListBase.
constexpr int kGlyphCount = 256;
// Outlines are taken at this pixel size, where Qt applies no hinting and the flattening
// tolerance (a fraction of a pixel) is far below anything visible once scaled to the em.
constexpr double kOutlineSize = 2048.0;

// Maps a byte to its windows-1252 character; control codes below 32 and bytes the codec cannot map
// give an empty string, whose list draws nothing and advances zero.
QString characterOfByte(int code)
{
    if (code < 32)
        return {};
    QStringDecoder decoder("windows-1252");
    const char byte = char(code);
    QString text = decoder.decode(QByteArrayView(&byte, 1));
    if (decoder.hasError() || text == QString(QChar::ReplacementCharacter))
        return {};
    return text;
}

/// Vertices handed to the tessellator must stay valid until the polygon ends.
struct TessellationState {
    // A deque, because push_back never moves existing elements, so pointers already handed to the
    // tessellator stay valid until the polygon ends.
    std::deque<std::array<GLdouble, 3>> vertices;
    bool failed = false;
};

void CALLBACK tessBegin(GLenum type)
{
    glBegin(type);
}

void CALLBACK tessVertex(void* vertex)
{
    glVertex3dv(static_cast<const GLdouble*>(vertex));
}

void CALLBACK tessEnd()
{
    glEnd();
}

// Called where contours cross: the new point is stored in the same deque, so its address lives
// until the polygon ends.
void CALLBACK tessCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4],
                          void** out, void* polygonData)
{
    auto* state = static_cast<TessellationState*>(polygonData);
    state->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = state->vertices.back().data();
}

void CALLBACK tessError(GLenum, void* polygonData)
{
    static_cast<TessellationState*>(polygonData)->failed = true;
}

using TessCallback = _GLUfuncptr;

/// Bold Arial, or the sans-serif font standing in for it, `pixels` high.
QFont boldArial(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

QFont defaultOutlineFont()
{
    return boldArial(12);
}

QFont defaultBitmapFont()
{
    return boldArial(13);
}

unsigned int createOutlineGlyphLists(const QFont& font)
{
    // glGenLists returns 0 when it cannot reserve 256 consecutive names; 0 is also the "not built"
    // value callers test for.
    const GLuint base = glGenLists(kGlyphCount);
    if (base == 0)
        return 0;

    // The copy has no hinting or kerning, so each glyph's outline and advance depend on that glyph
    // alone.
    QFont big(font);
    big.setPixelSize(int(kOutlineSize));
    big.setHintingPreference(QFont::PreferNoHinting);
    big.setKerning(false);
    const QFontMetricsF metrics(big);

    GLUtesselator* tess = gluNewTess();
    if (!tess) {
        glDeleteLists(base, kGlyphCount);
        return 0;
    }
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&tessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&tessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(&tessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&tessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&tessError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    bool failed = false;
    // The loop stops after the first glyph whose tessellation failed, and all lists are then
    // freed.
    for (int code = 0; code < kGlyphCount && !failed; ++code) {
        const QString text = characterOfByte(code);
        QPainterPath path;
        if (!text.isEmpty())
            path.addText(0.0, 0.0, big, text);
        // Flatten at the large size first: scaling first would turn round glyphs angular.
        const QList<QPolygonF> contours = path.toSubpathPolygons();
        // The advance is measured at 2048 px and divided by the same size below, so each list
        // moves the pen in em units: an advance of 1139 becomes about 0.556.
        const double advance = text.isEmpty() ? 0.0 : metrics.horizontalAdvance(text);

        TessellationState state;
        // Every code gets a list, even an empty one, so indexing by any byte stays valid.
        glNewList(base + GLuint(code), GL_COMPILE);
        if (!contours.isEmpty()) {
            gluTessBeginPolygon(tess, &state);
            for (const QPolygonF& contour : contours) {
                qsizetype count = contour.size();
                // Example: a square returned as 5 points with the last equal to the first is
                // tessellated as 4; a contour left with fewer than 3 points encloses no area and
                // is skipped.
                if (count > 1 && contour.first() == contour.last())
                    --count; // closed subpaths repeat their first point
                if (count < 3)
                    continue;
                gluTessBeginContour(tess);
                for (qsizetype i = 0; i < count; ++i) {
                    // Qt's y runs down from the baseline; the em runs up.
                    state.vertices.push_back({contour[i].x() / kOutlineSize,
                                              -contour[i].y() / kOutlineSize, 0.0});
                    GLdouble* vertex = state.vertices.back().data();
                    gluTessVertex(tess, vertex, vertex);
                }
                gluTessEndContour(tess);
            }
            gluTessEndPolygon(tess);
        }
        // The translation is compiled into the list, so lists called in sequence place each glyph
        // after the one before.
        glTranslated(advance / kOutlineSize, 0.0, 0.0);
        glEndList();
        // Read only after glEndList, so the list is closed even when this glyph failed.
        failed = state.failed;
    }
    gluDeleteTess(tess);
    if (failed) {
        glDeleteLists(base, kGlyphCount);
        return 0;
    }
    return base;
}

unsigned int createBitmapGlyphLists(const QFont& font)
{
    const GLuint base = glGenLists(kGlyphCount);
    if (base == 0)
        return 0;

    QFont plain(font);
    // Antialiasing is off so the threshold below sees solid pixels rather than grey edges.
    plain.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(plain);
    const int ascent = metrics.ascent();
    const int descent = metrics.descent();
    const int height = std::max(1, ascent + descent);

    GLint alignment = 4;
    // The caller's unpack alignment is saved and restored after the loop.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Bitmap data is copied into the list when it is compiled, with the unpack state of then.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    for (int code = 0; code < kGlyphCount; ++code) {
        const QString text = characterOfByte(code);
        const int advance = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
        const QRect bounds = text.isEmpty() ? QRect() : metrics.boundingRect(text);
        // The cell spans the advance and any ink beyond it on either side.
        const int left = std::min(0, bounds.isEmpty() ? 0 : bounds.left());
        const int right = std::max(advance, bounds.isEmpty() ? 0 : bounds.right() + 1);
        const int width = std::max(1, right - left);

        QImage cell(width, height, QImage::Format_Grayscale8);
        cell.fill(0);
        if (!text.isEmpty()) {
            QPainter painter(&cell);
            painter.setFont(plain);
            painter.setPen(Qt::white);
            painter.drawText(-left, ascent, text);
        }
        // Each row is padded to whole bytes, which with alignment 1 is exactly the row length GL
        // reads; a 10-pixel row takes 2 bytes.
        const int rowBytes = (width + 7) / 8;
        std::vector<GLubyte> bits(std::size_t(rowBytes) * std::size_t(height), 0);
        for (int row = 0; row < height; ++row) {
            // GL bitmaps run bottom-up, most significant bit first.
            const uchar* line = cell.constScanLine(height - 1 - row);
            GLubyte* out = bits.data() + std::size_t(row) * std::size_t(rowBytes);
            for (int x = 0; x < width; ++x)
                if (line[x] > 127)
                    out[x / 8] |= GLubyte(0x80u >> (x % 8));
        }
        glNewList(base + GLuint(code), GL_COMPILE);
        // The origin (−left, descent) puts the baseline at the raster position and the advance
        // moves that position on, so consecutive calls lay text out left to right.
        glBitmap(width, height, GLfloat(-left), GLfloat(descent), GLfloat(advance), 0.f,
                 bits.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return base;
}

void deleteGlyphLists(unsigned int base)
{
    if (base != 0)
        glDeleteLists(base, kGlyphCount);
}

void drawListText(unsigned int base, const QByteArray& text)
{
    if (base == 0 || text.isEmpty())
        return;
    // Each byte of text selects list base + byte; glListBase stays set for later glCallLists calls
    // too.
    glListBase(base);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.constData());
}

void moveRasterPosition(float dx, float dy)
{
    // A zero-size bitmap draws nothing but still moves the raster position by (dx, dy) window
    // pixels.
    glBitmap(0, 0, 0.f, 0.f, dx, dy, nullptr);
}

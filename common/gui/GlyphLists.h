// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFont>

/// Text in the views is drawn through 256 display lists per font, one per byte code (the
/// Windows-1252 character of that code): outline glyphs are filled polygons in em units that
/// the caller's transformation sizes and places, bitmap glyphs are drawn at the raster
/// position. Every function needs the view's context current; the lists belong to it.

/// The outline font of a new view: "Arial" bold, 12 pixels (the closest installed sans when
/// Arial is absent; the shapes are scaled anyway).
QFont defaultOutlineFont();
/// The font of the bitmap glyphs when the view has chosen none: a bold sans of 13 pixels.
QFont defaultBitmapFont();

/// Builds 256 lists of filled outline glyphs of `font`: em = 1.0, baseline at y = 0, y up,
/// each list ending with a translation by the glyph's advance along +x. Returns the first list
/// name, or 0 when no lists can be had or tessellation fails (nothing is left allocated then).
unsigned int createOutlineGlyphLists(const QFont& font);

/// Builds 256 lists of bitmap glyphs of `font` (not antialiased): each draws its glyph with the
/// baseline at the current raster position and advances the raster position by the glyph's
/// width. Returns the first list name, or 0.
unsigned int createBitmapGlyphLists(const QFont& font);

/// Deletes the 256 lists starting at `base`; 0 does nothing.
void deleteGlyphLists(unsigned int base);

/// Calls the lists starting at `base` for the bytes of `text`. Nothing when `base` is 0.
void drawListText(unsigned int base, const QByteArray& text);

/// Moves the raster position by (dx, dy) pixels without drawing. Use it after setting a raster
/// position known to be inside the viewport: a position outside would drop the whole string.
void moveRasterPosition(float dx, float dy);

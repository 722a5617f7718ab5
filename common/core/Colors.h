// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

/// A colour as three intensities from 0 to 1, as documents keep line colours.
struct Rgb {
    float r = 0.f, g = 0.f, b = 0.f;
};

/// The two colour forms of the programs: views keep 32-bit RGB values with red in the low byte,
/// documents three intensities. One byte is intensity x 255.
namespace Colors {

/// A view colour as intensities: each byte / 255.
Rgb colorRefToRgb(quint32 colorRef);
/// Intensities 0..1 back to a view colour (rounded, clamped).
quint32 rgbToColorRef(const Rgb& color);

} // namespace Colors

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Colors.h"

#include <algorithm>
#include <cmath>

namespace Colors {

Rgb colorRefToRgb(quint32 colorRef)
{
    // Red sits in the lowest byte and the top byte is ignored: 0x0000FF gives red 1, green 0, blue
    // 0.
    return {float(colorRef & 0xFF) / 255.f, float((colorRef >> 8) & 0xFF) / 255.f,
            float((colorRef >> 16) & 0xFF) / 255.f};
}

quint32 rgbToColorRef(const Rgb& color)
{
    // Clamped before rounding so each channel stays in one byte: 0.5 gives lround(127.5) = 128,
    // and 1.2 gives 255.
    const auto byte = [](float intensity) {
        return quint32(std::lround(std::clamp(intensity, 0.f, 1.f) * 255.f));
    };
    return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16);
}

} // namespace Colors

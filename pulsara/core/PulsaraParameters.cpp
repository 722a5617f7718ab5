// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulsaraParameters.h"

#include <cmath>

QString CheckComLayerEntry(float thickness, int sublayers)
{
    // The negated comparison also refuses NaN, and isfinite refuses infinity; 0 and negative
    // values fail as well.
    if (!(thickness > 0.0f) || !std::isfinite(thickness))
        return QStringLiteral("The thickness of a layer must be greater than 0.");
    if (sublayers < 1)
        return QStringLiteral("A layer must be divided into at least 1 sub-layer.");
    return {};
}

QString CheckFgmLayerEntry(float thickness, float volumeFraction)
{
    if (!(thickness > 0.0f) || !std::isfinite(thickness))
        return QStringLiteral("The thickness of a layer must be greater than 0.");
    // Written as a range test that holds, so a NaN fraction fails it; both 0 and 1 are allowed.
    if (!(volumeFraction >= 0.0f && volumeFraction <= 1.0f))
        return QStringLiteral("The volume fraction must lie between 0 and 1.");
    return {};
}

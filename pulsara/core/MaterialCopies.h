// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulsaraRecords.h"

#include <QString>

#include <vector>

/// The name and copy number a material chosen again gets in the material set.
struct MaterialCopy {
    QString name;   ///< the base name, followed by the copy number when it is not 0
    int number = 0; ///< the copy number: 0 for the first entry of a base name
};

/// The next entry of the base name `name` in the first `count` entries of `set`: looking from
/// the last entry towards the first, the first entry whose name without the digits of its own
/// number (none when that number is 0) equals `name` decides, and the new entry carries that
/// number + 1 after the base name (carbon, carbon1, carbon2 ... carbon10; T300, T3001). When no
/// entry matches, the name stays as it is with number 0.
MaterialCopy nextMaterialCopy(const std::vector<CMateCon>& set, int count, const QString& name);

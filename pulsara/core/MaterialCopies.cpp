// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MaterialCopies.h"

#include <algorithm>

// Entries carbon (0) and carbon1 (1) with name carbon: the last entry without its one digit is
// carbon, giving carbon2, number 2. T300 with number 0 strips nothing and gives T3001.
MaterialCopy nextMaterialCopy(const std::vector<CMateCon>& set, int count, const QString& name)
{
    const int valid = std::min<int>(count, int(set.size()));
    for (int i = valid - 1; i >= 0; --i) {
        const CMateCon& entry = set[std::size_t(i)];
        const qsizetype digits =
            entry.m_nNumber == 0 ? 0 : QString::number(entry.m_nNumber).size();
        // A name shorter than its number's digits cannot match.
        if (digits > entry.m_strName.size())
            continue;
        if (entry.m_strName.left(entry.m_strName.size() - digits) == name) {
            const int number = entry.m_nNumber + 1;
            return {name + QString::number(number), number};
        }
    }
    return {name, 0};
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The material examples of the Lamivel tests as the solver-input writers see them, over the
// shared material table fixture.
#pragma once

#include "support/MaterialTable.h"

#include "core/SolverInput.h"

#include <map>

/// The constants used by the tests' examples.
inline const std::map<QString, MaterialConstants>& testMaterials()
{
    static const std::map<QString, MaterialConstants> materials = [] {
        std::map<QString, MaterialConstants> constants;
        for (const auto& [name, m] : testMaterialRows())
            constants[name] = MaterialConstants{m.e1, m.e2, m.g12, m.v12, m.v23, m.p};
        return constants;
    }();
    return materials;
}

/// A lookup over testMaterials(), for the pure formatting functions.
inline MaterialLookup testLookup()
{
    return [](const QString& name) -> std::optional<MaterialConstants> {
        const auto it = testMaterials().find(name);
        if (it == testMaterials().end())
            return std::nullopt;
        return it->second;
    };
}

/// Compares two texts and names the first line that differs.
inline QString firstDifference(const QByteArray& got, const QByteArray& expected)
{
    if (got == expected)
        return {};
    const QList<QByteArray> a = got.split('\n');
    const QList<QByteArray> b = expected.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i) || (i >= a.size()) != (i >= b.size()))
            return QStringLiteral("line %1: got \"%2\", expected \"%3\"")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(b.value(i)));
    }
    return QStringLiteral("the texts differ");
}

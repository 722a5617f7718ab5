// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulsaraParameters.h"
#include "core/PulsaraRecords.h"

#include <QByteArray>
#include <QString>

#include <vector>

/// A composite project as its project file holds it.
struct ComProject {
    ComParameters parameters; ///< all but the thickness and the sub-layer count
    int layers = 1;           ///< the document's layer count
    std::vector<CMateCon> materials;
    std::vector<CComLayer> entries;
};

/// An FGM project as its project file holds it.
struct FgmProject {
    FgmParameters parameters; ///< all but the thickness and the next entry's volume fraction
    int layers = 1;
    std::vector<CMateCon> materials;
    std::vector<CFgmLayer> entries;
};

/// The composite project file: title, counts and dimensionless constant, load, directions,
/// time window, receiving point, one line per material, one per layer entry, the model and
/// (shell only) the radius. Numbers keep their fixed formats unless that would change them.
QByteArray FormatComProject(const ComProject& project);
/// The composite solver input "input.d" (the layers' material numbers must be resolved).
QByteArray FormatComSolverInput(const ComProject& project);
/// The FGM project file.
QByteArray FormatFgmProject(const FgmProject& project);
/// The FGM solver input "inputfgm.dat".
QByteArray FormatFgmSolverInput(const FgmProject& project);

/// Parses a composite project file. The title is the whole first line; material lines are
/// taken by the material count, a name being everything before the eight numbers; layer lines
/// are taken while the next line starts with "Layer", whatever the layer count says. Returns
/// false with `error` naming the line that is wrong; `project` is then unspecified (parse
/// into a scratch object).
[[nodiscard]] bool ParseComProject(const QByteArray& text, ComProject& project, QString& error);
/// Parses an FGM project file with the same rules.
[[nodiscard]] bool ParseFgmProject(const QByteArray& text, FgmProject& project, QString& error);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LayerConstant.h"
#include "core/ProjectFile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

/// The constants of one material as the material table holds them.
struct MaterialConstants {
    double E1 = 0;  ///< GPa
    double E2 = 0;  ///< GPa
    double G12 = 0; ///< GPa
    double v12 = 0;
    double v23 = 0;
    double p = 0;   ///< density
};

/// Finds a material's constants by its exact name; nullopt when the table has no such material.
using MaterialLookup = std::function<std::optional<MaterialConstants>(const QString& name)>;

/// Why the laminate `layers` with `options` lies outside the model limits the solver shares
/// (layers, sub-layers, thicknesses, radius, angles, wave numbers), judged on the values as
/// the solver input would hold them; an empty string when it lies within them.
QString CheckModelLimits(const ProjectOptions& options, const std::vector<CLayerConstant>& layers);

/// The solver input "hybrid.d" for `layers` (in list order) and the run options.
///
/// The layers' types must be numbered 1..T with one material per type (CDBDoc::RenumberTypes
/// guarantees it). One material line is written per type, in type order, each density divided
/// by type 1's. Returns false, `text` untouched and `error` saying why, when there are no layers,
/// the types are inconsistent, a material is not in the table, type 1's density is not
/// positive or the model lies outside the limits the solver shares (CheckModelLimits, and the
/// material constants): the solver never sees a partial file or one it refuses.
[[nodiscard]] bool FormatSolverInput(const ProjectOptions& options,
                                     const std::vector<CLayerConstant>& layers,
                                     const MaterialLookup& lookup, QByteArray& text,
                                     QString& error);

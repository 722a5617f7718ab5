// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/WaveAnalysis.h"

#include <string>
#include <utility>
#include <vector>

namespace kinesolv {

/// One result file: its name in the working folder and its whole text.
using ResultFile = std::pair<std::string, std::string>;

/**
 * "frequency1" and "gvs1": "R C" then R rows of C numbers (point number from 1, k H, then
 * one value per mode column: w H / c_ref, or group velocity / c_ref).
 */
std::vector<ResultFile> dispersionFiles(const DispersionTable &table);

/**
 * "pvs", "gvs", "pss", "gss", "pws", "gws", "pvalpha", "gvalphae" and the marker
 * "Lamivel.wav": "P N" then P rows of N numbers, column 0 the angle in degrees, column 1
 * k H (angle files: the angle again), then one value per mode.
 */
std::vector<ResultFile> waveSurfaceFiles(const WaveSurfaceTable &table);

/**
 * "modeshape": a header line "k H, angle, w H / c_ref, group velocity / c_ref", then one row
 * per point bottom to top: z / H from the bottom face, u_x, u_y, u_z / i, sigma_zz / i,
 * sigma_xz, sigma_yz.
 */
std::vector<ResultFile> modeShapeFiles(const ModeShape &shape);

/**
 * Writes every file under a temporary name in @p folder (created exclusively, never through
 * an existing name), removes every result file of an earlier run of either kind, then renames
 * the new files into place (with @p replaceSet false, only the files of the same names are
 * replaced). Refuses files holding values that are not finite numbers. Any
 * failure removes the temporary files; if it comes before the old set is removed, that set
 * stays as it was. Returns true on success; otherwise @p error says which file failed.
 */
[[nodiscard]] bool writeResultFiles(const std::string &folder, const std::vector<ResultFile> &files, std::string &error,
                                    bool replaceSet = true);

} // namespace kinesolv

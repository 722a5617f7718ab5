// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kinesolv {

/// Engineering constants of one transversely isotropic ply material, as one material line of
/// "hybrid.d" gives them: moduli in GPa, Poisson ratios, density relative to material 1.
struct PlyMaterial {
    double e1 = 0.0;
    double e2 = 0.0;
    double g12 = 0.0;
    double v12 = 0.0;
    double v23 = 0.0;
    double densityRatio = 1.0;
};

/// One layer, in file order: layer 1 is the bottom face of a plate (smallest z) and the
/// inner face of a shell (smallest radius).
struct Layer {
    int type = 1;           ///< material type, 1..number of material lines
    double angle = 0.0;     ///< fibre angle in degrees from the x (shell: axial) direction
    double thickness = 0.0; ///< any length unit, the same as the shell radius
    int sublayers = 1;      ///< the least number of elements through this layer
};

enum class StructureModel { Plate = 0, Shell = 1 };
enum class OutputOption { WaveSurface = 0, Dispersion = 1 };

/// Everything "hybrid.d" says about one run.
struct HybridInput {
    std::string description;
    std::vector<Layer> layers;
    std::vector<PlyMaterial> materials;
    StructureModel model = StructureModel::Plate;
    double radius = 0.0;        ///< mid-surface radius of a shell
    OutputOption output = OutputOption::Dispersion;
    double angle = 0.0;         ///< propagation angle in degrees (dispersion only)
    double minWaveNumber = 0.0; ///< dimensionless k·H (dispersion)
    double maxWaveNumber = 0.0;
    double waveNumber = 0.0;    ///< dimensionless k·H (wave surfaces)

    double totalThickness() const;
};

/**
 * Parses the text of "hybrid.d" and checks every value. White space separates items; line
 * breaks carry no meaning except after the description, which is the whole first line. A
 * wave number may be written as a complex pair "( 1.6,0.0 )" split into any tokens.
 * Returns true on success; otherwise @p error names the line and the value that is wrong.
 */
[[nodiscard]] bool parseHybridInput(const std::string &text, HybridInput &input, std::string &error);

/// Reads and parses the file at @p path; a missing or unreadable file is an error too.
[[nodiscard]] bool readHybridInput(const std::string &path, HybridInput &input, std::string &error);

/// A bad item as messages quote it: its first 60 bytes, control bytes shown as '?', "..."
/// when it is longer.
std::string quoteItem(const std::string &item);

/// Checks that the constants of @p material give a positive definite stiffness.
[[nodiscard]] bool checkPlyMaterial(const PlyMaterial &material, std::string &error);

} // namespace kinesolv

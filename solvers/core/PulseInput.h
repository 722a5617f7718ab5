// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/HybridInput.h"

#include <string>
#include <vector>

namespace kinesolv {

/// Time function of the line load, by the codes of the solver inputs.
enum class LoadType { Step = 1, Impulse = 2, Harmonic = 3, Table = 4, Sine = 5 };

/// The dimensionless band limit the graded-plate input does not carry.
constexpr double kDefaultBand = 3.113646;

/// One transient run: the laminate (materials.front() is the reference material), the load,
/// the receiver and the time window. Lengths are in the unit of the thicknesses, times and
/// frequencies dimensionless (t c_ref / H, w H / c_ref).
struct PulseProblem {
    std::string title;
    HybridInput laminate;
    LoadType load = LoadType::Step;
    double frequency = 0.0; ///< of the Harmonic and Sine loads
    int direction = 3;      ///< load along 1 x, 2 y, 3 z
    int output = 3;         ///< displacement 1 U, 2 V, 3 W
    double timeFrom = 0.0;
    double timeTo = 10.0;
    double receiver = 0.0;  ///< x of the receiver
    double band = kDefaultBand;
};

/// Samples (t, f) of the "Any f(t)" load, times not decreasing.
struct ForceTable {
    std::vector<double> time, value;
};

/**
 * Parses the text of "input.d" (laminate of transversely isotropic plies). Returns false with
 * @p error naming the line and the value that is wrong.
 */
[[nodiscard]] bool parseCompositeInput(const std::string &text, PulseProblem &problem, std::string &error);

/**
 * Parses the text of "inputfgm.dat" (plate graded between exactly two isotropic materials).
 * Each layer's volume fraction of material 1 runs linearly from its own value at its bottom to
 * the next layer's (the last layer: the final value) at its top; E, density and v are mixed
 * linearly wherever the discretisation samples them.
 */
[[nodiscard]] bool parseGradedInput(const std::string &text, PulseProblem &problem, std::string &error);

/// Parses "force.dat": pairs "t f", at least one, times not decreasing.
[[nodiscard]] bool parseForceTable(const std::string &text, ForceTable &table, std::string &error);

/// The whole text of a file; false with @p error if it cannot be read.
[[nodiscard]] bool readTextFile(const std::string &path, std::string &text, std::string &error);

} // namespace kinesolv

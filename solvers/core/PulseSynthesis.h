// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulseInput.h"

#include <functional>
#include <string>
#include <vector>

namespace kinesolv {

/// Modes enter the response exactly up to the band limit times kBlendFactor and only
/// quasi-statically from kCutFactor times it up; in between the two blend smoothly, so that
/// nothing in the wave-number integrand jumps where a mode crosses the cut.
constexpr double kBlendFactor = 1.1;
constexpr double kCutFactor = 1.4;
/// Relative L2 accuracy of a time history over its window that the solvers aim at.
constexpr double kPulseTolerance = 1e-4;

struct PulseSettings {
    int samples = 1000;
    double tolerance = kPulseTolerance;
    /// Period of the x-transform in thicknesses; 0 chooses the least one whose images cannot
    /// reach the receiver inside the window.
    double period = 0.0;
    bool refine = false; ///< twice the elements through every layer (a convergence check)
    /// The cut over the band limit (a convergence check); the blend starts at 11/14 of it.
    double cutFactor = kCutFactor;
    int threads = 0;     ///< 0: one per processor, at most two
    std::function<void(const std::string &)> progress;
};

struct PulseResult {
    std::vector<double> time, value;
    double period = 0.0, leastPeriod = 0.0, waveNumberStep = 0.0, largestWaveNumber = 0.0;
    double timeStep = 0.0;
    int waveNumbers = 0, modes = 0, order = 0, elements = 0, unknowns = 0;
    double prepareSeconds = 0.0, solveSeconds = 0.0, synthesisSeconds = 0.0;
};

/**
 * The displacement at the receiver on the loaded face of a laminated plate or cylinder under
 * a line (ring) load on that face, dimensionless (u G_ref / F against t c_ref / H).
 *
 * The x-transform is sampled at k_j = (j + 1/2) 2 pi / L; at each k the modes below
 * kCutFactor times the band limit come from the band eigen-solver and enter by exact modal
 * superposition (blended into their quasi-static part above kBlendFactor times the band), the
 * modes above through the static flexibility that remains (to second order in w / w_n). The modal impulse response is convolved with the band-limited load on
 * a grid of at most 0.5 / w_cut, trapezoidal with end corrections to h^4.
 * The harmonic load takes the outgoing steady state: the principal value of the wave-number
 * integral and the residues of its real poles.
 */
[[nodiscard]] bool solvePulse(const PulseProblem &problem, const ForceTable *table, const PulseSettings &settings,
                              PulseResult &result, std::string &error);

/// Slowest and fastest bulk wave speed of any ply in any direction, in units of c_ref.
void bulkSpeeds(const HybridInput &laminate, double &slowest, double &fastest);

/// The result file: "output N" then N lines "time value".
std::string pulseResultText(int output, const PulseResult &result);

} // namespace kinesolv

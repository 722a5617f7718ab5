// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The limits of a laminate model that the programs accept and the solvers solve. One set for
// every side: the programs check them before they write a solver input, the solvers before
// they solve, so a model one side takes the other never refuses. Header only, standard C++
// only, so that any library can include it.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace modellimits {

/// Layers of one laminate.
constexpr int kMaxLayers = 400;
/// Sub-layers (least elements) of the whole thickness: a 2-core desktop solves a dispersion
/// run of 400 elements (100 wave numbers, 12 modes) in a few seconds and 70 MB.
constexpr int kMaxSublayers = 400;
/// Elements the solver may refine to when the highest element order misses its accuracy.
constexpr int kMaxRefinedElements = 800;
/// Layer thickness over the total thickness, at least (thinner layers make the
/// through-thickness problem too ill-conditioned for the accuracy the solvers report).
constexpr double kMinThicknessRatio = 1e-4;
/// Largest thickness of a layer and largest shell radius, in the length unit of the model.
constexpr double kMaxLength = 1e6;
/// Largest shell radius over the total thickness.
constexpr double kMaxRadiusRatio = 1e6;
/// Smallest non-zero and largest dimensionless wave number k H. Below the floor the low
/// branches are not computed to the reported accuracy; above the ceiling the discretisation
/// needed outgrows seconds.
constexpr double kMinWaveNumber = 1e-5;
constexpr double kMaxWaveNumber = 100.0;
/// Fibre and propagation angles, degrees, either way.
constexpr double kMaxAngle = 360.0;
/// Moduli in GPa and densities relative to material 1.
constexpr double kMinModulus = 1e-6, kMaxModulus = 1e6;
constexpr double kMinDensityRatio = 1e-6, kMaxDensityRatio = 1e6;

/// What the limits look at in one model: per layer thickness and sub-layers, the structure
/// and the wave numbers of the run.
struct Model {
    std::vector<double> thickness;
    std::vector<int> sublayers;
    std::vector<double> fibreAngle;
    bool shell = false;
    double radius = 0.0;
    bool dispersion = true;
    double angle = 0.0;
    double minWaveNumber = 0.0, maxWaveNumber = 0.0; ///< dispersion
    double waveNumber = 0.0;                          ///< wave surfaces
};

inline std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

/// An empty text when @p model lies within the limits; otherwise a sentence that names the
/// first value out of range and the range.
inline std::string check(const Model &model)
{
    const int layers = static_cast<int>(model.thickness.size());
    if (layers < 1 || layers > kMaxLayers)
        return "the number of layers is " + std::to_string(layers) + "; it must be 1 to " + std::to_string(kMaxLayers);
    double total = 0.0;
    long sublayers = 0;
    for (int i = 0; i < layers; ++i) {
        const double t = model.thickness[i];
        if (!(t > 0.0) || !(t <= kMaxLength))
            return "the thickness of layer " + std::to_string(i + 1) + " is " + number(t) + "; it must be above 0 and at most "
                + number(kMaxLength);
        total += t;
        const int s = i < static_cast<int>(model.sublayers.size()) ? model.sublayers[i] : 1;
        if (s < 1 || s > kMaxSublayers)
            return "layer " + std::to_string(i + 1) + " has " + std::to_string(s) + " sub-layers; it must have 1 to "
                + std::to_string(kMaxSublayers);
        sublayers += s;
        const double f = i < static_cast<int>(model.fibreAngle.size()) ? model.fibreAngle[i] : 0.0;
        if (!(std::abs(f) <= kMaxAngle))
            return "the fibre angle of layer " + std::to_string(i + 1) + " is " + number(f) + " degrees; it must lie from -"
                + number(kMaxAngle) + " to " + number(kMaxAngle);
    }
    if (sublayers > kMaxSublayers)
        return "the sub-layers of all layers add up to " + std::to_string(sublayers) + "; at most "
            + std::to_string(kMaxSublayers) + " are supported";
    for (int i = 0; i < layers; ++i)
        if (!(model.thickness[i] >= kMinThicknessRatio * total))
            return "layer " + std::to_string(i + 1) + " is " + number(model.thickness[i] / total)
                + " of the total thickness; each layer must be at least " + number(kMinThicknessRatio) + " of it";
    if (model.shell) {
        if (!(model.radius > 0.5 * total) || !(model.radius <= kMaxRadiusRatio * total) || !(model.radius <= kMaxLength))
            return "the shell radius is " + number(model.radius) + "; it must be above half the total thickness ("
                + number(0.5 * total) + ") and at most " + number(std::min(kMaxRadiusRatio * total, kMaxLength));
    }
    auto waveNumber = [](const char *what, double k, bool zeroAllowed) -> std::string {
        if ((zeroAllowed && k == 0.0) || (k >= kMinWaveNumber && k <= kMaxWaveNumber))
            return {};
        return std::string(what) + " is " + number(k) + "; it must be " + (zeroAllowed ? "0 or " : "") + "from "
            + number(kMinWaveNumber) + " to " + number(kMaxWaveNumber);
    };
    if (model.dispersion) {
        if (!(std::abs(model.angle) <= kMaxAngle))
            return "the propagation angle is " + number(model.angle) + " degrees; it must lie from -" + number(kMaxAngle)
                + " to " + number(kMaxAngle);
        if (std::string why = waveNumber("the minimum wave number", model.minWaveNumber, true); !why.empty())
            return why;
        if (std::string why = waveNumber("the maximum wave number", model.maxWaveNumber, true); !why.empty())
            return why;
        if (model.minWaveNumber > model.maxWaveNumber)
            return "the minimum wave number " + number(model.minWaveNumber) + " is above the maximum wave number "
                + number(model.maxWaveNumber);
    } else if (std::string why = waveNumber("the wave number", model.waveNumber, false); !why.empty()) {
        return why;
    }
    return {};
}

/// An empty text when the constants of one material lie within the limits and give a positive
/// definite stiffness (transversely isotropic: E3 = E2, G13 = G12, v13 = v12,
/// G23 = E2 / (2 (1 + v23))); otherwise a sentence naming the value out of range.
inline std::string checkMaterial(double e1, double e2, double g12, double v12, double v23, double densityRatio)
{
    const char *names[3] = {"E1", "E2", "G12"};
    const double moduli[3] = {e1, e2, g12};
    for (int i = 0; i < 3; ++i)
        if (!(moduli[i] >= kMinModulus && moduli[i] <= kMaxModulus))
            return std::string(names[i]) + " is " + number(moduli[i]) + " GPa; it must be from " + number(kMinModulus)
                + " to " + number(kMaxModulus) + " GPa";
    if (!(densityRatio >= kMinDensityRatio && densityRatio <= kMaxDensityRatio))
        return "the density ratio is " + number(densityRatio) + "; it must be from " + number(kMinDensityRatio) + " to "
            + number(kMaxDensityRatio);
    // Normal compliance block scaled by E2; with G23 > 0 it must be positive definite.
    const double r = e2 / e1;
    const double s11 = r, s12 = -v12 * r, s22 = 1.0, s23 = -v23;
    const double minor2 = s11 * s22 - s12 * s12;
    const double det = s11 * (s22 * s22 - s23 * s23) - s12 * (s12 * s22 - s23 * s12) + s12 * (s12 * s23 - s22 * s12);
    if (!(v23 > -1.0) || !(minor2 > 0.0) || !(det > 0.0) || !std::isfinite(v12) || !std::isfinite(v23))
        return "the Poisson ratios v12 = " + number(v12) + " and v23 = " + number(v23)
            + " make the stiffness not positive definite";
    return {};
}

} // namespace modellimits

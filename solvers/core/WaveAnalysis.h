// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/BandEigen.h"
#include "core/HybridInput.h"
#include "core/ModelLimits.h"
#include "core/Waveguide.h"

#include <functional>
#include <string>
#include <vector>

namespace kinesolv {

/// Modes at one wave vector, dimensionless (w H / c_ref, velocities over c_ref).
struct PointModes {
    std::vector<double> omega;  ///< ascending
    std::vector<double> group1; ///< group velocity along x1 (shell: the axis)
    std::vector<double> group2; ///< group velocity along x2 (shell: the circumference)
    std::vector<double> vectors; ///< M-normalised mode shapes, n per mode
    int count() const { return static_cast<int>(omega.size()); }
};

/// A dispersion table: row r holds wave number waveNumber[r] and one value per mode column.
struct DispersionTable {
    std::vector<double> waveNumber;
    std::vector<std::vector<double>> frequency; ///< [row][column]
    std::vector<std::vector<double>> group;     ///< group velocity along the wave vector
};

/// Wave surfaces at one wave number: per angle and mode, frequency and group-velocity vector.
struct WaveSurfaceTable {
    double waveNumber = 0.0;
    std::vector<double> angle; ///< degrees
    std::vector<std::vector<double>> frequency, group1, group2;
};

/// One mode through the thickness (see WaveAnalysis::modeShape).
struct ModeShape {
    double waveNumber = 0.0, angle = 0.0, omega = 0.0, group = 0.0;
    /// Displacements and tractions, bottom to top. A plate's components 1 and 2 lie along and
    /// across the wave vector, a shell's along the axis and the circumference. Scaled so the
    /// largest displacement component has magnitude 1 and is positive.
    std::vector<FieldPoint> points;
};

/// Relative error of any frequency kinesolv reports, at most.
constexpr double kReportedAccuracy = 1e-6;
/// The convergence tolerance the program runs with: the reported accuracy over a safety
/// factor of 10. Convergence is spectral, each order gaining one to two digits at the largest
/// wave number, so the change from one order to the next exceeds the lower order's own error
/// by a few per cent only; the factor covers that and modes that converge more slowly.
constexpr double kProgramTolerance = kReportedAccuracy / 100.0;

struct AnalysisSettings {
    /// Accepted relative error of any reported frequency at the largest and the smallest
    /// non-zero wave number, estimated
    /// by the change from the chosen element order to the next (spectral convergence). The
    /// default keeps a margin of three digits for checks of the discretisation itself; the
    /// program uses kProgramTolerance.
    double convergenceTolerance = 1e-9;
    /// Smallest non-zero wave number of the run, where the accuracy is checked as well as at the
    /// largest (0: the input's minimum wave number).
    double smallestWaveNumber = 0.0;
    /// Elements through the thickness the order chooser may refine to when the highest order
    /// misses the target (memory and time grow with them). Beyond it the run fails.
    int mostElements = modellimits::kMaxRefinedElements;
    /// A plate's flexural branch below k H = 1e-2 from its series, which holds the continuum's
    /// value where the discrete solve loses it to rounding. A transient synthesis turns it off:
    /// its modal sum stays causal only with the model's own eigenpairs, and one frequency taken
    /// from elsewhere sends a spurious signal ahead of every wave.
    bool flexuralSeries = true;
    int threads = 0; ///< 0: one per processor, at most two
    std::function<void(const std::string &)> progress;
};

/**
 * Dispersion curves and wave surfaces of a laminated plate or cylindrical shell. Chooses the
 * element order (and, if needed, more elements than the sub-layer counts ask for) until the
 * reported frequencies stop changing, then sweeps wave numbers or angles over the available
 * processors, one eigen-solver workspace per thread.
 */
class WaveAnalysis {
public:
    /**
     * Builds the discretisation for @p modes modes at the wave vectors the run will reach,
     * refining until the accuracy target is met. Returns false with @p error set if the
     * matrices cannot be built or solved, or if the finest model allowed misses the target.
     */
    [[nodiscard]] bool prepare(const HybridInput &input, int modes, const AnalysisSettings &settings, std::string &error);

    /// What one thread reuses from one wave vector to the next.
    struct Workspace {
        BandEigenSolver solver;
        BandMatrix stiffness;
        BandMatrix factor;
        BandMatrix derivative1, derivative2; ///< dK/dk1, dK/dk2
        Eigenpairs guess;                    ///< modes of the last wave vector solved here
        std::vector<double> y; ///< the condensed flexural solve
        double shift = -1.0; ///< below the lowest eigenvalue, scaled to the wanted ones
        bool acrossNeeded = true; ///< group velocity across the wave vector too (wave surfaces)
    };

    /// Modes at wave number @p k (dimensionless) in direction @p angleDegrees.
    [[nodiscard]] bool solvePoint(double k, double angleDegrees, int modes, Workspace &workspace,
                                  PointModes &result, std::string &error, bool useGuess = false) const;

    /// @p rows wave numbers evenly from @p kMin to @p kMax, @p modes columns that follow modes.
    [[nodiscard]] bool dispersion(double angleDegrees, double kMin, double kMax, int rows, int modes,
                                  DispersionTable &table, std::string &error) const;

    /**
     * The mode of dispersion column @p column (0-based) at wave number @p k, for the run of
     * @p rows wave numbers from @p kMin to @p kMax with @p modes columns: the modes are
     * followed over the run's wave numbers below @p k and then to @p k itself.
     */
    [[nodiscard]] bool modeShape(double angleDegrees, double kMin, double kMax, int rows, int modes, double k,
                                 int column, ModeShape &shape, std::string &error) const;

    /// @p angles propagation angles from 0 to 360 degrees at wave number @p k, @p modes modes.
    [[nodiscard]] bool waveSurface(double k, int angles, int modes, WaveSurfaceTable &table, std::string &error) const;

    const WaveguideModel &model() const { return m_model; }
    /// Estimated relative error of the reported frequencies (largest change to the next order).
    double convergenceEstimate() const { return m_estimate; }

private:
    bool sweep(const std::vector<double> &k, const std::vector<double> &angle, const std::vector<int> &modes,
               const std::vector<char> &solve, std::vector<PointModes> &points, std::string &error, bool across) const;
    void track(const std::vector<double> &k, const std::vector<double> &angle, int modes,
               const std::vector<PointModes> &points, std::vector<std::vector<int>> &columns) const;
    bool followModes(const std::vector<double> &k, const std::vector<double> &angle, int modes, bool across,
                     std::vector<PointModes> &points, std::vector<std::vector<int>> &columns, std::string &error) const;
    bool refineFlexural(double k1, double k2, Workspace &workspace, double &lambda, double *vector, double &d1,
                        double &d2) const;
    bool flexuralSeries(double k, double c, double s, Workspace &workspace, double &lambda, double &d1,
                        double &d2) const;
    void refineShellTranslation(double k1, double k2, int branches, std::vector<double> &lambda,
                                std::vector<double> &vectors) const;
    void refineLowBranches(double k, double c, double s, int branches, Workspace &workspace,
                           std::vector<double> &lambda, std::vector<double> &vectors) const;
    bool restLimits(double c, double s, int zeroModes, Workspace &workspace, PointModes &result, std::string &error) const;
    bool iterateAtRest(bool inPlane, const BandMatrix &k, const BandMatrix &m, int modes, BandEigenSolver &solver,
                       Eigenpairs &result, std::string &error) const;
    bool solveAtRest(Workspace &workspace, int modes, Eigenpairs &pairs, std::string &error) const;
    void splitClusters(double k1, double k2, double a1, double a2, PointModes &point) const;
    double derivativeBilinear(double k1, double k2, double a1, double a2, const double *x, const double *y) const;

    HybridInput m_input;
    WaveguideModel m_model;
    AnalysisSettings m_settings;
    double m_estimate = 0.0;
    double m_shiftScale = 1.0;
};

} // namespace kinesolv

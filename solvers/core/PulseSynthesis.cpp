// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulseSynthesis.h"

#include "core/PulseLoad.h"
#include "core/WaveAnalysis.h"
#include "core/Waveguide.h"

#include <Eigen/Dense>
#include <lapacke.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdio>
#include <mutex>
#include <thread>

namespace kinesolv {

namespace {

constexpr double kPi = 3.14159265358979323846;
using Clock = std::chrono::steady_clock;
// Beyond these a run would take hours or more memory than a desktop has.
constexpr int kMaxWaveNumbers = 200000;
constexpr double kMaxWaveNumber = 300.0;
constexpr double kMaxTimeSteps = 2e7;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

int workerCount(int setting)
{
    const int available = static_cast<int>(std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
    return std::max(1, setting > 0 ? setting : available);
}

/// What one wave number contributes: its modes below the cut and the static rest.
struct WavePoint {
    std::vector<double> omega, group, amplitude; ///< amplitude: receiver x load component of the shape
    double static1 = 0.0; ///< sum over the other modes of amplitude / w^2
    double static2 = 0.0; ///< ... of amplitude / w^4
    bool solved = false;
};

/// Voigt index of the symmetric pair (i, j).
int voigt(int i, int j)
{
    if (i == j)
        return i;
    return i + j == 3 ? 3 : (i + j == 2 ? 4 : 5); // 23, 13, 12
}

} // namespace

void bulkSpeeds(const HybridInput &laminate, double &slowest, double &fastest)
{
    slowest = 1e300;
    fastest = 0.0;
    const PlyMaterial &reference = laminate.materials.front();
    for (const Layer &layer : laminate.layers) {
        std::vector<PlyMaterial> samples;
        if (layer.grading)
            for (int s = 0; s <= 8; ++s)
                samples.push_back(layer.grading(s / 8.0));
        else
            samples.push_back(laminate.materials[layer.type - 1]);
        for (const PlyMaterial &m : samples) {
            const Matrix6 c = rotateAboutNormal(plyStiffness(m), layer.angle) / reference.g12;
            const double rho = m.densityRatio / reference.densityRatio;
            for (int a = 0; a <= 18; ++a)
                for (int b = 0; b < 36; ++b) {
                    const double theta = kPi * a / 18.0, phi = 2.0 * kPi * b / 36.0;
                    const double n[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
                    Eigen::Matrix3d christoffel = Eigen::Matrix3d::Zero();
                    for (int i = 0; i < 3; ++i)
                        for (int k = 0; k < 3; ++k)
                            for (int j = 0; j < 3; ++j)
                                for (int l = 0; l < 3; ++l)
                                    christoffel(i, k) += c(voigt(i, j), voigt(k, l)) * n[j] * n[l];
                    const Eigen::Vector3d values = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(christoffel).eigenvalues();
                    slowest = std::min(slowest, std::sqrt(std::max(values(0), 0.0) / rho));
                    fastest = std::max(fastest, std::sqrt(values(2) / rho));
                }
        }
    }
}

bool solvePulse(const PulseProblem &problem, const ForceTable *table, const PulseSettings &settings, PulseResult &result,
                std::string &error)
{
    const auto started = Clock::now();
    auto say = [&](const std::string &line) {
        if (settings.progress)
            settings.progress(line);
    };
    if (settings.samples < 2) {
        error = "at least two samples are needed";
        return false;
    }
    const HybridInput &laminate = problem.laminate;
    const double thickness = laminate.totalThickness();
    const bool shell = laminate.model == StructureModel::Shell;
    const double x = problem.receiver / thickness;
    const double band = problem.band;
    const double cut = settings.cutFactor * band, blend = kBlendFactor / kCutFactor * cut;
    auto exactShare = [&](double omega) { // 1 below the blend, 0 at the cut
        return omega <= blend ? 1.0 : 0.5 * std::erfc(4.5 * (2.0 * (omega - blend) / (cut - blend) - 1.0));
    };
    const BandTaper taper(band);
    const bool harmonic = problem.load == LoadType::Harmonic;
    const FilteredLoad load(taper, problem.load, problem.frequency, table);
    const double t0 = problem.timeFrom, t1 = problem.timeTo;
    const double loadStart = load.start() - taper.halfWidth(); // the band-limited load is 0 before
    const double span = harmonic ? t1 - t0 : t1 - std::min(loadStart, t0);

    double slowest = 0.0, fastest = 0.0;
    bulkSpeeds(laminate, slowest, fastest);
    // Refuse at once what no desktop finishes: wave numbers beyond reach of the discretisation
    // or more of them than memory and time allow (lower bounds, before anything is solved).
    {
        const double kLower = cut / fastest;
        const double countLower = kLower * (std::abs(x) + slowest * span) / (2.0 * kPi);
        if (kLower > kMaxWaveNumber || countLower > kMaxWaveNumbers) {
            error = "the band limit " + std::to_string(band) + " and the time window ask for wave numbers up to k H = "
                + std::to_string(static_cast<long long>(kLower)) + " or more, at least "
                + std::to_string(static_cast<long long>(countLower)) + " of them; at most k H = "
                + std::to_string(static_cast<int>(kMaxWaveNumber)) + " and " + std::to_string(kMaxWaveNumbers)
                + " wave numbers are supported (lower the band limit or shorten the window)";
            return false;
        }
    }
    HybridInput input = laminate;
    input.output = OutputOption::Dispersion;
    input.angle = 0.0;
    input.minWaveNumber = 0.0;
    if (settings.refine)
        for (Layer &layer : input.layers)
            layer.sublayers *= 2;
    AnalysisSettings analysisSettings;
    analysisSettings.threads = settings.threads;
    analysisSettings.progress = settings.progress; // a discretisation short of its target says so
    analysisSettings.flexuralSeries = false; // the model's own eigenpairs keep the modal sum causal
    char line[256];

    // The largest wave number: where the lowest mode reaches the cut, found by Newton's method
    // on a first, coarser model (the bulk speeds bound it from above).
    double kLargest = std::min(cut / (0.85 * slowest), kMaxWaveNumber);
    {
        WaveAnalysis rough;
        input.maxWaveNumber = kLargest;
        analysisSettings.convergenceTolerance = 1e-5;
        if (!rough.prepare(input, 1, analysisSettings, error))
            return false;
        WaveAnalysis::Workspace w;
        PointModes modes;
        double k = 0.9 * kLargest;
        for (int iteration = 0; iteration < 12; ++iteration) {
            if (!rough.solvePoint(k, 0.0, 1, w, modes, error) || modes.count() == 0)
                return false;
            const double slope = std::max(modes.group1[0], 0.05 * modes.omega[0] / k);
            const double step = (modes.omega[0] - cut) / slope;
            k = std::clamp(k - step, 0.5 * k, 2.0 * k);
            if (std::abs(step) < 1e-3 * k)
                break;
        }
        if (k > kMaxWaveNumber) {
            error = "the lowest wave reaches the band limit " + std::to_string(band) + " only at k H = "
                + std::to_string(k) + "; at most " + std::to_string(static_cast<int>(kMaxWaveNumber))
                + " is supported (lower the band limit)";
            return false;
        }
        kLargest = std::min(kLargest, 1.05 * k);
    }

    // Discretisation through the thickness: the order at which the lowest frequencies at the
    // largest wave number change by less than keeps the phase error of a band frequency over
    // the window below the tolerance (frequency error times w_max times the span).
    input.maxWaveNumber = kLargest;
    analysisSettings.convergenceTolerance = settings.tolerance / (band * std::max(span, 1.0));
    WaveAnalysis analysis;
    if (!analysis.prepare(input, 4, analysisSettings, error))
        return false;
    const WaveguideModel &model = analysis.model();
    const int n = model.size(), kd = model.bandwidth();
    result.order = model.order();
    result.elements = model.elementCount();
    result.unknowns = n;

    // The period: images of the source at x = +-L must not reach the receiver before t1. Waves
    // above the band carry nothing, so the fastest group velocity below it (sampled at 64 wave
    // numbers, with 5 % to spare, never above the fastest bulk wave) sets the least period.
    double fastestGroup = 0.0;
    {
        WaveAnalysis::Workspace w;
        w.acrossNeeded = false;
        PointModes modes;
        int count = 8;
        for (int i = 0; i < 64; ++i) {
            const double k = (i + 0.5) * kLargest / 64.0;
            while (true) {
                if (!analysis.solvePoint(k, 0.0, std::min(count, n), w, modes, error, i > 0))
                    return false;
                if (modes.omega.back() >= band || count >= n)
                    break;
                count = std::min(n, 2 * count);
            }
            for (int m = 0; m < modes.count() && modes.omega[m] < band; ++m)
                fastestGroup = std::max(fastestGroup, std::abs(modes.group1[m]));
        }
    }
    const double speed = std::min(fastest, 1.05 * fastestGroup);
    result.leastPeriod = std::abs(x) + 1.02 * speed * span;
    if (harmonic) // no images in a steady state: the period only has to resolve k x and the poles
        result.leastPeriod = std::max(result.leastPeriod, 200.0 + 20.0 * std::abs(x));
    result.period = settings.period > 0.0 ? settings.period : result.leastPeriod;
    const double dk = 2.0 * kPi / result.period;
    result.waveNumberStep = dk;
    if (kLargest / dk > kMaxWaveNumbers) {
        error = "the band limit " + std::to_string(band) + " and the time window ask for about "
            + std::to_string(static_cast<long long>(kLargest / dk)) + " wave numbers; at most "
            + std::to_string(kMaxWaveNumbers) + " are supported (lower the band limit or shorten the window)";
        return false;
    }
    result.prepareSeconds = seconds(started);
    std::snprintf(line, sizeof line,
                  "%d elements of order %d, %d unknowns; fastest wave %.4g; period %.6g, wave-number step %.6g (%.3f s)",
                  model.elementCount(), model.order(), n, speed, result.period, dk, result.prepareSeconds);
    say(line);

    // Receiver and load components at the loaded (top, outer) face, and the transform weights:
    // with the normal displacement carried as i w, the wave numbers -k give the shapes of +k
    // with w negated, so +-k combine into a real cosine or sine of k x.
    const int c = problem.output - 1, d = problem.direction - 1;
    const int receiverDof = n - 3 + c, loadDof = n - 3 + d;
    const double loadFactor = shell ? (model.radius() + 0.5) / model.radius() : 1.0; // ring load per outer length
    auto transformWeight = [&](double k) {
        const bool even = (c == 2) == (d == 2);
        if (even)
            return 2.0 * std::cos(k * x);
        return c == 2 ? -2.0 * std::sin(k * x) : 2.0 * std::sin(k * x);
    };

    // Sweep: modes below the cut at each k (until the lowest mode has left it), then the static
    // rest of every mode above.
    const BandMatrix &mass = model.matrix(WaveguideModel::Mass);
    const double epsilon = 1e-6 * cut * cut; // a shift that keeps K + eps M definite at small k
    std::vector<WavePoint> points;
    std::mutex pointsMutex;
    std::atomic<int> next{0};
    std::atomic<int> stopIndex{INT_MAX};
    std::atomic<bool> failed{false};
    std::string failure;
    constexpr int kBlock = 64; // neighbouring wave numbers per thread: each starts from the last modes
    const int threads = workerCount(settings.threads);
    auto staticRest = [&](double k, WavePoint &point, const std::vector<const double *> &shapes,
                          WaveAnalysis::Workspace &w, bool assembled) {
        if (!assembled)
            model.assemble(k, 0.0, w.stiffness);
        w.factor.resize(n, kd);
        const BandMatrix *parts[2] = {&w.stiffness, &mass};
        const double mix[2] = {1.0, epsilon};
        w.factor.combine(parts, mix, 2);
        if (LAPACKE_dpbtrf_work(LAPACK_COL_MAJOR, 'L', n, kd, w.factor.ab.data(), kd + 1) != 0)
            return false;
        std::vector<double> y(n, 0.0), my(n, 0.0), combination(n, 0.0);
        auto project = [&](std::vector<double> &v) { // remove the modes taken exactly (M-orthogonal)
            mass.multiply(v.data(), my.data());
            for (const double *phi : shapes) {
                double dot = 0.0;
                for (int i = 0; i < n; ++i)
                    dot += phi[i] * my[i];
                for (int i = 0; i < n; ++i)
                    v[i] -= dot * phi[i];
            }
        };
        for (const double *phi : shapes)
            for (int i = 0; i < n; ++i)
                combination[i] += phi[loadDof] * phi[i];
        mass.multiply(combination.data(), y.data());
        for (int i = 0; i < n; ++i)
            y[i] = -y[i];
        y[loadDof] += 1.0;
        LAPACKE_dpbtrs_work(LAPACK_COL_MAJOR, 'L', n, kd, 1, w.factor.ab.data(), kd + 1, y.data(), n);
        project(y);
        point.static1 = loadFactor * y[receiverDof];
        mass.multiply(y.data(), my.data());
        std::vector<double> z = my;
        LAPACKE_dpbtrs_work(LAPACK_COL_MAJOR, 'L', n, kd, 1, w.factor.ab.data(), kd + 1, z.data(), n);
        project(z);
        point.static2 = loadFactor * z[receiverDof];
        return true;
    };
    const auto sweepStart = Clock::now();
    auto worker = [&]() {
        WaveAnalysis::Workspace w;
        w.shift = -0.1 * cut * cut;
        w.acrossNeeded = false;
        int wanted = 12, previous = -2;
        std::string message;
        while (!failed) {
            const int first = next.fetch_add(kBlock);
            if (first > stopIndex)
                return;
            if (first > 2.0 * kLargest / dk + kBlock) { // far beyond where the lowest mode left the band
                std::lock_guard<std::mutex> lock(pointsMutex);
                if (!failed)
                    failure = "the lowest mode did not leave the band by k H = " + std::to_string(first * dk);
                failed = true;
                return;
            }
            for (int j = first; j < first + kBlock && j <= stopIndex && !failed; ++j) {
                const double k = (j + 0.5) * dk;
                PointModes modes;
                int count = std::min(wanted, n);
                while (true) {
                    if (!analysis.solvePoint(k, 0.0, count, w, modes, message, j == previous + 1)) {
                        std::lock_guard<std::mutex> lock(pointsMutex);
                        failure = "the eigen-solve at k H = " + std::to_string(k) + " failed: " + message;
                        failed = true;
                        return;
                    }
                    if (modes.count() == 0 || modes.omega.back() >= cut || count >= n)
                        break;
                    count = std::min(n, 2 * count + 4); // the cut lies higher: more modes
                }
                previous = j;
                WavePoint point;
                std::vector<const double *> shapes;
                for (int m = 0; m < modes.count(); ++m) {
                    if (modes.omega[m] >= cut)
                        break;
                    const double *phi = modes.vectors.data() + static_cast<std::size_t>(m) * n;
                    shapes.push_back(phi);
                    point.omega.push_back(modes.omega[m]);
                    point.group.push_back(modes.group1[m]);
                    point.amplitude.push_back(loadFactor * phi[receiverDof] * phi[loadDof]);
                }
                double quasi1 = 0.0, quasi2 = 0.0; // the blended modes' quasi-static share
                for (std::size_t m = 0; m < point.omega.size(); ++m) {
                    const double share = exactShare(point.omega[m]), w2 = point.omega[m] * point.omega[m];
                    quasi1 += (1.0 - share) * point.amplitude[m] / w2;
                    quasi2 += (1.0 - share) * point.amplitude[m] / (w2 * w2);
                    point.amplitude[m] *= share;
                }
                wanted = static_cast<int>(shapes.size()) + 2;
                if (!staticRest(k, point, shapes, w, true)) {
                    std::lock_guard<std::mutex> lock(pointsMutex);
                    failure = "the static solve at k H = " + std::to_string(k) + " failed";
                    failed = true;
                    return;
                }
                point.static1 += quasi1;
                point.static2 += quasi2;
                point.solved = true;
                if (shapes.empty()) { // the lowest mode has left the band for good
                    int stop = stopIndex.load();
                    while (j < stop && !stopIndex.compare_exchange_weak(stop, j)) {
                    }
                }
                std::lock_guard<std::mutex> lock(pointsMutex);
                if (static_cast<int>(points.size()) <= j)
                    points.resize(j + 1);
                points[j] = std::move(point);
            }
        }
    };
    {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(worker);
        worker();
        for (std::thread &thread : pool)
            thread.join();
    }
    if (failed) {
        error = failure;
        return false;
    }
    const int modal = stopIndex.load();
    points.resize(modal + 1);
    for (int j = 0; j <= modal; ++j)
        if (!points[j].solved) {
            error = "a wave number was not solved";
            return false;
        }
    // Static rest beyond: K^-1 alone, faded out smoothly so the cut in k leaves no ripple in x.
    // The fade starts at a wave number that does not depend on the grid (unless the lowest mode
    // is slower than the bulk estimate says), so a finer grid samples the same integrand.
    const double kStop = (modal + 0.5) * dk;
    const double fadeStart = std::max(kStop, kLargest);
    // The fade is a Gaussian step in k; spread over 64 / |x| it leaves exp(-12) of the static
    // field at the receiver.
    const double fade = std::max(0.5 * fadeStart, 64.0 / std::max(std::abs(x), 0.5));
    const int staticCount = static_cast<int>(std::ceil((fadeStart + fade - kStop) / dk));
    std::vector<double> fadeWeight(modal + 1 + staticCount, 1.0);
    points.resize(modal + 1 + staticCount);
    {
        WaveAnalysis::Workspace w;
        for (int j = modal + 1; j < modal + 1 + staticCount; ++j) {
            const double k = (j + 0.5) * dk;
            const double s = (k - fadeStart) / fade;
            fadeWeight[j] = s <= 0.0 ? 1.0 : 0.5 * std::erfc(4.5 * (2.0 * s - 1.0));
            if (!staticRest(k, points[j], {}, w, false)) {
                error = "the static solve at k H = " + std::to_string(k) + " failed";
                return false;
            }
        }
    }
    result.waveNumbers = modal + 1;
    result.largestWaveNumber = kStop;
    result.solveSeconds = seconds(sweepStart);
    int modeCount = 0;
    for (const WavePoint &point : points)
        modeCount += static_cast<int>(point.omega.size());
    result.modes = modeCount;
    std::snprintf(line, sizeof line, "%d wave numbers up to k H = %.4g with %d modes below w H / c_ref = %.4g in %.3f s",
                  modal + 1, kStop, modeCount, cut, result.solveSeconds);
    say(line);

    const auto synthesisStart = Clock::now();
    double static1 = 0.0, static2 = 0.0;
    for (std::size_t j = 0; j < points.size(); ++j) {
        const double weight = dk / (2.0 * kPi) * transformWeight((j + 0.5) * dk) * fadeWeight[j];
        static1 += weight * points[j].static1;
        static2 += weight * points[j].static2;
    }
    const int samples = settings.samples;
    const double dt = (t1 - t0) / (samples - 1);
    result.time.resize(samples);
    result.value.assign(samples, 0.0);
    for (int i = 0; i < samples; ++i)
        result.time[i] = t0 + i * dt;

    if (harmonic) {
        // U = sum over modes of g / (w_n^2 - (w0 - i0)^2): the midpoint sum over k with each real
        // pole's share A pi tan(pi a) taken out (its principal value), plus -i pi g / |D'|.
        const double w0 = problem.frequency;
        std::complex<double> amplitude(static1 + w0 * w0 * static2, 0.0);
        for (int j = 0; j <= modal; ++j) {
            const double weight = dk / (2.0 * kPi) * transformWeight((j + 0.5) * dk);
            const WavePoint &p = points[j];
            for (std::size_t m = 0; m < p.omega.size(); ++m)
                amplitude += weight * p.amplitude[m] / (p.omega[m] * p.omega[m] - w0 * w0);
            if (j == modal)
                break;
            const WavePoint &q = points[j + 1];
            const std::size_t common = std::min(p.omega.size(), q.omega.size());
            for (std::size_t m = 0; m < common; ++m) {
                if ((p.omega[m] - w0) * (q.omega[m] - w0) > 0.0)
                    continue;
                // Root of the cubic through both ends with their group velocities as slopes.
                const double ka = (j + 0.5) * dk;
                auto curve = [&](double s, double &value, double &slope) {
                    const double u = s, u2 = u * u, u3 = u2 * u;
                    value = (2 * u3 - 3 * u2 + 1) * p.omega[m] + (u3 - 2 * u2 + u) * dk * p.group[m]
                        + (-2 * u3 + 3 * u2) * q.omega[m] + (u3 - u2) * dk * q.group[m];
                    slope = ((6 * u2 - 6 * u) * p.omega[m] + (3 * u2 - 4 * u + 1) * dk * p.group[m]
                             + (-6 * u2 + 6 * u) * q.omega[m] + (3 * u2 - 2 * u) * dk * q.group[m])
                        / dk;
                };
                double lo = 0.0, hi = 1.0, value = 0.0, slope = 0.0;
                const bool rising = q.omega[m] > p.omega[m];
                for (int it = 0; it < 60; ++it) {
                    const double mid = 0.5 * (lo + hi);
                    curve(mid, value, slope);
                    if ((value < w0) == rising)
                        lo = mid;
                    else
                        hi = mid;
                }
                const double s = 0.5 * (lo + hi);
                curve(s, value, slope);
                const double root = ka + s * dk;
                if (std::abs(slope) < 1e-8)
                    continue; // a zero-group-velocity point: no outgoing wave to add
                const double g = ((1.0 - s) * p.amplitude[m] + s * q.amplitude[m]) * transformWeight(root) / (2.0 * kPi);
                const double derivative = 2.0 * w0 * slope;
                const double a = root / dk;
                amplitude -= g / derivative * kPi * std::tan(kPi * a);
                amplitude -= std::complex<double>(0.0, kPi * g / std::abs(derivative));
            }
        }
        const double scale = taper(w0);
        for (int i = 0; i < samples; ++i)
            result.value[i] = scale * std::real(amplitude * std::polar(1.0, w0 * result.time[i]));
        result.synthesisSeconds = seconds(synthesisStart);
        return true;
    }

    // The time grid: the output step split so that h <= 0.8 / w_cut, from where the load starts.
    const int split = std::max(1, static_cast<int>(std::ceil(dt / (0.8 / cut))));
    const double h = dt / split;
    result.timeStep = h;
    const double steps = std::max(0.0, std::ceil((t0 - loadStart) / h)) + double(samples - 1) * split + 1.0;
    if (steps > kMaxTimeSteps) {
        error = "the window and the band limit ask for " + std::to_string(static_cast<long long>(steps))
            + " time steps; at most " + std::to_string(static_cast<long long>(kMaxTimeSteps)) + " are supported";
        return false;
    }
    const int lead = std::max(0, static_cast<int>(std::ceil((t0 - loadStart) / h)));
    const int total = lead + (samples - 1) * split + 1;
    std::vector<double> force, force2;
    load.sample(t0 - lead * h, h, total, force, force2);

    // Modal impulse response K(s) = sum A sin(w s) / w on the grid, by rotating phasors.
    std::vector<double> weights, omegas;
    double sum1 = 0.0, sum3 = 0.0; // K'(0), -K'''(0)
    for (int j = 0; j <= modal; ++j) {
        const double weight = dk / (2.0 * kPi) * transformWeight((j + 0.5) * dk);
        for (std::size_t m = 0; m < points[j].omega.size(); ++m) {
            const double a = weight * points[j].amplitude[m];
            if (points[j].omega[m] <= 0.0)
                continue;
            omegas.push_back(points[j].omega[m]);
            weights.push_back(a);
            sum1 += a;
            sum3 += a * points[j].omega[m] * points[j].omega[m];
        }
    }
    std::vector<std::vector<double>> partial(threads, std::vector<double>(total, 0.0));
    auto accumulate = [&](int thread) {
        // Eight modes at a time, their phasors in registers, one pass over the grid per block.
        constexpr int kLanes = 8;
        std::vector<double> &kernel = partial[thread];
        const std::size_t count = omegas.size();
        const std::size_t blocks = (count + kLanes - 1) / kLanes;
        for (std::size_t block = thread; block < blocks; block += threads) {
            double a[kLanes], cr[kLanes], ci[kLanes], zr[kLanes], zi[kLanes];
            for (int l = 0; l < kLanes; ++l) {
                const std::size_t m = block * kLanes + l;
                const double omega = m < count ? omegas[m] : 1.0;
                a[l] = m < count ? weights[m] / omega : 0.0;
                cr[l] = std::cos(omega * h);
                ci[l] = std::sin(omega * h);
                zr[l] = 1.0;
                zi[l] = 0.0;
            }
            for (int i = 0; i < total; ++i) {
                double sum = 0.0;
                for (int l = 0; l < kLanes; ++l) {
                    sum += a[l] * zi[l];
                    const double r = zr[l] * cr[l] - zi[l] * ci[l];
                    zi[l] = zr[l] * ci[l] + zi[l] * cr[l];
                    zr[l] = r;
                }
                kernel[i] += sum;
            }
        }
    };
    {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(accumulate, t);
        accumulate(0);
        for (std::thread &thread : pool)
            thread.join();
    }
    std::vector<double> kernel(total, 0.0);
    for (const std::vector<double> &part : partial)
        for (int i = 0; i < total; ++i)
            kernel[i] += part[i];
    // u(t) = int K(t - tau) f~(tau) dtau: trapezoid (K(0) = 0) with the Euler-Maclaurin terms of
    // the end tau = t, where g = K(t - tau) f~ has g' = -K'(0) f~ and g''' = -K'''(0) f~ - 3 K'(0) f~''
    // (K'(0) = sum1, K'''(0) = -sum3); the start lies where f~ and its derivatives vanish.
    for (int i = 0; i < samples; ++i) {
        const int at = lead + i * split;
        double sum = 0.0;
        for (int m = 0; m < at; ++m)
            sum += kernel[at - m] * force[m];
        double u = h * sum;
        u += h * h / 12.0 * sum1 * force[at];
        u += h * h * h * h / 720.0 * (sum3 * force[at] - 3.0 * sum1 * force2[at]);
        u += static1 * force[at] - static2 * force2[at];
        result.value[i] = u;
    }
    result.synthesisSeconds = seconds(synthesisStart);
    return true;
}

std::string pulseResultText(int output, const PulseResult &result)
{
    std::string text;
    char line[96];
    std::snprintf(line, sizeof line, "%d %d\n", output, static_cast<int>(result.time.size()));
    text += line;
    for (std::size_t i = 0; i < result.time.size(); ++i) {
        std::snprintf(line, sizeof line, "%.9g %.9g\n", result.time[i], result.value[i]);
        text += line;
    }
    return text;
}

} // namespace kinesolv

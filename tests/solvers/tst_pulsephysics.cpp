// SPDX-License-Identifier: GPL-3.0-or-later
// Physics of the transient solvers, in process: conservation, reciprocity, symmetry, limits,
// agreement with the dispersion analysis, and convergence of every discretisation choice.
#include "core/PulseSynthesis.h"
#include "core/WaveAnalysis.h"

#include <Eigen/Dense>
#include <QtTest>

#include <cmath>
#include <complex>

using namespace kinesolv;

namespace {

constexpr double kPi = 3.14159265358979323846;

PlyMaterial isotropic(double e, double v, double density = 1.0)
{
    return PlyMaterial{e, e, e / (2.0 * (1.0 + v)), v, v, density};
}

/// T300/epoxy-like ply in GPa: E1 181, E2 10.3, G12 7.17, v12 0.28, v23 0.5.
PlyMaterial carbon() { return PlyMaterial{181.0, 10.3, 7.17, 0.28, 0.5, 1.0}; }

PulseProblem plate(const std::vector<double> &angles, const PlyMaterial &material)
{
    PulseProblem p;
    p.laminate.materials = {material};
    for (double angle : angles) {
        Layer layer;
        layer.angle = angle;
        layer.thickness = 1.0 / angles.size();
        p.laminate.layers.push_back(layer);
    }
    return p;
}

PulseResult run(PulseProblem p, LoadType load, int direction, int output, double x, double t0, double t1,
                int samples = 400, PulseSettings settings = {})
{
    p.load = load;
    p.direction = direction;
    p.output = output;
    p.receiver = x;
    p.timeFrom = t0;
    p.timeTo = t1;
    settings.samples = samples;
    PulseResult result;
    std::string error;
    if (!solvePulse(p, nullptr, settings, result, error))
        qWarning("%s", error.c_str());
    return result;
}

/// Relative L2 difference of two histories on the same samples.
double difference(const std::vector<double> &a, const std::vector<double> &b)
{
    if (a.size() != b.size() || a.empty())
        return 1e300;
    double d = 0.0, n = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        d += (a[i] - b[i]) * (a[i] - b[i]);
        n += b[i] * b[i];
    }
    return std::sqrt(d / n);
}

double norm(const std::vector<double> &a)
{
    double n = 0.0;
    for (double v : a)
        n += v * v;
    return std::sqrt(n / std::max<std::size_t>(1, a.size()));
}

} // namespace

class TestPulsePhysics : public QObject {
    Q_OBJECT
private slots:
    void momentumOfStepLoad();
    void reciprocity_data();
    void reciprocity();
    void symmetryDecouplesShear();
    void groupDelayMatchesDispersion();
    void gradedLayers();
    void convergenceAndImages();
    void shellLimits();
    void steadyStateOfSine();
    void harmonicShearWave();
};

void TestPulsePhysics::momentumOfStepLoad()
{
    // A step x force F on the face of an isotropic plate: behind the S0 fronts the plate moves
    // at F / (2 m c_S0), c_S0 = sqrt(E / (rho (1 - v^2))). The bending the off-centre force
    // adds fades like t^-1/2, so the limit comes from v(t) = v_inf + b / sqrt(t) at two late times.
    const PulseProblem p = plate({0.0, 0.0}, isotropic(2.6, 0.3));
    const PulseResult r = run(p, LoadType::Step, 1, 1, 3.0, 0.0, 400.0, 1001);
    QCOMPARE(int(r.value.size()), 1001);
    auto velocity = [&](int i) { return (r.value[i + 2] - r.value[i - 2]) / (r.time[i + 2] - r.time[i - 2]); };
    const int a = 500, b = 998;
    const double va = velocity(a), vb = velocity(b);
    const double sa = 1.0 / std::sqrt(r.time[a]), sb = 1.0 / std::sqrt(r.time[b]);
    const double limit = vb - (va - vb) / (sa - sb) * sb;
    const double expected = 1.0 / (2.0 * std::sqrt(2.6 / (1.0 - 0.09)));
    qInfo("late velocity %.6f (at t = %g: %.6f), F / (2 m c_S0) = %.6f", limit, r.time[b], vb, expected);
    QVERIFY(std::abs(limit / expected - 1.0) < 0.01);
}

void TestPulsePhysics::reciprocity_data()
{
    QTest::addColumn<bool>("angled");
    QTest::addColumn<int>("load");
    QTest::addColumn<int>("output");
    QTest::newRow("isotropic: W under x, U under z") << false << 1 << 3;
    QTest::newRow("[45/-45]s: V under x, U under y") << true << 1 << 2;
    QTest::newRow("[45/-45]s: W under y, V under z") << true << 2 << 3;
}

void TestPulsePhysics::reciprocity()
{
    // Betti: the response in direction j at x to a load in direction i equals the response in
    // direction i at -x to a load in direction j (both on the same face).
    QFETCH(bool, angled);
    QFETCH(int, load);
    QFETCH(int, output);
    const PulseProblem p = angled ? plate({45.0, -45.0, -45.0, 45.0}, carbon()) : plate({0.0, 0.0}, isotropic(2.6, 0.3));
    const PulseResult forward = run(p, LoadType::Step, load, output, 6.0, 0.0, 30.0);
    const PulseResult backward = run(p, LoadType::Step, output, load, -6.0, 0.0, 30.0);
    const double d = difference(forward.value, backward.value);
    qInfo("relative difference %.2e, size %.3g", d, norm(forward.value));
    QVERIFY(norm(forward.value) > 1e-3);
    QVERIFY(d < kPulseTolerance);
}

void TestPulsePhysics::symmetryDecouplesShear()
{
    // A z load on a cross-ply [0/90]s plate cannot make it move along y; a [45/-45]s one does.
    const PulseResult crossW = run(plate({0.0, 90.0, 90.0, 0.0}, carbon()), LoadType::Step, 3, 3, 5.0, 0.0, 20.0);
    const PulseResult crossV = run(plate({0.0, 90.0, 90.0, 0.0}, carbon()), LoadType::Step, 3, 2, 5.0, 0.0, 20.0);
    const PulseResult angleV = run(plate({45.0, -45.0, -45.0, 45.0}, carbon()), LoadType::Step, 3, 2, 5.0, 0.0, 20.0);
    qInfo("W %.3g, V cross-ply %.3g, V angle-ply %.3g", norm(crossW.value), norm(crossV.value), norm(angleV.value));
    QVERIFY(norm(crossW.value) > 1e-2);
    QVERIFY(norm(crossV.value) < 1e-10 * norm(crossW.value));
    QVERIFY(norm(angleV.value) > 1e-3 * norm(crossW.value));
}

void TestPulsePhysics::groupDelayMatchesDispersion()
{
    // A 3-cycle Hann burst at w0 = 1.5 (only A0, SH0 and S0 propagate below the first cut-off
    // at pi) from "force.dat", x load on a cross-ply [0/90]s carbon plate: S0 runs more than
    // three times faster than A0, so at far receivers the S0 arrival can be gated whole. The delay
    // between two receivers, d(phase)/dw at w0 of the gated spectra, is (x2 - x1) / c_g of S0,
    // whose group and phase velocities differ here by more than the tolerance.
    PulseProblem p = plate({0.0, 90.0, 90.0, 0.0}, carbon());
    const double w0 = 1.5, duration = 3.0 * 2.0 * kPi / w0;
    ForceTable burst;
    for (int i = 0; i <= 600; ++i) {
        const double t = duration * i / 600.0;
        burst.time.push_back(t);
        burst.value.push_back(std::sin(w0 * t) * std::pow(std::sin(kPi * t / duration), 2));
    }
    // S0 group velocity at w0 from the dispersion analysis (the third mode at these wave
    // numbers, above A0 and SH0): Newton on w(k) = w0.
    WaveAnalysis analysis;
    HybridInput input = p.laminate;
    input.maxWaveNumber = 1.0;
    std::string error;
    QVERIFY2(analysis.prepare(input, 3, AnalysisSettings{}, error), error.c_str());
    WaveAnalysis::Workspace workspace;
    PointModes modes;
    double k = 0.3, group = 0.0;
    for (int iteration = 0; iteration < 30; ++iteration) {
        QVERIFY(analysis.solvePoint(k, 0.0, 3, workspace, modes, error));
        group = modes.group1[2];
        const double step = (modes.omega[2] - w0) / group;
        k -= step;
        if (std::abs(step) < 1e-14)
            break;
    }
    QVERIFY(w0 / k > 3.0); // the S0 branch

    const double x1 = 100.0, x2 = 130.0;
    const double dw = 0.002;
    std::complex<double> spectrum[2][2];
    for (int r = 0; r < 2; ++r) {
        p.load = LoadType::Table;
        p.direction = p.output = 1;
        p.receiver = r == 0 ? x1 : x2;
        const double arrival = p.receiver / group;
        p.timeFrom = arrival - 20.0;
        p.timeTo = arrival + duration + 20.0;
        PulseSettings settings;
        settings.samples = 1201;
        PulseResult result;
        QVERIFY2(solvePulse(p, &burst, settings, result, error), error.c_str());
        // The gate holds the whole S0 arrival: both ends are quiet.
        const double size = norm(result.value);
        qInfo("x = %g: ends %.2e %.2e of %.3g", p.receiver, result.value.front(), result.value.back(), size);
        QVERIFY(std::abs(result.value.front()) < 5e-4 * size && std::abs(result.value.back()) < 5e-4 * size);
        for (int s = 0; s < 2; ++s) {
            const double w = w0 + (s == 0 ? -dw : dw);
            std::complex<double> sum = 0.0;
            for (std::size_t i = 0; i < result.time.size(); ++i)
                sum += result.value[i] * std::polar(1.0, -w * result.time[i]);
            spectrum[r][s] = sum;
        }
    }
    auto slope = [&](int r) { return std::arg(spectrum[r][1] / spectrum[r][0]) / (2.0 * dw); };
    const double delay = slope(0) - slope(1);
    const double expected = (x2 - x1) / group;
    qInfo("delay %.6f, (x2 - x1) / c_g = %.6f (c_g %.6f, phase velocity %.6f)", delay, expected, group, w0 / k);
    QVERIFY(std::abs(delay / expected - 1.0) < 1e-3);
    QVERIFY(std::abs(group * k / w0 - 1.0) > 3e-3); // group delay, not phase delay
}

void TestPulsePhysics::gradedLayers()
{
    // A plate graded linearly from material 1 at the bottom to material 2 at the top, against
    // the same plate cut into 48 constant layers (midpoint properties); and a "graded" plate of
    // material 1 alone against the homogeneous plate.
    const PlyMaterial one = isotropic(2.6, 0.3, 1.0), two = isotropic(1.2, 0.2, 0.6);
    auto mixture = [&](double f) {
        return isotropic(f * one.e1 + (1.0 - f) * two.e1, f * one.v12 + (1.0 - f) * two.v12,
                         f * one.densityRatio + (1.0 - f) * two.densityRatio);
    };
    PulseProblem graded;
    graded.laminate.materials = {one};
    for (int i = 0; i < 2; ++i) {
        Layer layer;
        layer.thickness = 0.5;
        const double bottom = 1.0 - 0.5 * i, top = 0.5 - 0.5 * i;
        layer.grading = [=](double s) { return mixture(bottom + (top - bottom) * s); };
        graded.laminate.layers.push_back(layer);
    }
    PulseProblem sliced;
    sliced.laminate.materials = {one};
    const int slices = 48;
    for (int i = 0; i < slices; ++i) {
        Layer layer;
        layer.thickness = 1.0 / slices;
        layer.type = i + 2;
        sliced.laminate.materials.push_back(mixture(1.0 - (i + 0.5) / slices));
        sliced.laminate.layers.push_back(layer);
    }
    const PulseResult a = run(graded, LoadType::Step, 3, 3, 5.0, 0.0, 20.0);
    const PulseResult b = run(sliced, LoadType::Step, 3, 3, 5.0, 0.0, 20.0);
    const double sliceDifference = difference(a.value, b.value);
    qInfo("graded against %d constant layers: %.2e", slices, sliceDifference);
    QVERIFY(sliceDifference < kPulseTolerance); // slicing errs like 1/slices^2: 8e-5 here

    PulseProblem pure = graded;
    for (Layer &layer : pure.laminate.layers)
        layer.grading = [=](double) { return one; };
    const PulseResult c = run(pure, LoadType::Step, 1, 3, 5.0, 0.0, 20.0);
    const PulseResult d = run(plate({0.0, 0.0}, one), LoadType::Step, 1, 3, 5.0, 0.0, 20.0);
    qInfo("fractions 1 against the homogeneous plate: %.2e", difference(c.value, d.value));
    QVERIFY(difference(c.value, d.value) < 1e-6);
}

void TestPulsePhysics::convergenceAndImages()
{
    // Twice the elements, twice the wave numbers (twice the period) change a converged result by
    // less than the tolerance (the element order itself is chosen to the tolerance); so does a period 1.5 times the least, whose first image comes
    // in just after t1. A period a tenth as long lets images in and changes the result visibly.
    const PulseProblem p = plate({0.0, 45.0, -45.0, 90.0, 90.0, -45.0, 45.0, 0.0}, carbon());
    const PulseResult base = run(p, LoadType::Step, 3, 3, 10.0, 0.0, 30.0);
    PulseSettings refined;
    refined.refine = true;
    const PulseResult fine = run(p, LoadType::Step, 3, 3, 10.0, 0.0, 30.0, 400, refined);
    PulseSettings longer;
    longer.period = 2.0 * base.leastPeriod;
    const PulseResult twice = run(p, LoadType::Step, 3, 3, 10.0, 0.0, 30.0, 400, longer);
    longer.period = 1.5 * base.leastPeriod;
    const PulseResult moved = run(p, LoadType::Step, 3, 3, 10.0, 0.0, 30.0, 400, longer);
    longer.period = 0.1 * base.leastPeriod;
    const PulseResult shorter = run(p, LoadType::Step, 3, 3, 10.0, 0.0, 30.0, 400, longer);
    qInfo("order %d x %d elements: refined %.2e; period %.4g: doubled %.2e, x1.5 %.2e, x0.1 %.2e", base.order,
          base.elements, difference(fine.value, base.value), base.period, difference(twice.value, base.value),
          difference(moved.value, base.value), difference(shorter.value, base.value));
    QCOMPARE(fine.elements, 2 * base.elements);
    QVERIFY(std::abs(twice.waveNumbers - 2 * base.waveNumbers) <= 2);
    QVERIFY(difference(fine.value, base.value) < kPulseTolerance);
    QVERIFY(difference(twice.value, base.value) < kPulseTolerance);
    QVERIFY(difference(moved.value, base.value) < kPulseTolerance);
    QVERIFY(difference(shorter.value, base.value) > 100 * kPulseTolerance);

    // Near the source the modes above the band matter through their quasi-static part: taking
    // them exactly up to 2.5 instead of 1.4 times the band changes nothing there either.
    const PulseResult near = run(p, LoadType::Step, 1, 1, 1.5, 0.0, 10.0);
    PulseSettings wider;
    wider.cutFactor = 2.5;
    const PulseResult nearWider = run(p, LoadType::Step, 1, 1, 1.5, 0.0, 10.0, 400, wider);
    qInfo("x = 1.5: cut at 2.5 times the band %.2e (%d against %d modes)", difference(nearWider.value, near.value),
          nearWider.modes, near.modes);
    QVERIFY(nearWider.modes > 2 * near.modes);
    QVERIFY(difference(nearWider.value, near.value) < kPulseTolerance);
}

void TestPulsePhysics::shellLimits()
{
    // A cylinder of radius 1000 H behaves as the plate; the torsional wave of an isotropic tube
    // keeps its shape and travels at the shear speed (c_ref itself).
    PulseProblem p = plate({0.0, 90.0, 90.0, 0.0}, carbon());
    const PulseResult flat = run(p, LoadType::Step, 3, 3, 5.0, 0.0, 20.0);
    p.laminate.model = StructureModel::Shell;
    p.laminate.radius = 1000.0;
    const PulseResult curved = run(p, LoadType::Step, 3, 3, 5.0, 0.0, 20.0);
    qInfo("R = 1000 H against the plate: %.2e", difference(curved.value, flat.value));
    QVERIFY(difference(curved.value, flat.value) < 1e-3);

    PulseProblem tube = plate({0.0, 0.0}, isotropic(2.6, 0.3));
    tube.laminate.model = StructureModel::Shell;
    tube.laminate.radius = 3.0;
    const double shift = 5.0; // 100 samples of 0.05
    const PulseResult near = run(tube, LoadType::Impulse, 2, 2, 5.0, 0.0, 25.0, 501);
    const PulseResult far = run(tube, LoadType::Impulse, 2, 2, 5.0 + shift, 0.0, 25.0, 501);
    std::vector<double> a(far.value.begin() + 100, far.value.end()), b(near.value.begin(), near.value.end() - 100);
    qInfo("torsional pulse moved by 5 H in 5 H / c_ref: %.2e", difference(a, b));
    QVERIFY(norm(b) > 1e-2);
    QVERIFY(difference(a, b) < 1e-3);
}

void TestPulsePhysics::steadyStateOfSine()
{
    // Long after a sine load is switched on, the response near the source is the harmonic one
    // (Im of the Exp(iwt) response) plus a slow drift left by the switch-on's net impulse.
    for (int component : {1, 3}) {
        PulseProblem p = plate({0.0, 0.0}, isotropic(2.6, 0.3));
        const double w = 1.0, t0 = 150.0;
        p.frequency = w;
        const PulseResult sine = run(p, LoadType::Sine, component, component, 1.5, t0, t0 + 16.0 * kPi / w, 801);
        Eigen::MatrixXd a(sine.time.size(), 4);
        Eigen::VectorXd b(sine.time.size());
        for (std::size_t i = 0; i < sine.time.size(); ++i) {
            const double t = sine.time[i];
            a.row(i) << 1.0, t - t0, std::cos(w * t), std::sin(w * t);
            b(i) = sine.value[i];
        }
        const Eigen::VectorXd fit = a.colPivHouseholderQr().solve(b);
        const PulseResult harmonic = run(p, LoadType::Harmonic, component, component, 1.5, 0.0, kPi / (2.0 * w), 2);
        // Re(U e^{iwt}) at t = 0 and a quarter period give U; the sine's steady part is Im(U e^{iwt}).
        const std::complex<double> u(harmonic.value[0], -harmonic.value[1]);
        const double error = std::hypot(fit(2) - u.imag(), fit(3) - u.real()) / std::abs(u);
        qInfo("component %d: sine %.6f %.6f, harmonic %.6f %.6f: %.2e", component, fit(2), fit(3), u.imag(), u.real(),
              error);
        QVERIFY(std::abs(u) > 1e-2);
        QVERIFY(error < 3e-3);
    }
}

void TestPulsePhysics::harmonicShearWave()
{
    // A y line load F exp(i w t) on an isotropic plate sends SH0 both ways: far from the source
    // V = W(w) F / (2 m c w) sin(w (t - x / c)), with m = rho H and c the shear speed (c_ref),
    // the band taper W(w) as the help page gives it.
    const PulseProblem p = [] {
        PulseProblem q = plate({0.0, 0.0}, isotropic(2.6, 0.3));
        q.frequency = 1.0;
        return q;
    }();
    const PulseResult r = run(p, LoadType::Harmonic, 2, 2, 20.0, 0.0, 2.0 * kPi, 9);
    const double wc = 0.6 * p.band, s = 0.4 * p.band / 4.5;
    const double taper = 0.5 * (std::erf((wc + 1.0) / s) + std::erf((wc - 1.0) / s));
    double worst = 0.0;
    for (std::size_t i = 0; i < r.time.size(); ++i)
        worst = std::max(worst, std::abs(r.value[i] - taper * 0.5 * std::sin(r.time[i] - 20.0)));
    qInfo("largest difference from the SH0 wave %.2e of 0.5", worst);
    QVERIFY(worst < 1e-5);
}

QTEST_GUILESS_MAIN(TestPulsePhysics)
#include "tst_pulsephysics.moc"

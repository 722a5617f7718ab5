// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/BandEigen.h"
#include "core/HybridInput.h"
#include "core/ResultFiles.h"
#include "core/WaveAnalysis.h"
#include "core/Waveguide.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numeric>

using namespace kinesolv;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNu = 0.3; // Poisson ratio of the isotropic test material

/// A plate or shell of @p layers equal-thickness layers (total thickness 1) of one material.
HybridInput laminate(const PlyMaterial &material, const std::vector<double> &angles, int sublayers = 1)
{
    HybridInput input;
    input.description = "test";
    input.materials = {material};
    for (double angle : angles)
        input.layers.push_back({1, angle, 1.0 / angles.size(), sublayers});
    input.output = OutputOption::Dispersion;
    return input;
}

PlyMaterial isotropic()
{
    // G = 1 makes c_ref the shear speed: frequencies are w H / c_T.
    const double e = 2.0 * (1.0 + kNu);
    return {e, e, 1.0, kNu, kNu, 1.0};
}

PlyMaterial carbon() { return {181.0, 10.3, 7.17, 0.28, 0.5, 1.0}; }

/// Prepared analysis of @p input for @p modes modes up to wave number @p kMax.
bool prepareAnalysis(WaveAnalysis &analysis, HybridInput input, double kMax, int modes, double angle = 0.0)
{
    input.maxWaveNumber = kMax;
    input.angle = angle;
    std::string error;
    AnalysisSettings settings;
    settings.threads = 1;
    if (!analysis.prepare(input, modes, settings, error)) {
        qWarning("prepare failed: %s", error.c_str());
        return false;
    }
    return true;
}

PointModes solve(const WaveAnalysis &analysis, double k, double angle, int modes)
{
    WaveAnalysis::Workspace workspace;
    PointModes point;
    std::string error;
    if (!analysis.solvePoint(k, angle, modes, workspace, point, error))
        qWarning("solve failed: %s", error.c_str());
    return point;
}

/// Rayleigh-Lamb functions of an isotropic plate of thickness 1 (half thickness h = 1/2),
/// shear speed 1, written so they stay real when p or q is imaginary.
long double lambFunction(bool symmetric, long double k, long double w)
{
    const long double h = 0.5L;
    const long double cl2 = 2.0L * (1.0L - kNu) / (1.0L - 2.0L * kNu); // (c_L / c_T)^2
    const long double p2 = w * w / cl2 - k * k, q2 = w * w - k * k;
    auto parts = [h](long double x2, long double &cosine, long double &sineOver, long double &timesSine) {
        if (x2 >= 0) {
            const long double x = std::sqrt(x2);
            cosine = std::cos(x * h);
            sineOver = x == 0 ? h : std::sin(x * h) / x;
            timesSine = x * std::sin(x * h);
        } else {
            const long double x = std::sqrt(-x2);
            cosine = std::cosh(x * h);
            sineOver = std::sinh(x * h) / x;
            timesSine = -x * std::sinh(x * h);
        }
    };
    long double cp, sp, psp, cq, sq, qsq;
    parts(p2, cp, sp, psp);
    parts(q2, cq, sq, qsq);
    const long double a = (q2 - k * k) * (q2 - k * k);
    return symmetric ? a * cp * sq + 4.0L * k * k * psp * cq : a * sp * cq + 4.0L * k * k * cp * qsq;
}

/// Roots of f on (lo, hi) by a fine scan and bisection.
std::vector<double> roots(const std::function<long double(long double)> &f, double lo, double hi, int samples)
{
    std::vector<double> found;
    long double a = lo, fa = f(a);
    for (int i = 1; i <= samples; ++i) {
        long double b = lo + (hi - lo) * i / samples, fb = f(b);
        if ((fa < 0) != (fb < 0)) {
            long double x0 = a, x1 = b, f0 = fa;
            for (int it = 0; it < 200 && x1 - x0 > 1e-17L * x1; ++it) {
                const long double m = 0.5L * (x0 + x1), fm = f(m);
                if ((fm < 0) == (f0 < 0)) {
                    x0 = m;
                    f0 = fm;
                } else {
                    x1 = m;
                }
            }
            found.push_back(static_cast<double>(0.5L * (x0 + x1)));
        }
        a = b;
        fa = fb;
    }
    return found;
}

/// Exact frequencies of the isotropic plate at wave number k: Lamb roots and SH modes.
std::vector<double> exactPlateFrequencies(double k, double wMax)
{
    std::vector<double> all;
    for (bool symmetric : {true, false}) {
        const auto f = [=](long double w) { return lambFunction(symmetric, k, w); };
        // omega = 0 solves both equations trivially; every real branch lies above 0.2 min(k^2, k).
        const std::vector<double> r = roots(f, 0.2 * std::min(k * k, k), wMax, 40000);
        all.insert(all.end(), r.begin(), r.end());
    }
    for (int n = 0; n < 40; ++n) {
        const double w = std::sqrt(k * k + (n * kPi) * (n * kPi));
        if (w < wMax)
            all.push_back(w);
    }
    std::sort(all.begin(), all.end());
    return all;
}

double relative(double value, double expected) { return std::abs(value - expected) / std::abs(expected); }

} // namespace

/// Frequencies, group velocities and limits of homogeneous and laminated plates and shells.
class TestDispersion : public QObject {
    Q_OBJECT
private slots:
    void plyStiffnessRotates();
    void isotropicPlateMatchesRayleighLamb_data();
    void isotropicPlateMatchesRayleighLamb();
    void flexuralBranchAtSmallWaveNumbers_data();
    void flexuralBranchAtSmallWaveNumbers();
    void unidirectionalPlyLimits();
    void groupVelocityIsTheSlope_data();
    void groupVelocityIsTheSlope();
    void lanczosAgreesWithDenseSolve();
    void splitLayerGivesSameCurves();
    void waveSurfacesAreCentrallySymmetric();
    void nonDispersiveWaveSurfacesCoincide();
    void shellLimits();
    void columnsFollowModesThroughCrossings();
    void everyColumnIsOneSmoothMode();
    void accuracyTargetRefinesOrFails();
    void lowBranchesAtTinyWaveNumbers_data();
    void lowBranchesAtTinyWaveNumbers();
    void shellSidewaysMotionAtSmallAxialWaveNumbers();
    void modeShapeOfLambModes_data();
    void modeShapeOfLambModes();
    void modeShapeOfShearHorizontalModes();
    void modeShapeTractionsFreeAndContinuous_data();
    void modeShapeTractionsFreeAndContinuous();
    void waveNumberZeroHasNoNaN();
    void waveNumberZeroOfALargeModel();
};

void TestDispersion::plyStiffnessRotates()
{
    // An isotropic ply is the same at every angle; a ply turned by 90 degrees swaps its
    // in-plane axes; 45 and -45 differ only in the sign of the shear coupling terms.
    const Matrix6 iso = plyStiffness(isotropic());
    QVERIFY((rotateAboutNormal(iso, 37.0) - iso).norm() < 1e-12 * iso.norm());
    const Matrix6 c = plyStiffness(carbon());
    const Matrix6 turned = rotateAboutNormal(c, 90.0);
    QVERIFY(std::abs(turned(0, 0) - c(1, 1)) < 1e-9 * c(0, 0));
    QVERIFY(std::abs(turned(1, 1) - c(0, 0)) < 1e-9 * c(0, 0));
    QVERIFY(std::abs(turned(3, 3) - c(4, 4)) < 1e-9 * c(0, 0));
    const Matrix6 plus = rotateAboutNormal(c, 45.0), minus = rotateAboutNormal(c, -45.0);
    QVERIFY(std::abs(plus(0, 5) + minus(0, 5)) < 1e-9 * c(0, 0));
    QVERIFY(std::abs(plus(0, 5)) > 1e-2 * c(0, 0));
    // Q11 = E1 / (1 - v12 v21) from the 3-D stiffness by plane-stress condensation.
    const double q11 = c(0, 0) - c(0, 2) * c(0, 2) / c(2, 2);
    const PlyMaterial m = carbon();
    QVERIFY(relative(q11 - (c(0, 1) - c(0, 2) * c(1, 2) / c(2, 2)) * (c(0, 1) - c(0, 2) * c(1, 2) / c(2, 2))
                         / (c(1, 1) - c(1, 2) * c(1, 2) / c(2, 2)),
                     m.e1) < 1e-12);
}

void TestDispersion::isotropicPlateMatchesRayleighLamb_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("angle");
    QTest::newRow("k 0.1") << 0.1 << 0.0;
    QTest::newRow("k 1 at 30 degrees") << 1.0 << 30.0;
    QTest::newRow("k 3.7") << 3.7 << 0.0;
    QTest::newRow("k 8 at 120 degrees") << 8.0 << 120.0;
    QTest::newRow("k 12") << 12.0 << 0.0;
}

void TestDispersion::isotropicPlateMatchesRayleighLamb()
{
    // Ten lowest modes of a two-layer isotropic plate (rotated layers, so rotation errors
    // show) against the exact symmetric and antisymmetric Lamb roots and the SH modes.
    QFETCH(double, k);
    QFETCH(double, angle);
    const int modes = 10;
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, laminate(isotropic(), {20.0, -70.0}), 12.0, modes, angle));
    const PointModes point = solve(analysis, k, angle, modes);
    QCOMPARE(point.count(), modes);
    const std::vector<double> exact = exactPlateFrequencies(k, point.omega.back() * 1.2 + 1.0);
    QVERIFY(static_cast<int>(exact.size()) >= modes);
    for (int i = 0; i < modes; ++i)
        QVERIFY2(relative(point.omega[i], exact[i]) < 1e-8,
                 qPrintable(QString("mode %1: %2 exact %3").arg(i).arg(point.omega[i], 0, 'g', 15).arg(exact[i], 0, 'g', 15)));
}

void TestDispersion::flexuralBranchAtSmallWaveNumbers_data()
{
    QTest::addColumn<double>("k");
    QTest::newRow("k 0.01") << 0.01;
    QTest::newRow("k 0.03") << 0.03;
    QTest::newRow("k 0.1") << 0.1;
    QTest::newRow("k 0.3") << 0.3;
}

void TestDispersion::flexuralBranchAtSmallWaveNumbers()
{
    // The flexural mode's w^2 ~ k^4 is tiny against the matrix scale; it must still match the
    // exact antisymmetric root to 1e-6, and approach the plate-theory limit
    // w = k^2 sqrt(D / (rho H)), D = E H^3 / (12 (1 - nu^2)), with an O(k^2) deviation.
    QFETCH(double, k);
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, laminate(isotropic(), {0.0, 0.0, 0.0}, 2), 4.0, 4));
    const PointModes point = solve(analysis, k, 0.0, 4);
    const auto f = [=](long double w) { return lambFunction(false, k, w); };
    const std::vector<double> antisymmetric = roots(f, 1e-3 * k * k, 0.99 * k, 4000);
    QVERIFY(!antisymmetric.empty());
    QVERIFY2(relative(point.omega[0], antisymmetric[0]) < 1e-6,
             qPrintable(QString("%1 exact %2").arg(point.omega[0], 0, 'g', 15).arg(antisymmetric[0], 0, 'g', 15)));
    const double e = 2.0 * (1.0 + kNu);
    const double plateTheory = k * k * std::sqrt(e / (12.0 * (1.0 - kNu * kNu)));
    QVERIFY(relative(point.omega[0], plateTheory) < 0.5 * k * k);
}

void TestDispersion::unidirectionalPlyLimits()
{
    // Along the fibres: SH0 is non-dispersive at sqrt(G12 / rho); S0 tends to
    // sqrt(Q11 / rho), Q11 = E1 / (1 - v12 v21); A0 follows w = k^2 sqrt(D11 / (rho H)).
    const PlyMaterial m = carbon();
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, laminate(m, {0.0}, 2), 6.0, 6));
    for (double k : {0.5, 2.0, 6.0}) {
        const PointModes point = solve(analysis, k, 0.0, 6);
        bool found = false;
        for (double w : point.omega)
            found = found || relative(w / k, 1.0) < 1e-9;
        QVERIFY2(found, qPrintable(QString("no SH0 at k %1").arg(k)));
    }
    const double v21 = m.v12 * m.e2 / m.e1;
    const double q11 = m.e1 / (1.0 - m.v12 * v21) / m.g12; // in units of G12 (c_ref^2 rho)
    const double k = 0.01;
    const PointModes point = solve(analysis, k, 0.0, 3);
    QVERIFY(relative(point.omega[2] / k, std::sqrt(q11)) < 1e-4);
    QVERIFY(relative(point.omega[0], k * k * std::sqrt(q11 / 12.0)) < 1e-3);
    QVERIFY(relative(point.group1[2], std::sqrt(q11)) < 1e-3);
}

void TestDispersion::groupVelocityIsTheSlope_data()
{
    QTest::addColumn<bool>("shell");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("k");
    QTest::newRow("plate along fibres") << false << 0.0 << 1.5;
    QTest::newRow("plate off axis") << false << 30.0 << 4.0;
    QTest::newRow("plate small k") << false << 60.0 << 0.2;
    QTest::newRow("shell helical") << true << 40.0 << 2.5;
}

void TestDispersion::groupVelocityIsTheSlope()
{
    // The eigenvector formula x' K'(k) x / (2 w) against a central difference of w(k), and
    // the component across the wave vector against the derivative in angle, (dw/dtheta) / k.
    QFETCH(bool, shell);
    QFETCH(double, angle);
    QFETCH(double, k);
    HybridInput input = laminate(carbon(), {0.0, 45.0, -45.0, 90.0});
    input.materials.push_back({38.6, 8.27, 4.14, 0.26, 0.35, 1.290323});
    input.layers[1].type = input.layers[2].type = 2;
    if (shell) {
        input.model = StructureModel::Shell;
        input.radius = 3.0;
    }
    const int modes = 8;
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, input, 5.0, modes, angle));
    const PointModes point = solve(analysis, k, angle, modes);
    const double dk = 1e-4, da = 1e-3;
    const PointModes up = solve(analysis, k + dk, angle, modes), down = solve(analysis, k - dk, angle, modes);
    const PointModes left = solve(analysis, k, angle + da, modes), right = solve(analysis, k, angle - da, modes);
    const double theta = angle * kPi / 180.0;
    for (int i = 0; i < modes; ++i) {
        const double along = std::cos(theta) * point.group1[i] + std::sin(theta) * point.group2[i];
        const double across = -std::sin(theta) * point.group1[i] + std::cos(theta) * point.group2[i];
        const double slope = (up.omega[i] - down.omega[i]) / (2.0 * dk);
        const double turn = (left.omega[i] - right.omega[i]) / (2.0 * da * kPi / 180.0) / k;
        QVERIFY2(std::abs(along - slope) < 1e-6 * (1.0 + std::abs(slope)),
                 qPrintable(QString("mode %1: %2 slope %3").arg(i).arg(along, 0, 'g', 12).arg(slope, 0, 'g', 12)));
        QVERIFY2(std::abs(across - turn) < 1e-5 * (1.0 + std::abs(turn)),
                 qPrintable(QString("mode %1: %2 turn %3").arg(i).arg(across, 0, 'g', 12).arg(turn, 0, 'g', 12)));
    }
}

void TestDispersion::lanczosAgreesWithDenseSolve()
{
    // The iterative band solver against LAPACK's dense generalized solver on one laminate.
    HybridInput input = laminate(carbon(), {0.0, 45.0, -45.0, 90.0, 90.0, -45.0, 45.0, 0.0});
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, input, 6.0, 12));
    const WaveguideModel &model = analysis.model();
    BandMatrix k;
    model.assemble(6.0 * std::cos(0.3), 6.0 * std::sin(0.3), k);
    BandEigenSolver solver;
    Eigenpairs iterative, dense;
    QVERIFY(solver.lowest(k, model.matrix(WaveguideModel::Mass), 12, -1.0, iterative));
    QVERIFY(solver.dense(k, model.matrix(WaveguideModel::Mass), 12, dense));
    for (int i = 0; i < 12; ++i) {
        QVERIFY(relative(iterative.values[i], dense.values[i]) < 1e-10);
        // Residual of each pair: |K x - lambda M x| against |K| |x|.
        std::vector<double> kx(k.n), mx(k.n);
        k.multiply(iterative.vector(i), kx.data());
        model.matrix(WaveguideModel::Mass).multiply(iterative.vector(i), mx.data());
        double residual = 0.0, scale = 0.0;
        for (int r = 0; r < k.n; ++r) {
            residual = std::max(residual, std::abs(kx[r] - iterative.values[i] * mx[r]));
            scale = std::max(scale, std::abs(kx[r]));
        }
        QVERIFY(residual < 1e-8 * (scale + 1.0));
    }
    // The mass matrix carries the laminate's mass per area: sum over one component = 1.
    const BandMatrix &mass = model.matrix(WaveguideModel::Mass);
    std::vector<double> ones(mass.n, 0.0), product(mass.n);
    for (int i = 0; i < mass.n; i += 3)
        ones[i] = 1.0;
    QVERIFY(std::abs(mass.bilinear(ones.data(), ones.data()) - 1.0) < 1e-12);
}

void TestDispersion::splitLayerGivesSameCurves()
{
    // One layer cut into two of the same material and angle is the same plate.
    const HybridInput one = laminate(carbon(), {30.0});
    HybridInput two = laminate(carbon(), {30.0, 30.0});
    two.layers[0].thickness = 0.3;
    two.layers[1].thickness = 0.7;
    WaveAnalysis a, b;
    QVERIFY(prepareAnalysis(a, one, 5.0, 8));
    QVERIFY(prepareAnalysis(b, two, 5.0, 8));
    for (double k : {0.2, 2.0, 5.0}) {
        const PointModes pa = solve(a, k, 10.0, 8), pb = solve(b, k, 10.0, 8);
        for (int i = 0; i < 8; ++i)
            QVERIFY(relative(pa.omega[i], pb.omega[i]) < 1e-8);
    }
}

void TestDispersion::waveSurfacesAreCentrallySymmetric()
{
    // Turning a plate wave by 180 degrees changes nothing: every column of every file
    // repeats half a turn later, angle files shifted by 180 degrees.
    HybridInput input = laminate(carbon(), {0.0, 60.0, -30.0});
    input.output = OutputOption::WaveSurface;
    input.waveNumber = 1.5;
    std::string error;
    WaveAnalysis analysis;
    AnalysisSettings settings;
    QVERIFY(analysis.prepare(input, 3, settings, error));
    WaveSurfaceTable table;
    QVERIFY(analysis.waveSurface(1.5, 37, 3, table, error));
    for (int a = 0; a < 18; ++a)
        for (int m = 0; m < 3; ++m) {
            QVERIFY(relative(table.frequency[a + 18][m], table.frequency[a][m]) < 1e-9);
            QVERIFY(std::abs(table.group1[a + 18][m] + table.group1[a][m]) < 1e-7);
            QVERIFY(std::abs(table.group2[a + 18][m] + table.group2[a][m]) < 1e-7);
        }
}

void TestDispersion::nonDispersiveWaveSurfacesCoincide()
{
    // At a small wave number S0 and SH0 of an off-axis ply hardly disperse, so the surface
    // built from the phase velocity (c n + dc/dtheta t) is the group-velocity surface: same
    // radius and the same (strongly skewed) direction.
    HybridInput input = laminate(carbon(), {0.0});
    input.output = OutputOption::WaveSurface;
    input.waveNumber = 0.01;
    std::string error;
    WaveAnalysis analysis;
    AnalysisSettings settings;
    QVERIFY(analysis.prepare(input, 3, settings, error));
    WaveSurfaceTable table;
    QVERIFY(analysis.waveSurface(0.01, 25, 3, table, error));
    const std::vector<ResultFile> files = waveSurfaceFiles(table);
    auto values = [&](const char *name) {
        for (const ResultFile &file : files)
            if (file.first == name) {
                std::istringstream stream(file.second);
                std::vector<double> numbers;
                double x;
                while (stream >> x)
                    numbers.push_back(x);
                return numbers;
            }
        return std::vector<double>();
    };
    const std::vector<double> pws = values("pws"), gws = values("gws"), pa = values("pvalpha"), ga = values("gvalphae");
    QCOMPARE(pws.size(), std::size_t(2 + 25 * 5));
    double largestSkew = 0.0;
    for (int row = 0; row < 25; ++row)
        for (int column = 3; column < 5; ++column) {
            const std::size_t i = 2 + row * 5 + column;
            QVERIFY2(relative(pws[i], gws[i]) < 1e-3, qPrintable(QString("row %1 column %2").arg(row).arg(column)));
            QVERIFY(std::abs(pa[i] - ga[i]) < 0.05);
            largestSkew = std::max(largestSkew, std::abs(ga[i] - pa[2 + row * 5]));
        }
    QVERIFY(largestSkew > 10.0);
}

void TestDispersion::shellLimits()
{
    // Isotropic tube: the torsional wave at angle 0 is non-dispersive at sqrt(G / rho); the
    // longitudinal wave tends to the bar speed sqrt(E / rho); a very large radius gives the plate.
    HybridInput tube = laminate(isotropic(), {0.0, 0.0});
    tube.model = StructureModel::Shell;
    tube.radius = 5.0;
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, tube, 3.0, 6));
    for (double k : {0.3, 3.0}) {
        const PointModes point = solve(analysis, k, 0.0, 6);
        bool found = false;
        for (double w : point.omega)
            found = found || relative(w / k, 1.0) < 1e-9;
        QVERIFY2(found, qPrintable(QString("no torsional mode at k %1").arg(k)));
    }
    const double k = 0.01;
    const PointModes low = solve(analysis, k, 0.0, 2);
    QVERIFY(relative(low.omega[1] / k, std::sqrt(2.0 * (1.0 + kNu))) < 1e-3);

    HybridInput wide = laminate(carbon(), {0.0, 90.0});
    WaveAnalysis plate, shell;
    QVERIFY(prepareAnalysis(plate, wide, 3.0, 6, 35.0));
    wide.model = StructureModel::Shell;
    wide.radius = 2000.0;
    QVERIFY(prepareAnalysis(shell, wide, 3.0, 6, 35.0));
    const PointModes a = solve(plate, 3.0, 35.0, 6), b = solve(shell, 3.0, 35.0, 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY(relative(b.omega[i], a.omega[i]) < 2e-3);
}

void TestDispersion::columnsFollowModesThroughCrossings()
{
    // In an isotropic plate SH modes cross Lamb modes: the column that starts as SH0 (w = k)
    // must stay on it after S0 (tending to the Rayleigh speed) passes below it near k = 6.7. In an off-axis ply all
    // modes couple and columns stay in frequency order (they veer, they never cross).
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, laminate(isotropic(), {0.0}), 12.0, 6));
    DispersionTable table;
    std::string error;
    QVERIFY(analysis.dispersion(0.0, 0.2, 12.0, 60, 6, table, error));
    const auto sh0 = [](double k) { return k; };
    int shColumn = -1;
    for (int c = 0; c < 6; ++c)
        if (relative(table.frequency[0][c], sh0(0.2)) < 1e-9)
            shColumn = c;
    QVERIFY(shColumn >= 0);
    bool crossed = false;
    for (std::size_t r = 0; r < table.waveNumber.size(); ++r) {
        QVERIFY2(relative(table.frequency[r][shColumn], sh0(table.waveNumber[r])) < 1e-9,
                 qPrintable(QString("row %1").arg(r)));
        std::vector<double> sorted = table.frequency[r];
        std::sort(sorted.begin(), sorted.end());
        crossed = crossed || sorted[shColumn] != table.frequency[r][shColumn];
    }
    QVERIFY(crossed);

    WaveAnalysis coupled;
    QVERIFY(prepareAnalysis(coupled, laminate(carbon(), {30.0, -60.0}), 6.0, 6, 10.0));
    QVERIFY(coupled.dispersion(10.0, 0.2, 6.0, 59, 6, table, error));
    for (const std::vector<double> &row : table.frequency)
        QVERIFY(std::is_sorted(row.begin(), row.end()));
}

void TestDispersion::everyColumnIsOneSmoothMode()
{
    // A [0/90/90/0] carbon plate along the fibres of its faces: symmetric, antisymmetric and SH
    // families do not couple (they cross), modes of one family veer. Each column is one branch
    // from the first wave number to the last, so between neighbouring points its frequency
    // changes as its group velocity says (the trapezoid rule, whose error is set by how fast
    // the group velocity itself changes) and its group velocity changes no faster than at the
    // neighbouring steps. A column that switches to another mode breaks one of the two.
    HybridInput input = laminate(carbon(), {0.0, 90.0, 90.0, 0.0}, 4);
    WaveAnalysis analysis;
    const int modes = 12, rows = 100;
    QVERIFY(prepareAnalysis(analysis, input, 5.0, modes));
    DispersionTable table;
    std::string error;
    QVERIFY2(analysis.dispersion(0.0, 0.0, 5.0, rows, modes, table, error), error.c_str());
    bool crossed = false, climbed = false;
    for (int c = 0; c < modes; ++c) {
        auto step = [&](int r) {
            return r >= 0 && r + 1 < rows ? std::abs(table.group[r + 1][c] - table.group[r][c]) : 0.0;
        };
        for (int r = 0; r + 1 < rows; ++r) {
            const double h = table.waveNumber[r + 1] - table.waveNumber[r];
            const double trapezoid = 0.5 * h * (table.group[r][c] + table.group[r + 1][c]);
            const double change = table.frequency[r + 1][c] - table.frequency[r][c];
            const double allowed = 0.25 * h * std::max({step(r - 1), step(r), step(r + 1)}) + 1e-9;
            QVERIFY2(std::abs(change - trapezoid) <= allowed,
                     qPrintable(QString("column %1, k %2: frequency step %3, group velocities say %4")
                                    .arg(c + 1).arg(table.waveNumber[r]).arg(change).arg(trapezoid)));
            QVERIFY2(step(r) <= 2.5 * std::max(step(r - 1), step(r + 1)) + 1e-6,
                     qPrintable(QString("column %1, k %2: group velocity jumps by %3")
                                    .arg(c + 1).arg(table.waveNumber[r]).arg(step(r))));
        }
    }
    for (int r = 0; r < rows; ++r) {
        crossed = crossed || !std::is_sorted(table.frequency[r].begin(), table.frequency[r].end());
        // A followed mode that climbs above modes which started higher is no longer among the
        // lowest ones at this wave number: the solve must have reached it.
        if (r % 10 == 9) {
            const PointModes point = solve(analysis, table.waveNumber[r], 0.0, modes + 8);
            const double top = *std::max_element(table.frequency[r].begin(), table.frequency[r].end());
            climbed = climbed || top > point.omega[modes - 1] * (1.0 + 1e-9);
            for (double w : table.frequency[r])
                QVERIFY(std::any_of(point.omega.begin(), point.omega.end(),
                                    [w](double v) { return std::abs(v - w) <= 1e-9 * (1.0 + w); }));
        }
    }
    QVERIFY(crossed);
    QVERIFY(climbed);
}

void TestDispersion::accuracyTargetRefinesOrFails()
{
    // Forty modes of a one-element isotropic plate up to k H = 10 need more elements than the
    // input asks for: the order chooser refines until the target is met, and where it may not
    // refine far enough the run fails with the change it reached instead of reporting it.
    HybridInput input = laminate(isotropic(), {0.0});
    input.maxWaveNumber = 10.0;
    AnalysisSettings settings;
    settings.threads = 1;
    settings.convergenceTolerance = kProgramTolerance;
    WaveAnalysis refined;
    std::string error;
    QVERIFY2(refined.prepare(input, 40, settings, error), error.c_str());
    QVERIFY(refined.model().elementCount() > 1);
    QVERIFY(refined.convergenceEstimate() <= kProgramTolerance);
    const std::vector<double> exact = exactPlateFrequencies(10.0, 60.0);
    const PointModes point = solve(refined, 10.0, 0.0, 40);
    for (int i = 0; i < 40; ++i)
        QVERIFY2(relative(point.omega[i], exact[i]) < kReportedAccuracy,
                 qPrintable(QString("mode %1: %2 against %3").arg(i).arg(point.omega[i], 0, 'g', 12).arg(exact[i], 0, 'g', 12)));

    settings.mostElements = 1;
    WaveAnalysis capped;
    error.clear();
    QVERIFY(!capped.prepare(input, 40, settings, error));
    QVERIFY2(error.find("did not reach the accuracy target (change ") != std::string::npos, error.c_str());
}

void TestDispersion::lowBranchesAtTinyWaveNumbers_data()
{
    QTest::addColumn<bool>("shell");
    QTest::addColumn<double>("k");
    for (double k : {1e-5, 1e-4, 1e-3})
        QTest::newRow(qPrintable(QString("plate k %1").arg(k))) << false << k;
    for (double k : {1e-5, 1e-4})
        QTest::newRow(qPrintable(QString("tube k %1").arg(k))) << true << k;
}

void TestDispersion::lowBranchesAtTinyWaveNumbers()
{
    // Down to the smallest wave number accepted, the branches that start from the rigid motions
    // keep the reported accuracy. Isotropic plate: SH0 w = k, S0 at the plate speed
    // sqrt(2 / (1 - nu)), A0 at the plate-theory limit k^2 sqrt(D / (rho H)) (its relative
    // deviation is about k^2 / 6; an extended-precision root of the Rayleigh-Lamb equation is
    // no better here), with their group velocities (A0: twice its phase velocity). Isotropic tube at angle 0: torsion w = k, the longitudinal
    // wave at the bar speed sqrt(E / rho).
    QFETCH(bool, shell);
    QFETCH(double, k);
    HybridInput input = laminate(isotropic(), {0.0, 0.0, 0.0}, 2);
    if (shell) {
        input.model = StructureModel::Shell;
        input.radius = 5.0;
    }
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, input, 4.0, 4));
    const PointModes point = solve(analysis, k, 0.0, 4);
    QCOMPARE(point.count(), 4);
    auto branch = [&](double speed) {
        for (int i = 0; i < point.count(); ++i)
            if (relative(point.omega[i] / k, speed) < 1e-6)
                return i;
        return -1;
    };
    const int torsion = branch(1.0);
    QVERIFY2(torsion >= 0, qPrintable(QString("%1").arg(point.omega[shell ? 0 : 1] / k, 0, 'g', 12)));
    QVERIFY(relative(point.group1[torsion], 1.0) < 1e-6);
    const double extensional = shell ? std::sqrt(2.0 * (1.0 + kNu)) : std::sqrt(2.0 / (1.0 - kNu));
    const int stretch = branch(extensional);
    QVERIFY(stretch >= 0);
    QVERIFY2(relative(point.group1[stretch], extensional) < 1e-6,
             qPrintable(QString("%1 against %2").arg(point.group1[stretch], 0, 'g', 12).arg(extensional, 0, 'g', 12)));
    if (!shell) {
        const double e = 2.0 * (1.0 + kNu);
        const double plateTheory = k * k * std::sqrt(e / (12.0 * (1.0 - kNu * kNu)));
        QVERIFY2(relative(point.omega[0], plateTheory) < 0.5 * k * k + 2e-8,
                 qPrintable(QString("%1 plate theory %2").arg(point.omega[0], 0, 'g', 15).arg(plateTheory, 0, 'g', 15)));
        QVERIFY(relative(point.group1[0], 2.0 * point.omega[0] / k) < 2.0 * k * k + 2e-8);
    }
}

void TestDispersion::shellSidewaysMotionAtSmallAxialWaveNumbers()
{
    // Circumferential order 1 (k2 = 1 / R) and a small axial wave number k1: the tube bends as
    // a beam, w = k1^2 b(k1) with b even in k1. Two models of different size (their rounding
    // differs) agree to 1e-7, and b at k1 = 0.002 is its series through k1 = 0.005 to 0.02.
    HybridInput tube = laminate(isotropic(), {0.0, 0.0, 0.0}, 1);
    tube.model = StructureModel::Shell;
    tube.radius = 5.0;
    HybridInput fine = tube;
    for (Layer &layer : fine.layers)
        layer.sublayers = 3;
    WaveAnalysis coarseAnalysis, fineAnalysis;
    QVERIFY(prepareAnalysis(coarseAnalysis, tube, 0.3, 4, 80.0));
    QVERIFY(prepareAnalysis(fineAnalysis, fine, 0.3, 4, 80.0));
    const double k2 = 1.0 / tube.radius;
    const std::vector<double> axial = {0.002, 0.005, 0.01, 0.02};
    std::vector<double> b;
    for (double k1 : axial) {
        const double k = std::hypot(k1, k2), angle = std::atan2(k2, k1) * 180.0 / kPi;
        const PointModes coarse = solve(coarseAnalysis, k, angle, 4), other = solve(fineAnalysis, k, angle, 4);
        QVERIFY2(relative(coarse.omega[0], other.omega[0]) < 1e-7,
                 qPrintable(QString("k1 %1: %2 and %3").arg(k1).arg(coarse.omega[0], 0, 'g', 12).arg(other.omega[0], 0, 'g', 12)));
        b.push_back(coarse.omega[0] / (k1 * k1));
    }
    // b0 + b2 x + b4 x^2 in x = k1^2 through the three larger k1, extrapolated to the smallest.
    double series = 0.0;
    const double x0 = axial[0] * axial[0];
    for (int i = 1; i <= 3; ++i) {
        double weight = 1.0;
        for (int j = 1; j <= 3; ++j)
            if (j != i)
                weight *= (x0 - axial[j] * axial[j]) / (axial[i] * axial[i] - axial[j] * axial[j]);
        series += weight * b[i];
    }
    QVERIFY2(relative(b[0], series) < 1e-6,
             qPrintable(QString("k1 %1: b %2, series %3").arg(axial[0]).arg(b[0], 0, 'g', 12).arg(series, 0, 'g', 12)));
}

void TestDispersion::modeShapeOfLambModes_data()
{
    QTest::addColumn<double>("k");
    QTest::newRow("k 0.5") << 0.5;
    QTest::newRow("k 2") << 2.0;
    QTest::newRow("k 4.5") << 4.5;
}

void TestDispersion::modeShapeOfLambModes()
{
    // Every Lamb mode among the first eight columns of an isotropic plate against the closed
    // form. With zeta = z - 1/2, p^2 = w^2 / cL^2 - k^2, q^2 = w^2 - k^2 (c_T = 1):
    //   symmetric:      u_x = k cos(p zeta) - q b cos(q zeta), u_z / i = p sin(p zeta) + k b sin(q zeta),
    //                   b = 2 k p sin(p / 2) / ((q^2 - k^2) sin(q / 2));
    //   antisymmetric:  u_x = k sin(p zeta) + q b sin(q zeta), u_z / i = -p cos(p zeta) + k b cos(q zeta),
    //                   b = -2 k p cos(p / 2) / ((q^2 - k^2) cos(q / 2)),
    // from the potentials of the Rayleigh-Lamb solution with the shear traction free at the
    // faces, evaluated in complex arithmetic (p or q may be imaginary) and scaled as the solver
    // scales its shapes.
    QFETCH(double, k);
    using Complex = std::complex<long double>;
    WaveAnalysis analysis;
    const double kMax = 5.0;
    QVERIFY(prepareAnalysis(analysis, laminate(isotropic(), {0.0}, 4), kMax, 8));
    const long double cl2 = 2.0L * (1.0L - kNu) / (1.0L - 2.0L * kNu);
    int lamb = 0;
    for (int column = 0; column < 8; ++column) {
        ModeShape shape;
        std::string error;
        QVERIFY2(analysis.modeShape(0.0, 0.0, kMax, 51, 8, k, column, shape, error), error.c_str());
        double across = 0.0;
        for (const FieldPoint &point : shape.points)
            across = std::max(across, std::abs(point.u[1]));
        if (across > 0.5 || shape.omega == 0.0)
            continue; // an SH mode
        ++lamb;
        const bool symmetric = std::abs(shape.points.front().u[0] - shape.points.back().u[0]) < 1e-3;
        const long double w = shape.omega, kk = k;
        const Complex p = std::sqrt(Complex(w * w / cl2 - kk * kk)), q = std::sqrt(Complex(w * w - kk * kk));
        const Complex b = symmetric ? 2.0L * kk * p * std::sin(p / 2.0L) / ((q * q - kk * kk) * std::sin(q / 2.0L))
                                    : -2.0L * kk * p * std::cos(p / 2.0L) / ((q * q - kk * kk) * std::cos(q / 2.0L));
        std::vector<Complex> ux, uz;
        Complex largest = 0.0L;
        for (const FieldPoint &point : shape.points) {
            const long double zeta = point.z - 0.5L;
            const Complex x = symmetric ? kk * std::cos(p * zeta) - q * b * std::cos(q * zeta)
                                        : kk * std::sin(p * zeta) + q * b * std::sin(q * zeta);
            const Complex z = symmetric ? p * std::sin(p * zeta) + kk * b * std::sin(q * zeta)
                                        : -p * std::cos(p * zeta) + kk * b * std::cos(q * zeta);
            ux.push_back(x);
            uz.push_back(z);
            for (const Complex &value : {x, z})
                if (std::abs(value) > std::abs(largest))
                    largest = value;
        }
        // Where the extremes of both signs are equal (a mode symmetric in magnitude), which one
        // is positive is the solver's choice.
        bool tie = false;
        for (std::size_t i = 0; i < ux.size(); ++i)
            for (const Complex &value : {ux[i], uz[i]})
                tie = tie || std::abs(value + largest) < 1e-9L * std::abs(largest);
        double worst = 0.0, flipped = 0.0;
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            const Complex x = ux[i] / largest, z = uz[i] / largest;
            const Complex sx(shape.points[i].u[0]), sz(shape.points[i].u[2]);
            worst = std::max({worst, static_cast<double>(std::abs(x - sx)), static_cast<double>(std::abs(z - sz))});
            flipped = std::max({flipped, static_cast<double>(std::abs(x + sx)), static_cast<double>(std::abs(z + sz))});
        }
        if (tie)
            worst = std::min(worst, flipped);
        QVERIFY2(worst < 1e-6, qPrintable(QString("column %1 (%2, w %3): off by %4")
                                              .arg(column + 1).arg(symmetric ? "symmetric" : "antisymmetric")
                                              .arg(shape.omega).arg(worst)));
    }
    QVERIFY(lamb >= 4);
}

void TestDispersion::modeShapeOfShearHorizontalModes()
{
    // SH modes of an isotropic plate along x: w = sqrt(k^2 + (n pi)^2), u_y = cos(n pi z) from
    // the bottom face, no u_x or u_z, no traction on any plane z = const but sigma_yz =
    // -n pi sin(n pi z) (G = 1).
    WaveAnalysis analysis;
    const double kMax = 3.0;
    QVERIFY(prepareAnalysis(analysis, laminate(isotropic(), {0.0, 0.0}, 2), kMax, 8));
    const double k = 1.7;
    DispersionTable table;
    std::string error;
    QVERIFY(analysis.dispersion(0.0, 0.0, kMax, 31, 8, table, error));
    for (int n = 0; n <= 2; ++n) {
        const double omega = std::sqrt(k * k + n * n * kPi * kPi);
        int column = -1;
        const int row = 17; // k = 1.7
        QVERIFY(std::abs(table.waveNumber[row] - k) < 1e-12);
        for (int c = 0; c < 8; ++c)
            if (relative(table.frequency[row][c], omega) < 1e-9)
                column = c;
        QVERIFY2(column >= 0, qPrintable(QString("SH%1").arg(n)));
        ModeShape shape;
        QVERIFY2(analysis.modeShape(0.0, 0.0, kMax, 31, 8, k, column, shape, error), error.c_str());
        QVERIFY(relative(shape.omega, omega) < 1e-9);
        QVERIFY(relative(shape.group, k / omega) < 1e-8);
        // The sign of a profile with equal extremes of both signs is the solver's choice.
        const double sign = shape.points.front().u[1] > 0.0 ? 1.0 : -1.0;
        double worst = 0.0;
        for (const FieldPoint &p : shape.points) {
            worst = std::max({worst, std::abs(p.u[0]), std::abs(p.u[2]), std::abs(p.s33), std::abs(p.s13),
                              std::abs(p.u[1] - sign * std::cos(n * kPi * p.z)),
                              std::abs(p.s23 + sign * n * kPi * std::sin(n * kPi * p.z)) / (1.0 + n * kPi)});
        }
        QVERIFY2(worst < 1e-6, qPrintable(QString("SH%1: %2").arg(n).arg(worst)));
        QVERIFY(shape.points.front().z == 0.0 && std::abs(shape.points.back().z - 1.0) < 1e-15);
    }
}

void TestDispersion::modeShapeTractionsFreeAndContinuous_data()
{
    QTest::addColumn<bool>("shell");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("column");
    QTest::newRow("cross-ply plate, A0") << false << 0.0 << 2.0 << 0;
    QTest::newRow("cross-ply plate, S0 at 30 degrees") << false << 30.0 << 1.0 << 2;
    QTest::newRow("cross-ply plate, sixth column") << false << 15.0 << 3.0 << 5;
    QTest::newRow("cross-ply tube, helical") << true << 40.0 << 1.5 << 3;
}

void TestDispersion::modeShapeTractionsFreeAndContinuous()
{
    // Both faces are free: sigma_zz, sigma_xz, sigma_yz vanish there; at every interface of
    // layers with different fibre angles the displacements and the tractions on it agree from
    // both sides (each interface is written twice). All to the solver's accuracy.
    QFETCH(bool, shell);
    QFETCH(double, angle);
    QFETCH(double, k);
    QFETCH(int, column);
    HybridInput input = laminate(carbon(), {0.0, 90.0, 45.0, 0.0}, 2);
    if (shell) {
        input.model = StructureModel::Shell;
        input.radius = 3.0;
    }
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, input, 3.0, 8, angle));
    ModeShape shape;
    std::string error;
    QVERIFY2(analysis.modeShape(angle, 0.0, 3.0, 31, 8, k, column, shape, error), error.c_str());
    DispersionTable table;
    QVERIFY(analysis.dispersion(angle, 0.0, 3.0, 31, 8, table, error));
    const int row = static_cast<int>(std::lround(k * 10.0));
    QVERIFY(relative(shape.omega, table.frequency[row][column]) < 1e-12);
    double largestTraction = 0.0;
    for (const FieldPoint &p : shape.points)
        largestTraction = std::max({largestTraction, std::abs(p.s33), std::abs(p.s13), std::abs(p.s23)});
    for (const FieldPoint *face : {&shape.points.front(), &shape.points.back()})
        for (double t : {face->s33, face->s13, face->s23})
            QVERIFY2(std::abs(t) < 1e-5 * largestTraction,
                     qPrintable(QString("face traction %1 of %2").arg(t).arg(largestTraction)));
    int interfaces = 0;
    for (std::size_t i = 1; i < shape.points.size(); ++i) {
        const FieldPoint &a = shape.points[i - 1], &b = shape.points[i];
        QVERIFY(b.z >= a.z);
        if (b.layer == a.layer)
            continue;
        ++interfaces;
        QCOMPARE(a.z, b.z);
        for (int c = 0; c < 3; ++c)
            QVERIFY(std::abs(a.u[c] - b.u[c]) < 1e-12);
        for (double jump : {a.s33 - b.s33, a.s13 - b.s13, a.s23 - b.s23})
            QVERIFY2(std::abs(jump) < 1e-5 * largestTraction,
                     qPrintable(QString("traction jump %1 of %2 at z %3").arg(jump).arg(largestTraction).arg(a.z)));
    }
    QCOMPARE(interfaces, 3);
}

void TestDispersion::waveNumberZeroHasNoNaN()
{
    // At k = 0 the three rigid motions have zero frequency; their group velocities are the
    // limits of the branches (A0: 0, SH0: sqrt(G / rho), S0: the plate speed), never NaN.
    WaveAnalysis analysis;
    QVERIFY(prepareAnalysis(analysis, laminate(isotropic(), {0.0}), 2.0, 6));
    DispersionTable table;
    std::string error;
    QVERIFY(analysis.dispersion(0.0, 0.0, 2.0, 11, 6, table, error));
    for (std::size_t r = 0; r < table.waveNumber.size(); ++r)
        for (int c = 0; c < 6; ++c) {
            QVERIFY(std::isfinite(table.frequency[r][c]));
            QVERIFY(std::isfinite(table.group[r][c]));
        }
    QCOMPARE(table.frequency[0][0], 0.0);
    QCOMPARE(table.frequency[0][2], 0.0);
    const double plateSpeed = std::sqrt(2.0 / (1.0 - kNu));
    QCOMPARE(table.group[0][0], 0.0);
    QVERIFY(relative(table.group[0][1], 1.0) < 1e-9);
    QVERIFY(relative(table.group[0][2], plateSpeed) < 1e-9);
    QVERIFY(relative(table.frequency[0][3], kPi) < 1e-9); // first thickness-shear cutoff
}

void TestDispersion::waveNumberZeroOfALargeModel()
{
    // A model too large for dense solves at k = 0 sets the rigid motions aside and iterates;
    // it must give the cut-offs and limiting group velocities of a small model of the same plate.
    HybridInput coarse = laminate(carbon(), {0.0, 30.0});
    HybridInput fine = coarse;
    for (Layer &layer : fine.layers)
        layer.sublayers = 400;
    WaveAnalysis small, large;
    QVERIFY(prepareAnalysis(small, coarse, 2.0, 8));
    QVERIFY(prepareAnalysis(large, fine, 2.0, 8));
    QVERIFY(large.model().size() > 2 * 1500);
    const PointModes a = solve(small, 0.0, 0.0, 8), b = solve(large, 0.0, 0.0, 8);
    QCOMPARE(b.count(), 8);
    for (int i = 0; i < 8; ++i) {
        QVERIFY2(std::abs(b.omega[i] - a.omega[i]) < 1e-8 * (1.0 + a.omega[i]),
                 qPrintable(QString("mode %1: %2 and %3").arg(i).arg(b.omega[i], 0, 'g', 12).arg(a.omega[i], 0, 'g', 12)));
        QVERIFY(std::abs(b.group1[i] - a.group1[i]) < 1e-7);
    }
    QCOMPARE(a.omega[0], 0.0);
    QCOMPARE(a.group1[0], 0.0);
    QVERIFY(a.group1[2] > 1.0);
}

QTEST_GUILESS_MAIN(TestDispersion)
#include "tst_dispersion.moc"

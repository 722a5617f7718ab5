// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WaveAnalysis.h"

#include <Eigen/Dense>
#include <lapacke.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

namespace kinesolv {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this wave number a plate's lowest (flexural) eigenvalue is re-solved on the
// condensed translation problem; above it a plain solve already keeps 1e-9.
constexpr double kFlexuralLimit = 0.5;
// Below this wave number the flexural branch comes from its series w = k^2 (b0 + b2 k^2),
// fitted to condensed solves at this wave number and twice it: the neglected k^6 term is some
// 1e-8 of the branch there and less below, while a direct solve loses digits as 1/k^2.
constexpr double kFlexuralSeries = 1e-2;
// Largest decoupled block solved densely at k = 0 (a dense solve of 1500 unknowns takes a
// few seconds; beyond that the iteration with the rigid motions set aside takes over).
constexpr int kDenseAtRest = 1500;
// Relative distance of eigenvalues treated as one repeated value.
constexpr double kCluster = 1e-9;

/// Threads to use: the setting, or one per processor up to two; never more than @p jobs.
int workerCount(int setting, int jobs)
{
    const int available = static_cast<int>(std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
    return std::max(1, std::min(setting > 0 ? setting : available, jobs));
}

} // namespace

double WaveAnalysis::derivativeBilinear(double k1, double k2, double a1, double a2, const double *x,
                                        const double *y) const
{
    const auto form = [&](int which) { return m_model.matrix(which).bilinear(x, y); };
    const double ka = form(WaveguideModel::Ka), kb = form(WaveguideModel::Kb);
    const double kaa = form(WaveguideModel::Kaa), kab = form(WaveguideModel::Kab), kbb = form(WaveguideModel::Kbb);
    return a1 * (ka + 2.0 * k1 * kaa + k2 * kab) + a2 * (kb + k1 * kab + 2.0 * k2 * kbb);
}

void WaveAnalysis::splitClusters(double k1, double k2, double a1, double a2, PointModes &point) const
{
    // Inside a repeated eigenvalue any basis is an eigenbasis; the one that diagonalises the
    // derivative along the path is the one that continues smoothly, and only there does
    // x' K' x / (2 w) give each branch its own group velocity.
    const int count = static_cast<int>(point.omega.size());
    const int n = m_model.size();
    for (int first = 0; first < count;) {
        int last = first;
        while (last + 1 < count
               && point.omega[last + 1] - point.omega[first] <= kCluster * std::max(point.omega[last + 1], 1e-6))
            ++last;
        const int size = last - first + 1;
        if (size > 1) {
            Eigen::MatrixXd d(size, size);
            for (int a = 0; a < size; ++a)
                for (int b = 0; b <= a; ++b)
                    d(a, b) = d(b, a) = derivativeBilinear(k1, k2, a1, a2,
                                                           point.vectors.data() + static_cast<std::size_t>(first + a) * n,
                                                           point.vectors.data() + static_cast<std::size_t>(first + b) * n);
            Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(d);
            Eigen::Map<Eigen::MatrixXd> block(point.vectors.data() + static_cast<std::size_t>(first) * n, n, size);
            const Eigen::MatrixXd rotated = block * eigen.eigenvectors();
            block = rotated;
        }
        first = last + 1;
    }
}

bool WaveAnalysis::refineFlexural(double k1, double k2, Workspace &w, double &lambda, double *vector, double &d1,
                                  double &d2) const
{
    // The lowest plate mode at small k is nearly a uniform normal translation; its w^2 ~ k^4
    // drowns in the rounding of the large through-thickness terms. With the translation as
    // its own unknown (the last node's w replaced), the eigenproblem
    //     [B  g] [-y]     with B = K - lambda M on the other unknowns,
    //     [g' d] [ 1] = 0,     g, d the translation's coupling and own term,
    // becomes f(lambda) = d - g' B^-1 g = 0, solved by Newton: f' = -(x' M x) for x = (-y, 1).
    const int n = m_model.size();
    const int kd = m_model.bandwidth();
    const int inner = n - 1;
    const double coefficients[6] = {1.0, k1, k2, k1 * k1, k1 * k2, k2 * k2};
    auto column = [&](const double *weights, int count, std::vector<double> &out) {
        out.assign(n, 0.0);
        for (int p = 0; p < count; ++p) {
            const std::vector<double> &t = m_model.translationColumn(p);
            for (int i = 0; i < n; ++i)
                out[i] += weights[p] * t[i];
        }
    };
    std::vector<double> gk, gm = m_model.translationColumn(WaveguideModel::Mass);
    column(coefficients, 6, gk);
    const BandMatrix &mass = m_model.matrix(WaveguideModel::Mass);
    w.y.resize(n);
    double massNorm = 1.0;
    bool converged = false;
    for (int iteration = 0; iteration < 20; ++iteration) {
        w.factor.resize(n, kd);
        const BandMatrix *parts[2] = {&w.stiffness, &mass};
        const double mix[2] = {1.0, -lambda};
        w.factor.combine(parts, mix, 2);
        if (LAPACKE_dpbtrf(LAPACK_COL_MAJOR, 'L', inner, kd, w.factor.ab.data(), kd + 1) != 0)
            return false;
        for (int i = 0; i < inner; ++i)
            w.y[i] = gk[i] - lambda * gm[i];
        w.y[inner] = 0.0;
        std::vector<double> g(w.y.begin(), w.y.begin() + inner);
        LAPACKE_dpbtrs(LAPACK_COL_MAJOR, 'L', inner, kd, 1, w.factor.ab.data(), kd + 1, w.y.data(), inner);
        w.y[inner] = 0.0;
        double gy = 0.0, my = 0.0;
        for (int i = 0; i < inner; ++i) {
            gy += g[i] * w.y[i];
            my += gm[i] * w.y[i];
        }
        const double f = gk[inner] - lambda * gm[inner] - gy;
        massNorm = gm[inner] - 2.0 * my + mass.bilinear(w.y.data(), w.y.data());
        const double step = f / massNorm;
        lambda += step;
        // Quadratic convergence ends at the rounding of f, a few units of 1e-16 relative.
        converged = std::abs(step) <= 1e-10 * std::abs(lambda);
        if (std::abs(step) <= 1e-14 * std::abs(lambda))
            break;
    }
    if (!converged || !(lambda >= 0.0))
        return false;
    // Derivatives of x' K x for x = (-y, 1): y' B_j y - 2 g_j' y + d_j, per direction j.
    const double c1[6] = {0.0, 1.0, 0.0, 2.0 * k1, k2, 0.0};
    const double c2[6] = {0.0, 0.0, 1.0, 0.0, k1, 2.0 * k2};
    std::vector<double> g1, g2;
    column(c1, 6, g1);
    column(c2, 6, g2);
    double q1 = 0.0, q2 = 0.0;
    for (int p = 1; p < 6; ++p) {
        const double form = m_model.matrix(p).bilinear(w.y.data(), w.y.data());
        q1 += c1[p] * form;
        q2 += c2[p] * form;
    }
    for (int i = 0; i < inner; ++i) {
        q1 -= 2.0 * g1[i] * w.y[i];
        q2 -= 2.0 * g2[i] * w.y[i];
    }
    q1 += g1[inner];
    q2 += g2[inner];
    d1 = q1 / massNorm;
    d2 = q2 / massNorm;
    // The mode shape in nodal unknowns: every normal displacement carries the translation.
    const double scale = 1.0 / std::sqrt(massNorm);
    for (int i = 0; i < inner; ++i)
        vector[i] = (-w.y[i] + (i % 3 == 2 ? 1.0 : 0.0)) * scale;
    vector[inner] = scale;
    return true;
}

void WaveAnalysis::refineLowBranches(double k, double c, double s, int branches, Workspace &w,
                                     std::vector<double> &lambda, std::vector<double> &vectors) const
{
    // The branches that start from the rigid motions have w^2 of order k^2 (k^4 for flexure),
    // while the rounding of the computed eigenvalues is that of the large through-thickness
    // terms: below k H of about 1e-2 it swamps them, and inside their cluster it mixes the
    // modes. Their subspace, though, is well separated from the cut-offs and the computed
    // vectors span it closely. With x = N a + y (N the rigid motions, which K0 does not
    // strain, a read from the last node so that y vanishes there) and N' K1 N = 0,
    //     x' K x = y' K0 y + k (2 (K1 N a)' y + y' K1 y) + k^2 x' K2 x
    // holds without the cancellation of the plain form, and a Rayleigh-Ritz step on that
    // subspace gives the branches and their separation to the accuracy of its terms.
    const int n = m_model.size();
    const std::vector<double> &z = m_model.nodePositions();
    const double radius = m_model.radius();
    auto rigid = [&](int r, int i) { // component i of rigid motion r
        const int node = i / 3, component = i % 3;
        if (!m_model.isShell())
            return component == r ? 1.0 : 0.0;
        if (r == 0)
            return component == 0 ? 1.0 : 0.0;
        return component == 1 ? (radius + z[node]) / radius : 0.0;
    };
    BandMatrix &k1 = w.derivative1, &k2 = w.derivative2;
    const BandMatrix *firstParts[2] = {&m_model.matrix(WaveguideModel::Ka), &m_model.matrix(WaveguideModel::Kb)};
    const double firstWeights[2] = {c, s};
    k1.resize(n, m_model.bandwidth());
    k1.combine(firstParts, firstWeights, 2);
    const BandMatrix *secondParts[3] = {&m_model.matrix(WaveguideModel::Kaa), &m_model.matrix(WaveguideModel::Kab),
                                        &m_model.matrix(WaveguideModel::Kbb)};
    const double secondWeights[3] = {c * c, c * s, s * s};
    k2.resize(n, m_model.bandwidth());
    k2.combine(secondParts, secondWeights, 3);
    const BandMatrix &k0 = m_model.matrix(WaveguideModel::K0);
    const BandMatrix &mass = m_model.matrix(WaveguideModel::Mass);
    const int motions = m_model.isShell() ? 2 : 3;
    Eigen::MatrixXd x(n, branches), y(n, branches), k1na(n, branches);
    std::vector<double> column(n), product(n);
    std::vector<std::vector<double>> k1n(motions, std::vector<double>(n));
    for (int r = 0; r < motions; ++r) {
        for (int i = 0; i < n; ++i)
            column[i] = rigid(r, i);
        k1.multiply(column.data(), k1n[r].data());
    }
    for (int b = 0; b < branches; ++b) {
        const double *v = vectors.data() + static_cast<std::size_t>(b) * n;
        double a[3] = {v[n - 3], v[n - 2], v[n - 1]};
        if (m_model.isShell())
            a[1] = v[n - 2] / rigid(1, n - 2);
        for (int i = 0; i < n; ++i) {
            double motion = 0.0, coupling = 0.0;
            for (int r = 0; r < motions; ++r) {
                motion += a[r] * rigid(r, i);
                coupling += a[r] * k1n[r][i];
            }
            x(i, b) = v[i];
            y(i, b) = v[i] - motion;
            k1na(i, b) = coupling;
        }
        if (m_model.isShell())
            y(n - 2, b) = 0.0;
    }
    Eigen::MatrixXd stiffness(branches, branches), massForm(branches, branches);
    for (int a = 0; a < branches; ++a)
        for (int b = 0; b <= a; ++b) {
            const double *ya = y.col(a).data(), *yb = y.col(b).data();
            const double *xa = x.col(a).data(), *xb = x.col(b).data();
            const double value = k0.bilinear(ya, yb)
                + k * (k1na.col(a).dot(y.col(b)) + k1na.col(b).dot(y.col(a)) + k1.bilinear(ya, yb))
                + k * k * k2.bilinear(xa, xb);
            stiffness(a, b) = stiffness(b, a) = value;
            massForm(a, b) = massForm(b, a) = mass.bilinear(xa, xb);
        }
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> ritz(stiffness, massForm);
    if (ritz.info() != Eigen::Success)
        return;
    const Eigen::MatrixXd rotated = x * ritz.eigenvectors();
    for (int b = 0; b < branches; ++b) {
        lambda[b] = std::max(0.0, ritz.eigenvalues()(b));
        std::copy(rotated.col(b).data(), rotated.col(b).data() + n, vectors.begin() + static_cast<std::ptrdiff_t>(b) * n);
    }
}

void WaveAnalysis::refineShellTranslation(double k1, double k2, int branches, std::vector<double> &lambda,
                                          std::vector<double> &vectors) const
{
    // A shell moved sideways as a whole (u_r = cos theta, u_theta = -sin theta) is a wave of
    // circumferential order 1: at k2 = +-1 / R and no axial wave number it is strain free,
    // T = (0, -+1, 1) at every node. Near there the beam-bending branch has w^2 of order k1^4
    // and the plain solve loses it to rounding as it loses a plate's flexure. With K^ = K at
    // (0, +-1/R), whose null vector T is exact, and x = T a + y (a the last node's w),
    //     x' K x = y' K^ y + x' (K - K^) x
    // holds without cancellation, and a Rayleigh-Ritz step on the lowest modes uses it.
    const int n = m_model.size();
    const double radius = m_model.radius();
    const double sign = k2 > 0.0 ? 1.0 : -1.0;
    const double base = sign / radius;
    BandMatrix hat, delta;
    m_model.assemble(0.0, base, hat);
    delta.resize(n, m_model.bandwidth());
    const BandMatrix *parts[5] = {&m_model.matrix(WaveguideModel::Ka), &m_model.matrix(WaveguideModel::Kb),
                                  &m_model.matrix(WaveguideModel::Kaa), &m_model.matrix(WaveguideModel::Kab),
                                  &m_model.matrix(WaveguideModel::Kbb)};
    const double weights[5] = {k1, k2 - base, k1 * k1, k1 * k2, (k2 - base) * (k2 + base)};
    delta.combine(parts, weights, 5);
    const BandMatrix &mass = m_model.matrix(WaveguideModel::Mass);
    Eigen::MatrixXd x(n, branches), y(n, branches);
    for (int b = 0; b < branches; ++b) {
        const double *v = vectors.data() + static_cast<std::size_t>(b) * n;
        const double a = v[n - 1];
        for (int i = 0; i < n; ++i) {
            const int component = i % 3;
            const double translation = component == 2 ? 1.0 : (component == 1 ? -sign : 0.0);
            x(i, b) = v[i];
            y(i, b) = v[i] - translation * a;
        }
        y(n - 1, b) = 0.0;
    }
    Eigen::MatrixXd stiffness(branches, branches), massForm(branches, branches);
    for (int a = 0; a < branches; ++a)
        for (int b = 0; b <= a; ++b) {
            stiffness(a, b) = stiffness(b, a)
                = hat.bilinear(y.col(a).data(), y.col(b).data()) + delta.bilinear(x.col(a).data(), x.col(b).data());
            massForm(a, b) = massForm(b, a) = mass.bilinear(x.col(a).data(), x.col(b).data());
        }
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> ritz(stiffness, massForm);
    if (ritz.info() != Eigen::Success)
        return;
    const Eigen::MatrixXd rotated = x * ritz.eigenvectors();
    for (int b = 0; b < branches; ++b) {
        lambda[b] = std::max(0.0, ritz.eigenvalues()(b));
        std::copy(rotated.col(b).data(), rotated.col(b).data() + n, vectors.begin() + static_cast<std::ptrdiff_t>(b) * n);
    }
}

bool WaveAnalysis::flexuralSeries(double k, double c, double s, Workspace &w, double &lambda, double &d1,
                                  double &d2) const
{
    // w(k) = k^2 b(k) with b even in k: b = b0 + b2 k^2 + O(k^4). Two condensed solves fix b0
    // and b2; the component of the group velocity across the wave vector, k db/dangle, is
    // fitted the same way from its value over k.
    const int n = m_model.size();
    std::vector<double> shape(n);
    double b[2] = {0.0, 0.0}, across[2] = {0.0, 0.0};
    for (int j = 0; j < 2; ++j) {
        const double kj = kFlexuralSeries * (j + 1);
        m_model.assemble(kj * c, kj * s, w.stiffness);
        double value = 0.0, g1 = 0.0, g2 = 0.0; // Newton from below converges to the lowest root
        if (!refineFlexural(kj * c, kj * s, w, value, shape.data(), g1, g2) || !(value > 0.0))
            return false;
        const double omega = std::sqrt(value);
        b[j] = omega / (kj * kj);
        across[j] = (-s * g1 + c * g2) / (2.0 * omega) / kj;
    }
    const double h = kFlexuralSeries * kFlexuralSeries;
    const double b2 = (b[1] - b[0]) / (3.0 * h), b0 = b[0] - b2 * h;
    const double a2 = (across[1] - across[0]) / (3.0 * h), a0 = across[0] - a2 * h;
    const double omega = k * k * (b0 + b2 * k * k);
    const double along = 2.0 * k * b0 + 4.0 * k * k * k * b2; // d omega / d k
    const double side = k * (a0 + a2 * k * k);                // (1/k) d omega / d angle
    lambda = omega * omega;
    // As derivatives of lambda = omega^2 along x1 and x2.
    d1 = 2.0 * omega * (c * along - s * side);
    d2 = 2.0 * omega * (s * along + c * side);
    return true;
}

bool WaveAnalysis::iterateAtRest(bool inPlane, const BandMatrix &k, const BandMatrix &m, int modes,
                                 BandEigenSolver &solver, Eigenpairs &result, std::string &error) const
{
    // Too large for a dense solve: the rigid motions of the block are known exactly
    // (translations; for a shell the axial one and the rotation u2 = r), so they are set
    // aside and the iteration finds the cut-offs above them. Its copies of the rigid motions
    // (zero eigenvalues) are dropped.
    const int size = k.n;
    const std::vector<double> &z = m_model.nodePositions();
    std::vector<std::vector<double>> rigid;
    if (inPlane) {
        std::vector<double> axial(size, 0.0), across(size, 0.0);
        for (int a = 0; a < size / 2; ++a) {
            axial[2 * a] = 1.0;
            across[2 * a + 1] = m_model.isShell() ? (m_model.radius() + z[a]) / m_model.radius() : 1.0;
        }
        rigid = {axial, across};
    } else if (!m_model.isShell()) {
        rigid = {std::vector<double>(size, 1.0)};
    }
    for (std::vector<double> &v : rigid) {
        const double norm = std::sqrt(m.bilinear(v.data(), v.data()));
        for (double &x : v)
            x /= norm;
    }
    Eigenpairs iterated;
    const int wanted = std::min(size, modes + static_cast<int>(rigid.size()));
    if (!solver.lowest(k, m, wanted, -1.0, iterated)) {
        error = solver.error();
        return false;
    }
    result.n = size;
    result.values.clear();
    result.vectors.clear();
    for (const std::vector<double> &v : rigid) {
        result.values.push_back(0.0);
        result.vectors.insert(result.vectors.end(), v.begin(), v.end());
    }
    std::vector<double> massRigid(size);
    std::vector<std::vector<double>> rigidMass;
    for (const std::vector<double> &v : rigid) {
        m.multiply(v.data(), massRigid.data());
        rigidMass.push_back(massRigid);
    }
    for (int i = 0; i < iterated.count() && result.count() < modes; ++i) {
        // A copy of a rigid motion lies in their span (its eigenvalue is only rounding, and
        // large rounding in a fine model); real modes are M-orthogonal to it.
        double inSpan = 0.0;
        for (const std::vector<double> &mr : rigidMass) {
            double dot = 0.0;
            for (int r = 0; r < size; ++r)
                dot += mr[r] * iterated.vector(i)[r];
            inSpan += dot * dot;
        }
        if (inSpan < 0.5) {
            result.values.push_back(iterated.values[i]);
            result.vectors.insert(result.vectors.end(), iterated.vector(i), iterated.vector(i) + size);
        }
    }
    return true;
}

bool WaveAnalysis::solveAtRest(Workspace &w, int modes, Eigenpairs &pairs, std::string &error) const
{
    // At k = 0 the in-plane displacements (u1, u2) and the normal one (w) do not couple:
    // two dense solves of a third and two thirds of the size find every repeated value
    // (the rigid translations, equal thickness-shear cutoffs) at a third of the cost.
    const int n = m_model.size();
    const int nodes = n / 3;
    const int p = m_model.order();
    const BandMatrix &mass = m_model.matrix(WaveguideModel::Mass);
    std::vector<std::pair<double, std::vector<double>>> found;
    for (int block = 0; block < 2; ++block) {
        const int width = block == 0 ? 2 : 1;  // components in the block
        const int offset = block == 0 ? 0 : 2; // first component
        const int size = nodes * width;
        BandMatrix kb, mb;
        kb.resize(size, width * p + width - 1);
        mb.resize(size, width * p + width - 1);
        auto inBlock = [&](int i) { return i % 3 >= offset && i % 3 < offset + width; };
        auto index = [&](int i) { return (i / 3) * width + (i % 3 - offset); };
        for (int j = 0; j < n; ++j) {
            if (!inBlock(j))
                continue;
            for (int i = j; i <= std::min(n - 1, j + m_model.bandwidth()); ++i)
                if (inBlock(i)) {
                    kb.at(index(i), index(j)) = w.stiffness.at(i, j);
                    mb.at(index(i), index(j)) = mass.at(i, j);
                }
        }
        Eigenpairs part;
        if (size <= kDenseAtRest) {
            if (!w.solver.dense(kb, mb, std::min(modes, size), part)) {
                error = w.solver.error();
                return false;
            }
        } else if (!iterateAtRest(block == 0, kb, mb, std::min(modes, size), w.solver, part, error)) {
            return false;
        }
        for (int m = 0; m < part.count(); ++m) {
            std::vector<double> full(n, 0.0);
            for (int i = 0; i < n; ++i)
                if (inBlock(i))
                    full[i] = part.vector(m)[index(i)];
            found.push_back({part.values[m], std::move(full)});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const int count = std::min(modes, static_cast<int>(found.size()));
    pairs.n = n;
    pairs.values.resize(count);
    pairs.vectors.resize(static_cast<std::size_t>(n) * count);
    for (int m = 0; m < count; ++m) {
        pairs.values[m] = found[m].first;
        std::copy(found[m].second.begin(), found[m].second.end(), pairs.vector(m));
    }
    return true;
}

bool WaveAnalysis::restLimits(double c, double s, int zeroModes, Workspace &w, PointModes &result,
                              std::string &error) const
{
    // Near k = 0 a zero-frequency mode grows as w^2 = mu k^2 + O(k^4): with N the rigid
    // motions (the null space of K0) and K = K0 + k K1 + k^2 K2 along the direction,
    //     mu from  N' (K2 - K1 K0^+ K1) N a = mu N' M N a,
    // the quasi-static limit. Its group velocity is sqrt(mu) (0 for flexure, whose w ~ k^2),
    // and N a is the shape the branch starts from.
    const int n = m_model.size();
    const int kd = m_model.bandwidth();
    const int z = zeroModes;
    BandMatrix linear, quadratic;
    linear.resize(n, kd);
    quadratic.resize(n, kd);
    const BandMatrix *firstParts[2] = {&m_model.matrix(WaveguideModel::Ka), &m_model.matrix(WaveguideModel::Kb)};
    const double firstWeights[2] = {c, s};
    linear.combine(firstParts, firstWeights, 2);
    const BandMatrix *secondParts[3] = {&m_model.matrix(WaveguideModel::Kaa), &m_model.matrix(WaveguideModel::Kab),
                                        &m_model.matrix(WaveguideModel::Kbb)};
    const double secondWeights[3] = {c * c, c * s, s * s};
    quadratic.combine(secondParts, secondWeights, 3);
    const BandMatrix &mass = m_model.matrix(WaveguideModel::Mass);
    Eigen::Map<const Eigen::MatrixXd> null(result.vectors.data(), n, z);

    // K0 y = r is singular but consistent (r is orthogonal to the rigid motions); pinning
    // the components that carry the rigid motions at the last node (all three for a plate,
    // u1 and u2 for a shell) gives the particular solution with zero there, which is all the
    // reduced matrix needs: r' y does not see the rigid part of y.
    w.factor = w.stiffness;
    const int pinned[3] = {n - 3, n - 2, n - 1};
    const int pinCount = m_model.isShell() ? 2 : 3;
    if (z != pinCount) {
        error = "unexpected rigid-body modes at wave number 0";
        return false;
    }
    for (int q = 0; q < pinCount; ++q) {
        const int d = pinned[q];
        for (int j = std::max(0, d - kd); j < d; ++j)
            w.factor.at(d, j) = 0.0;
        for (int i = d + 1; i <= std::min(n - 1, d + kd); ++i)
            w.factor.at(i, d) = 0.0;
        w.factor.at(d, d) = 1.0;
    }
    if (LAPACKE_dpbtrf(LAPACK_COL_MAJOR, 'L', n, kd, w.factor.ab.data(), kd + 1) != 0) {
        error = "the stiffness at wave number 0 is not positive semi-definite";
        return false;
    }
    Eigen::MatrixXd right(n, z), solved(n, z);
    for (int a = 0; a < z; ++a)
        linear.multiply(null.col(a).data(), right.col(a).data());
    // K1 N is orthogonal to the null space in exact arithmetic; remove its rounding.
    const Eigen::MatrixXd gram = null.transpose() * null;
    right -= null * gram.ldlt().solve(null.transpose() * right);
    solved = right;
    for (int q = 0; q < pinCount; ++q)
        solved.row(pinned[q]).setZero();
    LAPACKE_dpbtrs(LAPACK_COL_MAJOR, 'L', n, kd, z, w.factor.ab.data(), kd + 1, solved.data(), n);
    Eigen::MatrixXd reduced(z, z), massReduced(z, z);
    for (int a = 0; a < z; ++a)
        for (int b = 0; b < z; ++b) {
            reduced(a, b) = quadratic.bilinear(null.col(a).data(), null.col(b).data()) - right.col(a).dot(solved.col(b));
            massReduced(a, b) = mass.bilinear(null.col(a).data(), null.col(b).data());
        }
    reduced = 0.5 * (reduced + reduced.transpose()).eval();
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> limits(reduced, 0.5 * (massReduced + massReduced.transpose()));
    if (limits.info() != Eigen::Success) {
        error = "the limit of the rigid-body modes failed";
        return false;
    }
    const Eigen::MatrixXd shapes = null * limits.eigenvectors(); // M-normalised, ascending mu
    // A flexural branch has mu = 0 exactly; rounding leaves about 1e-13 of the largest mu,
    // while a real speed below 1e-5 of the fastest one is not a material's.
    const double largest = limits.eigenvalues().maxCoeff();
    for (int a = 0; a < z; ++a) {
        const double mu = limits.eigenvalues()(a);
        const double speed = mu > 1e-10 * largest ? std::sqrt(mu) : 0.0;
        result.group1[a] = c * speed;
        result.group2[a] = s * speed;
        std::copy(shapes.col(a).data(), shapes.col(a).data() + n, result.vectors.begin() + static_cast<std::ptrdiff_t>(a) * n);
    }
    return true;
}

bool WaveAnalysis::solvePoint(double k, double angleDegrees, int modes, Workspace &w, PointModes &result,
                              std::string &error, bool useGuess) const
{
    const double theta = angleDegrees * kPi / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const double k1 = k * c, k2 = k * s;
    const int n = m_model.size();
    const BandMatrix &mass = m_model.matrix(WaveguideModel::Mass);
    m_model.assemble(k1, k2, w.stiffness);
    Eigenpairs pairs;
    if (k == 0.0) {
        // Rigid-body modes repeat here; dense solves find every copy.
        if (!solveAtRest(w, std::max(modes, 3), pairs, error))
            return false;
    } else if (!w.solver.lowest(w.stiffness, mass, modes, w.shift, pairs, useGuess ? &w.guess : nullptr)
               && !w.solver.lowest(w.stiffness, mass, modes, -1.0, pairs)) {
        // A shift above the lowest eigenvalue fails the factorisation: the retry uses one
        // safely below it. If even that fails, solve densely.
        if (!w.solver.dense(w.stiffness, mass, modes, pairs)) {
            error = w.solver.error();
            return false;
        }
    }
    const int count = pairs.count();
    result.omega.assign(count, 0.0);
    result.group1.assign(count, 0.0);
    result.group2.assign(count, 0.0);
    result.vectors = pairs.vectors;
    // Next shift: halfway up to this lowest eigenvalue, which brings the wanted ones closer
    // together relative to the rest; neighbouring points rarely drop that far.
    if (count > 0)
        w.shift = pairs.values.front() > 1e-2 ? 0.5 * pairs.values.front() : -0.1 * std::max(pairs.values.back(), 1e-2);

    std::vector<double> lambda = pairs.values;
    for (double &value : lambda)
        value = std::max(value, 0.0);
    // At rest a plate moves rigidly in three translations, a shell in its axial translation
    // and its rotation: exactly that many lowest eigenvalues are zero (their computed values
    // are rounding, which grows with the matrix scale of a fine model).
    int zeroModes = 0;
    if (k == 0.0) {
        zeroModes = std::min(count, m_model.isShell() ? 2 : 3);
        for (int i = 0; i < zeroModes; ++i)
            lambda[i] = 0.0;
    }
    std::vector<double> grad1(count, 0.0), grad2(count, 0.0);
    const int rigidMotions = m_model.isShell() ? 2 : 3;
    if (k > 0.0 && k < kFlexuralLimit && count >= rigidMotions)
        refineLowBranches(k, c, s, rigidMotions, w, lambda, result.vectors);
    // A shell near circumferential order 1 and small axial wave numbers: its sideways motion.
    if (m_model.isShell() && count >= 2 && std::abs(std::abs(k2) * m_model.radius() - 1.0) < 0.5
        && std::abs(k1) < 0.5 * std::abs(k2))
        refineShellTranslation(k1, k2, 2, lambda, result.vectors);
    bool refined = false;
    if (m_settings.flexuralSeries && !m_model.isShell() && k > 0.0 && k < kFlexuralSeries && count > 1) {
        double value = 0.0, d1 = 0.0, d2 = 0.0;
        if (!flexuralSeries(k, c, s, w, value, d1, d2)) {
            error = "the flexural branch at wave number " + std::to_string(k) + " could not be solved";
            return false;
        }
        lambda[0] = std::min(value, lambda[1]);
        grad1[0] = d1;
        grad2[0] = d2;
        refined = true;
    } else if (!m_model.isShell() && k > 0.0 && k < kFlexuralLimit && count > 0) {
        double value = lambda[0], d1 = 0.0, d2 = 0.0;
        std::vector<double> shape(n);
        // Accept the condensed solution only if it is the same branch (within the plain
        // solve's own error, far below a factor of two at any k above 1e-4).
        if (refineFlexural(k1, k2, w, value, shape.data(), d1, d2)
            && std::abs(value - lambda[0]) <= 0.5 * std::max(lambda[0], 1e-14)
            && (count < 2 || value < lambda[1])) {
            lambda[0] = value;
            std::copy(shape.begin(), shape.end(), result.vectors.begin());
            grad1[0] = d1;
            grad2[0] = d2;
            refined = true;
        }
    }
    for (int i = 0; i < count; ++i)
        result.omega[i] = std::sqrt(lambda[i]);
    splitClusters(k1, k2, c, s, result);
    m_model.derivatives(k1, k2, w.derivative1, w.derivative2);
    if (!w.acrossNeeded) {
        // Only the component along the wave vector: one form per mode on c dK/dk1 + s dK/dk2,
        // reported as that component times the direction.
        const BandMatrix *parts[2] = {&w.derivative1, &w.derivative2};
        const double weights[2] = {c, s};
        w.derivative1.combine(parts, weights, 2);
    }
    for (int i = refined ? 1 : 0; i < count; ++i) {
        const double *x = result.vectors.data() + static_cast<std::size_t>(i) * n;
        if (w.acrossNeeded) {
            grad1[i] = w.derivative1.bilinear(x, x);
            grad2[i] = w.derivative2.bilinear(x, x);
        } else {
            const double along = w.derivative1.bilinear(x, x);
            grad1[i] = c * along;
            grad2[i] = s * along;
        }
    }
    for (int i = 0; i < count; ++i)
        if (result.omega[i] > 0.0) {
            result.group1[i] = grad1[i] / (2.0 * result.omega[i]);
            result.group2[i] = grad2[i] / (2.0 * result.omega[i]);
        }
    if (zeroModes > 0 && !restLimits(c, s, zeroModes, w, result, error))
        return false;
    if (result.count() > modes) { // at rest every rigid motion was needed for the limits
        result.omega.resize(modes);
        result.group1.resize(modes);
        result.group2.resize(modes);
        result.vectors.resize(static_cast<std::size_t>(n) * modes);
    }
    w.guess.n = n;
    w.guess.values = result.omega;
    w.guess.vectors = result.vectors;
    return true;
}

bool WaveAnalysis::prepare(const HybridInput &input, int modes, const AnalysisSettings &settings, std::string &error)
{
    m_input = input;
    m_settings = settings;
    Discretisation discretisation;
    for (const Layer &layer : input.layers)
        discretisation.elementsPerLayer.push_back(layer.sublayers);
    // Wave vectors where the reported modes vary fastest through the thickness: the largest
    // wave number of the run, in its direction or around the circle for wave surfaces; and
    // the smallest non-zero one, where the low branches are hardest to resolve.
    std::vector<std::pair<double, double>> checks;
    if (input.output == OutputOption::Dispersion) {
        checks.push_back({input.maxWaveNumber > 0.0 ? input.maxWaveNumber : 1.0, input.angle});
        const double smallest = settings.smallestWaveNumber > 0.0 ? settings.smallestWaveNumber : input.minWaveNumber;
        if (smallest > 0.0 && smallest < checks.front().first)
            checks.push_back({smallest, input.angle});
    } else {
        for (double angle : {0.0, 45.0, 90.0, 135.0})
            checks.push_back({input.waveNumber, angle});
    }
    // Followed dispersion modes may climb above the lowest ones: the check covers a few more.
    const int checked = input.output == OutputOption::Dispersion ? modes + 3 : modes;
    // Orders are tried two (or as many as there are threads) at a time, each on its own model.
    const int threads = workerCount(settings.threads, 12);
    // Each trial model is kept: the order chosen is one already built.
    auto evaluate = [&](const Discretisation &trialDiscretisation, std::vector<double> &omega, WaveguideModel &model,
                        std::string &message) {
        WaveAnalysis trial;
        trial.m_input = input;
        if (!trial.m_model.build(input, trialDiscretisation, message))
            return false;
        Workspace workspace;
        for (const auto &check : checks) {
            PointModes point;
            workspace.shift = -1.0;
            if (!trial.solvePoint(check.first, check.second, checked, workspace, point, message))
                return false;
            omega.insert(omega.end(), point.omega.begin(), point.omega.end());
        }
        model = std::move(trial.m_model);
        return true;
    };
    constexpr int kLowestOrder = 3, kHighestOrder = 12;
    for (int round = 0;; ++round) {
        std::vector<std::vector<double>> results(kHighestOrder + 1);
        std::vector<WaveguideModel> models(kHighestOrder + 1);
        for (int order = kLowestOrder; order <= kHighestOrder;) {
            const int batch = std::min(threads, kHighestOrder + 1 - order);
            std::vector<std::string> messages(batch);
            std::vector<char> ok(batch, 0);
            std::vector<std::thread> pool;
            for (int b = 0; b < batch; ++b) {
                auto job = [&, b]() {
                    Discretisation trial = discretisation;
                    trial.order = order + b;
                    ok[b] = evaluate(trial, results[order + b], models[order + b], messages[b]);
                };
                if (b + 1 < batch)
                    pool.emplace_back(job);
                else
                    job();
            }
            for (std::thread &thread : pool)
                thread.join();
            for (int b = 0; b < batch; ++b)
                if (!ok[b]) {
                    error = messages[b];
                    return false;
                }
            for (int b = 0; b < batch; ++b) {
                const int current = order + b;
                if (current == kLowestOrder || results[current].size() != results[current - 1].size())
                    continue;
                double change = 0.0;
                for (std::size_t i = 0; i < results[current].size(); ++i)
                    change = std::max(change, std::abs(results[current][i] - results[current - 1][i])
                                                  / std::max(results[current][i], 1e-3));
                m_estimate = change;
                // Convergence is spectral: the change from the previous order to this one is
                // that order's error (this one's is far smaller), so the previous order is enough.
                if (change <= settings.convergenceTolerance) {
                    discretisation.order = current - 1;
                    for (double w : results[current - 1])
                        m_shiftScale = std::max(m_shiftScale, w);
                    m_model = std::move(models[current - 1]);
                    return true;
                }
            }
            order += batch;
        }
        int elements = 0;
        for (int count : discretisation.elementsPerLayer)
            elements += count;
        if (2 * elements > settings.mostElements)
            break; // finer still would not fit in memory or time
        for (int &count : discretisation.elementsPerLayer)
            count *= 2;
        if (settings.progress)
            settings.progress("refining: " + std::to_string(2 * elements) + " elements");
    }
    char change[32];
    std::snprintf(change, sizeof change, "%.3g", m_estimate);
    error = std::string("the discretisation did not reach the accuracy target (change ") + change
        + " with the finest model tried); ask for fewer modes or a smaller range of wave numbers";
    return false;
}

bool WaveAnalysis::sweep(const std::vector<double> &k, const std::vector<double> &angle, const std::vector<int> &modes,
                         const std::vector<char> &solve, std::vector<PointModes> &points, std::string &error,
                         bool across) const
{
    const int total = static_cast<int>(k.size());
    points.resize(total);
    std::vector<int> todo;
    for (int i = 0; i < total; ++i)
        if (solve[i])
            todo.push_back(i);
    const int jobs = static_cast<int>(todo.size());
    if (jobs == 0)
        return true;
    const int threads = workerCount(m_settings.threads, jobs);
    // Each thread walks its own stretch of neighbouring points (so the last modes seed the
    // next solve) and, when it runs into points already taken, jumps to any point left.
    std::vector<std::atomic<bool>> taken(jobs);
    for (auto &flag : taken)
        flag = false;
    std::atomic<bool> failed{false};
    std::mutex mutex;
    int done = 0;
    const int reportEvery = std::max(1, jobs / 10);
    auto worker = [&](int thread) {
        Workspace workspace;
        workspace.shift = -0.1 * m_shiftScale * m_shiftScale;
        workspace.acrossNeeded = across;
        std::string message;
        int previous = -2;
        int t = thread * jobs / threads;
        while (!failed) {
            bool expected = false;
            if (t >= jobs || !taken[t].compare_exchange_strong(expected, true)) {
                t = -1;
                for (int j = 0; j < jobs && t < 0; ++j) {
                    bool free = false;
                    if (taken[j].compare_exchange_strong(free, true))
                        t = j;
                }
                if (t < 0)
                    return;
            }
            const int i = todo[t];
            const bool neighbour = std::abs(i - previous) == 1;
            points[i] = PointModes();
            if (!solvePoint(k[i], angle[i], modes[i], workspace, points[i], message, neighbour)) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!failed)
                    error = message;
                failed = true;
                return;
            }
            previous = i;
            ++t;
            std::lock_guard<std::mutex> lock(mutex);
            ++done;
            if (m_settings.progress && (done % reportEvery == 0 || done == jobs))
                m_settings.progress("solved " + std::to_string(done) + " of " + std::to_string(jobs) + " points");
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker, t);
    worker(0);
    for (std::thread &thread : pool)
        thread.join();
    return !failed;
}

void WaveAnalysis::track(const std::vector<double> &k, const std::vector<double> &angle, int modes,
                         const std::vector<PointModes> &points, std::vector<std::vector<int>> &columns) const
{
    // Column c holds the mode that is c-th lowest at the first point and follows it to the
    // last. From one point to the next every solved mode is matched to its continuation by
    // mode shape (largest M-overlap first). Two modes may change order only if they do not
    // interact (a true crossing of decoupled families); coupled modes veer, and there the
    // branch, not the shape, is continuous: they keep the order of their frequencies.
    const int n = m_model.size();
    const int rows = static_cast<int>(points.size());
    const BandMatrix &mass = m_model.matrix(WaveguideModel::Mass);
    columns.assign(rows, std::vector<int>());
    if (rows == 0)
        return;
    const int tracked = std::min(modes, points[0].count());
    columns[0].resize(tracked);
    for (int c = 0; c < tracked; ++c)
        columns[0][c] = c;
    std::vector<double> massVector;
    for (int r = 1; r < rows; ++r) {
        const PointModes &before = points[r - 1];
        const PointModes &now = points[r];
        const int p = before.count(), q = now.count();
        massVector.resize(static_cast<std::size_t>(n) * q);
        for (int j = 0; j < q; ++j)
            mass.multiply(now.vectors.data() + static_cast<std::size_t>(j) * n,
                          massVector.data() + static_cast<std::size_t>(j) * n);
        Eigen::MatrixXd overlap(p, q);
        for (int i = 0; i < p; ++i) {
            const double *old = before.vectors.data() + static_cast<std::size_t>(i) * n;
            for (int j = 0; j < q; ++j) {
                double dot = 0.0;
                const double *mv = massVector.data() + static_cast<std::size_t>(j) * n;
                for (int l = 0; l < n; ++l)
                    dot += old[l] * mv[l];
                overlap(i, j) = std::abs(dot);
            }
        }
        // next[i]: the mode at this point that continues mode i of the point before.
        std::vector<int> next(p, -1);
        std::vector<bool> taken(q, false);
        for (int step = 0; step < std::min(p, q); ++step) {
            int bestI = -1, bestJ = -1;
            double best = -1.0;
            for (int i = 0; i < p; ++i)
                for (int j = 0; j < q; ++j)
                    if (next[i] < 0 && !taken[j] && overlap(i, j) > best) {
                        best = overlap(i, j);
                        bestI = i;
                        bestJ = j;
                    }
            next[bestI] = bestJ;
            taken[bestJ] = true;
        }
        // Direction of the path: d/dk along the wave vector, or d/dtheta around the circle.
        const double theta = angle[r] * kPi / 180.0;
        const bool alongK = k[r] != k[r - 1];
        const double a1 = alongK ? std::cos(theta) : -k[r] * std::sin(theta);
        const double a2 = alongK ? std::sin(theta) : k[r] * std::cos(theta);
        const double k1 = k[r] * std::cos(theta), k2 = k[r] * std::sin(theta);
        auto coupled = [&](int j, int l) {
            const double *x = now.vectors.data() + static_cast<std::size_t>(j) * n;
            const double *y = now.vectors.data() + static_cast<std::size_t>(l) * n;
            const double cross = derivativeBilinear(k1, k2, a1, a2, x, y);
            const double own = std::abs(derivativeBilinear(k1, k2, a1, a2, x, x))
                + std::abs(derivativeBilinear(k1, k2, a1, a2, y, y));
            // Decoupled families give rounding noise only (about 1e-13 of the terms).
            return std::abs(cross) > 1e-7 * (1.0 + own);
        };
        for (int pass = 0; pass < p * p; ++pass) {
            bool changed = false;
            for (int a = 0; a < p; ++a)
                for (int b = 0; b < p; ++b) {
                    const int ja = next[a], jb = next[b];
                    if (ja >= 0 && jb >= 0 && before.omega[a] < before.omega[b] && now.omega[ja] > now.omega[jb]
                        && coupled(ja, jb)) {
                        std::swap(next[a], next[b]);
                        changed = true;
                    }
                }
            if (!changed)
                break;
        }
        columns[r].resize(tracked);
        for (int c = 0; c < tracked; ++c) {
            const int i = columns[r - 1][c];
            columns[r][c] = i >= 0 && i < p ? next[i] : -1;
        }
    }
}

bool WaveAnalysis::followModes(const std::vector<double> &k, const std::vector<double> &angle, int modes,
                               bool across, std::vector<PointModes> &points, std::vector<std::vector<int>> &columns,
                               std::string &error) const
{
    // A followed mode may climb past modes that were above it (a steep branch crossing flat
    // ones), so each point is solved for as many modes as the followed set reaches there,
    // plus a margin that keeps the modes it meets in view. Where a followed mode comes within
    // the margin of the top of what was solved, that point and every later one are solved
    // again with more modes, and the whole path is followed again.
    constexpr int kMargin = 3;
    const int rows = static_cast<int>(k.size());
    const int limit = m_model.size();
    std::vector<int> count(rows, std::min(limit, modes + kMargin));
    std::vector<char> solve(rows, 1);
    for (int attempt = 0;; ++attempt) {
        if (!sweep(k, angle, count, solve, points, error, across))
            return false;
        track(k, angle, modes, points, columns);
        std::fill(solve.begin(), solve.end(), 0);
        int raise = 0, from = rows;
        for (int r = 0; r < rows && from == rows; ++r) {
            int highest = 0;
            bool lost = false;
            for (int j : columns[r]) {
                highest = std::max(highest, j);
                lost = lost || j < 0;
            }
            const int solved = points[r].count();
            if ((lost || highest + kMargin >= solved) && solved < limit) {
                from = r;
                raise = std::min(limit, std::max(solved, highest + 1) + 2 * kMargin);
            }
        }
        if (from == rows)
            break;
        if (attempt >= 64) {
            error = "the modes could not be followed over the range of wave numbers";
            return false;
        }
        for (int r = from; r < rows; ++r)
            if (count[r] < raise) {
                count[r] = raise;
                solve[r] = 1;
            }
    }
    for (int r = 0; r < rows; ++r)
        for (int j : columns[r])
            if (j < 0) {
                error = "a mode was lost while following it over the range of wave numbers";
                return false;
            }
    return true;
}

bool WaveAnalysis::dispersion(double angleDegrees, double kMin, double kMax, int rows, int modes,
                              DispersionTable &table, std::string &error) const
{
    std::vector<double> k(rows), angle(rows, angleDegrees);
    for (int r = 0; r < rows; ++r)
        k[r] = rows == 1 ? kMin : kMin + (kMax - kMin) * r / (rows - 1);
    std::vector<PointModes> points;
    std::vector<std::vector<int>> columns;
    if (!followModes(k, angle, modes, false, points, columns, error))
        return false;
    const double theta = angleDegrees * kPi / 180.0;
    table.waveNumber = k;
    table.frequency.assign(rows, std::vector<double>(modes, 0.0));
    table.group.assign(rows, std::vector<double>(modes, 0.0));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(columns[r].size()); ++c) {
            const int j = columns[r][c];
            table.frequency[r][c] = points[r].omega[j];
            table.group[r][c] = std::cos(theta) * points[r].group1[j] + std::sin(theta) * points[r].group2[j];
        }
    return true;
}

bool WaveAnalysis::modeShape(double angleDegrees, double kMin, double kMax, int rows, int modes, double k,
                             int column, ModeShape &shape, std::string &error) const
{
    if (column < 0 || column >= modes) {
        error = "no mode column " + std::to_string(column + 1);
        return false;
    }
    std::vector<double> wave;
    for (int r = 0; r < rows; ++r) {
        const double kr = rows == 1 ? kMin : kMin + (kMax - kMin) * r / (rows - 1);
        if (kr < k * (1.0 - 1e-12))
            wave.push_back(kr);
    }
    wave.push_back(k);
    std::vector<double> angle(wave.size(), angleDegrees);
    std::vector<PointModes> points;
    std::vector<std::vector<int>> columns;
    if (!followModes(wave, angle, modes, false, points, columns, error))
        return false;
    const PointModes &last = points.back();
    const int j = columns.back()[column];
    const double theta = angleDegrees * kPi / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    shape.waveNumber = k;
    shape.angle = angleDegrees;
    shape.omega = last.omega[j];
    shape.group = c * last.group1[j] + s * last.group2[j];
    shape.points = m_model.fields(last.vectors.data() + static_cast<std::size_t>(j) * m_model.size(), k * c, k * s);
    double largest = 0.0, sign = 1.0;
    for (FieldPoint &point : shape.points) {
        if (!m_model.isShell()) { // along and across the wave vector
            const double u1 = point.u[0], u2 = point.u[1], s13 = point.s13, s23 = point.s23;
            point.u[0] = c * u1 + s * u2;
            point.u[1] = -s * u1 + c * u2;
            point.s13 = c * s13 + s * s23;
            point.s23 = -s * s13 + c * s23;
        }
        for (double u : point.u)
            if (std::abs(u) > largest) {
                largest = std::abs(u);
                sign = u > 0.0 ? 1.0 : -1.0;
            }
    }
    if (!(largest > 0.0)) {
        error = "the mode has no displacement";
        return false;
    }
    const double scale = sign / largest;
    for (FieldPoint &point : shape.points) {
        for (double &u : point.u)
            u *= scale;
        point.s33 *= scale;
        point.s13 *= scale;
        point.s23 *= scale;
    }
    return true;
}

bool WaveAnalysis::waveSurface(double k, int angles, int modes, WaveSurfaceTable &table, std::string &error) const
{
    std::vector<double> wave(angles, k), angle(angles);
    for (int a = 0; a < angles; ++a)
        angle[a] = angles == 1 ? 0.0 : 360.0 * a / (angles - 1);
    // The wave surfaces are those of the lowest modes in each direction: every direction is
    // solved for exactly that many, and the columns follow them around the circle.
    std::vector<PointModes> points;
    if (!sweep(wave, angle, std::vector<int>(angles, modes), std::vector<char>(angles, 1), points, error, true))
        return false;
    std::vector<std::vector<int>> columns;
    track(wave, angle, modes, points, columns);
    table.waveNumber = k;
    table.angle = angle;
    table.frequency.assign(angles, std::vector<double>(modes, 0.0));
    table.group1 = table.group2 = table.frequency;
    for (int a = 0; a < angles; ++a)
        for (int c = 0; c < static_cast<int>(columns[a].size()); ++c) {
            const int j = columns[a][c];
            table.frequency[a][c] = points[a].omega[j];
            table.group1[a][c] = points[a].group1[j];
            table.group2[a][c] = points[a].group2[j];
        }
    return true;
}

} // namespace kinesolv

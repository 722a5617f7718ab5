// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/BandEigen.h"

#include <cblas.h>
#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kinesolv {

namespace {

// Residual of a Ritz pair of the shifted inverse, relative to its Ritz value. The eigenvalue
// error of the final Rayleigh quotient is of the order of its square, the eigenvector error
// (which the group velocity sees) of the order of the bound itself over the relative gap.
constexpr double kResidualTolerance = 1e-10;
// Below this many unknowns a dense solve is as cheap as the iteration.
constexpr int kDenseLimit = 48;

} // namespace

bool BandEigenSolver::factorEnvelope()
{
    // Cholesky in band storage that skips what lies outside the envelope: in column j only
    // rows up to m_last[j] can be non-zero, and with m_last non-decreasing the factor fills
    // nothing beyond it. Element matrices of high order leave the outer diagonals mostly
    // empty (a node couples only to its own elements), so this halves the work of a plain
    // band factorisation and of each solve.
    BandMatrix &a = m_factor;
    const int n = a.n, kd = a.kd;
    m_last.resize(n);
    int reach = 0;
    for (int j = 0; j < n; ++j) {
        int last = j;
        for (int d = std::min(kd, n - 1 - j); d > 0; --d)
            if (a.at(j + d, j) != 0.0) {
                last = j + d;
                break;
            }
        reach = std::max(reach, last);
        m_last[j] = reach;
    }
    for (int j = 0; j < n; ++j) {
        double *column = a.ab.data() + static_cast<std::size_t>(j) * (kd + 1);
        if (!(column[0] > 0.0))
            return false;
        const double pivot = std::sqrt(column[0]);
        column[0] = pivot;
        const int last = m_last[j] - j;
        for (int d = 1; d <= last; ++d)
            column[d] /= pivot;
        for (int c = 1; c <= last; ++c) {
            double *target = a.ab.data() + static_cast<std::size_t>(j + c) * (kd + 1);
            const double factor = column[c];
            for (int r = c; r <= last; ++r)
                target[r - c] -= column[r] * factor; // A(j+r, j+c) -= L(j+r, j) L(j+c, j)
        }
    }
    return true;
}

void BandEigenSolver::solveEnvelope(double *x) const
{
    const BandMatrix &a = m_factor;
    const int n = a.n, ld = a.kd + 1;
    for (int j = 0; j < n; ++j) { // L y = b
        const double *column = a.ab.data() + static_cast<std::size_t>(j) * ld;
        const double y = x[j] / column[0];
        x[j] = y;
        const int last = m_last[j] - j;
        for (int d = 1; d <= last; ++d)
            x[j + d] -= column[d] * y;
    }
    for (int j = n - 1; j >= 0; --j) { // L' x = y
        const double *column = a.ab.data() + static_cast<std::size_t>(j) * ld;
        double sum = x[j];
        const int last = m_last[j] - j;
        for (int d = 1; d <= last; ++d)
            sum -= column[d] * x[j + d];
        x[j] = sum / column[0];
    }
}

bool BandEigenSolver::ritzPairs(int steps, int count, std::vector<double> &theta, std::vector<double> &s)
{
    // The largest count Ritz pairs of the Lanczos tridiagonal, ascending, vectors steps x count.
    // All values by implicit QL without vectors (O(steps^2)), then only the wanted vectors by
    // inverse iteration (O(steps) each): a full decomposition would cost O(steps^3) at every
    // look. A tridiagonal that splits (an exhausted start vector) takes the full decomposition.
    theta.assign(m_alpha.begin(), m_alpha.begin() + steps);
    m_offDiagonal.assign(m_beta.begin(), m_beta.begin() + steps);
    double scale = 0.0;
    for (int i = 0; i < steps; ++i)
        scale = std::max(scale, std::abs(theta[i]) + std::abs(m_offDiagonal[i]));
    bool splits = false;
    for (int i = 0; i + 1 < steps; ++i)
        splits = splits || !(std::abs(m_offDiagonal[i]) > 1e-14 * scale);
    s.resize(static_cast<std::size_t>(steps) * count);
    if (!splits && LAPACKE_dsterf(steps, theta.data(), m_offDiagonal.data()) == 0) {
        const int first = steps - count;
        std::copy(theta.begin() + first, theta.end(), theta.begin());
        theta.resize(count);
        m_tridiagonal.assign(m_alpha.begin(), m_alpha.begin() + steps);
        m_offDiagonal.assign(m_beta.begin(), m_beta.begin() + steps);
        m_integers.assign(static_cast<std::size_t>(2 * count + 2 * steps + 1), 1);
        lapack_int *block = m_integers.data(), *split = block + count, *work = split + 1, *failed = work + steps;
        split[0] = steps;
        m_work.resize(5 * static_cast<std::size_t>(steps));
        if (LAPACKE_dstein_work(LAPACK_COL_MAJOR, steps, m_tridiagonal.data(), m_offDiagonal.data(), count,
                                theta.data(), block, split, s.data(), steps, m_work.data(), work, failed)
            == 0)
            return true;
        theta.assign(m_alpha.begin(), m_alpha.begin() + steps);
        m_offDiagonal.assign(m_beta.begin(), m_beta.begin() + steps);
    }
    std::vector<double> all(static_cast<std::size_t>(steps) * steps);
    if (LAPACKE_dstev(LAPACK_COL_MAJOR, 'V', steps, theta.data(), m_offDiagonal.data(), all.data(), steps) != 0) {
        m_error = "the tridiagonal eigen-solve failed";
        return false;
    }
    std::copy(all.begin() + static_cast<std::ptrdiff_t>(steps - count) * steps, all.end(), s.begin());
    std::copy(theta.begin() + (steps - count), theta.end(), theta.begin());
    theta.resize(count);
    return true;
}

bool BandEigenSolver::lowest(const BandMatrix &k, const BandMatrix &m, int count, double shift, Eigenpairs &result,
                             const Eigenpairs *guess)
{
    const int n = k.n;
    const int kd = k.kd;
    count = std::min(count, n);
    if (n <= kDenseLimit || count * 3 >= n)
        return dense(k, m, count, result);

    m_factor.resize(n, kd);
    const BandMatrix *parts[2] = {&k, &m};
    const double coefficients[2] = {1.0, -shift};
    m_factor.combine(parts, coefficients, 2);
    if (!factorEnvelope()) {
        m_error = "the shifted stiffness is not positive definite";
        return false;
    }

    int capacity = std::min(n, 2 * count + 40);
    auto reserve = [&](int columns) {
        m_q.resize(static_cast<std::size_t>(n) * (columns + 1));
        m_p.resize(static_cast<std::size_t>(n) * (columns + 1));
        m_alpha.resize(columns + 1);
        m_beta.resize(columns + 1);
        m_h.resize(columns + 1);
    };
    reserve(capacity);
    m_z.resize(n);
    m_mz.resize(n);

    // The same start for every call: results do not depend on how a sweep is split.
    m_seed = 0x9e3779b97f4a7c15ULL;
    auto random = [this]() {
        m_seed ^= m_seed << 13;
        m_seed ^= m_seed >> 7;
        m_seed ^= m_seed << 17;
        return static_cast<double>(m_seed >> 11) / 9007199254740992.0 - 0.5;
    };
    auto startVector = [&](int column) {
        for (int i = 0; i < n; ++i)
            m_z[i] = random();
        if (column == 0 && guess && guess->n == n && guess->count() > 0) {
            // Sum of the nearby modes, with a random part large enough that a mode entering
            // the wanted range from above still shows within a few steps.
            m.multiply(m_z.data(), m_mz.data());
            const double randomNorm = std::sqrt(cblas_ddot(n, m_z.data(), 1, m_mz.data(), 1));
            const double weight = 0.3 * std::sqrt(static_cast<double>(guess->count())) / randomNorm;
            for (int i = 0; i < n; ++i)
                m_z[i] *= weight;
            for (int g = 0; g < guess->count(); ++g)
                cblas_daxpy(n, 1.0, guess->vector(g), 1, m_z.data(), 1);
        }
        for (int pass = 0; pass < 2 && column > 0; ++pass) {
            cblas_dgemv(CblasColMajor, CblasTrans, n, column, 1.0, m_p.data(), n, m_z.data(), 1, 0.0, m_h.data(), 1);
            cblas_dgemv(CblasColMajor, CblasNoTrans, n, column, -1.0, m_q.data(), n, m_h.data(), 1, 1.0, m_z.data(), 1);
        }
        m.multiply(m_z.data(), m_mz.data());
        const double norm = std::sqrt(cblas_ddot(n, m_z.data(), 1, m_mz.data(), 1));
        double *q = m_q.data() + static_cast<std::size_t>(column) * n;
        double *p = m_p.data() + static_cast<std::size_t>(column) * n;
        for (int i = 0; i < n; ++i) {
            q[i] = m_z[i] / norm;
            p[i] = m_mz[i] / norm;
        }
    };
    startVector(0);

    // A neighbouring wave vector converges in about as many steps as the last one did: look
    // first just before that.
    const int lookFrom = guess && guess->n == n ? m_steps - 2 : 0;
    int steps = 0;
    bool converged = false;
    std::vector<double> theta, s;
    while (true) {
        const int j = steps;
        const double *pj = m_p.data() + static_cast<std::size_t>(j) * n;
        std::copy(pj, pj + n, m_z.begin());
        solveEnvelope(m_z.data());
        // Three-term recurrence first, then one full reorthogonalisation pass against every
        // Lanczos vector; a second pass only when that pass removed much of what was left
        // (the DGKS criterion), which in practice is rare.
        if (j > 0)
            cblas_daxpy(n, -m_beta[j - 1], m_q.data() + static_cast<std::size_t>(j - 1) * n, 1, m_z.data(), 1);
        m_alpha[j] = cblas_ddot(n, pj, 1, m_z.data(), 1);
        cblas_daxpy(n, -m_alpha[j], m_q.data() + static_cast<std::size_t>(j) * n, 1, m_z.data(), 1);
        for (int pass = 0; pass < 2; ++pass) {
            const double before = cblas_ddot(n, m_z.data(), 1, m_z.data(), 1);
            cblas_dgemv(CblasColMajor, CblasTrans, n, j + 1, 1.0, m_p.data(), n, m_z.data(), 1, 0.0, m_h.data(), 1);
            cblas_dgemv(CblasColMajor, CblasNoTrans, n, j + 1, -1.0, m_q.data(), n, m_h.data(), 1, 1.0, m_z.data(), 1);
            m_alpha[j] += m_h[j];
            if (cblas_ddot(n, m_z.data(), 1, m_z.data(), 1) > 0.5 * before)
                break;
        }
        m.multiply(m_z.data(), m_mz.data());
        const double beta = std::sqrt(std::max(0.0, cblas_ddot(n, m_z.data(), 1, m_mz.data(), 1)));
        m_beta[j] = beta;
        steps = j + 1;
        // An exhausted Krylov space shows as a beta that is rounding noise against alpha.
        const bool exhausted = beta <= 1e-13 * std::abs(m_alpha[j]);
        // A look at the Ritz pairs costs about a Lanczos step: look only once convergence is
        // plausible (the wanted count plus a margin, or where the neighbour converged), then
        // every third step (looking at every step saves steps but not time).
        const int firstLook = std::min(n, std::max(count + std::max(6, count), lookFrom));
        if ((steps >= firstLook && (steps - firstLook) % 3 == 0) || steps == n || (exhausted && steps >= count)) {
            if (!ritzPairs(steps, count, theta, s))
                return false;
            converged = true;
            const double residualScale = exhausted ? 0.0 : beta;
            for (int i = 0; i < count && converged; ++i) {
                const double residual = std::abs(residualScale * s[static_cast<std::size_t>(i) * steps + steps - 1]);
                converged = residual <= kResidualTolerance * std::abs(theta[i]);
            }
            if (converged || steps == n)
                break;
        }
        if (steps == n)
            break;
        if (steps >= capacity) {
            capacity = std::min(n, capacity + count + 20);
            reserve(capacity);
        }
        if (exhausted) {
            m_beta[j] = 0.0;
            startVector(steps);
        } else {
            double *q = m_q.data() + static_cast<std::size_t>(steps) * n;
            double *p = m_p.data() + static_cast<std::size_t>(steps) * n;
            for (int i = 0; i < n; ++i) {
                q[i] = m_z[i] / beta;
                p[i] = m_mz[i] / beta;
            }
        }
    }
    m_steps = steps;
    if (!converged && steps < n) {
        m_error = "the Lanczos iteration did not converge";
        return false;
    }

    // Ritz vectors of the largest values of the shifted inverse: the lowest eigenvalues.
    result.n = n;
    result.values.resize(count);
    result.vectors.assign(static_cast<std::size_t>(n) * count, 0.0);
    std::vector<std::pair<double, int>> order(count);
    for (int c = 0; c < count; ++c) {
        // The Lanczos vectors are M-orthonormal, so the Ritz vectors are too; the Ritz value
        // carries the eigenvalue to the accuracy of the factorisation already.
        const int i = count - 1 - c;
        double *x = result.vector(c);
        cblas_dgemv(CblasColMajor, CblasNoTrans, n, steps, 1.0, m_q.data(), n,
                    s.data() + static_cast<std::size_t>(i) * steps, 1, 0.0, x, 1);
        order[c] = {shift + 1.0 / theta[i], c};
    }
    std::sort(order.begin(), order.end());
    std::vector<double> sorted(static_cast<std::size_t>(n) * count);
    for (int c = 0; c < count; ++c) {
        result.values[c] = order[c].first;
        std::copy(result.vector(order[c].second), result.vector(order[c].second) + n,
                  sorted.begin() + static_cast<std::ptrdiff_t>(c) * n);
    }
    result.vectors.swap(sorted);
    return true;
}

bool BandEigenSolver::dense(const BandMatrix &k, const BandMatrix &m, int count, Eigenpairs &result)
{
    const int n = k.n;
    count = std::min(count, n);
    std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0), b(static_cast<std::size_t>(n) * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = j; i <= std::min(n - 1, j + k.kd); ++i) {
            a[static_cast<std::size_t>(j) * n + i] = k.at(i, j);
            b[static_cast<std::size_t>(j) * n + i] = m.at(i, j);
        }
    std::vector<double> w(n);
    m_steps = 0;
    result.n = n;
    if (2 * count <= n) {
        // Only the wanted pairs: after the reduction to tridiagonal form, bisection and inverse
        // iteration for count of them cost little against the divide and conquer for all n
        // vectors. Repeated values come out as often as they repeat.
        std::vector<double> z(static_cast<std::size_t>(n) * count);
        std::vector<lapack_int> failed(n);
        lapack_int found = 0;
        const int info = LAPACKE_dsygvx(LAPACK_COL_MAJOR, 1, 'V', 'I', 'L', n, a.data(), n, b.data(), n, 0.0, 0.0, 1,
                                        count, 2.0 * LAPACKE_dlamch('S'), &found, w.data(), z.data(), n, failed.data());
        if (info == 0 && found == count) {
            result.values.assign(w.begin(), w.begin() + count);
            result.vectors.swap(z);
            return true;
        }
        if (info > n) {
            m_error = "the mass matrix is not positive definite";
            return false;
        }
        // Inverse iteration failed to converge for some vector: start again with everything.
        a.assign(static_cast<std::size_t>(n) * n, 0.0);
        b.assign(static_cast<std::size_t>(n) * n, 0.0);
        for (int j = 0; j < n; ++j)
            for (int i = j; i <= std::min(n - 1, j + k.kd); ++i) {
                a[static_cast<std::size_t>(j) * n + i] = k.at(i, j);
                b[static_cast<std::size_t>(j) * n + i] = m.at(i, j);
            }
    }
    const int info = LAPACKE_dsygvd(LAPACK_COL_MAJOR, 1, 'V', 'L', n, a.data(), n, b.data(), n, w.data());
    if (info != 0) {
        m_error = info > n ? "the mass matrix is not positive definite" : "the dense eigen-solve failed";
        return false;
    }
    result.values.assign(w.begin(), w.begin() + count);
    result.vectors.assign(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n) * count);
    return true;
}

} // namespace kinesolv

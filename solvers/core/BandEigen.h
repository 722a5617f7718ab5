// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/BandMatrix.h"

#include <lapacke.h>

#include <string>
#include <vector>

namespace kinesolv {

/// Eigenpairs of K x = lambda M x: values ascending, vectors column by column (n each),
/// each vector normalised to x' M x = 1.
struct Eigenpairs {
    int n = 0;
    std::vector<double> values;
    std::vector<double> vectors;
    int count() const { return static_cast<int>(values.size()); }
    const double *vector(int i) const { return vectors.data() + static_cast<std::size_t>(i) * n; }
    double *vector(int i) { return vectors.data() + static_cast<std::size_t>(i) * n; }
};

/**
 * The lowest eigenpairs of a symmetric band pencil (K, M), K positive semi-definite and M
 * positive definite. Shift-invert Lanczos with full reorthogonalisation in the M inner
 * product: each step costs one band triangular solve pair with the factor of K - sigma M and
 * one band product with M; values come back as Ritz values. Keeps its workspace
 * between calls, so a sweep over wave numbers does not allocate again. One object per thread.
 */
class BandEigenSolver {
public:
    /**
     * Computes the @p count lowest eigenpairs. @p shift must lie below the lowest eigenvalue
     * (K - shift M positive definite); a negative multiple of the expected spread is best.
     * @p guess, if given, holds approximate eigenvectors (those of a nearby wave vector); the
     * iteration then starts from their sum plus a random part, which shortens it.
     * Returns false with error() set if the factorisation or the iteration fails.
     */
    [[nodiscard]] bool lowest(const BandMatrix &k, const BandMatrix &m, int count, double shift, Eigenpairs &result,
                              const Eigenpairs *guess = nullptr);

    /// The same through a dense LAPACK solve of the whole pencil (for small cases, checks and
    /// wave number zero, where eigenvalues repeat).
    [[nodiscard]] bool dense(const BandMatrix &k, const BandMatrix &m, int count, Eigenpairs &result);

    const std::string &error() const { return m_error; }
    /// Lanczos steps taken by the last call of lowest().
    int steps() const { return m_steps; }

private:
    bool factorEnvelope();
    bool ritzPairs(int steps, int count, std::vector<double> &theta, std::vector<double> &s);
    void solveEnvelope(double *x) const;

    std::string m_error;
    std::vector<int> m_last; // last row that may be non-zero in each column of the factor
    int m_steps = 0;
    BandMatrix m_factor;
    std::vector<double> m_q;     // Lanczos vectors, column-major n x capacity
    std::vector<double> m_p;     // M times each Lanczos vector
    std::vector<double> m_alpha, m_beta, m_h, m_z, m_mz, m_ritz, m_tridiagonal, m_offDiagonal;
    std::vector<double> m_work;
    std::vector<lapack_int> m_integers;
    unsigned long long m_seed = 0x9e3779b97f4a7c15ULL;
};

} // namespace kinesolv

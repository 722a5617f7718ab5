// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

namespace kinesolv {

/// A real symmetric band matrix in LAPACK's lower band storage: column-major, (kd + 1) rows,
/// element (i, j) with j <= i <= j + kd kept at ab[(i - j) + j (kd + 1)].
struct BandMatrix {
    int n = 0;
    int kd = 0;
    /// Only diagonals at multiples of this offset can be non-zero (3 for a mass matrix that
    /// couples like components only); products skip the others.
    int stride = 1;
    /// Optional envelope: the last row that may be non-zero in each column (non-decreasing);
    /// empty means the full band. Products stop there.
    std::vector<int> reach;
    std::vector<double> ab;

    void resize(int size, int bandwidth)
    {
        n = size;
        kd = bandwidth;
        stride = 1;
        reach.clear();
        ab.assign(static_cast<std::size_t>(kd + 1) * n, 0.0);
    }
    int ld() const { return kd + 1; }
    /// Lower-triangle element, i >= j, i - j <= kd.
    double &at(int i, int j) { return ab[static_cast<std::size_t>(i - j) + static_cast<std::size_t>(j) * (kd + 1)]; }
    double at(int i, int j) const { return ab[static_cast<std::size_t>(i - j) + static_cast<std::size_t>(j) * (kd + 1)]; }

    /// Any element of the full symmetric matrix (zero outside the band).
    double get(int i, int j) const
    {
        if (i < j)
            std::swap(i, j);
        return i - j > kd ? 0.0 : at(i, j);
    }

    /// this := sum of coefficient[p] * matrix[p]; all matrices of the same shape.
    void combine(const BandMatrix *const *matrices, const double *coefficients, int count)
    {
        reach = matrices[0]->reach;
        const std::size_t size = ab.size();
        for (std::size_t e = 0; e < size; ++e) {
            double sum = 0.0;
            for (int p = 0; p < count; ++p)
                sum += coefficients[p] * matrices[p]->ab[e];
            ab[e] = sum;
        }
    }

    /// How far below the diagonal column j can hold non-zeros.
    int lastOffset(int j) const
    {
        if (!reach.empty())
            return reach[j] - j;
        return j + kd < n - 1 ? kd : n - 1 - j;
    }

    /// Sets the envelope from the non-zeros of this and @p others (same shape).
    void findReach(const BandMatrix *const *others, int count)
    {
        reach.assign(n, 0);
        int last = 0;
        for (int j = 0; j < n; ++j) {
            int here = j;
            for (int p = -1; p < count; ++p) {
                const BandMatrix &m = p < 0 ? *this : *others[p];
                for (int d = (j + kd < n - 1 ? kd : n - 1 - j); d > here - j; --d)
                    if (m.at(j + d, j) != 0.0) {
                        here = j + d;
                        break;
                    }
            }
            last = last > here ? last : here;
            reach[j] = last;
        }
    }

    /// x' A y over the full symmetric matrix.
    double bilinear(const double *x, const double *y) const
    {
        double sum = 0.0;
        for (int j = 0; j < n; ++j) {
            const double *column = ab.data() + static_cast<std::size_t>(j) * (kd + 1);
            double s = column[0] * x[j] * y[j];
            const int last = lastOffset(j);
            for (int d = stride; d <= last; d += stride)
                s += column[d] * (x[j + d] * y[j] + x[j] * y[j + d]);
            sum += s;
        }
        return sum;
    }

    /// y := A x over the full symmetric matrix.
    void multiply(const double *x, double *y) const
    {
        for (int i = 0; i < n; ++i)
            y[i] = 0.0;
        for (int j = 0; j < n; ++j) {
            const double *column = ab.data() + static_cast<std::size_t>(j) * (kd + 1);
            double s = column[0] * x[j];
            const int last = lastOffset(j);
            const double xj = x[j];
            for (int d = stride; d <= last; d += stride) {
                s += column[d] * x[j + d];
                y[j + d] += column[d] * xj;
            }
            y[j] += s;
        }
    }
};

} // namespace kinesolv

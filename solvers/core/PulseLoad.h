// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulseInput.h"

#include <vector>

namespace kinesolv {

/**
 * The band limit of every load: the spectrum is multiplied by
 *     W(w) = (erf((wc + w) / s) + erf((wc - w) / s)) / 2,   wc = 0.6 wmax, s = 0.4 wmax / 4.5,
 * a box up to wc smoothed by a Gaussian: 1 within 1e-9 below 0.2 wmax, 1/2 at 0.6 wmax,
 * 1e-10 at wmax and set to 0 from there up. In time the load is convolved with
 *     w(t) = sin(wc t) / (pi t) exp(-s^2 t^2 / 4),
 * which falls below 1e-12 of its peak after halfWidth() and is taken as 0 beyond.
 */
class BandTaper {
public:
    explicit BandTaper(double band);
    double band() const { return m_band; }
    double operator()(double omega) const;
    /// w(t), w'(t), w''(t).
    void kernel(double t, double &value, double &first, double &second) const;
    double halfWidth() const { return m_halfWidth; }

private:
    double m_band, m_centre, m_width, m_halfWidth;
};

/**
 * The band-limited load f~ = w * f and its second derivative on a uniform time grid, for the
 * step, impulse, table and switched-on sine loads (the harmonic load has no time history).
 */
class FilteredLoad {
public:
    FilteredLoad(const BandTaper &taper, LoadType type, double frequency, const ForceTable *table);
    /// Earliest time where the load differs from 0 (before the taper's spread).
    double start() const;
    /// f~ and f~'' at t = first + i step, i < count.
    void sample(double first, double step, int count, std::vector<double> &value, std::vector<double> &second) const;

private:
    /// Integrals of the kernel: W0(s) = int_-inf^s w, R(s) = int_-inf^s (s - u) w(u) du.
    void integrals(double s, double &w0, double &ramp) const;

    const BandTaper &m_taper;
    LoadType m_type;
    double m_frequency;
    /// Piecewise-linear load as jumps of value and slope at node times.
    std::vector<double> m_nodeTime, m_valueJump, m_slopeJump;
    // W0 and W1 = int_-inf^s u w(u) du tabulated on [0, halfWidth] with their derivatives.
    double m_tableStep = 0.0;
    std::vector<double> m_w0, m_w1;
};

} // namespace kinesolv

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulseLoad.h"

#include "core/Waveguide.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace kinesolv {

namespace {

constexpr double kPi = 3.14159265358979323846;
/// Kernel values below this fraction of the peak are dropped.
constexpr double kKernelFloor = 1e-12;

/// sin(c t) / (pi t) and its first two derivatives, by series near t = 0.
void sinc(double c, double t, double &a, double &a1, double &a2)
{
    const double x = c * t;
    if (std::abs(x) < 1e-2) {
        const double c3 = c * c * c, c5 = c3 * c * c;
        a = (c - c3 * t * t / 6.0 + c5 * t * t * t * t / 120.0) / kPi;
        a1 = (-c3 * t / 3.0 + c5 * t * t * t / 30.0) / kPi;
        a2 = (-c3 / 3.0 + c5 * t * t / 10.0) / kPi;
        return;
    }
    const double s = std::sin(x), co = std::cos(x);
    a = s / (kPi * t);
    a1 = (x * co - s) / (kPi * t * t);
    a2 = (-(x * x - 2.0) * s - 2.0 * x * co) / (kPi * t * t * t);
}

/// Cubic Hermite interpolation on [0, h] from values and slopes at both ends.
double hermite(double y0, double d0, double y1, double d1, double h, double s)
{
    const double u = s / h, u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * y0 + (u3 - 2 * u2 + u) * h * d0 + (-2 * u3 + 3 * u2) * y1 + (u3 - u2) * h * d1;
}

} // namespace

BandTaper::BandTaper(double band)
    : m_band(band)
    , m_centre(0.6 * band)
    , m_width(0.4 * band / 4.5)
    , m_halfWidth(2.0 * std::sqrt(-std::log(kKernelFloor)) / m_width)
{
}

double BandTaper::operator()(double omega) const
{
    if (std::abs(omega) >= m_band)
        return 0.0;
    return 0.5 * (std::erf((m_centre + omega) / m_width) + std::erf((m_centre - omega) / m_width));
}

void BandTaper::kernel(double t, double &value, double &first, double &second) const
{
    double a = 0.0, a1 = 0.0, a2 = 0.0;
    sinc(m_centre, t, a, a1, a2);
    const double q = m_width * m_width / 4.0;
    const double g = std::exp(-q * t * t);  // Gaussian window
    const double g1 = -2.0 * q * t * g;     // its derivative
    const double g2 = (4.0 * q * q * t * t - 2.0 * q) * g;
    value = a * g;
    first = a1 * g + a * g1;
    second = a2 * g + 2.0 * a1 * g1 + a * g2;
}

FilteredLoad::FilteredLoad(const BandTaper &taper, LoadType type, double frequency, const ForceTable *table)
    : m_taper(taper)
    , m_type(type)
    , m_frequency(frequency)
{
    if (type == LoadType::Step) {
        m_nodeTime = {0.0};
        m_valueJump = {1.0};
        m_slopeJump = {0.0};
    } else if (type == LoadType::Table && table) {
        // Zero before the first sample, linear between samples, held after the last: jumps of
        // value at the first sample (and at repeated times), jumps of slope at every sample.
        const std::size_t n = table->time.size();
        double value = 0.0, slope = 0.0, last = n ? table->time.front() : 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = table->time[i];
            const double left = value + slope * (t - last);
            double next = 0.0;
            if (i + 1 < n && table->time[i + 1] > t)
                next = (table->value[i + 1] - table->value[i]) / (table->time[i + 1] - t);
            m_nodeTime.push_back(t);
            m_valueJump.push_back(table->value[i] - left);
            m_slopeJump.push_back(next - slope);
            value = table->value[i];
            slope = next;
            last = t;
        }
    }
    // Kernel integrals on [0, halfWidth] by 6-point Gauss-Legendre on each table step.
    const double halfWidth = taper.halfWidth();
    m_tableStep = 0.05 / taper.band();
    const int steps = static_cast<int>(std::ceil(halfWidth / m_tableStep));
    m_tableStep = halfWidth / steps;
    std::vector<double> points, weights;
    gaussLegendre(6, points, weights);
    m_w0.assign(steps + 1, 0.0);
    m_w1.assign(steps + 1, 0.0);
    for (int k = 0; k < steps; ++k) {
        double i0 = 0.0, i1 = 0.0;
        for (std::size_t q = 0; q < points.size(); ++q) {
            const double u = (k + 0.5 * (points[q] + 1.0)) * m_tableStep;
            double w = 0.0, w1 = 0.0, w2 = 0.0;
            taper.kernel(u, w, w1, w2);
            i0 += 0.5 * m_tableStep * weights[q] * w;     // w du
            i1 += 0.5 * m_tableStep * weights[q] * u * w; // u w du
        }
        m_w0[k + 1] = m_w0[k] + i0;
        m_w1[k + 1] = m_w1[k] + i1;
    }
}

double FilteredLoad::start() const
{
    return m_type == LoadType::Table && !m_nodeTime.empty() ? std::min(0.0, m_nodeTime.front()) : 0.0;
}

void FilteredLoad::integrals(double s, double &w0, double &ramp) const
{
    // W0(s) = 1/2 total + I0(|s|) sign s, W1(s) = I1(|s|) - I1(inf), total = int w = W(0).
    const double halfWidth = m_taper.halfWidth();
    const double total = 2.0 * m_w0.back();
    const double a = std::abs(s);
    if (a >= halfWidth) {
        w0 = s > 0.0 ? total : 0.0;
        ramp = s > 0.0 ? s * total : 0.0;
        return;
    }
    const int k = std::min(static_cast<int>(a / m_tableStep), static_cast<int>(m_w0.size()) - 2);
    const double u0 = k * m_tableStep, u1 = u0 + m_tableStep;
    double v0 = 0.0, v1 = 0.0, d = 0.0, e = 0.0;
    m_taper.kernel(u0, v0, d, e);
    m_taper.kernel(u1, v1, d, e);
    const double i0 = hermite(m_w0[k], v0, m_w0[k + 1], v1, m_tableStep, a - u0);
    const double i1 = hermite(m_w1[k], u0 * v0, m_w1[k + 1], u1 * v1, m_tableStep, a - u0);
    w0 = 0.5 * total + (s >= 0.0 ? i0 : -i0);
    const double w1 = i1 - m_w1.back();
    ramp = s * w0 - w1;
}

void FilteredLoad::sample(double first, double step, int count, std::vector<double> &value,
                          std::vector<double> &second) const
{
    value.assign(count, 0.0);
    second.assign(count, 0.0);
    const double halfWidth = m_taper.halfWidth();
    if (m_type == LoadType::Impulse) {
        for (int i = 0; i < count; ++i) {
            double w1 = 0.0;
            m_taper.kernel(first + i * step, value[i], w1, second[i]);
        }
        return;
    }
    if (m_type == LoadType::Sine) {
        // f~ = Im(exp(i w0 t) Psi(t)), Psi(t) = int_-inf^t w(u) exp(-i w0 u) du, built up cell by
        // cell; f~'' = -w0^2 f~ + w0 w(t) (the switch-on's kink).
        std::vector<double> points, weights;
        gaussLegendre(6, points, weights);
        const double w0 = m_frequency;
        std::complex<double> psi = 0.0;
        auto integrate = [&](double from, double to) {
            from = std::max(from, -halfWidth);
            to = std::min(to, halfWidth);
            if (to <= from)
                return;
            const int pieces = static_cast<int>(std::ceil((to - from) * m_taper.band() / 0.5));
            const double h = (to - from) / pieces;
            for (int p = 0; p < pieces; ++p)
                for (std::size_t q = 0; q < points.size(); ++q) {
                    const double u = from + (p + 0.5 * (points[q] + 1.0)) * h;
                    double w = 0.0, d1 = 0.0, d2 = 0.0;
                    m_taper.kernel(u, w, d1, d2);
                    psi += 0.5 * h * weights[q] * w * std::polar(1.0, -w0 * u);
                }
        };
        integrate(-halfWidth, first);
        for (int i = 0; i < count; ++i) {
            const double t = first + i * step;
            if (i > 0)
                integrate(t - step, t);
            value[i] = std::imag(std::polar(1.0, w0 * t) * psi);
            double w = 0.0, d1 = 0.0, d2 = 0.0;
            m_taper.kernel(t, w, d1, d2);
            second[i] = -w0 * w0 * value[i] + w0 * w;
        }
        return;
    }
    // Step and table: f~ = sum of value jumps W0(t - T) and slope jumps R(t - T);
    // f~'' = sum of value jumps w'(t - T) and slope jumps w(t - T).
    for (std::size_t j = 0; j < m_nodeTime.size(); ++j) {
        for (int i = 0; i < count; ++i) {
            const double s = first + i * step - m_nodeTime[j];
            if (s <= -halfWidth)
                continue;
            double w0 = 0.0, ramp = 0.0;
            integrals(s, w0, ramp);
            value[i] += m_valueJump[j] * w0 + m_slopeJump[j] * ramp;
            if (s < halfWidth) {
                double w = 0.0, w1 = 0.0, w2 = 0.0;
                m_taper.kernel(s, w, w1, w2);
                second[i] += m_valueJump[j] * w1 + m_slopeJump[j] * w;
            }
        }
    }
}

} // namespace kinesolv

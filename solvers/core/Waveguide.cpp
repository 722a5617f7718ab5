// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Waveguide.h"

#include <Eigen/Dense>

#include <cmath>

namespace kinesolv {

namespace {

constexpr double kPi = 3.14159265358979323846;

/// Legendre polynomial P_n(x) and P_{n-1}(x) by the three-term recursion.
void legendre(int n, double x, double &pn, double &pnm1)
{
    // P_0 = 1 and P_1 = x seed the recursion. For n = 1 the loop does not run and the result is
    // P_1 = x with P_0 = 1. For n = 0 the lower polynomial is reported as 0.
    double p0 = 1.0, p1 = x;
    if (n == 0) {
        pn = 1.0;
        pnm1 = 0.0;
        return;
    }
    for (int k = 2; k <= n; ++k) {
        // k P_k = (2k - 1) x P_{k-1} - (k - 1) P_{k-2}. For example, k = 2 gives (3 x^2 - 1) / 2.
        const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
    }
    pn = p1;
    pnm1 = p0;
}

/// Values and z-derivatives of the Lagrange basis on @p nodes at @p x (reference element).
void lagrange(const std::vector<double> &nodes, double x, double *value, double *derivative)
{
    // value and derivative must each hold nodes.size() entries. Basis a is the product over b != a
    // of (x - x_b) / (x_a - x_b).
    const int count = static_cast<int>(nodes.size());
    for (int a = 0; a < count; ++a) {
        double v = 1.0, d = 0.0;
        for (int b = 0; b < count; ++b) {
            if (b == a)
                continue;
            const double scale = 1.0 / (nodes[a] - nodes[b]);
            d = d * (x - nodes[b]) * scale + v * scale; // product rule, built factor by factor
            // v is updated only after d, so the d line used the product of the earlier factors.
            // Swapping the two lines would count the new factor twice.
            v *= (x - nodes[b]) * scale;
        }
        value[a] = v;
        derivative[a] = d;
    }
}

} // namespace

// The interior guesses are Chebyshev-Lobatto points -cos(pi i / p), already ascending. For p = 1
// there are no interior nodes and the result is {-1, 1}.
std::vector<double> lobattoNodes(int order)
{
    std::vector<double> x(order + 1);
    for (int i = 0; i <= order; ++i)
        x[i] = -std::cos(kPi * i / order);
    // Newton on (1 - x^2) P'_p(x) = 0 written through P_p and P_{p-1}.
    for (int i = 1; i < order; ++i) {
        for (int iteration = 0; iteration < 100; ++iteration) {
            double pn = 0.0, pnm1 = 0.0;
            legendre(order, x[i], pn, pnm1);
            // (1 - x^2) P'_p = p (P_{p-1} - x P_p), and its derivative is -p (p + 1) P_p by
            // Legendre's equation. Their quotient is the Newton step (x P_p - P_{p-1}) / ((p + 1)
            // P_p).
            const double step = (x[i] * pn - pnm1) / ((order + 1) * pn);
            x[i] -= step;
            // Each node stops once the step falls below 1e-16, or after 100 iterations at most.
            if (std::abs(step) < 1e-16)
                break;
        }
    }
    // The end nodes are not roots of P'_p, so they are set to exactly -1 and 1 rather than left at
    // the rounded cosine guesses.
    x[0] = -1.0;
    x[order] = 1.0;
    return x;
}

void gaussLegendre(int count, std::vector<double> &points, std::vector<double> &weights)
{
    points.resize(count);
    weights.resize(count);
    for (int i = 0; i < count; ++i) {
        // The minus sign makes the guesses, and so the points, ascending.
        double x = -std::cos(kPi * (i + 0.75) / (count + 0.5));
        double derivative = 1.0;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double pn = 0.0, pnm1 = 0.0;
            legendre(count, x, pn, pnm1);
            // This uses the identity (x^2 - 1) P'_n = n (x P_n - P_{n-1}).
            derivative = count * (x * pn - pnm1) / (x * x - 1.0); // P'_n
            const double step = pn / derivative;
            x -= step;
            if (std::abs(step) < 1e-16)
                break;
        }
        double pn = 0.0, pnm1 = 0.0;
        legendre(count, x, pn, pnm1);
        // P'_n is re-evaluated at the converged root, because the weight 2 / ((1 - x^2) P'_n^2)
        // needs it there. For count = 1: x = 0, P'_1 = 1, weight 2. For count = 2: x = ±1/sqrt(3),
        // weights 1.
        derivative = count * (x * pn - pnm1) / (x * x - 1.0);
        points[i] = x;
        weights[i] = 2.0 / ((1.0 - x * x) * derivative * derivative);
    }
}

Matrix6 plyStiffness(const PlyMaterial &m)
{
    // Transverse isotropy about the fibre makes direction 3 copy direction 2. G23 then follows
    // from E2 and v23.
    const double e3 = m.e2, g13 = m.g12, v13 = m.v12;
    const double g23 = m.e2 / (2.0 * (1.0 + m.v23));
    Eigen::Matrix3d s;
    s << 1.0 / m.e1, -m.v12 / m.e1, -v13 / m.e1,
        -m.v12 / m.e1, 1.0 / m.e2, -m.v23 / m.e2,
        -v13 / m.e1, -m.v23 / m.e2, 1.0 / e3;
    // The normal block is the inverse of the compliance. Averaging it with its transpose removes
    // the asymmetry that rounding in the inverse leaves.
    const Eigen::Matrix3d c = s.inverse();
    Matrix6 result = Matrix6::Zero();
    result.topLeftCorner<3, 3>() = 0.5 * (c + c.transpose());
    // Voigt positions 3, 4 and 5 are the 23, 13 and 12 shears, each decoupled from the others in
    // the ply axes.
    result(3, 3) = g23;
    result(4, 4) = g13;
    result(5, 5) = m.g12;
    return result;
}

Matrix6 rotateAboutNormal(const Matrix6 &c, double angleDegrees)
{
    const double phi = angleDegrees * kPi / 180.0;
    // At 0 degrees t is the identity and c is returned unchanged. At 90 degrees t swaps 11 with 22
    // and 23 with 13, with sign flips that cancel in t c t'.
    const double m = std::cos(phi), n = std::sin(phi);
    // Frame stresses from ply stresses, engineering shear: sigma = T sigma_ply, eps_ply = T' eps.
    Matrix6 t = Matrix6::Zero();
    t(0, 0) = m * m;  t(0, 1) = n * n;  t(0, 5) = -2.0 * m * n;
    t(1, 0) = n * n;  t(1, 1) = m * m;  t(1, 5) = 2.0 * m * n;
    t(2, 2) = 1.0;
    t(3, 3) = m;      t(3, 4) = n;
    t(4, 3) = -n;     t(4, 4) = m;
    t(5, 0) = m * n;  t(5, 1) = -m * n; t(5, 5) = m * m - n * n;
    // t only mixes {11, 22, 33, 12} among themselves and {23, 13} among themselves. The rotated
    // stiffness therefore keeps the two groups uncoupled, which fields relies on.
    Matrix6 result = t * c * t.transpose();
    return 0.5 * (result + result.transpose());
}

bool WaveguideModel::build(const HybridInput &input, const Discretisation &discretisation, std::string &error)
{
    const int layerCount = static_cast<int>(input.layers.size());
    if (layerCount == 0 || static_cast<int>(discretisation.elementsPerLayer.size()) != layerCount
        || discretisation.order < 1) {
        error = "no layers to discretise";
        return false;
    }
    const double thickness = input.totalThickness();
    // Every modulus and density is scaled by the first material, so the input needs at least one
    // material.
    const PlyMaterial &reference = input.materials.front();
    m_shell = input.model == StructureModel::Shell;
    m_order = discretisation.order;
    const int p = m_order;
    m_elementCount = 0;
    m_nodeZ.clear();
    m_elements.clear();
    m_layerStiffness.clear();
    m_radius = m_shell ? input.radius / thickness : 0.0;
    for (int count : discretisation.elementsPerLayer)
        m_elementCount += count;
    // Neighbouring elements share their end node, so e elements of order p have e p + 1 nodes. For
    // example, 3 elements of order 4 give 13 nodes and 39 unknowns.
    const int nodeCount = m_elementCount * p + 1;
    m_n = 3 * nodeCount;
    // One element couples 3 (p + 1) unknowns, so row and column differ by at most 3 p + 2. For p =
    // 4 this is 14.
    m_kd = 3 * p + 2;
    for (BandMatrix &matrix : m_matrices)
        matrix.resize(m_n, m_kd);
    for (std::vector<double> &column : m_translation)
        column.assign(m_n, 0.0);
    m_matrices[Mass].stride = 3; // the mass couples like components of nodes only

    const std::vector<double> nodes = lobattoNodes(p);
    std::vector<double> points, weights;
    // Products of two basis functions have degree 2p; the shell's 1/r and r weights are not
    // polynomial, and four more points bring their quadrature error below the target.
    gaussLegendre(m_shell ? p + 5 : p + 1, points, weights);
    const int q = static_cast<int>(points.size());
    std::vector<double> value(p + 1), derivative(p + 1);

    const int m = 3 * (p + 1); // element unknowns; index m is the uniform normal translation
    Eigen::MatrixXd e[3], ce[3], g[6];
    Eigen::MatrixXd mass(p + 1, p + 1);
    Eigen::VectorXd massTranslation(p + 1);
    const double radius = m_shell ? input.radius / thickness : 0.0;

    // z runs from -1/2 at the bottom (inner) face and advances by each layer's thickness fraction.
    double z = -0.5;
    int element = 0;
    for (int layerIndex = 0; layerIndex < layerCount; ++layerIndex) {
        const Layer &layer = input.layers[layerIndex];
        // layer.type is 1-based into materials.
        const PlyMaterial &material = input.materials[layer.type - 1];
        const Matrix6 c = rotateAboutNormal(plyStiffness(material), layer.angle) / reference.g12;
        m_layerStiffness.push_back(c);
        const double rho = material.densityRatio / reference.densityRatio;
        const int pieces = discretisation.elementsPerLayer[layerIndex];
        // A layer's elements all have equal thickness, as a fraction of the total.
        const double h = layer.thickness / thickness / pieces;
        for (int piece = 0; piece < pieces; ++piece, ++element) {
            const double z0 = z + piece * h;
            m_elements.push_back({z0, h, layerIndex});
            // Each element after the first skips its first node, which is the previous element's
            // last. m_nodeZ thus ends with exactly nodeCount positions.
            for (int a = (element == 0 ? 0 : 1); a <= p; ++a)
                m_nodeZ.push_back(z0 + 0.5 * h * (nodes[a] + 1.0));
            for (Eigen::MatrixXd &matrix : g)
                matrix.setZero(m + 1, m + 1);
            mass.setZero();
            massTranslation.setZero();
            double massSelf = 0.0;
            for (int point = 0; point < q; ++point) {
                const double zq = z0 + 0.5 * h * (points[point] + 1.0);
                lagrange(nodes, points[point], value.data(), derivative.data());
                for (double &d : derivative)
                    d *= 2.0 / h; // d/dz
                const double r = radius + zq;
                const double curvature = m_shell ? 1.0 / r : 0.0;  // 1/r
                const double stretch = m_shell ? radius / r : 1.0; // R/r: k2 at radius r
                // The weight combines the Gauss weight, the Jacobian h / 2 and, for a shell, the
                // area factor r / R.
                const double weight = weights[point] * 0.5 * h * (m_shell ? r / radius : 1.0); // dz, r/R
                for (Eigen::MatrixXd &matrix : e)
                    matrix.setZero(6, m + 1);
                // Strain = i a + b with a = (e11, e22, e33, ., ., g12), b = (., ., ., g23, g13, .).
                for (int a = 0; a <= p; ++a) {
                    const int u1 = 3 * a, u2 = 3 * a + 1, w = 3 * a + 2;
                    const double n = value[a], dn = derivative[a];
                    e[0](1, w) += curvature * n;          // w / r
                    e[0](2, w) += dn;                     // w'
                    e[0](3, u2) += dn - curvature * n;    // u2' - u2 / r
                    e[0](4, u1) += dn;                    // u1'
                    e[1](0, u1) += n;                     // k1 u1
                    e[1](5, u2) += n;                     // k1 u2
                    e[1](4, w) -= n;                      // -k1 w
                    e[2](1, u2) += stretch * n;           // k2 u2
                    e[2](5, u1) += stretch * n;           // k2 u1
                    e[2](3, w) -= stretch * n;            // -k2 w
                }
                // A uniform w = 1 has no z-derivative, so only the terms in w itself remain in
                // column m. They are assigned rather than added, because the loop above never
                // writes column m.
                e[0](1, m) = curvature; // the translation: w = 1, w' = 0
                e[1](4, m) = -1.0;
                e[2](3, m) = -stretch;
                for (int s = 0; s < 3; ++s)
                    ce[s].noalias() = c * e[s];
                // Only the six products e_i' C e_j with i <= j are integrated. The mixed ones are
                // completed with their transposes below, so that each K part is symmetric.
                g[0].noalias() += weight * e[0].transpose() * ce[0];
                g[1].noalias() += weight * e[0].transpose() * ce[1];
                g[2].noalias() += weight * e[0].transpose() * ce[2];
                g[3].noalias() += weight * e[1].transpose() * ce[1];
                g[4].noalias() += weight * e[1].transpose() * ce[2];
                g[5].noalias() += weight * e[2].transpose() * ce[2];
                for (int a = 0; a <= p; ++a) {
                    for (int b = 0; b <= p; ++b)
                        mass(a, b) += weight * rho * value[a] * value[b];
                    massTranslation(a) += weight * rho * value[a];
                }
                // massSelf is the integral of the density, the uniform translation's own mass
                // within this element.
                massSelf += weight * rho;
            }
            // Symmetric parts: K = G00 + k1 (G01 + G10) + k2 (G02 + G20) + k1^2 G11 + ...
            const Eigen::MatrixXd local[6] = {g[0], g[1] + g[1].transpose(), g[2] + g[2].transpose(),
                                              g[3], g[4] + g[4].transpose(), g[5]};
            // Shared end nodes put element e's unknowns at 3 e p. A shared node therefore sums the
            // contributions of both elements.
            const int firstNode = element * p;
            auto global = [&](int l) { return 3 * firstNode + l; };
            for (int s = 0; s < 6; ++s) {
                BandMatrix &target = m_matrices[s];
                // Only the lower triangle, i >= j, is stored.
                for (int j = 0; j < m; ++j)
                    for (int i = j; i < m; ++i)
                        target.at(global(i), global(j)) += local[s](i, j);
                // The top node's normal displacement is the unknown the translation replaces. Its
                // coupling is not stored there; slot n-1 instead accumulates the translation's own
                // term from every element.
                for (int i = 0; i < m; ++i)
                    if (global(i) != m_n - 1)
                        m_translation[s][global(i)] += local[s](i, m);
                m_translation[s][m_n - 1] += local[s](m, m);
            }
            BandMatrix &targetMass = m_matrices[Mass];
            for (int b = 0; b <= p; ++b)
                for (int a = b; a <= p; ++a)
                    for (int component = 0; component < 3; ++component)
                        targetMass.at(global(3 * a + component), global(3 * b + component)) += mass(a, b);
            // The translation moves only w, so only component 2 of each node couples to it through
            // the mass.
            for (int a = 0; a <= p; ++a)
                if (global(3 * a + 2) != m_n - 1)
                    m_translation[Mass][global(3 * a + 2)] += massTranslation(a);
            m_translation[Mass][m_n - 1] += massSelf;
        }
        z += layer.thickness / thickness;
    }
    // All matrices share the envelope of the element couplings.
    const BandMatrix *others[MatrixCount - 1];
    // Matrix 0 finds its reach over itself and the six others. That reach is then copied to each,
    // so all seven share one envelope.
    for (int p = 1; p < MatrixCount; ++p)
        others[p - 1] = &m_matrices[p];
    m_matrices[0].findReach(others, MatrixCount - 1);
    for (int p = 1; p < MatrixCount; ++p)
        m_matrices[p].reach = m_matrices[0].reach;
    return true;
}

std::vector<FieldPoint> WaveguideModel::fields(const double *x, double k1, double k2) const
{
    const int p = m_order;
    const std::vector<double> nodes = lobattoNodes(p);
    std::vector<double> value(p + 1), derivative(p + 1);
    std::vector<FieldPoint> points;
    for (std::size_t e = 0; e < m_elements.size(); ++e) {
        const Element &element = m_elements[e];
        const Matrix6 &c = m_layerStiffness[element.layer];
        // A node shared by two elements of one layer is output once. At a layer interface the node
        // is repeated, giving the traction from each side.
        const bool continues = e > 0 && m_elements[e - 1].layer == element.layer;
        // For p = 2, steps 0 to 4 give node 0, a midpoint, node 1, a midpoint and node 2. That is
        // 5 points, or 4 when the element continues a layer.
        for (int step = continues ? 1 : 0; step <= 2 * p; ++step) {
            // Nodes at even steps, half-way between them at odd ones.
            const double xi = step % 2 == 0 ? nodes[step / 2] : 0.5 * (nodes[step / 2] + nodes[step / 2 + 1]);
            lagrange(nodes, xi, value.data(), derivative.data());
            const double zq = element.z0 + 0.5 * element.h * (xi + 1.0);
            const double r = m_radius + zq;
            const double curvature = m_shell ? 1.0 / r : 0.0;
            const double stretch = m_shell ? m_radius / r : 1.0;
            FieldPoint point;
            // The shift moves z from the -1/2..1/2 frame to 0 at the bottom face and 1 at the top.
            point.z = zq + 0.5;
            point.layer = element.layer;
            double du[3] = {0.0, 0.0, 0.0};
            // Shared end nodes put element e's unknowns at 3 e p, the same offset used in build.
            const double *local = x + 3 * static_cast<std::ptrdiff_t>(e) * p;
            for (int a = 0; a <= p; ++a)
                for (int i = 0; i < 3; ++i) {
                    point.u[i] += value[a] * local[3 * a + i];
                    du[i] += derivative[a] * 2.0 / element.h * local[3 * a + i];
                }
            // Strain = i a + b (as in build): a = (e11, e22, e33, ., ., g12), b = (., ., ., g23, g13, .).
            Eigen::Matrix<double, 6, 1> a = Eigen::Matrix<double, 6, 1>::Zero(), b = a;
            a(0) = k1 * point.u[0];
            a(1) = stretch * k2 * point.u[1] + curvature * point.u[2];
            a(2) = du[2];
            a(5) = k1 * point.u[1] + stretch * k2 * point.u[0];
            b(3) = du[1] - curvature * point.u[1] - stretch * k2 * point.u[2];
            b(4) = du[0] - k1 * point.u[2];
            // Because the rotated stiffness keeps {11, 22, 33, 12} and {23, 13} apart, s33 comes
            // from a alone, and s23 and s13 from b alone.
            const Eigen::Matrix<double, 6, 1> sa = c * a, sb = c * b;
            point.s33 = sa(2);
            point.s23 = sb(3);
            point.s13 = sb(4);
            points.push_back(point);
        }
    }
    return points;
}

void WaveguideModel::assemble(double k1, double k2, BandMatrix &k) const
{
    // Storage is resized only when the shape differs, so a reused workspace matrix keeps its
    // allocation.
    if (k.n != m_n || k.kd != m_kd)
        k.resize(m_n, m_kd);
    const BandMatrix *parts[6] = {&m_matrices[K0], &m_matrices[Ka], &m_matrices[Kb],
                                  &m_matrices[Kaa], &m_matrices[Kab], &m_matrices[Kbb]};
    const double coefficients[6] = {1.0, k1, k2, k1 * k1, k1 * k2, k2 * k2};
    // For example, k1 = 2 and k2 = 0 give K0 + 2 Ka + 4 Kaa. The k2 terms get zero weight.
    k.combine(parts, coefficients, 6);
}

void WaveguideModel::derivatives(double k1, double k2, BandMatrix &d1, BandMatrix &d2) const
{
    if (d1.n != m_n || d1.kd != m_kd)
        d1.resize(m_n, m_kd);
    if (d2.n != m_n || d2.kd != m_kd)
        d2.resize(m_n, m_kd);
    const BandMatrix *parts[3] = {&m_matrices[Ka], &m_matrices[Kaa], &m_matrices[Kab]};
    const double first[3] = {1.0, 2.0 * k1, k2}; // dK/dk1
    // At k1 = 1 and k2 = 0 this gives dK/dk1 = Ka + 2 Kaa and dK/dk2 = Kb + Kab.
    d1.combine(parts, first, 3);
    const BandMatrix *others[3] = {&m_matrices[Kb], &m_matrices[Kab], &m_matrices[Kbb]};
    const double second[3] = {1.0, k1, 2.0 * k2}; // dK/dk2
    d2.combine(others, second, 3);
}

} // namespace kinesolv

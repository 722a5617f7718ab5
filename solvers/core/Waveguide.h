// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/BandMatrix.h"
#include "core/HybridInput.h"

#include <Eigen/Core>

#include <string>
#include <vector>

namespace kinesolv {

using Matrix6 = Eigen::Matrix<double, 6, 6>;

/**
 * Stiffness of a transversely isotropic ply in its principal axes (1 fibre, 2 in-plane
 * transverse, 3 normal), Voigt order 11, 22, 33, 23, 13, 12 with engineering shear strains,
 * in the unit of the moduli. E3 = E2, G13 = G12, v13 = v12, G23 = E2 / (2 (1 + v23)).
 */
Matrix6 plyStiffness(const PlyMaterial &material);

/**
 * The stiffness @p c of a ply whose fibre lies at @p angleDegrees from axis 1 of the frame,
 * counter-clockwise from axis 1 towards axis 2, expressed in that frame.
 */
Matrix6 rotateAboutNormal(const Matrix6 &c, double angleDegrees);

/// How finely the thickness is cut: elements of one polynomial order, a count per layer.
struct Discretisation {
    int order = 4;
    std::vector<int> elementsPerLayer;
};

/// Displacement and traction of a mode at one point through the thickness. Components in the
/// model's axes 1, 2 and the normal 3; u3 and s33 are the imaginary parts (the physical normal
/// displacement is i u3), u1, u2, s13, s23 the real parts.
struct FieldPoint {
    double z = 0.0; ///< from the bottom (inner) face, over the total thickness: 0 to 1
    int layer = 0;  ///< 0-based
    double u[3] = {0.0, 0.0, 0.0};
    double s33 = 0.0, s13 = 0.0, s23 = 0.0; ///< in units of G12 of material 1
};

/**
 * The laminate discretised through its thickness by Lagrange elements on Gauss-Lobatto
 * nodes. A plane wave u(z) exp(i (k1 x1 + k2 x2 - w t)) with the normal displacement taken
 * as i w(z) gives real symmetric matrices
 *     K(k1, k2) = K0 + k1 Ka + k2 Kb + k1^2 Kaa + k1 k2 Kab + k2^2 Kbb,   M,
 * and (K - w^2 M) u = 0. Everything is dimensionless: lengths over the total thickness H,
 * moduli over G12 of material 1, densities over the density of material 1, so w is w H / c_ref.
 * For a shell, x1 is the axis, x2 the circumference of the mid-surface (k2 = n / R) and x3
 * the radius; the weight r / R makes the plate the limit of a large radius.
 * Unknowns are (u1, u2, w) of each node, node 0 on the bottom (inner) face.
 */
class WaveguideModel {
public:
    enum Matrix { K0, Ka, Kb, Kaa, Kab, Kbb, Mass, MatrixCount };

    /// Builds the matrices; returns false with @p error set when the input cannot be used.
    [[nodiscard]] bool build(const HybridInput &input, const Discretisation &discretisation, std::string &error);

    int size() const { return m_n; }
    int bandwidth() const { return m_kd; }
    bool isShell() const { return m_shell; }
    int order() const { return m_order; }
    int elementCount() const { return m_elementCount; }
    const BandMatrix &matrix(int which) const { return m_matrices[which]; }
    /// Position of each node through the thickness, -1/2 (bottom or inner face) to 1/2.
    const std::vector<double> &nodePositions() const { return m_nodeZ; }
    /// Mid-surface radius over the thickness (0 for a plate).
    double radius() const { return m_radius; }

    /**
     * Displacements and tractions on planes z = const of the nodal vector @p x at wave vector
     * (k1, k2): at every node and half-way between neighbouring nodes, bottom to top, each
     * layer interface twice (the layer below, then the one above).
     */
    std::vector<FieldPoint> fields(const double *x, double k1, double k2) const;

    /// K(k1, k2) into @p k (resized when needed).
    void assemble(double k1, double k2, BandMatrix &k) const;
    /// The partial derivatives dK/dk1 and dK/dk2 at (k1, k2).
    void derivatives(double k1, double k2, BandMatrix &d1, BandMatrix &d2) const;

    /**
     * The column that couples every unknown to a uniform normal translation when that
     * translation replaces the normal displacement of the last node (w = w_bar + sum of
     * nodal differences): entries 0..n-2 couple the remaining unknowns, entry n-1 is the
     * translation's own term. Built without cancellation, so the flexural branch at small
     * wave numbers can be solved to full relative accuracy.
     */
    const std::vector<double> &translationColumn(int which) const { return m_translation[which]; }

private:
    bool m_shell = false;
    int m_order = 0;
    int m_elementCount = 0;
    int m_n = 0;
    int m_kd = 0;
    double m_radius = 0.0;
    std::vector<double> m_nodeZ;
    struct Element {
        double z0 = 0.0, h = 0.0; ///< bottom and thickness, -1/2..1/2 frame
        int layer = 0;
    };
    std::vector<Element> m_elements;
    std::vector<Matrix6> m_layerStiffness; ///< in units of G12 of material 1
    BandMatrix m_matrices[MatrixCount];
    std::vector<double> m_translation[MatrixCount];
};

/// Gauss-Lobatto nodes of order p on [-1, 1] (p + 1 of them, ascending).
std::vector<double> lobattoNodes(int order);
/// Gauss-Legendre points and weights on [-1, 1].
void gaussLegendre(int count, std::vector<double> &points, std::vector<double> &weights);

} // namespace kinesolv

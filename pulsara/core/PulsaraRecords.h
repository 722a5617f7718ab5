// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// One material of the project's material set: the constants of one row of the material table
/// and the number layer entries refer to it by.
class CMateCon {
public:
    QString m_strName = QStringLiteral("carbon"); ///< name as the dialogs show it
    int m_nNumber = 0;       ///< 1-based position in the set once the selection was confirmed
    double m_dE1 = 0.0;      ///< GPa
    double m_dE2 = 0.0;      ///< GPa
    double m_dG12 = 0.0;     ///< GPa
    double m_dV12 = 0.0;     ///< Poisson ratio v12
    double m_dV23 = 0.0;     ///< Poisson ratio v23
    double m_dDensity = 0.0;
    float m_fAngle = 0.0f;   ///< fibre angle, degrees

    bool operator==(const CMateCon&) const = default;
};

/// One entry of the composite layer list.
class CComLayer {
public:
    QString m_strLayer;                               ///< "Layer " and the 1-based layer number
    QString m_strMaterial = QStringLiteral("carbon"); ///< m_strName of a set material
    int m_nMaterial = 0;                              ///< that material's m_nNumber
    int m_nSublayers = 0;                             ///< sub-layers the layer is divided into
    float m_fThickness = 0.0f;

    bool operator==(const CComLayer&) const = default;
};

/// One entry of the graded-plate (FGM) layer list.
class CFgmLayer {
public:
    QString m_strLayer;        ///< "Layer " and the layer number
    int m_nMaterial = 0;       ///< m_nNumber of the chosen material
    float m_fVolFrac = 0.0f;   ///< volume fraction, 0 to 1
    float m_fThickness = 0.0f;

    bool operator==(const CFgmLayer&) const = default;
};

/// One sample of a loaded time history.
class CCurvePoint {
public:
    float m_fTime = 0.0f;  ///< dimensionless time
    float m_fValue = 0.0f; ///< the displacement component

    bool operator==(const CCurvePoint&) const = default;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// One layer of the laminate as the user entered it.
class CLayerConstant {
public:
    CLayerConstant() = default;
    CLayerConstant(int layer, const QString& material, double thickness, int sublayers,
                   double angle, int type)
        : m_nLayer(layer), m_strMaterial(material), m_dThickness(thickness), m_dAngle(angle),
          m_nSublayers(sublayers), m_nType(type)
    {
    }

    int m_nLayer = 0;          ///< 1-based layer number it was entered for
    QString m_strMaterial;     ///< material name
    double m_dThickness = 0.0; ///< layer thickness
    double m_dAngle = 0.0;     ///< fibre angle in degrees
    int m_nSublayers = 0;      ///< sub-layers the layer is divided into
    int m_nType = 0;           ///< material type (renumbered by CDBDoc::RenumberTypes)

    bool operator==(const CLayerConstant&) const = default;
};

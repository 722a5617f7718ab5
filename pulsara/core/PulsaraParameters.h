// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The scalar parameters the composite parameter dialog exchanges with the document, under
/// the dialog's own names. The command fills them from the document before the dialog opens
/// and copies them back (all but the thickness and the sub-layer count) after OK.
struct ComParameters {
    QString m_strTitle;
    double m_dFrequency = 0.0;
    double m_dDimless = 0.0;
    float m_fTimeFrom = 0.0f;
    float m_fTimeTo = 0.0f;
    float m_fReceiveX = 0.0f;
    int m_nLoadType = 0;
    int m_nLoadDir = 0;
    int m_nOutput = 0;
    int m_nPlate = 1;
    float m_fRadius = 1.0f;
    float m_fThickness = 0.0f; ///< offered for the next layer entry: 1 / layer count
    int m_nSublayers = 1;      ///< offered for the next layer entry

    bool operator==(const ComParameters&) const = default;
};

/// The scalar parameters of the FGM parameter dialog, exchanged like ComParameters.
struct FgmParameters {
    QString m_strTitle;
    double m_dFrequency = 0.0;
    float m_fTimeFrom = 0.0f;
    float m_fTimeTo = 0.0f;
    float m_fReceiveX = 0.0f;
    float m_fVolFrac = 0.0f;     ///< offered for the next layer entry
    float m_fLastVolFrac = 0.0f; ///< volume fraction of the last layer
    int m_nLoadType = 0;
    int m_nLoadDir = 0;
    int m_nOutput = 0;
    int m_nPlate = 1;
    float m_fRadius = 0.0f;
    float m_fThickness = 0.0f;   ///< offered for the next layer entry: 1 / layer count

    bool operator==(const FgmParameters&) const = default;
};

/// Why a composite layer entry with `thickness` and `sublayers` cannot be added (a thickness
/// that is not positive, fewer than one sub-layer); empty when it can.
QString CheckComLayerEntry(float thickness, int sublayers);
/// Why an FGM layer entry cannot be added (thickness not positive, volume fraction outside 0
/// to 1); empty when it can.
QString CheckFgmLayerEntry(float thickness, float volumeFraction);

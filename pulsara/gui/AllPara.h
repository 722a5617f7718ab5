// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulsaraParameters.h"
#include "gui/ParameterDialog.h"

class CComLayer;
class QTreeWidgetItem;

/// "Parameter for Laminates": the composite project's parameters, exchanged with the document
/// by the command that opens the dialog, and the composite layer list, which "----->" and
/// "<-----" change in the document at once (those changes stay whatever the dialog's ending).
class CAllPara : public ParameterDialog {
    Q_OBJECT
public:
    explicit CAllPara(CPulsaraDoc* doc, QWidget* parent = nullptr);

    /// Takes the values the command hands in.
    void SetParameters(const ComParameters& parameters);
    /// The values as the dialog holds them.
    ComParameters parameters() const;

    bool UpdateData(bool save) override;
    /// "----->": a layer entry of the selected layer and material with the thickness and
    /// sub-layer count of the fields; refused fields, a thickness that is not positive or
    /// fewer than one sub-layer add nothing.
    void OnAdd() override;
    /// "<-----": removes the entry the selected layer node shows (same layer, material,
    /// thickness and sub-layer count) and the node.
    void OnRemove() override;

    /// The labels of one entry's nodes, in insertion order: layer, material, thickness,
    /// "constants", "properties", sub-layers, E1, E2, G12, v12, v23, density, angle. The
    /// material values are those of every set entry named like the entry's material, in set
    /// order.
    QStringList treeTexts(const CComLayer& layer) const;

    double m_dDimless = 0.0;
    int m_nSublayers = 1;
    QTreeWidgetItem* m_hLastLayer = nullptr; ///< node of the entry last added

protected:
    void insertEntries() override;

private:
    QTreeWidgetItem* insertEntry(const CComLayer& layer);

    QLineEdit* m_pDimless;
    QLineEdit* m_pSublayers;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulsaraParameters.h"
#include "gui/ParameterDialog.h"

class CFgmLayer;
class QTreeWidgetItem;

/// "Parameter for FGM": the graded-plate project's parameters, exchanged with the document by
/// the command that opens the dialog, and the FGM layer list, which "----->" and "<-----"
/// change in the document at once. An entry records layer, material number, volume fraction
/// and thickness; its node shows the volume fraction and the thickness.
class CFGM : public ParameterDialog {
    Q_OBJECT
public:
    explicit CFGM(CPulsaraDoc* doc, QWidget* parent = nullptr);

    void SetParameters(const FgmParameters& parameters);
    FgmParameters parameters() const;

    bool UpdateData(bool save) override;
    /// "----->": an entry of the selected layer with the number of the last set material of
    /// the selected name, the volume fraction and the thickness; refused fields, a thickness
    /// that is not positive or a volume fraction outside 0 to 1 add nothing.
    void OnAdd() override;
    /// "<-----": removes the entry the selected layer node shows (same layer, material,
    /// volume fraction and thickness) and the node.
    void OnRemove() override;

    /// The labels of one entry's nodes: layer, volume fraction, thickness.
    static QStringList treeTexts(const CFgmLayer& layer);

    float m_fVolFrac = 0.0f;
    float m_fLastVolFrac = 0.0f;
    QTreeWidgetItem* m_hLastLayer = nullptr; ///< node of the entry last added

protected:
    void insertEntries() override;

private:
    QTreeWidgetItem* insertEntry(const CFgmLayer& layer);

    QLineEdit* m_pVolFrac;
    QLineEdit* m_pLastVolFrac;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FGM.h"

#include "core/PulsaraDoc.h"
#include "gui/DataExchange.h"
#include "gui/ParameterTree.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

/// The FGM dialog's load-type buttons by code 1 to 5.
constexpr ParameterDialog::LoadTypeIds kLoadTypeIds = {1051, 1053, 1055, 1052, 1054};

/// The material number a layer node keeps, so removal can match the entry whole.
constexpr int kMaterialRole = Qt::UserRole + 1;

} // namespace

// The shared parameter dialog is built with the FGM run files and the FGM load-type button ids.
// The four-row layer grid then holds material list, volume fraction, thickness and last-layer
// volume fraction.
CFGM::CFGM(CPulsaraDoc* doc, QWidget* parent)
    : ParameterDialog(doc, FgmRunFiles(), kLoadTypeIds, false, parent)
{
    setWindowTitle(QStringLiteral("Parameter for FGM"));
    setObjectName(QStringLiteral("CFGM"));
    m_pVolFrac = makeEdit("volFracEdit");
    m_pLastVolFrac = makeEdit("lastVolFracEdit");
    // The base's time label and layer group are retitled, and the base's material list and
    // thickness edit are placed in this dialog's grid.
    m_pTimeLabel->setText(QStringLiteral("Time duration"));
    m_pLayerGroup->setTitle(QStringLiteral("Parameter"));
    m_pLayerGrid->addWidget(new QLabel(QStringLiteral("Layer matreial:"), this), 0, 0);
    m_pLayerGrid->addWidget(m_pMaterialList, 0, 1);
    m_pLayerGrid->addWidget(new QLabel(QStringLiteral("Volume fractions"), this), 1, 0);
    m_pLayerGrid->addWidget(m_pVolFrac, 1, 1);
    m_pLayerGrid->addWidget(new QLabel(QStringLiteral("Thickness :"), this), 2, 0);
    m_pLayerGrid->addWidget(m_pThickness, 2, 1);
    m_pLayerGrid->addWidget(new QLabel(QStringLiteral("Volume fraction of last layer:"), this), 3, 0);
    m_pLayerGrid->addWidget(m_pLastVolFrac, 3, 1);
}

// Only the members are filled here; the edits show them once UpdateData(false) runs.
void CFGM::SetParameters(const FgmParameters& p)
{
    m_strTitle = p.m_strTitle;
    m_dFrequency = p.m_dFrequency;
    m_fTimeFrom = p.m_fTimeFrom;
    m_fTimeTo = p.m_fTimeTo;
    m_fReceiveX = p.m_fReceiveX;
    m_fVolFrac = p.m_fVolFrac;
    m_fLastVolFrac = p.m_fLastVolFrac;
    m_nLoadType = p.m_nLoadType;
    m_nLoadDir = p.m_nLoadDir;
    m_nOutput = p.m_nOutput;
    m_nPlate = p.m_nPlate;
    m_fRadius = p.m_fRadius;
    m_fThickness = p.m_fThickness;
}

// This is the inverse of SetParameters, field for field, read by the caller after the dialog is
// accepted.
FgmParameters CFGM::parameters() const
{
    FgmParameters p;
    p.m_strTitle = m_strTitle;
    p.m_dFrequency = m_dFrequency;
    p.m_fTimeFrom = m_fTimeFrom;
    p.m_fTimeTo = m_fTimeTo;
    p.m_fReceiveX = m_fReceiveX;
    p.m_fVolFrac = m_fVolFrac;
    p.m_fLastVolFrac = m_fLastVolFrac;
    p.m_nLoadType = m_nLoadType;
    p.m_nLoadDir = m_nLoadDir;
    p.m_nOutput = m_nOutput;
    p.m_nPlate = m_nPlate;
    p.m_fRadius = m_fRadius;
    p.m_fThickness = m_fThickness;
    return p;
}

// With save true the nine edits are read into their members; with false the members are written to
// the edits. The result is the exchange's combined ok().
bool CFGM::UpdateData(bool save)
{
    DataExchange dx(save);
    dx.number(m_pFrequency, m_dFrequency);
    dx.number(m_pRadius, m_fRadius);
    dx.number(m_pThickness, m_fThickness);
    dx.number(m_pReceiveX, m_fReceiveX);
    dx.number(m_pTimeFrom, m_fTimeFrom);
    dx.number(m_pTimeTo, m_fTimeTo);
    dx.text(m_pTitle, m_strTitle);
    dx.number(m_pVolFrac, m_fVolFrac);
    dx.number(m_pLastVolFrac, m_fLastVolFrac);
    return dx.ok();
}

// These three texts, plus the hidden material number, are what OnRemove compares. Two entries
// showing the same layer, fraction and thickness therefore differ only by material.
QStringList CFGM::treeTexts(const CFgmLayer& layer)
{
    return {layer.m_strLayer, ParameterTree::kVolumeFraction + ParameterTree::number(layer.m_fVolFrac),
            ParameterTree::kThickness + ParameterTree::number(layer.m_fThickness)};
}

// The top-level node shows the layer name and has two value children. The material number is kept
// in a data role because it is not shown.
QTreeWidgetItem* CFGM::insertEntry(const CFgmLayer& layer)
{
    using namespace ParameterTree;
    const QStringList t = treeTexts(layer);
    auto* root = new QTreeWidgetItem(m_pTree, QStringList(t[0]));
    root->setIcon(0, icon(Layer));
    root->setData(0, kMaterialRole, layer.m_nMaterial);
    addNode(root, t[1], Value);
    addNode(root, t[2], Value);
    return root;
}

// The loop is bounded by both the count and the vector size, so a count larger than the vector
// never indexes past its end.
void CFGM::insertEntries()
{
    for (int i = 0; i < m_pDoc->m_nFgmLayer && i < int(m_pDoc->m_aFgmLayer.size()); ++i)
        insertEntry(m_pDoc->m_aFgmLayer[i]);
}

void CFGM::OnAdd()
{
    if (!m_pDoc)
        return;
    // A field that does not parse stops the add before anything changes.
    if (!UpdateData(true))
        return;
    // An empty text means the pair is accepted. Otherwise focus goes to the thickness edit when
    // the thickness is not positive, else to the volume-fraction edit. For example, thickness 0.5
    // with fraction 1.2 refuses the fraction field.
    if (const QString why = CheckFgmLayerEntry(m_fThickness, m_fVolFrac); !why.isEmpty()) {
        refuseField(m_fThickness > 0.0f ? m_pVolFrac : m_pThickness, why);
        return;
    }
    CFgmLayer layer;
    QString material;
    if (!selectedLayerAndMaterial(layer.m_strLayer, material))
        return;
    // There is no break, so when several set materials share the name, the last one's number is
    // kept. With no match, m_nMaterial keeps CFgmLayer's default.
    for (int i = 0; i < m_pDoc->m_nSelMat && i < int(m_pDoc->m_aSelMat.size()); ++i) {
        if (m_pDoc->m_aSelMat[i].m_strName == material)
            layer.m_nMaterial = m_pDoc->m_aSelMat[i].m_nNumber;
    }
    layer.m_fVolFrac = m_fVolFrac;
    layer.m_fThickness = m_fThickness;
    // The node and the document entry are added together, so tree and document list grow in step.
    m_hLastLayer = insertEntry(layer);
    m_pDoc->AddFgmLayer(layer);
}

void CFGM::OnRemove()
{
    if (!m_pDoc)
        return;
    QTreeWidgetItem* selected = m_pTree->selectedItems().value(0);
    // Only a top-level layer node with both value children can be matched; value nodes are
    // ignored.
    if (!selected || selected->parent() || selected->childCount() < 2)
        return;
    const QStringList shown{selected->text(0), selected->child(0)->text(0),
                            selected->child(1)->text(0)};
    const int material = selected->data(0, kMaterialRole).toInt();
    // The first entry with the same material number and the same three texts is removed. If none
    // matches, only the node goes.
    for (int i = 0; i < m_pDoc->m_nFgmLayer && i < int(m_pDoc->m_aFgmLayer.size()); ++i) {
        const CFgmLayer& entry = m_pDoc->m_aFgmLayer[i];
        if (entry.m_nMaterial == material && treeTexts(entry) == shown) {
            m_pDoc->RemoveFgmLayer(i);
            break;
        }
    }
    // The pointer is cleared before the node is deleted, so it never points at a freed item.
    if (m_hLastLayer == selected)
        m_hLastLayer = nullptr;
    delete selected;
}

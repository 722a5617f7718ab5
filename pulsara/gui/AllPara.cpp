// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AllPara.h"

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

/// The composite dialog's load-type buttons by code 1 to 5.
constexpr ParameterDialog::LoadTypeIds kLoadTypeIds = {1050, 1052, 1054, 1051, 1053};

} // namespace

// Uses the shared parameter dialog with the composite file names and load-type ids, then adds the
// dimensionless and sub-layer fields and lays out the layer group.
CAllPara::CAllPara(CPulsaraDoc* doc, QWidget* parent)
    : ParameterDialog(doc, ComRunFiles(), kLoadTypeIds, true, parent)
{
    setWindowTitle(QStringLiteral("Parameter for Laminates"));
    setObjectName(QStringLiteral("CAllPara"));
    m_fRadius = 1.0f;
    m_pDimless = makeEdit("dimlessEdit");
    m_pSublayers = makeEdit("sublayerEdit");
    m_pInputGrid->addWidget(new QLabel(QStringLiteral("Dimensionless constants :"), this), 3, 0);
    m_pInputGrid->addWidget(m_pDimless, 3, 1, 1, 3);
    m_pLayerGroup->setTitle(QStringLiteral("Layer Material"));
    m_pLayerGrid->addWidget(m_pMaterialList, 0, 0, 1, 2);
    m_pLayerGrid->addWidget(new QLabel(QStringLiteral("Sublayer divided:"), this), 1, 0);
    m_pLayerGrid->addWidget(m_pSublayers, 1, 1);
    m_pLayerGrid->addWidget(new QLabel(QStringLiteral("Thickness :"), this), 2, 0);
    m_pLayerGrid->addWidget(m_pThickness, 2, 1);
}

// Takes every field except m_nSublayers, which keeps its own value, 1 unless the user changed it.
void CAllPara::SetParameters(const ComParameters& p)
{
    m_strTitle = p.m_strTitle;
    m_dFrequency = p.m_dFrequency;
    m_dDimless = p.m_dDimless;
    m_fTimeFrom = p.m_fTimeFrom;
    m_fTimeTo = p.m_fTimeTo;
    m_fReceiveX = p.m_fReceiveX;
    m_nLoadType = p.m_nLoadType;
    m_nLoadDir = p.m_nLoadDir;
    m_nOutput = p.m_nOutput;
    m_nPlate = p.m_nPlate;
    m_fRadius = p.m_fRadius;
    m_fThickness = p.m_fThickness;
}

// Returns every field, including m_nSublayers, which SetParameters does not take.
ComParameters CAllPara::parameters() const
{
    ComParameters p;
    p.m_strTitle = m_strTitle;
    p.m_dFrequency = m_dFrequency;
    p.m_dDimless = m_dDimless;
    p.m_fTimeFrom = m_fTimeFrom;
    p.m_fTimeTo = m_fTimeTo;
    p.m_fReceiveX = m_fReceiveX;
    p.m_nLoadType = m_nLoadType;
    p.m_nLoadDir = m_nLoadDir;
    p.m_nOutput = m_nOutput;
    p.m_nPlate = m_nPlate;
    p.m_fRadius = m_fRadius;
    p.m_fThickness = m_fThickness;
    p.m_nSublayers = m_nSublayers;
    return p;
}

// Moves each field between its edit and its member in the direction `save` gives. The result is
// false when any field was refused.
bool CAllPara::UpdateData(bool save)
{
    DataExchange dx(save);
    dx.number(m_pFrequency, m_dFrequency);
    dx.number(m_pDimless, m_dDimless);
    dx.number(m_pReceiveX, m_fReceiveX);
    dx.number(m_pTimeFrom, m_fTimeFrom);
    dx.number(m_pTimeTo, m_fTimeTo);
    dx.text(m_pTitle, m_strTitle);
    dx.number(m_pThickness, m_fThickness);
    dx.integer(m_pSublayers, m_nSublayers);
    dx.number(m_pRadius, m_fRadius);
    return dx.ok();
}

// Builds the 13 labels. For each of the first m_nSelMat set entries whose name matches the layer's
// material, its values are appended. Two matching entries put both values on one label, and no
// match leaves the captions bare.
QStringList CAllPara::treeTexts(const CComLayer& layer) const
{
    using namespace ParameterTree;
    QString e1 = QStringLiteral("E1(GPa) : "), e2 = QStringLiteral("E2(GPa) : "),
            g12 = QStringLiteral("G12(GPa) : "), v12 = QStringLiteral("v12 : "),
            v23 = QStringLiteral("v23 : "), density = QStringLiteral("density : "),
            angle = QStringLiteral("angle : ");
    // Without a document the material labels stay as bare captions.
    if (m_pDoc) {
        for (int i = 0; i < m_pDoc->m_nSelMat && i < int(m_pDoc->m_aSelMat.size()); ++i) {
            const CMateCon& m = m_pDoc->m_aSelMat[i];
            if (m.m_strName != layer.m_strMaterial)
                continue;
            density += number(m.m_dDensity);
            angle += number(m.m_fAngle);
            e1 += number(m.m_dE1);
            e2 += number(m.m_dE2);
            g12 += number(m.m_dG12);
            v12 += number(m.m_dV12);
            v23 += number(m.m_dV23);
        }
    }
    return {layer.m_strLayer,
            layer.m_strMaterial,
            kThickness + number(layer.m_fThickness),
            QStringLiteral("constants"),
            QStringLiteral("properties"),
            kSublayers + QString::number(layer.m_nSublayers),
            e1, e2, g12, v12, v23, density, angle};
}

// The layer root gets the material, thickness and sub-layer nodes as its children 0, 1 and 2,
// which OnRemove relies on. The constants and properties nodes hang under the material node.
QTreeWidgetItem* CAllPara::insertEntry(const CComLayer& layer)
{
    using namespace ParameterTree;
    const QStringList t = treeTexts(layer);
    auto* root = new QTreeWidgetItem(m_pTree, QStringList(t[0]));
    root->setIcon(0, icon(Layer));
    QTreeWidgetItem* material = addNode(root, t[1], Material);
    addNode(root, t[2], Value);
    QTreeWidgetItem* constants = addNode(material, t[3], Constants);
    QTreeWidgetItem* properties = addNode(material, t[4], Properties);
    addNode(root, t[5], Value);
    addNode(constants, t[6], Modulus);
    addNode(constants, t[7], Modulus);
    addNode(constants, t[8], Shear);
    addNode(constants, t[9], Poisson);
    addNode(constants, t[10], Poisson);
    addNode(properties, t[11], Density);
    addNode(properties, t[12], Angle);
    return root;
}

void CAllPara::insertEntries()
{
    // Shows the document's first m_nComLayer entries, bounded by the array size.
    for (int i = 0; i < m_pDoc->m_nComLayer && i < int(m_pDoc->m_aComLayer.size()); ++i)
        insertEntry(m_pDoc->m_aComLayer[i]);
}

void CAllPara::OnAdd()
{
    if (!m_pDoc)
        return;
    // A refused field stops here: no entry is added from values the user did not confirm.
    if (!UpdateData(true))
        return;
    // The refused field is the thickness field when the thickness is not positive, otherwise the
    // sub-layer field: thickness 0.2 with 0 sub-layers points at the sub-layer field.
    if (const QString why = CheckComLayerEntry(m_fThickness, m_nSublayers); !why.isEmpty()) {
        refuseField(m_fThickness > 0.0f ? m_pSublayers : m_pThickness, why);
        return;
    }
    CComLayer layer;
    // Without a selected layer and material nothing is added.
    if (!selectedLayerAndMaterial(layer.m_strLayer, layer.m_strMaterial))
        return;
    // The number of the last set entry with that name wins; with no match m_nMaterial stays 0.
    for (int i = 0; i < m_pDoc->m_nSelMat && i < int(m_pDoc->m_aSelMat.size()); ++i) {
        if (m_pDoc->m_aSelMat[i].m_strName == layer.m_strMaterial)
            layer.m_nMaterial = m_pDoc->m_aSelMat[i].m_nNumber;
    }
    layer.m_fThickness = m_fThickness;
    layer.m_nSublayers = m_nSublayers;
    // The tree and the document list are changed together so they keep the same entries.
    m_hLastLayer = insertEntry(layer);
    m_pDoc->AddComLayer(layer);
}

void CAllPara::OnRemove()
{
    if (!m_pDoc)
        return;
    // The first selected item, or null when nothing is selected.
    QTreeWidgetItem* selected = m_pTree->selectedItems().value(0);
    // Only a layer node shows an entry; any other node leaves tree and list alone.
    if (!selected || selected->parent() || selected->childCount() < 3)
        return;
    const QString layerName = selected->text(0);
    const QString material = selected->child(0)->text(0);
    const QString thickness = selected->child(1)->text(0);
    const QString sublayers = selected->child(2)->text(0);
    // The entry is matched by its node texts, with the thickness formatted as the tree shows it.
    // Only the first match is removed, so of two identical entries one stays; the node is deleted
    // even when nothing matches.
    for (int i = 0; i < m_pDoc->m_nComLayer && i < int(m_pDoc->m_aComLayer.size()); ++i) {
        const CComLayer& entry = m_pDoc->m_aComLayer[i];
        if (entry.m_strLayer == layerName && entry.m_strMaterial == material
            && ParameterTree::kThickness + ParameterTree::number(entry.m_fThickness) == thickness
            && ParameterTree::kSublayers + QString::number(entry.m_nSublayers) == sublayers) {
            m_pDoc->RemoveComLayer(i);
            break;
        }
    }
    // The remembered node is cleared before deletion so it never points at a freed item.
    if (m_hLastLayer == selected)
        m_hLastLayer = nullptr;
    // Deleting a QTreeWidgetItem takes it out of the tree and deletes its children.
    delete selected;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ProjectFile.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>

class AnimationClip;
class CDBDoc;
class CLayerConstant;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

/// The laminate parameter dialog. The user builds the laminate layer by layer: "---->" appends
/// a layer record to the document at once and "<----" removes one, both while the dialog is
/// open. Title, description, structure model and output option go back to the document only
/// when the dialog closes with OK (see options()).
class CAllParameter : public QDialog {
    Q_OBJECT
public:
    /// `doc` is the project whose layer list the dialog edits; it must outlive the dialog.
    explicit CAllParameter(CDBDoc* doc, QWidget* parent = nullptr);

    /// Takes title, description, angle, model, output, radius and wave numbers from the
    /// document; the thickness of the next layer is 1 / m_nLayers (0 without layers).
    void SetFromDocument(const CDBDoc& doc);
    /// The run options as the dialog holds them, for the document once OK closed the dialog.
    ProjectOptions options() const;

    /// Fills the controls and lists from the members and the document; runs once before the
    /// dialog is first shown.
    void OnInitDialog();
    /// Moves every member into its control (`save` false) or reads the controls back (`save`
    /// true). Returns false when a field was refused; the members after it keep their values.
    /// `whileTyping` (the read-back on a change of the type field) leaves a field that can
    /// still become a number unread instead of refusing it.
    bool UpdateData(bool save, bool whileTyping = false);

    /// The next layer's values once read: finite, a thickness above 0 and at least one
    /// sub-layer. Otherwise the user is told which field is wrong and false returned.
    bool CheckLayerValues();
    /// The run options once read are finite numbers; otherwise the user is told.
    bool CheckRunOptions();

    void OnPlate();
    void OnShell();
    void OnDispersion();
    void OnWaveSurface();
    /// A material chosen from the list: its 1-based position becomes the type.
    void OnSelchangeMaterial();
    /// The type typed: selects that material, or restores the previous type when none has it.
    void OnChangeType();
    /// "---->": appends a layer record built from the fields to the document and the tree.
    void OnAddLayer();
    /// "<----": removes the layer of the selected tree branch from the document and the tree.
    void OnRemoveLayer();
    /// A tree item selected: an item naming a material shows that material's constants.
    void OnSelchangedTree();
    void OnHelp();
    /// "OK": closes the dialog once every field is read and the title can name the project.
    void OnOK();

    /// Tree image `index` (0 layer, 1 selected layer, 2 material, 3 spare, 4 layer value);
    /// 16 x 15 pixels, transparent where it is white.
    static QPixmap treeBitmap(int index);
    static constexpr int kTreeBitmaps = 5;

    /// The six texts a layer shows in the tree: root, material, thickness, sub-layers,
    /// angle, type.
    static QStringList treeTexts(const CLayerConstant& layer);

    // Value members, in exchange order.
    QString m_strDescription = QStringLiteral("Laminate(C0/G+45/G-45)");
    double m_dThickness = 0.0;  ///< thickness of the next layer
    double m_dLayerAngle = 0.0; ///< fibre angle of the next layer, degrees
    int m_nType = 1;            ///< material type of the next layer
    double m_dAngle = 0.0;      ///< propagation angle of a dispersion run
    float m_fRadius = 1.0f;
    float m_fMaxWaveNo = 4.0f;
    float m_fMinWaveNo = 0.0f;
    float m_fWaveNo = 1.57f;
    QString m_strTitle;
    int m_nSublayers = 1;
    int m_nModel = 0;  ///< 0 plate, 1 shell
    int m_nOutput = 1; ///< 1 dispersion, 0 wave surface

    int m_nLayerNo = 0;                       ///< number of the layer last added
    QTreeWidgetItem* m_hCurrentRoot = nullptr; ///< root item of the layer last added

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* makeEdit(const char* name);
    QTreeWidgetItem* insertLayerItems(const CLayerConstant& layer, const QString& rootText);
    void insertSortedMaterial(const QString& name);

    CDBDoc* m_pDoc;
    bool m_bInitialised = false;
    bool m_bRefreshing = false; ///< notifications raised by the dialog's own changes are ignored

    QLineEdit* m_pTitle;
    QLineEdit* m_pDescription;
    QComboBox* m_pLayerList;
    QComboBox* m_pMaterialList;
    QLineEdit* m_pThickness;
    QLineEdit* m_pSublayers;
    QLineEdit* m_pLayerAngle;
    QLineEdit* m_pType;
    QPushButton* m_pAdd;
    QPushButton* m_pRemove;
    QTreeWidget* m_pTree;
    QRadioButton* m_pDispersion;
    QLineEdit* m_pAngle;
    QLineEdit* m_pMinWaveNo;
    QLineEdit* m_pMaxWaveNo;
    QRadioButton* m_pWaveSurface;
    QLineEdit* m_pWaveNo;
    QRadioButton* m_pPlate;
    QRadioButton* m_pShell;
    QLineEdit* m_pRadius;
    AnimationClip* m_pAnimate;
};

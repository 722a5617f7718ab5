// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PulsaraFiling.h"

#include <QDialog>

#include <array>

class CPulsaraDoc;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

/// What the composite and the FGM parameter dialogs share: title, input data, the line-load
/// type with its "Force file..." button, load direction, output component, structure model,
/// the layer and material lists, the entry tree with "----->" and "<-----", OK and Cancel.
/// Each dialog adds its own fields, exchange order and entry handling.
class ParameterDialog : public QDialog {
    Q_OBJECT
public:
    /// Identifiers of the five load-type buttons by code 1 to 5 (kept on each button as its
    /// "controlId" property).
    using LoadTypeIds = std::array<int, 5>;

    /// `doc` may be null: the dialog then opens with empty lists and tree and its two arrow
    /// buttons do nothing. `files` names the folder the force history goes to.
    ParameterDialog(CPulsaraDoc* doc, const RunFiles& files, const LoadTypeIds& loadTypeIds,
                    bool directionLetters, QWidget* parent);

    /// Fills the controls, radio buttons, lists and tree; runs once before the dialog shows.
    void OnInitDialog();
    /// Moves the members into the controls (`save` false) or reads them back (`save` true).
    /// False when a field was refused; that member and the ones after it keep their values.
    virtual bool UpdateData(bool save) = 0;

    /// The load-type buttons by code (1 "H(t)", 2 "Deta(t)", 3 "Exp(iwt)", 4 "Any f(t)",
    /// 5 "Sin(wt)"), the directions (1 X, 2 Y, 3 Z) and the components (1 U, 2 V, 3 W): each
    /// sets its member, checks its own button and unchecks the others of its set.
    void OnLoadType(int code);
    void OnLoadDir(int code);
    void OnOutput(int code);
    /// "Plate" disables the radius, "Shell" enables it; the radius keeps its value.
    void OnPlate();
    void OnShell();
    /// "----->": appends an entry built from the fields to the document's list and the tree.
    virtual void OnAdd() = 0;
    /// "<-----": removes the selected layer node and the entry it shows.
    virtual void OnRemove() = 0;
    /// "Force file...": checks a chosen force history and copies it to the solver's folder.
    void OnForceFile();
    /// "OK": closes once every field is read and the title can name the project.
    void OnOK();

    // Value members both dialogs exchange.
    QString m_strTitle;
    double m_dFrequency = 0.0;
    float m_fTimeFrom = 0.0f;
    float m_fTimeTo = 0.0f;
    float m_fReceiveX = 0.0f;
    float m_fThickness = 0.0f;
    float m_fRadius = 0.0f;
    int m_nLoadType = 0;
    int m_nLoadDir = 0;
    int m_nOutput = 0;
    int m_nPlate = 1;

protected:
    void showEvent(QShowEvent* event) override;
    /// Inserts the nodes of every entry of the document's list, in list order.
    virtual void insertEntries() = 0;

    /// The selected layer name and material name; false when either list has no selection
    /// (only an item chosen from a list counts, never typed text).
    bool selectedLayerAndMaterial(QString& layer, QString& material) const;
    /// Tells `text`, then gives `field` the focus with its text selected; returns false.
    static bool refuseField(QLineEdit* field, const QString& text);
    QLineEdit* makeEdit(const char* name);

    CPulsaraDoc* m_pDoc;
    const RunFiles& m_files;

    QLineEdit* m_pTitle;
    QLineEdit* m_pFrequency;
    QLineEdit* m_pTimeFrom;
    QLineEdit* m_pTimeTo;
    QLineEdit* m_pReceiveX;
    QLineEdit* m_pThickness;
    QLineEdit* m_pRadius;
    QRadioButton* m_pLoadType[5]; ///< by code - 1
    QRadioButton* m_pLoadDir[3];
    QRadioButton* m_pOutput[3];
    QRadioButton* m_pPlate;
    QRadioButton* m_pShell;
    QPushButton* m_pForceFile;
    QComboBox* m_pLayerList;
    QComboBox* m_pMaterialList;
    QPushButton* m_pAdd;
    QPushButton* m_pRemove;
    QTreeWidget* m_pTree;
    /// Rows of the "Input data" group and of the layer group, for the dialog's own fields.
    QGridLayout* m_pInputGrid;
    QLabel* m_pTimeLabel;
    QGroupBox* m_pLayerGroup;
    QGridLayout* m_pLayerGrid;

private:
    bool m_bInitialised = false;
};

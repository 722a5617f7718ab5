// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/MaterialTableEditor.h"

#include <QDialog>

class AnimationClip;
class CDBDoc;
class CMyRecordSet;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

/// "Material Database": keeps the material table (add, replace, delete) and moves material
/// names into and out of the project's selected-material list. It shows one material at a
/// time; the entry chosen in the combo box is the material the fields show and the one that
/// "Delete" and "Update" act on.
class CGeneral : public QDialog {
    Q_OBJECT
public:
    /// The dialog over `doc`'s selected-material list; m_pSet must be set before OnInitDialog.
    explicit CGeneral(CDBDoc* doc, QWidget* parent = nullptr);

    /// Most names the selected-material list holds.
    static constexpr int kMaxSelected = 50;

    /// Fields ↔ members in the dialog's exchange order. Returns false when a field was refused
    /// ("Please enter a number."); the fields after it are then not exchanged. `whileTyping`
    /// (the read-back on every change) leaves a field that can still become a number unread.
    bool UpdateData(bool save, bool whileTyping = false);
    /// Fills the combo box from the table and shows its first entry. False (after telling the
    /// user why) when the table cannot be opened; the dialog should then not be run.
    bool OnInitDialog();
    /// A name chosen in the combo box's list: its constants go into the fields.
    void OnSelchangeMaterial();
    /// Any edit's text changed: the fields are read back.
    void OnChangeConstant();
    /// The combo box's text field changed: the fields are read back.
    void OnEditchangeMaterial();
    /// "---->": the combo box's chosen entry joins the selected list.
    void OnAddToSelected();
    /// "<----": the list box's chosen entry leaves the selected list.
    void OnRemoveFromSelected();
    /// "Add": a new material from the fields, after the checks and "Add this new record ?".
    void OnAdd();
    /// "Delete": the chosen material, after "Delete this record ?".
    void OnDelete();
    /// "Update": the chosen material replaced by the fields, after the checks and
    /// "Update this record ?".
    void OnUpdateMaterial();
    /// Fills the combo box again from the table and shows `preferred` when the table has it,
    /// else the combo box's first entry.
    void RefreshMaterials(const QString& preferred = {});
    /// "Help": the Material Database's help page.
    void OnHelp();
    /// "OK": closes only when every field holds a number.
    void OnOK();

    CMyRecordSet* m_pSet = nullptr; ///< the document's record set; not owned
    QString m_strMaterial;
    double m_dE1 = 0;
    double m_dE2 = 0;
    double m_dG12 = 0;
    double m_dDensity = 0;
    double m_dV12 = 0;
    double m_dV23 = 0;

    // Texts of the dialog's own messages.
    static QString nameMissingMessage();     ///< "Please enter the material name!"
    static QString nameExistsMessage();      ///< "The material name already exists!"
    static QString alreadySelectedMessage(); ///< "This material has been selected!"
    static QString selectionFullMessage();
    static QString noMaterialChosenMessage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The record set is open (reopened if need be); otherwise the user is told why.
    bool ensureOpen();
    bool tableEmpty() const;
    /// The name of the combo box's chosen entry, or empty.
    QString chosenName() const;
    /// Writes the current record's constants into the six fields.
    void showConstants();
    void writeConstants(double e1, double e2, double g12, double density, double v12, double v23);
    /// The name and constants the members hold.
    MaterialFields fields() const;
    void fillSelectedList();

    CDBDoc* m_pDoc;
    bool m_bExchanging = false;
    bool m_bInitialised = false;

    QComboBox* m_pMaterial;
    QLineEdit* m_pE1;
    QLineEdit* m_pE2;
    QLineEdit* m_pG12;
    QLineEdit* m_pV12;
    QLineEdit* m_pV23;
    QLineEdit* m_pDensity;
    QListWidget* m_pSelected;
    AnimationClip* m_pAnimate;
};

/// Database > "Material Selected": runs the dialog on `doc` with `doc`'s record set. The
/// selected list starts empty; OK keeps the new selection and empties the layer list, Cancel
/// (or a table that cannot be opened) leaves the selection as it was before. True for OK.
bool OnMaterialSelected(CDBDoc& doc, QWidget* parent);

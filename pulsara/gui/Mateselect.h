// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/MaterialTableEditor.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QPointer>

class CMyRecordSet;
class CPulsaraDoc;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

/// "Material Parameter": keeps the material table (add, replace, delete) and builds the
/// project's material set, in which one material may appear several times under numbered names
/// (carbon, carbon1, carbon2, ...). A set entry carries the values the fields show when it is
/// added, the fibre angle included; the tree shows each entry with its constants and properties.
/// The fields always show the material the combo box selects.
class CMateselect : public QDialog {
    Q_OBJECT
public:
    /// The dialog over `doc`'s material set; m_pSet must be set before OnInitDialog.
    explicit CMateselect(CPulsaraDoc* doc, QWidget* parent = nullptr);

    /// Fields <-> members in the exchange order (angle, density, G12, E1, E2, v12, v23, name).
    /// Returns false when a field was refused ("Please enter a number."); the fields after it
    /// are then not exchanged.
    bool UpdateData(bool save);
    /// Fills the combo box from the table and shows its first entry. False (after telling the
    /// user why) when the table cannot be opened; the dialog should then not be run.
    bool OnInitDialog();
    /// Whether the dialog has a document (m_pDoc).
    bool FindDocument() const;
    /// A name chosen in the combo box's list: its values go into the fields.
    void OnSelchangeMaterial();
    /// The combo box's text field changed: the fields are read back.
    void OnEditchangeMaterial();
    /// "----->": the chosen material joins the set with the values the fields show.
    void OnAddToSet();
    /// "<-----": the tree's selected entry leaves the set.
    void OnRemoveFromSet();
    /// "Add": a new material from the fields, after the checks and the confirmation.
    void OnAdd();
    /// "Delete": the chosen material, after the confirmation.
    void OnDelete();
    /// "Update": the chosen material replaced by the fields, after the checks and the
    /// confirmation.
    void OnUpdateMaterial();
    /// Fills the combo box again from the table and shows `preferred` when the table has it,
    /// else its first entry, with that material's values in the fields.
    void RefreshMaterials(const QString& preferred = {});
    /// "OK": closes only when every field holds a number.
    void OnOK();

    CMyRecordSet* m_pSet = nullptr; ///< the document's record set; not owned
    QPointer<CPulsaraDoc> m_pDoc;
    float m_fAngle = 0;
    double m_dDensity = 0;
    double m_dG12 = 0;
    double m_dE1 = 0;
    double m_dE2 = 0;
    double m_dV12 = 0;
    double m_dV23 = 0;
    QString m_strMaterial;
    QString m_strEntryName;
    QList<QPixmap> m_imageList; ///< the tree's nine images

    // Texts of the dialog's own messages.
    static QString notInSetMessage();      ///< "This material is not in the set! "
    static QString nothingSelectedMessage();

private:
    bool ensureOpen();
    bool tableEmpty() const;
    /// The name of the combo box's chosen entry, or empty.
    QString chosenName() const;
    /// Writes the current record's values into the seven fields.
    void showRecord();
    MaterialFields fields() const;
    QTreeWidgetItem* addTreeItem(QTreeWidgetItem* parent, const QString& text, int image);

    bool m_bExchanging = false;
    bool m_bInitialised = false;

    QComboBox* m_pMaterial;
    QLineEdit* m_pE1;
    QLineEdit* m_pE2;
    QLineEdit* m_pG12;
    QLineEdit* m_pV12;
    QLineEdit* m_pV23;
    QLineEdit* m_pDensity;
    QLineEdit* m_pAngle;
    QTreeWidget* m_pTree;
};

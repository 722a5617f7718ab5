// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/General.h"

#include "core/DBDoc.h"
#include "core/Format.h"
#include "core/MyRecordSet.h"
#include "core/Prompter.h"
#include "gui/AddRecord.h"
#include "gui/AnimationClip.h"
#include "gui/DataExchange.h"
#include "gui/DeleteRecord.h"
#include "gui/Help.h"
#include "gui/MaterialTableEditor.h"
#include "gui/Resource.h"
#include "gui/UpdateRecord.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// An editable constant field; its object name lets it be found by name.
QLineEdit* constantField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// Auto-default is off on every button of this dialog, so Enter reaches only OK, which the
// constructor makes the default.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Three of the messages are taken from MaterialTableEditor, so this dialog and the editor show the
// same wording.
QString CGeneral::nameMissingMessage()
{
    return MaterialTableEditor::nameMissingMessage();
}

QString CGeneral::nameExistsMessage()
{
    return MaterialTableEditor::nameExistsMessage();
}

QString CGeneral::alreadySelectedMessage()
{
    return QStringLiteral("This material has been selected!");
}

QString CGeneral::selectionFullMessage()
{
    // The text embeds kMaxSelected, so it always matches the limit OnAddToSelected checks.
    return QStringLiteral("No more than %1 materials can be selected!").arg(kMaxSelected);
}

QString CGeneral::noMaterialChosenMessage()
{
    return MaterialTableEditor::noMaterialChosenMessage();
}

// The combo box is editable but never turns typed text into an item. Its items come only from the
// material table, in OnInitDialog and RefreshMaterials.
CGeneral::CGeneral(CDBDoc* doc, QWidget* parent) : QDialog(parent), m_pDoc(doc)
{
    setObjectName(QStringLiteral("materialDatabase"));
    setWindowTitle(QStringLiteral("Material Database"));

    m_pMaterial = new QComboBox(this);
    m_pMaterial->setObjectName(QStringLiteral("material"));
    m_pMaterial->setEditable(true);
    m_pMaterial->setInsertPolicy(QComboBox::NoInsert);
    // A typed name stays as typed: no completion to an existing name behind the user's back.
    m_pMaterial->setCompleter(nullptr);
    m_pMaterial->setMinimumContentsLength(18);
    m_pE1 = constantField("e1", this);
    m_pE2 = constantField("e2", this);
    m_pG12 = constantField("g12", this);
    m_pV12 = constantField("v12", this);
    m_pV23 = constantField("v23", this);
    m_pDensity = constantField("density", this);

    auto* materialGroup = new QGroupBox(QStringLiteral("Material"), this);
    auto* form = new QFormLayout(materialGroup);
    form->addRow(QStringLiteral("Material:"), m_pMaterial);
    form->addRow(QStringLiteral("E1(GPa):"), m_pE1);
    form->addRow(QStringLiteral("E2(GPa):"), m_pE2);
    form->addRow(QStringLiteral("G12(GPa):"), m_pG12);
    form->addRow(QStringLiteral("v12"), m_pV12);
    form->addRow(QStringLiteral("v23"), m_pV23);
    form->addRow(QStringLiteral("Density:"), m_pDensity);

    auto* toSelected = button(QStringLiteral("---->"), "addToSelected", this);
    auto* fromSelected = button(QStringLiteral("<----"), "removeFromSelected", this);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(toSelected);
    moves->addWidget(fromSelected);
    moves->addStretch();

    m_pSelected = new QListWidget(this);
    m_pSelected->setObjectName(QStringLiteral("selected"));
    m_pSelected->setMinimumWidth(150);
    auto* selectedGroup = new QGroupBox(QStringLiteral("Selected"), this);
    auto* selectedLayout = new QVBoxLayout(selectedGroup);
    selectedLayout->addWidget(m_pSelected);

    auto* ok = button(QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    auto* cancel = button(QStringLiteral("Cancel"), "cancel", this);
    auto* add = button(QStringLiteral("Add"), "add", this);
    auto* remove = button(QStringLiteral("Delete"), "delete", this);
    auto* update = button(QStringLiteral("Update"), "update", this);
    auto* help = button(QStringLiteral("Help"), "help", this);
    auto* actions = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel})
        actions->addWidget(b);
    actions->addSpacing(12);
    for (QPushButton* b : {add, remove, update})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(help);

    m_pAnimate = new AnimationClip(this);
    m_pAnimate->setObjectName(QStringLiteral("animation"));
    // The clip keeps its place while hidden, so the dialog does not jump when it plays.
    QSizePolicy keep = m_pAnimate->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_pAnimate->setSizePolicy(keep);

    auto* top = new QHBoxLayout;
    top->addWidget(materialGroup);
    top->addLayout(moves);
    top->addWidget(selectedGroup);
    top->addLayout(actions);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pAnimate, 0, Qt::AlignHCenter);

    // activated fires only on a user's choice; editTextChanged fires on any change of the edit
    // text. The m_bExchanging guard in the handlers keeps exchanges from feeding back.
    connect(m_pMaterial, &QComboBox::activated, this, &CGeneral::OnSelchangeMaterial);
    connect(m_pMaterial, &QComboBox::editTextChanged, this, &CGeneral::OnEditchangeMaterial);
    // Each constant field re-reads the members as it is edited, so fields() reflects the latest
    // typing.
    for (QLineEdit* field : {m_pE1, m_pE2, m_pG12, m_pV12, m_pV23, m_pDensity})
        connect(field, &QLineEdit::textChanged, this, &CGeneral::OnChangeConstant);
    connect(toSelected, &QPushButton::clicked, this, &CGeneral::OnAddToSelected);
    connect(fromSelected, &QPushButton::clicked, this, &CGeneral::OnRemoveFromSelected);
    connect(add, &QPushButton::clicked, this, &CGeneral::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CGeneral::OnDelete);
    connect(update, &QPushButton::clicked, this, &CGeneral::OnUpdateMaterial);
    connect(help, &QPushButton::clicked, this, &CGeneral::OnHelp);
    connect(ok, &QPushButton::clicked, this, &CGeneral::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CGeneral::UpdateData(bool save, bool whileTyping)
{
    // Fields written by an exchange send no change notification of their own.
    QScopedValueRollback<bool> quiet(m_bExchanging, true);
    // whileTyping goes to DataExchange; the typing handlers pass true so partial input is
    // tolerated. The result is dx.ok().
    DataExchange dx(save, whileTyping);
    dx.number(m_pE1, m_dE1);
    dx.number(m_pE2, m_dE2);
    dx.number(m_pG12, m_dG12);
    dx.number(m_pDensity, m_dDensity);
    dx.number(m_pV12, m_dV12);
    dx.number(m_pV23, m_dV23);
    // The name is exchanged through the combo box's line edit, so typed text that is not an item
    // still becomes m_strMaterial.
    dx.text(m_pMaterial->lineEdit(), m_strMaterial);
    return dx.ok();
}

// m_pSet must be set first. OnMaterialSelected sets it and calls this before exec; showEvent calls
// it only when that has not happened. Returns false when the table cannot be reopened, which keeps
// the dialog from running.
bool CGeneral::OnInitDialog()
{
    Q_ASSERT(m_pSet);
    // Set before anything can fail, so a failed start is not retried by showEvent.
    m_bInitialised = true;
    UpdateData(false);
    if (!m_pSet->Reopen()) {
        prompter().message(m_pSet->error());
        return false;
    }
    // An empty table leaves the combo box empty but still counts as a successful start.
    if (tableEmpty())
        return true;
    m_pMaterial->addItems(MaterialTableEditor::sortedNames(*m_pSet));
    m_pMaterial->setCurrentIndex(0);
    // The fields show the entry the combo box shows, and that record is the one "Delete" and
    // "Update" act on, so name and constants on show always belong together.
    if (m_pSet->FindByName(chosenName()))
        showConstants();
    return true;
}

void CGeneral::showEvent(QShowEvent* event)
{
    // Covers a dialog that is shown without OnInitDialog having been called first.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

// Reopens a closed set and tells the user why when that fails. Every action that touches the table
// calls it first.
bool CGeneral::ensureOpen()
{
    if (m_pSet->IsOpen())
        return true;
    if (m_pSet->Reopen())
        return true;
    prompter().message(m_pSet->error());
    return false;
}

bool CGeneral::tableEmpty() const
{
    // A closed set counts as empty. An open set is empty when it is at BOF and EOF at once.
    return !m_pSet->IsOpen() || (m_pSet->IsBOF() && m_pSet->IsEOF());
}

QString CGeneral::chosenName() const
{
    // Reads the chosen item, not the edit text, which UpdateData exchanges separately. With no
    // item (index -1) the name is empty.
    const int index = m_pMaterial->currentIndex();
    return index < 0 ? QString() : m_pMaterial->itemText(index);
}

// Parameter order is e1, e2, g12, density, v12, v23, as showConstants passes them. Setting the
// texts fires textChanged outside an exchange, so the members are read back from these fields as
// they are written.
void CGeneral::writeConstants(double e1, double e2, double g12, double density, double v12,
                              double v23)
{
    m_pE1->setText(Format::gcvt7(e1));
    m_pE2->setText(Format::gcvt7(e2));
    m_pG12->setText(Format::gcvt7(g12));
    m_pDensity->setText(Format::gcvt7(density));
    m_pV12->setText(Format::gcvt7(v12));
    m_pV23->setText(Format::gcvt7(v23));
}

void CGeneral::showConstants()
{
    // The record set's m_p is passed as the density.
    writeConstants(m_pSet->m_E1, m_pSet->m_E2, m_pSet->m_G12, m_pSet->m_p, m_pSet->m_v12,
                   m_pSet->m_v23);
}

void CGeneral::OnSelchangeMaterial()
{
    const QString name = chosenName();
    if (tableEmpty())
        return;
    // A name that FindByName cannot find leaves the fields as they were.
    if (m_pSet->FindByName(name))
        showConstants();
}

void CGeneral::OnChangeConstant()
{
    // "-0.3" passes through "-" and "-0.": a number still being typed is not refused here,
    // only by the actions that need it.
    if (!m_bExchanging)
        UpdateData(true, true);
}

void CGeneral::OnEditchangeMaterial()
{
    // Typing a name updates the members only; the constants change when an item is chosen.
    if (!m_bExchanging)
        UpdateData(true, true);
}

void CGeneral::fillSelectedList()
{
    m_pSelected->clear();
    QStringList shown;
    // Rebuilds the list box from the first m_nMaterials names of the document, each placed where
    // sortedPosition puts it among those already shown. The bound on the list's size keeps a count
    // larger than the list from reading past its end.
    for (int i = 0; i < m_pDoc->m_nMaterials && i < m_pDoc->m_strMaterials.size(); ++i) {
        const QString& name = m_pDoc->m_strMaterials.at(i);
        const int at = MaterialTableEditor::sortedPosition(shown, name);
        shown.insert(at, name);
        m_pSelected->insertItem(at, name);
    }
}

void CGeneral::OnAddToSelected()
{
    // With nothing chosen in the combo box there is no record to add.
    if (m_pMaterial->currentIndex() < 0)
        return;
    const QString name = chosenName();
    if (!ensureOpen() || tableEmpty())
        return;
    // Only the first m_nMaterials names count as selected; entries past the count are ignored by
    // this check.
    const QStringList chosen = m_pDoc->m_strMaterials.mid(0, m_pDoc->m_nMaterials);
    if (chosen.contains(name)) {
        prompter().message(alreadySelectedMessage());
        return;
    }
    // The limit is checked after the duplicate test, so a duplicate is reported as such even when
    // the selection is full.
    if (m_pDoc->m_nMaterials >= kMaxSelected) {
        prompter().message(selectionFullMessage());
        return;
    }
    if (!m_pSet->FindByName(name))
        return;
    m_pSelected->clear();
    QStringList& list = m_pDoc->m_strMaterials;
    // Pads the list with empty names up to the count, then writes the record's name at index
    // m_nMaterials. Example: count 2 with three entries overwrites the third; count 2 with two
    // entries appends.
    while (list.size() < m_pDoc->m_nMaterials)
        list.append(QString());
    if (list.size() > m_pDoc->m_nMaterials)
        list[m_pDoc->m_nMaterials] = m_pSet->m_Material;
    else
        list.append(m_pSet->m_Material);
    ++m_pDoc->m_nMaterials;
    m_pAnimate->playThenPause();
    fillSelectedList();
    // Row count-1 is the last row. Because rows are placed by sortedPosition, it need not hold the
    // name just added.
    m_pSelected->setCurrentRow(m_pDoc->m_nMaterials - 1);
    m_pSelected->setEnabled(true);
}

void CGeneral::OnRemoveFromSelected()
{
    const int row = m_pSelected->currentRow();
    // A current row that is not also selected counts as no choice.
    if (row < 0 || !m_pSelected->currentItem() || !m_pSelected->currentItem()->isSelected())
        return;
    const QString name = m_pSelected->item(row)->text();
    delete m_pSelected->takeItem(row);
    // The search covers only the counted part of the list, capped by its real size. The first
    // matching name is removed.
    const int n = qMin(m_pDoc->m_nMaterials, int(m_pDoc->m_strMaterials.size()));
    const int at = m_pDoc->m_strMaterials.mid(0, n).indexOf(name);
    // A name the list box shows is always in the document's list; should it not be, nothing
    // of the document's list is dropped in its place.
    if (at >= 0) {
        m_pDoc->m_strMaterials.removeAt(at);
        --m_pDoc->m_nMaterials;
    }
    // After the removal the last row becomes current. With none left, the row is -1 and the
    // selection is cleared as well.
    m_pSelected->setCurrentRow(m_pDoc->m_nMaterials - 1);
    if (m_pDoc->m_nMaterials == 0)
        m_pSelected->clearSelection();
    m_pSelected->setEnabled(true);
}

// A snapshot of the members as last exchanged. Callers that need the values checked run
// UpdateData(true) first.
MaterialFields CGeneral::fields() const
{
    MaterialFields fields;
    fields.name = m_strMaterial;
    fields.e1 = m_dE1;
    fields.e2 = m_dE2;
    fields.g12 = m_dG12;
    fields.v12 = m_dV12;
    fields.v23 = m_dV23;
    fields.density = m_dDensity;
    return fields;
}

void CGeneral::OnAdd()
{
    // A field that is not a number stops the action: nothing half-read is stored.
    if (!UpdateData(true))
        return;
    if (!ensureOpen())
        return;
    // add gets the fields, the confirmation dialog and the current choice. It returns the name to
    // show next, or no value, in which case the list is not rebuilt.
    if (const auto next = MaterialTableEditor::add(*m_pSet, fields(), CAddRecord(), chosenName()))
        RefreshMaterials(*next);
}

void CGeneral::OnDelete()
{
    // Delete needs no field exchange: it acts on the chosen item, not on the typed values.
    if (!ensureOpen() || tableEmpty())
        return;
    if (const auto next = MaterialTableEditor::remove(*m_pSet, chosenName(), CDeleteRecord()))
        RefreshMaterials(*next);
}

void CGeneral::OnUpdateMaterial()
{
    if (!ensureOpen() || tableEmpty())
        return;
    // Unlike Add, Update checks the table before reading the fields.
    if (!UpdateData(true))
        return;
    if (const auto next =
            MaterialTableEditor::update(*m_pSet, chosenName(), fields(), CUpdateRecord()))
        RefreshMaterials(*next);
}

void CGeneral::RefreshMaterials(const QString& preferred)
{
    // The fields are read into the members, with partial input allowed, before the list is
    // rebuilt.
    UpdateData(true, true);
    m_pMaterial->clear();
    m_pMaterial->clearEditText();
    if (!m_pSet->Reopen()) {
        prompter().message(m_pSet->error());
        // When the table cannot be reopened or is empty, the constant fields are zeroed. Through
        // textChanged, this zeroes the constant members too.
        writeConstants(0, 0, 0, 0, 0, 0);
        return;
    }
    if (tableEmpty()) {
        writeConstants(0, 0, 0, 0, 0, 0);
        return;
    }
    const QStringList sorted = MaterialTableEditor::sortedNames(*m_pSet);
    m_pMaterial->addItems(sorted);
    // The preferred name is chosen when it is in the new list; otherwise, or when it is empty, the
    // first item is. Example: preferred "Y" in sorted [X, Y, Z] selects index 1.
    const int preferredIndex = preferred.isEmpty() ? -1 : int(sorted.indexOf(preferred));
    m_pMaterial->setCurrentIndex(preferredIndex >= 0 ? preferredIndex : 0);
    if (m_pSet->FindByName(chosenName()))
        showConstants();
}

void CGeneral::OnHelp()
{
    showHelp(HelpContext::MaterialDatabase);
}

void CGeneral::OnOK()
{
    // OK is refused while any field fails to read, and the dialog stays open.
    if (!UpdateData(true))
        return;
    accept();
}

bool OnMaterialSelected(CDBDoc& doc, QWidget* parent)
{
    // The selection the project had, given back when the dialog is cancelled or cannot run.
    const int previousCount = doc.m_nMaterials;
    // The dialog edits the document's list directly, so both the count and the names are kept for
    // restoring.
    const QStringList previousNames = doc.m_strMaterials;

    CGeneral dlg(&doc, parent);
    // The dialog works on the document's own record set.
    dlg.m_pSet = &doc.m_set;
    // The dialog starts from an empty selection that the arrow buttons build up.
    doc.m_nMaterials = 0;
    doc.m_strMaterials.clear();
    // OnInitDialog runs before exec, so a table that cannot be opened ends the command without the
    // dialog being shown.
    const bool accepted = dlg.OnInitDialog() && dlg.exec() == QDialog::Accepted;
    if (!accepted) {
        doc.m_nMaterials = previousCount;
        doc.m_strMaterials = previousNames;
        return false;
    }
    // On OK, the document's layer list is emptied.
    doc.m_layerList.clear();
    return true;
}

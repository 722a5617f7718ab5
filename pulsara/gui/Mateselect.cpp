// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Mateselect.h"

#include "core/Format.h"
#include "core/MaterialCopies.h"
#include "core/MyRecordSet.h"
#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/AddRecord.h"
#include "gui/DataExchange.h"
#include "gui/DeleteRecord.h"
#include "gui/PulsaraArt.h"
#include "gui/UpdateRecord.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// Images of the tree.
enum Image : int {
    // Indices into m_imageList. OnInitDialog and OnAddToSet fill the list with
    // PulsaraArt::treeImage(i) for i from 0 to ImageCount - 1, so each picture's position must
    // match its enumerator.
    EntryImage,
    // Never an item's own image: addTreeItem adds it only as the selected-state picture of an
    // entry's icon.
    EntrySelectedImage,
    ConstantsImage,
    ModulusImage,
    ShearImage,
    PoissonImage,
    PropertiesImage,
    DensityImage,
    AngleImage,
    // Stays last, so it equals the number of pictures, nine.
    ImageCount
};

// Names the edit so that it can be looked up with findChild.
QLineEdit* field(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Not auto-default: a focused button does not take over Enter, so Enter reaches only OK, the
    // one button made default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString CMateselect::notInSetMessage()
{
    return QStringLiteral("This material is not in the set! ");
}

QString CMateselect::nothingSelectedMessage()
{
    return QStringLiteral("Please select an entry of the set first!");
}

CMateselect::CMateselect(CPulsaraDoc* doc, QWidget* parent) : QDialog(parent), m_pDoc(doc)
{
    setObjectName(QStringLiteral("CMateselect"));
    setWindowTitle(QStringLiteral("Material Parameter"));

    m_pMaterial = new QComboBox(this);
    m_pMaterial->setObjectName(QStringLiteral("material"));
    // Editable so that a new material's name can be typed for Add.
    m_pMaterial->setEditable(true);
    // NoInsert keeps Enter from putting typed text into the list, which then holds only names read
    // from the table.
    m_pMaterial->setInsertPolicy(QComboBox::NoInsert);
    // A typed name stays as typed: no completion to an existing name behind the user's back.
    m_pMaterial->setCompleter(nullptr);
    // Wide enough for 18 characters, whatever names the list holds.
    m_pMaterial->setMinimumContentsLength(18);
    m_pE1 = field("e1", this);
    m_pE2 = field("e2", this);
    m_pG12 = field("g12", this);
    m_pV12 = field("v12", this);
    m_pV23 = field("v23", this);
    m_pDensity = field("density", this);
    m_pAngle = field("angle", this);

    auto* constants = new QGroupBox(QStringLiteral("Constants"), this);
    auto* constantsForm = new QFormLayout(constants);
    constantsForm->addRow(QStringLiteral("E1(GPa)"), m_pE1);
    constantsForm->addRow(QStringLiteral("E2(GPa)"), m_pE2);
    constantsForm->addRow(QStringLiteral("G12(GPa)"), m_pG12);
    constantsForm->addRow(QStringLiteral("v12"), m_pV12);
    constantsForm->addRow(QStringLiteral("v23"), m_pV23);
    auto* properties = new QGroupBox(QStringLiteral("Properties"), this);
    properties->setObjectName(QStringLiteral("properties"));
    auto* propertiesForm = new QFormLayout(properties);
    propertiesForm->addRow(QStringLiteral("Density"), m_pDensity);
    propertiesForm->addRow(QStringLiteral("Angle"), m_pAngle);

    auto* materialGroup = new QGroupBox(QStringLiteral("Material "), this);
    auto* materialLayout = new QVBoxLayout(materialGroup);
    auto* nameForm = new QFormLayout;
    nameForm->addRow(QStringLiteral("Material name"), m_pMaterial);
    materialLayout->addLayout(nameForm);
    materialLayout->addWidget(constants);
    materialLayout->addWidget(properties);

    auto* toSet = button(QStringLiteral("----->"), "addToSet", this);
    auto* fromSet = button(QStringLiteral("<-----"), "removeFromSet", this);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(toSet);
    moves->addWidget(fromSet);
    moves->addStretch();

    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("selected"));
    m_pTree->setHeaderHidden(true);
    // Shows expand markers on the top-level entries, whose captions and value lines sit below
    // them.
    m_pTree->setRootIsDecorated(true);
    m_pTree->setMinimumWidth(200);
    m_pTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    auto* selectedGroup = new QGroupBox(QStringLiteral("Selected"), this);
    auto* selectedLayout = new QVBoxLayout(selectedGroup);
    selectedLayout->addWidget(m_pTree);

    auto* ok = button(QStringLiteral("OK"), "ok", this);
    ok->setDefault(true);
    auto* cancel = button(QStringLiteral("Cancel"), "cancel", this);
    auto* add = button(QStringLiteral("Add"), "add", this);
    auto* remove = button(QStringLiteral("Delete"), "delete", this);
    auto* update = button(QStringLiteral("Update"), "update", this);
    auto* actions = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel})
        actions->addWidget(b);
    actions->addSpacing(12);
    for (QPushButton* b : {add, remove, update})
        actions->addWidget(b);
    actions->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(materialGroup);
    layout->addLayout(moves);
    layout->addWidget(selectedGroup, 1);
    layout->addLayout(actions);

    // activated is emitted only for a choice the user makes, not for setCurrentIndex from code, so
    // OnInitDialog and RefreshMaterials call showRecord themselves.
    connect(m_pMaterial, &QComboBox::activated, this, &CMateselect::OnSelchangeMaterial);
    // editTextChanged also fires for changes made by code (clear, addItems, setCurrentIndex); the
    // guarded spots set m_bExchanging around them.
    connect(m_pMaterial, &QComboBox::editTextChanged, this, &CMateselect::OnEditchangeMaterial);
    connect(toSet, &QPushButton::clicked, this, &CMateselect::OnAddToSet);
    connect(fromSet, &QPushButton::clicked, this, &CMateselect::OnRemoveFromSet);
    connect(add, &QPushButton::clicked, this, &CMateselect::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CMateselect::OnDelete);
    connect(update, &QPushButton::clicked, this, &CMateselect::OnUpdateMaterial);
    connect(ok, &QPushButton::clicked, this, &CMateselect::OnOK);
    // Cancel closes without reading any field.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CMateselect::UpdateData(bool save)
{
    // Fields written by an exchange send no change notification of their own.
    QScopedValueRollback<bool> quiet(m_bExchanging, true);
    // The exchange runs in the order shown, so m_strMaterial, exchanged last, is read only when
    // all seven numbers pass. Example: density "x" on save leaves m_fAngle read but m_dDensity and
    // everything after it unchanged.
    DataExchange dx(save);
    dx.number(m_pAngle, m_fAngle);
    dx.number(m_pDensity, m_dDensity);
    dx.number(m_pG12, m_dG12);
    dx.number(m_pE1, m_dE1);
    dx.number(m_pE2, m_dE2);
    dx.number(m_pV12, m_dV12);
    dx.number(m_pV23, m_dV23);
    // The name goes through the combo box's line edit, so it is the typed text, which can differ
    // from every entry in the list.
    dx.text(m_pMaterial->lineEdit(), m_strMaterial);
    return dx.ok();
}

bool CMateselect::FindDocument() const
{
    // QPointer turns null when the document is destroyed, so this is also false once the document
    // has gone.
    return !m_pDoc.isNull();
}

bool CMateselect::OnInitDialog()
{
    Q_ASSERT(m_pSet);
    m_bInitialised = true;
    // The fields first get the members' values (zero by default) before any record is shown.
    UpdateData(false);
    // Without a document the dialog runs with an empty combo box and the table is not touched.
    if (!FindDocument())
        return true;
    if (!m_pSet->Reopen()) {
        prompter().message(m_pSet->error());
        return false;
    }
    // Loaded once; OnAddToSet fills the list the same way if it is still empty then.
    if (m_imageList.isEmpty()) {
        for (int i = 0; i < ImageCount; ++i)
            m_imageList << PulsaraArt::treeImage(i);
    }
    // An empty table leaves the combo box empty and the fields at the members' values.
    if (tableEmpty())
        return true;
    m_pMaterial->addItems(MaterialTableEditor::sortedNames(*m_pSet));
    // Index 0 is the first name in sorted order.
    m_pMaterial->setCurrentIndex(0);
    // The fields show the material the combo box shows, so that "----->" stores that
    // material's values and "Delete" and "Update" act on it.
    if (m_pSet->FindByName(chosenName()))
        showRecord();
    return true;
}

bool CMateselect::ensureOpen()
{
    // Reopen is tried only when the set is closed; a failure is reported and the caller's action
    // stops.
    if (m_pSet->IsOpen() || m_pSet->Reopen())
        return true;
    prompter().message(m_pSet->error());
    return false;
}

bool CMateselect::tableEmpty() const
{
    // A closed set counts as empty; an open one is empty when it is before the first and after the
    // last record at once.
    return !m_pSet->IsOpen() || (m_pSet->IsBOF() && m_pSet->IsEOF());
}

QString CMateselect::chosenName() const
{
    const int index = m_pMaterial->currentIndex();
    // An index of -1 means nothing is chosen and gives an empty name; the typed text is not
    // consulted.
    return index < 0 ? QString() : m_pMaterial->itemText(index);
}

void CMateselect::showRecord()
{
    QScopedValueRollback<bool> quiet(m_bExchanging, true);
    // Only the fields change here; m_dE1 and the other members keep their values until the next
    // UpdateData(true).
    m_pE1->setText(Format::gcvt7(m_pSet->m_E1));
    m_pE2->setText(Format::gcvt7(m_pSet->m_E2));
    m_pG12->setText(Format::gcvt7(m_pSet->m_G12));
    m_pDensity->setText(Format::gcvt7(m_pSet->m_p));
    m_pV12->setText(Format::gcvt7(m_pSet->m_v12));
    m_pV23->setText(Format::gcvt7(m_pSet->m_v23));
    m_pAngle->setText(Format::gcvt7(m_pSet->m_Angle));
}

MaterialFields CMateselect::fields() const
{
    // Copies the members, not the fields, so callers read the fields with UpdateData(true) first,
    // as OnAdd and OnUpdateMaterial do.
    MaterialFields values;
    values.name = m_strMaterial;
    values.e1 = m_dE1;
    values.e2 = m_dE2;
    values.g12 = m_dG12;
    values.v12 = m_dV12;
    values.v23 = m_dV23;
    values.density = m_dDensity;
    values.angle = m_fAngle;
    return values;
}

void CMateselect::OnSelchangeMaterial()
{
    const QString name = chosenName();
    if (tableEmpty())
        return;
    // When no record has the name, showRecord is skipped and the fields keep their text.
    if (m_pSet->FindByName(name))
        showRecord();
}

void CMateselect::OnEditchangeMaterial()
{
    // Typing reads every field back, so m_strMaterial follows the text; changes made by code while
    // m_bExchanging is set are skipped.
    if (!m_bExchanging)
        UpdateData(true);
}

QTreeWidgetItem* CMateselect::addTreeItem(QTreeWidgetItem* parent, const QString& text, int image)
{
    // A null parent makes a top-level entry.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_pTree);
    item->setText(0, text);
    // QList::value gives an empty pixmap for an index out of range, so a short image list yields
    // blank icons.
    QIcon icon(m_imageList.value(image));
    if (image == EntryImage)
        icon.addPixmap(m_imageList.value(EntrySelectedImage), QIcon::Selected);
    item->setIcon(0, icon);
    return item;
}

void CMateselect::OnAddToSet()
{
    if (!FindDocument())
        return;
    // A field that is not a number stops here: the set never gets half-read values.
    if (!UpdateData(true))
        return;
    // currentIndex is -1 when no list entry is chosen; the user is told, and the list is refilled
    // from the table.
    if (m_pMaterial->currentIndex() < 0) {
        prompter().message(notInSetMessage());
        RefreshMaterials();
        return;
    }
    // The copy's name and number follow from the set's first m_nSelMat entries and the chosen list
    // name. The typed name (m_strMaterial) is not used, while the values come from the members
    // just read.
    const MaterialCopy copy = nextMaterialCopy(m_pDoc->m_aSelMat, m_pDoc->m_nSelMat, chosenName());
    m_strEntryName = copy.name;

    if (m_imageList.isEmpty()) {
        for (int i = 0; i < ImageCount; ++i)
            m_imageList << PulsaraArt::treeImage(i);
    }
    // Each entry adds ten tree items: the entry, its two captions and seven value lines formatted
    // like the fields.
    QTreeWidgetItem* entry = addTreeItem(nullptr, m_strEntryName, EntryImage);
    QTreeWidgetItem* constants = addTreeItem(entry, QStringLiteral("constants"), ConstantsImage);
    QTreeWidgetItem* properties = addTreeItem(entry, QStringLiteral("properties"), PropertiesImage);
    addTreeItem(constants, QStringLiteral("E1(GPa) : ") + Format::gcvt7(m_dE1), ModulusImage);
    addTreeItem(constants, QStringLiteral("E2(GPa) : ") + Format::gcvt7(m_dE2), ModulusImage);
    addTreeItem(constants, QStringLiteral("G12(GPa) : ") + Format::gcvt7(m_dG12), ShearImage);
    addTreeItem(constants, QStringLiteral("v12 : ") + Format::gcvt7(m_dV12), PoissonImage);
    addTreeItem(constants, QStringLiteral("v23 : ") + Format::gcvt7(m_dV23), PoissonImage);
    addTreeItem(properties, QStringLiteral("density : ") + Format::gcvt7(m_dDensity), DensityImage);
    addTreeItem(properties, QStringLiteral("angle : ") + Format::gcvt7(m_fAngle), AngleImage);
    m_pTree->setEnabled(true);

    // The document gets the same values, and m_strName is the tree entry's exact text, which
    // OnRemoveFromSet matches against.
    CMateCon material;
    material.m_strName = m_strEntryName;
    material.m_nNumber = copy.number;
    material.m_dE1 = m_dE1;
    material.m_dE2 = m_dE2;
    material.m_dG12 = m_dG12;
    material.m_dV12 = m_dV12;
    material.m_dV23 = m_dV23;
    material.m_dDensity = m_dDensity;
    material.m_fAngle = m_fAngle;
    m_pDoc->AddSelMat(material);
}

void CMateselect::OnRemoveFromSet()
{
    if (!FindDocument())
        return;
    QTreeWidgetItem* item = m_pTree->currentItem();
    // The current item may be unselected; only a selected one is acted on.
    if (!item || !item->isSelected()) {
        prompter().message(nothingSelectedMessage());
        return;
    }
    const QString text = item->text(0);
    // The loop is bounded by both m_nSelMat and the vector's size. When no name equals the item's
    // text, as for caption and value lines unless a material bears that exact text, the document
    // stays unchanged.
    for (int i = 0; i < m_pDoc->m_nSelMat && i < int(m_pDoc->m_aSelMat.size()); ++i) {
        if (m_pDoc->m_aSelMat[std::size_t(i)].m_strName == text) {
            m_pDoc->RemoveSelMat(i);
            // Stops at the first match, so one tree item removes at most one set entry.
            break;
        }
    }
    // A caption line removes only itself from the tree; an entry goes with its captions.
    delete item;
}

void CMateselect::OnAdd()
{
    // A field that is not a number stops the action: nothing half-read is stored.
    if (!UpdateData(true))
        return;
    // The fields are read before the table is opened, so a non-number ends the action without
    // touching the set.
    if (!ensureOpen())
        return;
    // The editor returns the name to show next, or nothing; only with a name is the list refilled
    // with that name chosen.
    if (const auto next = MaterialTableEditor::add(*m_pSet, fields(), CAddRecord(), chosenName()))
        RefreshMaterials(*next);
}

void CMateselect::OnDelete()
{
    // An empty table has nothing to delete; the action ends without a message.
    if (!ensureOpen() || tableEmpty())
        return;
    if (const auto next = MaterialTableEditor::remove(*m_pSet, chosenName(), CDeleteRecord()))
        RefreshMaterials(*next);
}

void CMateselect::OnUpdateMaterial()
{
    if (!ensureOpen() || tableEmpty())
        return;
    // Unlike OnAdd, the table checks here come before the fields are read.
    if (!UpdateData(true))
        return;
    if (const auto next =
            MaterialTableEditor::update(*m_pSet, chosenName(), fields(), CUpdateRecord()))
        RefreshMaterials(*next);
}

void CMateselect::RefreshMaterials(const QString& preferred)
{
    // Reads the fields before the list is cleared, so m_strMaterial still gets the old name.
    UpdateData(true);
    {
        // clear and clearEditText emit editTextChanged; the rollback keeps OnEditchangeMaterial
        // from reading an emptied name.
        QScopedValueRollback<bool> quiet(m_bExchanging, true);
        m_pMaterial->clear();
        m_pMaterial->clearEditText();
    }
    // A failed reopen leaves the combo box empty after the message.
    if (!m_pSet->Reopen()) {
        prompter().message(m_pSet->error());
        return;
    }
    // An empty table leaves the fields as they are.
    if (tableEmpty())
        return;
    const QStringList sorted = MaterialTableEditor::sortedNames(*m_pSet);
    {
        QScopedValueRollback<bool> quiet(m_bExchanging, true);
        m_pMaterial->addItems(sorted);
        // An empty or absent name falls back to the first entry. Example: with sorted {"alu",
        // "carbon", "steel"}, "carbon" gives index 1, while "glass" gives 0 and shows "alu".
        const int preferredIndex = preferred.isEmpty() ? -1 : int(sorted.indexOf(preferred));
        m_pMaterial->setCurrentIndex(preferredIndex >= 0 ? preferredIndex : 0);
    }
    if (m_pSet->FindByName(chosenName()))
        showRecord();
    // Read again so that the members hold the values of the record now shown.
    UpdateData(true);
}

void CMateselect::OnOK()
{
    // Only checks the fields; the material set and the table are not changed here.
    if (!UpdateData(true))
        return;
    accept();
}

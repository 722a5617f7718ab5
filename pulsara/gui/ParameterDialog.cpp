// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ParameterDialog.h"

#include "core/Prompter.h"
#include "core/ProjectTitle.h"
#include "core/PulsaraDoc.h"
#include "gui/ParameterTree.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Creates one named combo box parented to `parent`, so Qt deletes it with that widget.
QComboBox* makeList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    // An editable drop-down box whose typed text is never taken for an item.
    list->setEditable(true);
    // With NoInsert, pressing Enter never adds the typed text as a new item.
    // selectedLayerAndMaterial reads only currentIndex, so typed text cannot become a chosen layer
    // or material.
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

} // namespace

// Builds, lays out and wires every shared control but fills in no values; that waits for
// OnInitDialog on the first show. m_files holds a reference, so the RunFiles passed in must
// outlive the dialog.
ParameterDialog::ParameterDialog(CPulsaraDoc* doc, const RunFiles& files,
                                 const LoadTypeIds& loadTypeIds, bool directionLetters,
                                 QWidget* parent)
    : QDialog(parent), m_pDoc(doc), m_files(files)
{
    m_pTitle = makeEdit("titleEdit");
    m_pFrequency = makeEdit("frequencyEdit");
    m_pTimeFrom = makeEdit("timeFromEdit");
    m_pTimeTo = makeEdit("timeToEdit");
    m_pReceiveX = makeEdit("receiveXEdit");
    m_pThickness = makeEdit("thicknessEdit");
    m_pRadius = makeEdit("radiusEdit");

    // The load types in the order the dialog shows them, with their codes.
    const std::pair<const char*, int> loadTypes[] = {
        {"H(t)", 1}, {"Any f(t)", 4}, {"Deta(t)", 2}, {"Sin(wt)", 5}, {"Exp(iwt)", 3}};
    // The id passed in is kept only as the button's "controlId" property; the handlers below
    // choose buttons by code, not by this id.
    auto makeRadio = [this](const QString& text, const QString& name, int id) {
        auto* radio = new QRadioButton(text, this);
        radio->setObjectName(name);
        radio->setProperty("controlId", id);
        // Each button is its own group; the handlers keep each set exclusive.
        radio->setAutoExclusive(false);
        return radio;
    };
    // Screen order and storage order differ: each button is stored at code - 1 and takes
    // loadTypeIds[code - 1]. For example, "Any f(t)" is second on screen but sits in
    // m_pLoadType[3].
    for (const auto& [text, code] : loadTypes)
        m_pLoadType[code - 1] = makeRadio(QString::fromLatin1(text),
                                          QStringLiteral("loadType%1").arg(code),
                                          loadTypeIds[code - 1]);
    const char* letters[] = {"X", "Y", "Z"};
    const char* components[] = {"U", "V", "W"};
    for (int i = 0; i < 3; ++i) {
        // With directionLetters false, all six direction and output buttons have no text.
        m_pLoadDir[i] = makeRadio(directionLetters ? QString::fromLatin1(letters[i]) : QString(),
                                  QStringLiteral("loadDir%1").arg(i + 1), 1036 + i);
        m_pOutput[i] = makeRadio(directionLetters ? QString::fromLatin1(components[i]) : QString(),
                                 QStringLiteral("output%1").arg(i + 1), 1042 + i);
    }
    m_pPlate = makeRadio(QStringLiteral("Plate"), QStringLiteral("plateRadio"), 1059);
    m_pShell = makeRadio(QStringLiteral("Shell"), QStringLiteral("shellRadio"), 1060);

    m_pForceFile = new QPushButton(QStringLiteral("Force file..."), this);
    m_pForceFile->setObjectName(QStringLiteral("forceFileButton"));
    m_pLayerList = makeList(this, "layerList");
    m_pMaterialList = makeList(this, "materialList");
    m_pAdd = new QPushButton(QStringLiteral("----->"), this);
    m_pAdd->setObjectName(QStringLiteral("addButton"));
    m_pRemove = new QPushButton(QStringLiteral("<-----"), this);
    m_pRemove->setObjectName(QStringLiteral("removeButton"));
    // A focused auto-default button would take the Enter key; with this off, Enter stays with OK,
    // the default button.
    for (QPushButton* button : {m_pForceFile, m_pAdd, m_pRemove})
        button->setAutoDefault(false);

    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("tree"));
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setDragEnabled(false);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The 16 x 15 size matches the images ParameterTree::bitmap paints.
    m_pTree->setIconSize(QSize(16, 15));

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // The box's accepted and rejected signals are not connected. OK closes only through OnOK,
    // after its checks pass.
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ok->setDefault(true);

    // Layout: title on top; input data, load type and directions on the left; the layer
    // group and structure model in the middle; the arrows and the tree on the right.
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("Title :"), this));
    titleRow->addWidget(m_pTitle, 1);

    auto* inputGroup = new QGroupBox(QStringLiteral("Input data"), this);
    // Kept as a member so the derived dialogs can add their own rows under rows 0 to 2. The value
    // widgets here span columns 1 to 3.
    m_pInputGrid = new QGridLayout(inputGroup);
    m_pInputGrid->addWidget(new QLabel(QStringLiteral("Frequency of the external force :"), this),
                            0, 0);
    m_pInputGrid->addWidget(m_pFrequency, 0, 1, 1, 3);
    m_pTimeLabel = new QLabel(QStringLiteral("Time duration "), this);
    m_pInputGrid->addWidget(m_pTimeLabel, 1, 0);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("from"), this));
    timeRow->addWidget(m_pTimeFrom);
    timeRow->addWidget(new QLabel(QStringLiteral("to"), this));
    timeRow->addWidget(m_pTimeTo);
    m_pInputGrid->addLayout(timeRow, 1, 1, 1, 3);
    m_pInputGrid->addWidget(new QLabel(QStringLiteral("Receiving point :"), this), 2, 0);
    auto* receiveRow = new QHBoxLayout;
    receiveRow->addWidget(new QLabel(QStringLiteral("x = "), this));
    receiveRow->addWidget(m_pReceiveX);
    m_pInputGrid->addLayout(receiveRow, 2, 1, 1, 3);

    auto* loadGroup = new QGroupBox(QStringLiteral("Type of the line load"), this);
    auto* loadGrid = new QGridLayout(loadGroup);
    // Entry i of loadTypes goes to row i / 3, column i % 3. Row 0 holds H(t), Any f(t) and
    // Deta(t); row 1 holds Sin(wt) and Exp(iwt) in columns 0 and 1. That leaves cell (1, 2) free
    // for the force-file button.
    for (int i = 0; i < 5; ++i)
        loadGrid->addWidget(m_pLoadType[loadTypes[i].second - 1], i / 3, i % 3);
    loadGrid->addWidget(m_pForceFile, 1, 2);

    auto* directionGroup = new QGroupBox(QStringLiteral("Direction"), this);
    auto* directionGrid = new QGridLayout(directionGroup);
    directionGrid->addWidget(new QLabel(QStringLiteral("Load :"), this), 0, 0);
    directionGrid->addWidget(new QLabel(QStringLiteral("Output :"), this), 1, 0);
    for (int i = 0; i < 3; ++i) {
        directionGrid->addWidget(m_pLoadDir[i], 0, i + 1);
        directionGrid->addWidget(m_pOutput[i], 1, i + 1);
    }

    auto* layerNoGroup = new QGroupBox(QStringLiteral("Layer No."), this);
    auto* layerNoBox = new QVBoxLayout(layerNoGroup);
    layerNoBox->addWidget(m_pLayerList);
    // Untitled and empty here; the derived dialogs fill m_pLayerGrid.
    m_pLayerGroup = new QGroupBox(this);
    m_pLayerGrid = new QGridLayout(m_pLayerGroup);

    auto* modelGroup = new QGroupBox(QStringLiteral("Structure Model"), this);
    auto* modelGrid = new QGridLayout(modelGroup);
    modelGrid->addWidget(m_pPlate, 0, 0);
    modelGrid->addWidget(m_pShell, 1, 0);
    modelGrid->addWidget(new QLabel(QStringLiteral("Radius"), this), 1, 1);
    modelGrid->addWidget(m_pRadius, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(inputGroup);
    left->addWidget(loadGroup);
    left->addWidget(directionGroup);
    left->addStretch(1);

    auto* middle = new QVBoxLayout;
    middle->addWidget(layerNoGroup);
    middle->addWidget(m_pLayerGroup);
    middle->addWidget(modelGroup);
    middle->addStretch(1);

    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(m_pAdd);
    arrows->addWidget(m_pRemove);
    arrows->addStretch(1);

    auto* outputGroup = new QGroupBox(QStringLiteral("Output"), this);
    auto* outputBox = new QVBoxLayout(outputGroup);
    outputBox->addWidget(m_pTree);

    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(middle);
    body->addLayout(arrows);
    // Only the output group has a stretch factor, so widening the dialog widens the tree alone.
    body->addWidget(outputGroup, 1);

    auto* all = new QVBoxLayout(this);
    all->addLayout(titleRow);
    all->addLayout(body, 1);
    all->addWidget(buttons);
    resize(900, 460);

    // Each lambda captures its own code by value, and the loops count from 1, so the handler
    // receives the same 1-based code it stores.
    for (int code = 1; code <= 5; ++code)
        connect(m_pLoadType[code - 1], &QRadioButton::clicked, this, [this, code] { OnLoadType(code); });
    for (int code = 1; code <= 3; ++code) {
        connect(m_pLoadDir[code - 1], &QRadioButton::clicked, this, [this, code] { OnLoadDir(code); });
        connect(m_pOutput[code - 1], &QRadioButton::clicked, this, [this, code] { OnOutput(code); });
    }
    connect(m_pPlate, &QRadioButton::clicked, this, &ParameterDialog::OnPlate);
    connect(m_pShell, &QRadioButton::clicked, this, &ParameterDialog::OnShell);
    connect(m_pForceFile, &QPushButton::clicked, this, &ParameterDialog::OnForceFile);
    // OnAdd and OnRemove are pure virtual; the call inside the lambda goes to the derived dialog's
    // version at click time.
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(ok, &QPushButton::clicked, this, &ParameterDialog::OnOK);
    // Cancel closes at once without reading any field.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* ParameterDialog::makeEdit(const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(64);
    return edit;
}

void ParameterDialog::showEvent(QShowEvent* event)
{
    // OnInitDialog sets the flag itself, so a later hide and show does not refill the controls and
    // lose the user's edits. A caller that runs OnInitDialog before showing also stops a second
    // run here.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void ParameterDialog::OnInitDialog()
{
    m_bInitialised = true;
    // Members reach the controls even when there is no document; only the buttons, lists and tree
    // depend on m_pDoc.
    UpdateData(false);
    if (!m_pDoc)
        return;
    // A value other than 0 or 1 leaves both model buttons unchecked and the radius enabled state
    // as it was. The default 1 selects Plate and disables the radius.
    if (m_nPlate == 1)
        OnPlate();
    else if (m_nPlate == 0)
        OnShell();
    // Codes out of range, such as the default 0, leave every button of that set unchecked.
    if (m_nLoadType >= 1 && m_nLoadType <= 5)
        OnLoadType(m_nLoadType);
    if (m_nLoadDir >= 1 && m_nLoadDir <= 3)
        OnLoadDir(m_nLoadDir);
    if (m_nOutput >= 1 && m_nOutput <= 3)
        OnOutput(m_nOutput);

    m_pMaterialList->clear();
    // Stops at the smaller of the count and the array size. For example, m_nSelMat 5 with 3 stored
    // materials lists 3 names.
    for (int i = 0; i < m_pDoc->m_nSelMat && i < int(m_pDoc->m_aSelMat.size()); ++i)
        m_pMaterialList->addItem(m_pDoc->m_aSelMat[i].m_strName);
    // An empty list gets index -1, so selectedLayerAndMaterial returns false until an item exists.
    m_pMaterialList->setCurrentIndex(m_pMaterialList->count() > 0 ? 0 : -1);

    m_pLayerList->clear();
    // Names run "Layer 1" to "Layer n"; a count of 0 or less leaves the list empty.
    for (int i = 1; i <= m_pDoc->m_nLayers; ++i)
        m_pLayerList->addItem(QStringLiteral("Layer %1").arg(i));
    m_pLayerList->setCurrentIndex(m_pLayerList->count() > 0 ? 0 : -1);

    m_pTree->clear();
    // The tree is emptied first, so insertEntries always starts from a blank tree.
    insertEntries();
}

void ParameterDialog::OnLoadType(int code)
{
    m_nLoadType = code;
    // Because the buttons are not auto-exclusive, clicking the checked one unchecks it. This loop
    // checks it again and clears the other four. A code outside 1 to 5 is stored but leaves all
    // five unchecked.
    for (int i = 0; i < 5; ++i)
        m_pLoadType[i]->setChecked(i == code - 1);
}

void ParameterDialog::OnLoadDir(int code)
{
    m_nLoadDir = code;
    for (int i = 0; i < 3; ++i)
        m_pLoadDir[i]->setChecked(i == code - 1);
}

void ParameterDialog::OnOutput(int code)
{
    m_nOutput = code;
    for (int i = 0; i < 3; ++i)
        m_pOutput[i]->setChecked(i == code - 1);
}

void ParameterDialog::OnPlate()
{
    // m_nPlate is 1 for a plate and 0 for a shell; OnInitDialog reads it the same way.
    m_nPlate = 1;
    m_pPlate->setChecked(true);
    m_pShell->setChecked(false);
    m_pRadius->setEnabled(false);
}

void ParameterDialog::OnShell()
{
    m_nPlate = 0;
    m_pShell->setChecked(true);
    m_pPlate->setChecked(false);
    m_pRadius->setEnabled(true);
}

void ParameterDialog::OnForceFile()
{
    // Without a document there is no work folder to start in and nothing to import into.
    if (!m_pDoc)
        return;
    FileDialogRequest request;
    request.directory = m_pDoc->m_szWorkDir;
    request.caption = QStringLiteral("Force file");
    request.filter = QStringLiteral("*");
    const QString path = prompter().openFileName(request);
    // An empty path means the file prompt was cancelled.
    if (path.isEmpty())
        return;
    // The confirmation is shown only when ImportForceFile returns true. The path shown is
    // m_files.binFolder, a slash and kForceFileName, in native separators.
    if (m_pDoc->ImportForceFile(m_files, path))
        prompter().message(QStringLiteral("The force history was copied to %1.")
                               .arg(QDir::toNativeSeparators(m_files.binFolder + QLatin1Char('/')
                                                             + kForceFileName)));
}

void ParameterDialog::OnOK()
{
    // When a field is refused, the dialog stays open and the title is not checked.
    if (!UpdateData(true))
        return;
    // CheckProjectTitle returns an empty string for a usable title, or otherwise the reason to
    // show.
    if (const QString why = CheckProjectTitle(m_strTitle); !why.isEmpty()) {
        refuseField(m_pTitle, why);
        return;
    }
    accept();
}

bool ParameterDialog::selectedLayerAndMaterial(QString& layer, QString& material) const
{
    const int layerIndex = m_pLayerList->currentIndex();
    const int materialIndex = m_pMaterialList->currentIndex();
    // Both lists need a selection; on false, `layer` and `material` keep whatever they held.
    if (layerIndex < 0 || materialIndex < 0)
        return false;
    layer = m_pLayerList->itemText(layerIndex);
    material = m_pMaterialList->itemText(materialIndex);
    return true;
}

bool ParameterDialog::refuseField(QLineEdit* field, const QString& text)
{
    prompter().message(text);
    field->setFocus();
    field->selectAll();
    // Always false, so a caller can refuse and fail in one statement: `return refuseField(...)`.
    return false;
}

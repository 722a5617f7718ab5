// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AllParameter.h"

#include "core/DBDoc.h"
#include "core/Format.h"
#include "core/Prompter.h"
#include "gui/AnimationClip.h"
#include "gui/DataExchange.h"
#include "gui/DispMaterial.h"
#include "gui/Help.h"
#include "gui/Resource.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These messages are shown by OnAddLayer, OnRemoveLayer and CheckLayerValues when a choice is
// missing or a value cannot make a layer.
const QString kSelectLayerAndMaterial = QStringLiteral("select layer and material, please!");
const QString kSelectLayer = QStringLiteral("select layer, please!");
const QString kSelectMaterial = QStringLiteral("select material, please!");
const QString kSelectTreeLayer = QStringLiteral("select a layer in the tree, please!");
const QString kThicknessPositive =
    QStringLiteral("The thickness of a layer must be greater than 0.");
const QString kSublayersPositive =
    QStringLiteral("A layer must be divided into at least 1 sublayer.");

/// Tells `text`, then gives `field` the focus with its text selected, as a refused field gets.
bool refuseField(QLineEdit* field, const QString& text)
{
    prompter().message(text);
    field->setFocus();
    field->selectAll();
    // Returning false lets a check refuse and leave in one statement, as CheckLayerValues and OnOK
    // do.
    return false;
}

QString layerText(int number)
{
    // Both the layer list and the tree roots use this label, and OnAddLayer turns a list text back
    // into its number by comparing it with this, so 3 must give "Layer 3" on both sides.
    return QStringLiteral("Layer ") + QString::number(number);
}

/// Draws one 16 x 15 tree image on white, then lets the white show through.
QPixmap drawTreeBitmap(int index)
{
    // RGB32 has no alpha channel, so transparency comes only from the white mask made at the end,
    // and any white drawn inside an image turns transparent as well.
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QColor outline(60, 40, 20);
    switch (index) {
    case 0:
    case 1: {
        // A laminate seen edge-on: three plies, blue-grey when closed, orange when selected.
        const QColor plies[3] = {index == 0 ? QColor(90, 110, 150) : QColor(230, 140, 30),
                                 index == 0 ? QColor(150, 170, 200) : QColor(250, 200, 90),
                                 index == 0 ? QColor(90, 110, 150) : QColor(230, 140, 30)};
        for (int ply = 0; ply < 3; ++ply) {
            // Each ply is shifted one pixel right, one pixel shorter and 4 pixels lower: ply 0 is
            // at (1,2) and 13 wide, ply 2 at (3,10) and 11 wide.
            const QRect r(1 + ply, 2 + ply * 4, 13 - ply, 3);
            p.fillRect(r, plies[ply]);
            p.setPen(outline);
            p.drawRect(r);
        }
        break;
    }
    case 2:
        // A material: a small cube.
        p.setPen(QColor(20, 80, 20));
        p.setBrush(QColor(90, 180, 90));
        p.drawRect(2, 5, 8, 8);
        p.setBrush(QColor(140, 210, 140));
        // The top face and the right face, lighter and darker than the front square, give the cube
        // its depth.
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(6, 1), QPoint(14, 1), QPoint(10, 5)}));
        p.setBrush(QColor(50, 130, 50));
        p.drawPolygon(QPolygon({QPoint(10, 5), QPoint(14, 1), QPoint(14, 9), QPoint(10, 13)}));
        break;
    case 3:
        // Spare image: a grey sheet.
        p.setPen(QColor(90, 90, 90));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(3, 1, 9, 12);
        break;
    // Only index 4 reaches this in practice, because treeBitmap clamps the index to 0..4 before
    // calling.
    default:
        // A value of the layer: a small blue diamond.
        p.setPen(QColor(20, 40, 120));
        p.setBrush(QColor(70, 110, 220));
        p.drawPolygon(QPolygon({QPoint(7, 3), QPoint(11, 7), QPoint(7, 11), QPoint(3, 7)}));
        break;
    }
    // Painting is finished before the image is turned into a pixmap.
    p.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Every pure white pixel, including the whole background filled above, becomes transparent.
    pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    return pixmap;
}

} // namespace

CAllParameter::CAllParameter(CDBDoc* doc, QWidget* parent) : QDialog(parent), m_pDoc(doc)
{
    // Every handler dereferences the document, so a null one is stopped here in debug builds.
    Q_ASSERT(doc);
    setWindowTitle(QStringLiteral("Parameter"));
    setObjectName(QStringLiteral("CAllParameter"));

    m_pTitle = makeEdit("titleEdit");
    m_pDescription = makeEdit("descriptionEdit");
    m_pLayerList = new QComboBox(this);
    m_pLayerList->setObjectName(QStringLiteral("layerList"));
    m_pMaterialList = new QComboBox(this);
    m_pMaterialList->setObjectName(QStringLiteral("materialList"));
    m_pThickness = makeEdit("thicknessEdit");
    m_pSublayers = makeEdit("sublayerEdit");
    m_pLayerAngle = makeEdit("layerAngleEdit");
    m_pType = makeEdit("typeEdit");
    m_pAdd = new QPushButton(QStringLiteral("---->"), this);
    m_pAdd->setObjectName(QStringLiteral("addButton"));
    m_pRemove = new QPushButton(QStringLiteral("<----"), this);
    m_pRemove->setObjectName(QStringLiteral("removeButton"));
    // Neither move button may take the default role when focused, so Enter in a field still
    // presses OK instead of adding or removing a layer.
    for (QPushButton* button : {m_pAdd, m_pRemove})
        button->setAutoDefault(false);

    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("tree"));
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setDragEnabled(false);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->setIconSize(QSize(16, 15));
    // The tree stays disabled until OnInitDialog has filled it.
    m_pTree->setEnabled(false);

    m_pDispersion = new QRadioButton(QStringLiteral("Dispersion"), this);
    m_pDispersion->setObjectName(QStringLiteral("dispersionRadio"));
    m_pAngle = makeEdit("angleEdit");
    m_pMinWaveNo = makeEdit("minWaveNoEdit");
    m_pMaxWaveNo = makeEdit("maxWaveNoEdit");
    m_pWaveSurface = new QRadioButton(QStringLiteral("Wave surface"), this);
    m_pWaveSurface->setObjectName(QStringLiteral("waveSurfaceRadio"));
    m_pWaveNo = makeEdit("waveNoEdit");
    m_pPlate = new QRadioButton(QStringLiteral("Plate"), this);
    m_pPlate->setObjectName(QStringLiteral("plateRadio"));
    m_pShell = new QRadioButton(QStringLiteral("Shell"), this);
    m_pShell->setObjectName(QStringLiteral("shellRadio"));
    m_pRadius = makeEdit("radiusEdit");
    // Each radio stands alone; the click handlers set and clear the checks of its partner.
    for (QRadioButton* radio : {m_pDispersion, m_pWaveSurface, m_pPlate, m_pShell})
        radio->setAutoExclusive(false);

    m_pAnimate = new AnimationClip(this, QSize(96, 30), 17, 100);
    m_pAnimate->setObjectName(QStringLiteral("animation"));
    QSizePolicy keepPlace = m_pAnimate->sizePolicy();
    // The clip keeps its space while hidden, so the move buttons around it do not shift.
    keepPlace.setRetainSizeWhenHidden(true);
    m_pAnimate->setSizePolicy(keepPlace);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    ok->setObjectName(QStringLiteral("okButton"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    help->setObjectName(QStringLiteral("helpButton"));
    // Enter presses OK.
    ok->setDefault(true);

    // Layout: title and description on top; layer entry, the move buttons and the tree in the
    // middle; output option, structure model and the dialog buttons at the bottom.
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Enter a title for data storage and recall :"), this),
                   0, 0);
    top->addWidget(m_pTitle, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("General Description of Analysis / Project :"), this),
                   1, 0);
    top->addWidget(m_pDescription, 1, 1);
    top->setColumnStretch(1, 1);

    auto* layerGroup = new QGroupBox(QStringLiteral("Layer No."), this);
    auto* layerBox = new QVBoxLayout(layerGroup);
    layerBox->addWidget(m_pLayerList);

    auto* constantGroup = new QGroupBox(QStringLiteral("Constant of Layer"), this);
    auto* constants = new QGridLayout(constantGroup);
    // The label and control pairs fill the constant grid row by row, in this order.
    const std::pair<const char*, QWidget*> constantRows[] = {
        {"Material :", m_pMaterialList}, {"Thickness :", m_pThickness},
        {"Sublayer divided:", m_pSublayers}, {"Angle :", m_pLayerAngle},
        {"Material type : ", m_pType}};
    int row = 0;
    for (const auto& [label, widget] : constantRows) {
        constants->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        constants->addWidget(widget, row, 1);
        ++row;
    }

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(layerGroup);
    leftColumn->addWidget(constantGroup);
    leftColumn->addStretch(1);

    auto* moveColumn = new QVBoxLayout;
    moveColumn->addStretch(1);
    moveColumn->addWidget(m_pAdd);
    moveColumn->addWidget(m_pAnimate);
    moveColumn->addWidget(m_pRemove);
    moveColumn->addStretch(1);

    auto* infoGroup = new QGroupBox(QStringLiteral("Information"), this);
    auto* infoBox = new QVBoxLayout(infoGroup);
    infoBox->addWidget(m_pTree);

    auto* middle = new QHBoxLayout;
    middle->addLayout(leftColumn);
    middle->addLayout(moveColumn);
    middle->addWidget(infoGroup, 1);

    auto* outputGroup = new QGroupBox(QStringLiteral("Output Option"), this);
    auto* output = new QGridLayout(outputGroup);
    output->addWidget(m_pDispersion, 0, 0);
    output->addWidget(new QLabel(QStringLiteral("Angle :"), this), 0, 1);
    output->addWidget(m_pAngle, 0, 2);
    output->addWidget(new QLabel(QStringLiteral("Range of wavenumber :"), this), 1, 0);
    output->addWidget(new QLabel(QStringLiteral("Min waveno."), this), 1, 1);
    output->addWidget(m_pMinWaveNo, 1, 2);
    output->addWidget(new QLabel(QStringLiteral("Max waveno."), this), 1, 3);
    output->addWidget(m_pMaxWaveNo, 1, 4);
    output->addWidget(m_pWaveSurface, 2, 0);
    output->addWidget(new QLabel(QStringLiteral("Wave number:"), this), 2, 1);
    output->addWidget(m_pWaveNo, 2, 2);

    for (QLineEdit* number : {m_pAngle, m_pMinWaveNo, m_pMaxWaveNo, m_pWaveNo, m_pRadius})
        number->setMinimumWidth(64);

    auto* modelGroup = new QGroupBox(QStringLiteral("Structure Model"), this);
    auto* model = new QGridLayout(modelGroup);
    model->addWidget(m_pPlate, 0, 0);
    model->addWidget(m_pShell, 1, 0);
    model->addWidget(new QLabel(QStringLiteral("Radius"), this), 1, 1);
    model->addWidget(m_pRadius, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(outputGroup, 1);
    bottom->addWidget(modelGroup);
    bottom->addWidget(buttons);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addLayout(bottom);
    resize(680, 500);

    connect(m_pPlate, &QRadioButton::clicked, this, &CAllParameter::OnPlate);
    connect(m_pShell, &QRadioButton::clicked, this, &CAllParameter::OnShell);
    connect(m_pDispersion, &QRadioButton::clicked, this, &CAllParameter::OnDispersion);
    connect(m_pWaveSurface, &QRadioButton::clicked, this, &CAllParameter::OnWaveSurface);
    // This also fires while OnInitDialog clears and refills the list; m_bRefreshing is set there,
    // so those changes do not rewrite the type.
    connect(m_pMaterialList, &QComboBox::currentIndexChanged, this,
            &CAllParameter::OnSelchangeMaterial);
    // UpdateData(false) and OnSelchangeMaterial rewrite this field with m_bRefreshing set, so only
    // the user's typing reaches OnChangeType.
    connect(m_pType, &QLineEdit::textChanged, this, &CAllParameter::OnChangeType);
    connect(m_pAdd, &QPushButton::clicked, this, &CAllParameter::OnAddLayer);
    connect(m_pRemove, &QPushButton::clicked, this, &CAllParameter::OnRemoveLayer);
    // Selection, not the current item: focusing the tree makes an item current without
    // selecting it, and that must not reach for the material table.
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, &CAllParameter::OnSelchangedTree);
    connect(ok, &QPushButton::clicked, this, &CAllParameter::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &CAllParameter::OnHelp);
}

QLineEdit* CAllParameter::makeEdit(const char* name)
{
    // The dialog is the parent and owns the edit.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

void CAllParameter::SetFromDocument(const CDBDoc& doc)
{
    m_strTitle = doc.m_strTitle;
    m_strDescription = doc.m_strDescription;
    m_dAngle = doc.m_dAngle;
    m_nModel = doc.m_nModel;
    m_nOutput = doc.m_nOutput;
    m_fRadius = doc.m_fRadius;
    m_fMinWaveNo = doc.m_fMinWaveNo;
    m_fMaxWaveNo = doc.m_fMaxWaveNo;
    m_fWaveNo = doc.m_fWaveNo;
    // The next layer's thickness starts as an equal share of a unit total: 4 layers give 0.25.
    // With no layers, 0 avoids dividing by zero.
    m_dThickness = doc.m_nLayers != 0 ? 1.0 / doc.m_nLayers : 0.0;
}

ProjectOptions CAllParameter::options() const
{
    // Only run options are gathered here; the per-layer fields already went into the document's
    // layer list when each layer was added.
    ProjectOptions o;
    o.title = m_strTitle;
    o.description = m_strDescription;
    o.model = m_nModel;
    o.radius = m_fRadius;
    o.output = m_nOutput;
    o.angle = m_dAngle;
    o.minWaveNo = m_fMinWaveNo;
    o.maxWaveNo = m_fMaxWaveNo;
    o.waveNo = m_fWaveNo;
    return o;
}

bool CAllParameter::UpdateData(bool save, bool whileTyping)
{
    // Writing the controls (save false) raises textChanged for each field. The flag is held true
    // for that whole call so those signals are ignored, and is restored on return. Reading keeps
    // whatever the flag already was.
    QScopedValueRollback<bool> quiet(m_bRefreshing, m_bRefreshing || !save);
    DataExchange dx(save, whileTyping);
    // The order decides which members a refused field leaves unread, so reordering these lines
    // changes what a partial read keeps.
    dx.text(m_pDescription, m_strDescription);
    dx.number(m_pThickness, m_dThickness);
    dx.number(m_pLayerAngle, m_dLayerAngle);
    dx.integer(m_pType, m_nType);
    dx.number(m_pAngle, m_dAngle);
    dx.number(m_pRadius, m_fRadius);
    dx.number(m_pMaxWaveNo, m_fMaxWaveNo);
    dx.number(m_pMinWaveNo, m_fMinWaveNo);
    dx.number(m_pWaveNo, m_fWaveNo);
    dx.text(m_pTitle, m_strTitle);
    dx.integer(m_pSublayers, m_nSublayers);
    return dx.ok();
}

void CAllParameter::OnInitDialog()
{
    // This is set first so that showEvent never runs initialisation a second time, even when the
    // dialog is shown again.
    m_bInitialised = true;
    // Clearing and filling the lists and fields below would otherwise trigger the type, material
    // and tree handlers.
    QScopedValueRollback<bool> quiet(m_bRefreshing, true);
    UpdateData(false);

    // The radio handlers set the checks and enable the matching fields. Output 0 means wave
    // surface and any other value means dispersion; model 0 means plate and any other value means
    // shell.
    if (m_nOutput == 0)
        OnWaveSurface();
    else
        OnDispersion();
    if (m_nModel == 0)
        OnPlate();
    else
        OnShell();

    m_pMaterialList->clear();
    // Both bounds are checked, so a count larger than the list of names held cannot read past it.
    for (int i = 0; i < m_pDoc->m_nMaterials && i < m_pDoc->m_strMaterials.size(); ++i)
        insertSortedMaterial(m_pDoc->m_strMaterials.at(i));
    // The first name in sorted order is selected, or none when the list is empty; with the flag
    // set, m_nType is left unchanged.
    m_pMaterialList->setCurrentIndex(m_pMaterialList->count() > 0 ? 0 : -1);

    m_pLayerList->clear();
    // Layers are offered by count, as "Layer 1" to "Layer N", whether or not they already have
    // records.
    for (int i = 0; i < m_pDoc->m_nLayers; ++i)
        m_pLayerList->insertItem(i, layerText(i + 1));
    m_pLayerList->setCurrentIndex(m_pLayerList->count() > 0 ? 0 : -1);

    m_pTree->clear();
    // Each existing record is shown under its own layer number, in list order, so two records may
    // share a root text.
    for (const CLayerConstant& layer : m_pDoc->m_layerList)
        insertLayerItems(layer, layerText(layer.m_nLayer));
    m_pTree->setEnabled(true);
}

void CAllParameter::showEvent(QShowEvent* event)
{
    // Deferring to the first show lets members set after construction, as SetFromDocument does,
    // reach the controls.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CAllParameter::insertSortedMaterial(const QString& name)
{
    // Case-insensitive alphabetical order; names equal but for case by their exact text.
    int position = 0;
    // This is a linear scan that stops at the first name ordered after the new one. Inserting
    // "Boron" into "Alu, carbon" lands at 1. "Glass" goes before "glass". An exact duplicate goes
    // after the existing entry, since its order is 0.
    while (position < m_pMaterialList->count()) {
        const QString other = m_pMaterialList->itemText(position);
        int order = QString::compare(name, other, Qt::CaseInsensitive);
        if (order == 0)
            order = QString::compare(name, other, Qt::CaseSensitive);
        if (order < 0)
            break;
        ++position;
    }
    m_pMaterialList->insertItem(position, name);
}

void CAllParameter::OnPlate()
{
    m_nModel = 0;
    // The radius matters only for a shell; the disabled field keeps its text and UpdateData still
    // reads it.
    m_pRadius->setEnabled(false);
    // Both checks are set here because auto-exclusion is off: clicking a checked radio unchecks
    // it, and this handler checks it again.
    m_pPlate->setChecked(true);
    m_pShell->setChecked(false);
}

void CAllParameter::OnShell()
{
    m_nModel = 1;
    m_pRadius->setEnabled(true);
    m_pShell->setChecked(true);
    m_pPlate->setChecked(false);
}

void CAllParameter::OnDispersion()
{
    m_nOutput = 1;
    m_pAngle->setEnabled(true);
    m_pMinWaveNo->setEnabled(true);
    m_pMaxWaveNo->setEnabled(true);
    // The wave number belongs to wave-surface runs, and the angle and wave-number range belong to
    // dispersion runs.
    m_pWaveNo->setEnabled(false);
    m_pDispersion->setChecked(true);
    m_pWaveSurface->setChecked(false);
}

void CAllParameter::OnWaveSurface()
{
    m_nOutput = 0;
    m_pWaveNo->setEnabled(true);
    m_pAngle->setEnabled(false);
    m_pMinWaveNo->setEnabled(false);
    m_pMaxWaveNo->setEnabled(false);
    m_pWaveSurface->setChecked(true);
    m_pDispersion->setChecked(false);
}

void CAllParameter::OnSelchangeMaterial()
{
    if (m_bRefreshing)
        return;
    // The type is the 1-based position in the sorted list, so the third name gives 3 and no
    // selection (-1) gives 0; it is not the material's place in the document's table.
    m_nType = m_pMaterialList->currentIndex() + 1;
    // Only the type field is rewritten: the other fields may hold values not yet read, and
    // choosing a material must not throw them away.
    QScopedValueRollback<bool> quiet(m_bRefreshing, true);
    // The flag keeps this setText from re-entering OnChangeType.
    m_pType->setText(Format::fieldInt(m_nType));
}

void CAllParameter::OnChangeType()
{
    if (m_bRefreshing)
        return;
    // The previous type is kept so an out-of-range entry can be undone.
    const int previous = m_nType;
    // The type, or any other field, may be half typed ("", "-", "1e"): no refusal for that
    // here, and no material chosen from a type not yet entered.
    if (!UpdateData(true, true))
        return;
    int typed = 0;
    // Reading while typing may leave the type field unread, so it is parsed here again: m_nType is
    // acted on only when the field holds a whole integer.
    if (!Format::parseInt(m_pType->text(), typed))
        return;
    // Reselecting a material and rewriting fields below must not re-enter OnSelchangeMaterial or
    // this handler.
    QScopedValueRollback<bool> quiet(m_bRefreshing, true);
    // With no material selected there is nothing a type could pick, so the type becomes 0 and
    // every field is rewritten from the members just read.
    if (m_pMaterialList->currentIndex() < 0) {
        m_nType = 0;
        UpdateData(false);
        return;
    }
    // A type from 1 to the list count selects that material: 2 picks the second name in sorted
    // order, and the field keeps what was typed.
    if (m_nType >= 1 && m_nType <= m_pMaterialList->count()) {
        m_pMaterialList->setCurrentIndex(m_nType - 1);
        return;
    }
    // Out of range, for example 7 with five materials, the previous type returns and is written
    // back over the typed text.
    m_nType = previous;
    UpdateData(false);
}

void CAllParameter::OnAddLayer()
{
    const bool noLayer = m_pLayerList->currentIndex() < 0;
    const bool noMaterial = m_pMaterialList->currentIndex() < 0;
    // The three cases are told apart so the message names exactly what is missing.
    if (noLayer && noMaterial) {
        prompter().message(kSelectLayerAndMaterial);
        return;
    }
    if (noLayer) {
        prompter().message(kSelectLayer);
        return;
    }
    if (noMaterial) {
        prompter().message(kSelectMaterial);
        return;
    }
    // A refused field stops here: a layer is added only from values that all parsed and can
    // describe a real layer.
    if (!UpdateData(true) || !CheckLayerValues())
        return;

    // The animation plays only for a layer that is actually added.
    m_pAnimate->playThenPause();

    const QString selectedLayer = m_pLayerList->currentText();
    int layer = 0;
    // The layer number comes from matching the list text against "Layer n"; text matching none
    // leaves 0.
    for (int i = 0; i < m_pDoc->m_nLayers; ++i) {
        if (layerText(i + 1) == selectedLayer) {
            layer = i + 1;
            break;
        }
    }
    m_nLayerNo = layer;
    // The material is taken by the selected name and the type from m_nType, which
    // OnSelchangeMaterial and OnChangeType keep tied to that name's position.
    const CLayerConstant record(m_nLayerNo, m_pMaterialList->currentText(), m_dThickness,
                                m_nSublayers, m_dLayerAngle, m_nType);
    // The record goes into the document at once; Cancel in this dialog does not take it back.
    m_pDoc->m_layerList.push_back(record);
    // The root shows the selected list text, so a record numbered 0 still appears under that text.
    m_hCurrentRoot = insertLayerItems(record, selectedLayer);
    m_pTree->setEnabled(true);
}

bool CAllParameter::CheckLayerValues()
{
    // "inf" and "nan" parse as numbers but make no layer the solver can read.
    if (!std::isfinite(m_dThickness))
        return refuseField(m_pThickness, DataExchange::numberMessage());
    if (!std::isfinite(m_dLayerAngle))
        return refuseField(m_pLayerAngle, DataExchange::numberMessage());
    // Finiteness is checked first because NaN compares false with 0, so a NaN thickness would pass
    // this test on its own.
    if (m_dThickness <= 0)
        return refuseField(m_pThickness, kThicknessPositive);
    if (m_nSublayers < 1)
        return refuseField(m_pSublayers, kSublayersPositive);
    return true;
}

bool CAllParameter::CheckRunOptions()
{
    // The float members widen to double for the test. Fields are checked in this order and the
    // first non-finite one takes the focus, disabled ones included: a plate run still needs a
    // finite radius.
    const std::pair<QLineEdit*, double> values[] = {
        {m_pAngle, m_dAngle}, {m_pRadius, m_fRadius}, {m_pMaxWaveNo, m_fMaxWaveNo},
        {m_pMinWaveNo, m_fMinWaveNo}, {m_pWaveNo, m_fWaveNo}};
    for (const auto& [field, value] : values)
        if (!std::isfinite(value))
            return refuseField(field, DataExchange::numberMessage());
    return true;
}

QStringList CAllParameter::treeTexts(const CLayerConstant& layer)
{
    // OnRemoveLayer rebuilds this list from a tree branch and compares it, so the texts, their
    // order and the leading space of " Angle : " must match insertLayerItems exactly.
    return {layerText(layer.m_nLayer),
            layer.m_strMaterial,
            QStringLiteral("Thickness : ") + Format::gcvt7(layer.m_dThickness),
            QStringLiteral("Sublayer divided : ") + QString::number(layer.m_nSublayers),
            QStringLiteral(" Angle : ") + Format::gcvt7(layer.m_dAngle),
            QStringLiteral("Type : ") + QString::number(layer.m_nType)};
}

QTreeWidgetItem* CAllParameter::insertLayerItems(const CLayerConstant& layer,
                                                 const QString& rootText)
{
    // The icons are built once, on first use, and every dialog shares them.
    static const QIcon rootIcon = [] {
        QIcon icon(treeBitmap(0));
        icon.addPixmap(treeBitmap(1), QIcon::Selected);
        return icon;
    }();
    // The selected form is given for every image, so the style does not tint it.
    auto fixedIcon = [](int index) {
        QIcon icon(treeBitmap(index));
        icon.addPixmap(treeBitmap(index), QIcon::Selected);
        return icon;
    };
    static const QIcon materialIcon = fixedIcon(2);
    static const QIcon valueIcon = fixedIcon(4);

    // Adding items can change the tree's selection, which would otherwise open the material
    // dialog.
    QScopedValueRollback<bool> quiet(m_bRefreshing, true);
    const QStringList texts = treeTexts(layer);
    auto* root = new QTreeWidgetItem(m_pTree, QStringList(rootText));
    root->setIcon(0, rootIcon);
    // Text 0 is not added as a child because the root carries rootText. Child 1, the material,
    // gets the material icon and the rest get the value icon.
    for (int i = 1; i < texts.size(); ++i) {
        auto* child = new QTreeWidgetItem(root, QStringList(texts.at(i)));
        child->setIcon(0, i == 1 ? materialIcon : valueIcon);
    }
    return root;
}

void CAllParameter::OnRemoveLayer()
{
    // value(0) gives null when nothing is selected.
    QTreeWidgetItem* selected = m_pTree->selectedItems().value(0);
    if (!selected) {
        prompter().message(kSelectTreeLayer);
        return;
    }
    // A material or value item has no children, so selecting one removes nothing, without a
    // message.
    if (selected->childCount() == 0)
        return;

    QStringList texts(selected->text(0));
    // The root and at most five children rebuild the six texts treeTexts produces, ready for
    // comparison.
    for (int i = 0; i < 5 && i < selected->childCount(); ++i)
        texts << selected->child(i)->text(0);

    auto& layers = m_pDoc->m_layerList;
    // Only the first matching record is erased; records with equal texts look alike in the tree,
    // so list and tree still show the same entries.
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        if (treeTexts(*it) == texts) {
            layers.erase(it);
            break;
        }
    }
    // The pointer is cleared before the delete below, so it never points at a freed item.
    if (m_hCurrentRoot == selected)
        m_hCurrentRoot = nullptr;
    QScopedValueRollback<bool> quiet(m_bRefreshing, true);
    // Deleting an item takes it out of the tree and changes the selection; the flag keeps that
    // from reaching OnSelchangedTree.
    delete selected;
    m_pTree->setCurrentItem(nullptr);
}

void CAllParameter::OnSelchangedTree()
{
    if (m_bRefreshing)
        return;
    const QList<QTreeWidgetItem*> selected = m_pTree->selectedItems();
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem* item = selected.first();
    CMyRecordSet& set = m_pDoc->m_set;
    // The record set is reopened on every selection so the lookup sees the table as it is now.
    if (!set.Reopen()) {
        prompter().message(set.error());
        return;
    }
    // An empty table has no material to show.
    if (set.IsEOF())
        return;
    // Only an item whose text is a material's name finds a record, so layer roots and value items
    // normally show nothing.
    if (!set.FindByName(item->text(0)))
        return;
    CDispMaterial dlg(set.m_Material, set.m_E1, set.m_E2, set.m_G12, set.m_v12, set.m_v23,
                      set.m_p, this);
    // The constants dialog is modal; this handler returns only after it closes.
    dlg.exec();
}

void CAllParameter::OnHelp()
{
    showHelp(HelpContext::LaminateParameters);
}

void CAllParameter::OnOK()
{
    // Every field is read before the finite-number check, so the checks see the values as typed.
    if (!UpdateData(true) || !CheckRunOptions())
        return;
    // The title is checked last; an empty reason means it can name the project.
    if (const QString why = CheckProjectTitle(m_strTitle); !why.isEmpty()) {
        refuseField(m_pTitle, why);
        return;
    }
    // The caller reads options() after this to move the run options into the document.
    accept();
}

QPixmap CAllParameter::treeBitmap(int index)
{
    // An index outside 0..4 is clamped, so 7 draws image 4 and -1 draws image 0.
    return drawTreeBitmap(qBound(0, index, kTreeBitmaps - 1));
}

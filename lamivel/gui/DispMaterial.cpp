// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DispMaterial.h"

#include "gui/DataExchange.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Every field of this dialog is display-only. Each gets an object name so it can be found by name.
QLineEdit* readOnlyField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    return field;
}
} // namespace

CDispMaterial::CDispMaterial(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Material"));
    m_pMaterial = readOnlyField("material", this);
    m_pE1 = readOnlyField("e1", this);
    m_pE2 = readOnlyField("e2", this);
    m_pG12 = readOnlyField("g12", this);
    m_pV12 = readOnlyField("v12", this);
    m_pV23 = readOnlyField("v23", this);
    m_pDensity = readOnlyField("density", this);

    // The name has its own form above the group box, so it stands apart from the constants.
    auto* name = new QFormLayout;
    name->addRow(QStringLiteral("Material:"), m_pMaterial);
    auto* constants = new QGroupBox(QStringLiteral("Material constants"), this);
    auto* form = new QFormLayout(constants);
    form->addRow(QStringLiteral("E1(GPa):"), m_pE1);
    form->addRow(QStringLiteral("E2(GPa):"), m_pE2);
    form->addRow(QStringLiteral("G12(GPa):"), m_pG12);
    form->addRow(QStringLiteral("v12:"), m_pV12);
    form->addRow(QStringLiteral("v23:"), m_pV23);
    form->addRow(QStringLiteral("Density:"), m_pDensity);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(constants);
    layout->addWidget(buttons);
}

// Delegates to the plain constructor so the line edits exist before UpdateData(false) writes the
// members into them.
CDispMaterial::CDispMaterial(const QString& material, double e1, double e2, double g12,
                             double v12, double v23, double density, QWidget* parent)
    : CDispMaterial(parent)
{
    m_strMaterial = material;
    m_dE1 = e1;
    m_dE2 = e2;
    m_dG12 = g12;
    m_dV12 = v12;
    m_dV23 = v23;
    m_dDensity = density;
    UpdateData(false);
}

// Both directions go through one DataExchange. With save false, the members are written into the
// fields. The result is dx.ok(), the exchange's overall outcome.
bool CDispMaterial::UpdateData(bool save)
{
    DataExchange dx(save);
    dx.number(m_pE1, m_dE1);
    dx.number(m_pE2, m_dE2);
    dx.number(m_pG12, m_dG12);
    dx.text(m_pMaterial, m_strMaterial);
    dx.number(m_pDensity, m_dDensity);
    dx.number(m_pV12, m_dV12);
    dx.number(m_pV23, m_dV23);
    return dx.ok();
}

void CDispMaterial::showEvent(QShowEvent* event)
{
    // Members set after construction show too.
    UpdateData(false);
    // The fields are refreshed before the base handler runs, so they are already filled when the
    // dialog appears.
    QDialog::showEvent(event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

/// "About Material": one material's name and constants, read-only, with an OK button.
/// The laminate parameter dialog fills it from the material table and runs it.
class CDispMaterial : public QDialog {
    Q_OBJECT
public:
    explicit CDispMaterial(QWidget* parent = nullptr);
    /// The dialog showing `material` with its constants (moduli in GPa, density in kg/m^3).
    CDispMaterial(const QString& material, double e1, double e2, double g12, double v12,
                  double v23, double density, QWidget* parent = nullptr);

    /// Puts the members into the fields (`save` false) or reads them back (`save` true).
    bool UpdateData(bool save);

    QString m_strMaterial;
    double m_dE1 = 0;
    double m_dE2 = 0;
    double m_dG12 = 0;
    double m_dV12 = 0;
    double m_dV23 = 0;
    double m_dDensity = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_pMaterial;
    QLineEdit* m_pE1;
    QLineEdit* m_pE2;
    QLineEdit* m_pG12;
    QLineEdit* m_pV12;
    QLineEdit* m_pV23;
    QLineEdit* m_pDensity;
};

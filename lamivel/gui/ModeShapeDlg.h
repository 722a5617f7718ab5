// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ModeShape.h"

#include <QDialog>

class CDBDoc;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

/// Display > Mode Shape: the wave number k H (any value of the loaded run's range) and the
/// mode by its dispersion column; the mode's w H / c_ref at that wave number is shown as the
/// choice changes. OK closes the dialog only for a choice the run can take.
class CModeShapeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CModeShapeDlg(const CDBDoc& doc, QWidget* parent = nullptr);

    /// The choice the dialog opens with, and after OK the one made.
    ModeShapeChoice m_choice;

    /// Puts m_choice into the controls.
    void SetChoice(const ModeShapeChoice& choice);
    /// "OK": checks the fields; a refused choice is told and the dialog stays open.
    void OnOK();
    /// The frequency line for the fields as they are now.
    QString FrequencyText() const;

private:
    void updateFrequency();

    const CDBDoc& m_doc;
    QLineEdit* m_pWaveNumber;
    QComboBox* m_pColumn;
    QLabel* m_pFrequency;
    QLabel* m_pRange;
    QDialogButtonBox* m_pButtons;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class SpinEdit;

/// The layer count dialog of both programs: "Number of layers" in an edit with wrapping arrows
/// from 1 to 200, OK and Cancel. The count is refused on OK unless it is an integer from 1 to
/// 200 ("Please enter an integer." / "Please enter an integer between 1 and 200."); the dialog
/// then stays open with the focus on the edit.
class LayerCountDialog : public QDialog {
    Q_OBJECT
public:
    LayerCountDialog(const QString& title, QWidget* parent = nullptr);

    static constexpr int kMinLayers = 1;
    static constexpr int kMaxLayers = 200;

    /// Moves m_nLayers into the edit (`save` false) or reads and checks the edit into it
    /// (`save` true). Returns false when the edit was refused; the dialog then stays open.
    bool UpdateData(bool save);
    /// Puts the members into the controls; runs once before the dialog is first shown.
    void OnInitDialog();
    /// "OK": closes the dialog only when the count is an integer from 1 to 200.
    void OnOK();

    SpinEdit* m_spin;  ///< arrows for the count
    int m_nLayers = 1; ///< number of layers

protected:
    void showEvent(QShowEvent* event) override;
    QDialogButtonBox* buttons() const { return m_pButtons; }

private:
    QLineEdit* m_pEdit;
    QDialogButtonBox* m_pButtons;
    bool m_bInitialised = false;
};

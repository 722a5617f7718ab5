// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class SpinEdit;

/// The layer count dialog: how many layer numbers the laminate parameter dialog offers.
/// It creates no layer records. The count is refused on OK unless it lies from 1 to 200.
class CParaOriDlg : public QDialog {
    Q_OBJECT
public:
    explicit CParaOriDlg(QWidget* parent = nullptr);

    static constexpr int kMinLayers = 1;
    static constexpr int kMaxLayers = 200;

    /// Moves m_nLayers into the edit (`save` false) or reads and checks the edit into it
    /// (`save` true). Returns false when the edit was refused; the dialog then stays open.
    bool UpdateData(bool save);
    /// Puts the members into the controls; runs once before the dialog is first shown.
    void OnInitDialog();
    /// "OK": closes the dialog only when the count is an integer from 1 to 200.
    void OnOK();
    /// "Help": the topic on the layer count.
    void OnHelp();

    SpinEdit* m_spin;  ///< arrows for the count
    int m_nLayers = 1; ///< number of layers

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_pEdit;
    QDialogButtonBox* m_pButtons;
    bool m_bInitialised = false;
};

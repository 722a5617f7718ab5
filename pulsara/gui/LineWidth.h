// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;

/// The "Line style" dialog: the width in pixels of the plotted curve. A text that is not a
/// number is refused with "Please enter a number.", a width of 0 or less with
/// "Please enter a number greater than 0." (the curve could not be drawn with it); in both
/// cases the dialog stays open.
class CLineWidth : public QDialog {
    Q_OBJECT
public:
    explicit CLineWidth(QWidget* parent = nullptr);

    static constexpr const char* kCaption = "Dialog";
    static constexpr const char* kNotPositive = "Please enter a number greater than 0.";

    /// Moves m_fWidth into the edit (`save` false) or reads and checks the edit into it
    /// (`save` true). Returns false when the edit was refused; m_fWidth then keeps its value.
    bool UpdateData(bool save);
    /// "OK": closes the dialog only with a positive width.
    void OnOK();

    float m_fWidth = 0.f; ///< line width

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_pEdit;
    bool m_bInitialised = false;
};

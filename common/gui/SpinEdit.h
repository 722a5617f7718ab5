// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

/// A line edit with two arrow buttons on its right that step the integer in the edit.
/// Unlike a spin box it never corrects what was typed: a value outside the range stays in the
/// edit until the dialog's data exchange refuses it on OK. Stepping wraps around at the ends
/// when wrapping is on. The Up and Down keys in the edit step as the buttons do.
class SpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_nMinimum; }
    int maximum() const { return m_nMaximum; }
    void setWrapping(bool wrap) { m_bWrap = wrap; }
    bool wrapping() const { return m_bWrap; }

    /// The edit the value lives in (the dialog exchanges its text).
    QLineEdit* lineEdit() const { return m_pEdit; }
    QToolButton* upButton() const { return m_pUp; }
    QToolButton* downButton() const { return m_pDown; }

    /// Steps the value by `steps` (positive up). The start is the edit's integer, or the last
    /// value shown when the edit holds no integer.
    void stepBy(int steps);

    /// Where one step from `value` lands in [minimum, maximum]. A step that leaves the range
    /// wraps to the other end (or stops at the end without wrapping); a step from a value
    /// already outside the range lands on the nearer end in the stepping direction, or wraps.
    static int stepped(int value, int steps, int minimum, int maximum, bool wrap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pEdit;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    int m_nMinimum = 0;
    int m_nMaximum = 100;
    int m_nPosition = 0; ///< last value the control itself showed
    bool m_bWrap = false;
};

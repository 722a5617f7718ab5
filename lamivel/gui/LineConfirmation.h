// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;

/// Size and control places of a small line dialog, in dialog units (a quarter of the average
/// character width across, an eighth of the character height down).
struct LineDialogTemplate {
    QSize size;
    QRect ok;
    QRect cancel;
    QRect text;
};

/// Pixels of a rectangle given in dialog units of the dialogs' 8-point sans font.
QRect dialogUnitsToPixels(const QRect& units);

/// The OK/Cancel question the Edit Line dialog asks before each change of a line: one line of
/// text, OK (the default button) and Cancel, laid out at fixed places.
class LineConfirmation : public QDialog {
    Q_OBJECT
public:
    LineConfirmation(const QString& caption, const QString& text,
                     const LineDialogTemplate& layout, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* m_pText = nullptr;
};

/// The font of the line dialogs: 8 points of a plain sans.
QFont lineDialogFont();

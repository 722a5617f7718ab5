// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLineEdit;

/// Dialog data exchange between a field and a member, as the dialogs expect it: doubles shown
/// with 15 significant digits, floats with 6, ints plain. On save, a field that does not parse
/// is refused with "Please enter a number." / "Please enter an integer." (or the range message)
/// through the prompter, the field gets the focus back and the member keeps its value.
/// Each function returns false when it refused the field; a dialog stops its exchange there.
///
/// A dialog that reads its fields back on every change saves `whileTyping`: a field whose text
/// is not a number yet but can still become one as the user goes on typing ("", "-", ".",
/// "1e-") is then left unread, its member keeping its value, instead of being refused. The
/// actions that need the values save without it and refuse such a field.
class DataExchange {
public:
    explicit DataExchange(bool saveAndValidate, bool whileTyping = false)
        : m_bSaveAndValidate(saveAndValidate), m_bWhileTyping(whileTyping)
    {
    }

    bool saving() const { return m_bSaveAndValidate; }
    /// False once any field was refused; the later calls then do nothing.
    bool ok() const { return m_bOk; }
    /// False when a field was left unread because it is still being typed.
    bool complete() const { return m_bComplete; }

    bool text(QLineEdit* field, QString& member);
    bool number(QLineEdit* field, double& member);
    bool number(QLineEdit* field, float& member);
    bool integer(QLineEdit* field, int& member);
    /// An int validated to lie in [minimum, maximum] ("Please enter an integer between %1 and %2.").
    bool integerInRange(QLineEdit* field, int& member, int minimum, int maximum);

    static QString numberMessage();      ///< "Please enter a number."
    static QString integerMessage();     ///< "Please enter an integer."
    static QString rangeMessage(int minimum, int maximum);

private:
    bool refuse(QLineEdit* field, const QString& text);
    /// A field that does not parse: left unread while it is still being typed, else refused.
    bool notParsed(QLineEdit* field, bool beingTyped, const QString& text);

    bool m_bSaveAndValidate;
    bool m_bWhileTyping;
    bool m_bOk = true;
    bool m_bComplete = true;
};

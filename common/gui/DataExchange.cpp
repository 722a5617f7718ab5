// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DataExchange.h"

#include "core/Format.h"
#include "core/Prompter.h"

#include <QLineEdit>

QString DataExchange::numberMessage()
{
    return QStringLiteral("Please enter a number.");
}

QString DataExchange::integerMessage()
{
    return QStringLiteral("Please enter an integer.");
}

QString DataExchange::rangeMessage(int minimum, int maximum)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
}

// Clearing m_bOk makes every later exchange call return false at once; the focus and selection put
// the user back on the field to type again.
bool DataExchange::refuse(QLineEdit* field, const QString& text)
{
    m_bOk = false;
    prompter().message(text);
    field->setFocus();
    field->selectAll();
    return false;
}

// While typing, an entry that is still being typed is no error: m_bComplete is cleared and true
// returned, so no message is shown and the exchange goes on.
bool DataExchange::notParsed(QLineEdit* field, bool beingTyped, const QString& text)
{
    if (m_bWhileTyping && beingTyped) {
        m_bComplete = false;
        return true;
    }
    return refuse(field, text);
}

// m_bSaveAndValidate sets the direction: true reads the field into `member`, false writes `member`
// into the field.
bool DataExchange::text(QLineEdit* field, QString& member)
{
    if (!m_bOk)
        return false;
    if (m_bSaveAndValidate)
        member = field->text();
    else
        field->setText(member);
    return true;
}

bool DataExchange::number(QLineEdit* field, double& member)
{
    if (!m_bOk)
        return false;
    if (!m_bSaveAndValidate) {
        field->setText(Format::fieldDouble(member));
        return true;
    }
    if (!Format::parseDouble(field->text(), member))
        return notParsed(field, Format::isNumberBeingTyped(field->text()), numberMessage());
    return true;
}

bool DataExchange::number(QLineEdit* field, float& member)
{
    if (!m_bOk)
        return false;
    if (!m_bSaveAndValidate) {
        field->setText(Format::fieldFloat(member));
        return true;
    }
    if (!Format::parseFloat(field->text(), member))
        return notParsed(field, Format::isNumberBeingTyped(field->text()), numberMessage());
    return true;
}

bool DataExchange::integer(QLineEdit* field, int& member)
{
    if (!m_bOk)
        return false;
    if (!m_bSaveAndValidate) {
        field->setText(Format::fieldInt(member));
        return true;
    }
    if (!Format::parseInt(field->text(), member))
        return notParsed(field, Format::isIntegerBeingTyped(field->text()), integerMessage());
    return true;
}

bool DataExchange::integerInRange(QLineEdit* field, int& member, int minimum, int maximum)
{
    if (!m_bOk)
        return false;
    if (!m_bSaveAndValidate) {
        field->setText(Format::fieldInt(member));
        return true;
    }
    // Parsed into a copy so `member` changes only when the text parses and lies in the inclusive
    // range; with 1 to 10, "12" parses but is refused with the range message and `member` keeps
    // its value.
    int value = member;
    if (!Format::parseInt(field->text(), value))
        return notParsed(field, Format::isIntegerBeingTyped(field->text()), integerMessage());
    if (value < minimum || value > maximum)
        return refuse(field, rangeMessage(minimum, maximum));
    member = value;
    return true;
}

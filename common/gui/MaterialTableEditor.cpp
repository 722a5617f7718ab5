// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MaterialTableEditor.h"

#include "core/MaterialDatabase.h"
#include "core/MyRecordSet.h"
#include "core/Prompter.h"
#include "gui/RecordConfirmation.h"

namespace MaterialTableEditor {

namespace {

// Runs only after the confirmation was accepted, so a declined confirmation leaves the set's bound
// members unchanged.
void copyToRecord(CMyRecordSet& set, const MaterialFields& fields)
{
    set.m_Material = fields.name;
    set.m_E1 = fields.e1;
    set.m_E2 = fields.e2;
    set.m_G12 = fields.g12;
    set.m_v12 = fields.v12;
    set.m_v23 = fields.v23;
    set.m_p = fields.density;
    set.m_Angle = fields.angle;
}

} // namespace

QString nameMissingMessage()
{
    return QStringLiteral("Please enter the material name!");
}

QString nameExistsMessage()
{
    return QStringLiteral("The material name already exists!");
}

QString noMaterialChosenMessage()
{
    return QStringLiteral("Please choose a material first!");
}

// A linear scan to the first item that sorts after `text`: greater ignoring case, or equal
// ignoring case and greater exactly. With items "alpha", "Beta" and text "beta": "Beta" ties
// ignoring case but is not greater exactly ('B' sorts before 'b'), so the result is 2.
int sortedPosition(const QStringList& items, const QString& text)
{
    int i = 0;
    for (; i < items.size(); ++i) {
        const int c = QString::compare(items.at(i), text, Qt::CaseInsensitive);
        if (c > 0 || (c == 0 && items.at(i) > text))
            break;
    }
    return i;
}

// Each name is inserted at its sorted position; an exact duplicate goes after the copy already
// there.
QStringList sortedNames(CMyRecordSet& set)
{
    QStringList sorted;
    for (const QString& name : set.ListNames())
        sorted.insert(sortedPosition(sorted, name), name);
    return sorted;
}

// The first failing check gives its message and ends the checks: name missing, then name taken,
// then the constants.
bool checkFields(CMyRecordSet& set, const MaterialFields& fields, const QString& except)
{
    if (fields.name.isEmpty()) {
        prompter().message(nameMissingMessage());
        return false;
    }
    // FindByName may move the cursor onto another record here. Only `except` escapes this check,
    // which lets "Update" keep its own name.
    if (fields.name != except && set.FindByName(fields.name)) {
        prompter().message(nameExistsMessage());
        return false;
    }
    // Only the name and the constants are checked; the fibre angle is not part of MaterialRow.
    MaterialRow constants;
    constants.name = fields.name;
    constants.e1 = fields.e1;
    constants.e2 = fields.e2;
    constants.g12 = fields.g12;
    constants.v12 = fields.v12;
    constants.v23 = fields.v23;
    constants.p = fields.density;
    const QString problem = MaterialDatabase::constantsProblem(constants);
    if (!problem.isEmpty()) {
        prompter().message(problem);
        return false;
    }
    return true;
}

bool standOn(CMyRecordSet& set, const QString& name)
{
    if (name.isEmpty()) {
        prompter().message(noMaterialChosenMessage());
        return false;
    }
    if (!set.FindByName(name)) {
        prompter().message(
            QStringLiteral("The material \"%1\" is no longer in the table.").arg(name));
        return false;
    }
    return true;
}

std::optional<QString> add(CMyRecordSet& set, const MaterialFields& fields,
                           const RecordConfirmation& confirmation, const QString& shown)
{
    if (!checkFields(set, fields, QString()))
        return std::nullopt;
    QString next = shown;
    // A declined confirmation, or a failed add with its error shown, returns `shown` so the dialog
    // still refreshes.
    if (confirmation.DoModal()) {
        copyToRecord(set, fields);
        if (set.AddMaterial())
            next = fields.name;
        else
            prompter().message(set.error());
    }
    return next;
}

std::optional<QString> remove(CMyRecordSet& set, const QString& chosen,
                              const RecordConfirmation& confirmation)
{
    if (!standOn(set, chosen))
        return std::nullopt;
    QString next = chosen;
    // After a delete the name is cleared, so the dialog shows its first material; a failed delete
    // keeps the chosen one.
    if (confirmation.DoModal()) {
        if (set.DeleteCurrent())
            next.clear();
        else
            prompter().message(set.error());
    }
    return next;
}

std::optional<QString> update(CMyRecordSet& set, const QString& chosen,
                              const MaterialFields& fields, const RecordConfirmation& confirmation)
{
    // Checked first, so an empty choice gives "choose a material" rather than a message about the
    // fields.
    if (chosen.isEmpty()) {
        prompter().message(noMaterialChosenMessage());
        return std::nullopt;
    }
    if (!checkFields(set, fields, chosen))
        return std::nullopt;
    // Runs after checkFields, whose FindByName may have moved the cursor, so ReplaceCurrent acts
    // on the chosen record.
    if (!standOn(set, chosen))
        return std::nullopt;
    QString next = chosen;
    if (confirmation.DoModal()) {
        copyToRecord(set, fields);
        if (set.ReplaceCurrent())
            next = fields.name;
        else
            prompter().message(set.error());
    }
    return next;
}

} // namespace MaterialTableEditor

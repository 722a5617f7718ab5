// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class CMyRecordSet;
class RecordConfirmation;

/// The material a material dialog shows in its fields: the name and the constants, and the
/// fibre angle where the program's record set binds it.
struct MaterialFields {
    QString name;
    double e1 = 0, e2 = 0, g12 = 0, v12 = 0, v23 = 0, density = 0;
    double angle = 0;
};

/// What the material dialogs of both programs do with the table: the sorted name list, the
/// checks before a change, and "Add", "Delete" and "Update" with their confirmations. Messages
/// go through the prompter. The record set must be open.
namespace MaterialTableEditor {

QString nameMissingMessage();      ///< "Please enter the material name!"
QString nameExistsMessage();       ///< "The material name already exists!"
QString noMaterialChosenMessage(); ///< "Please choose a material first!"

/// Where `text` goes in a list kept in case-insensitive alphabetical order, ties by the exact
/// text, as the dialogs' sorted combo and list boxes keep theirs.
int sortedPosition(const QStringList& items, const QString& text);
/// All names of the table in that order (the cursor ends past the last row).
QStringList sortedNames(CMyRecordSet& set);

/// Checks shared by "Add" and "Update": a name, not the name of another record (`except` is a
/// name the new one may repeat: the record being replaced), and constants a material can have.
/// Tells the user what is wrong and returns false.
bool checkFields(CMyRecordSet& set, const MaterialFields& fields, const QString& except);
/// Moves the cursor onto the material `name`; tells the user when there is none.
bool standOn(CMyRecordSet& set, const QString& name);

/// "Add": the checks, the confirmation, then a new record from `fields`. Returns the name the
/// dialog should show after its refresh (the new one when it was added, else `shown`), or
/// nullopt when a check refused and nothing is to be refreshed.
std::optional<QString> add(CMyRecordSet& set, const MaterialFields& fields,
                           const RecordConfirmation& confirmation, const QString& shown);
/// "Delete": the chosen material after the confirmation. Returns the name to show after the
/// refresh (empty when it was deleted: the first one), or nullopt when nothing was chosen.
std::optional<QString> remove(CMyRecordSet& set, const QString& chosen,
                              const RecordConfirmation& confirmation);
/// "Update": the chosen material replaced by `fields` in one step, after the checks (an empty
/// or another record's name is refused as by "Add") and the confirmation. Returns the name to
/// show after the refresh, or nullopt when a check refused.
std::optional<QString> update(CMyRecordSet& set, const QString& chosen,
                              const MaterialFields& fields, const RecordConfirmation& confirmation);

} // namespace MaterialTableEditor

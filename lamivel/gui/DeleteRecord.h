// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RecordConfirmation.h"

#include <QString>

/// The question "Delete this record ?", titled "Database", with the buttons OK and Cancel:
/// asked before deleting a record of the material table.
class CDeleteRecord : public RecordConfirmation {
public:
    static QString text();  ///< "Delete this record ?"
    static QString title(); ///< "Database"

protected:
    QString question() const override { return text(); }
    QString caption() const override { return title(); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RecordConfirmation.h"

#include <QString>

/// The question "Add this new record ?", titled "Database", with the buttons OK and Cancel:
/// asked before adding a record of the material table.
class CAddRecord : public RecordConfirmation {
public:
    static QString text();  ///< "Add this new record ?"
    static QString title(); ///< "Database"

protected:
    QString question() const override { return text(); }
    QString caption() const override { return title(); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The question "Add this new record ?", titled "Database", with the buttons OK and Cancel:
/// asked before adding a record of the material table. It goes through the prompter,
/// so tests answer it without a window.
class CAddRecord {
public:
    static QString text();  ///< "Add this new record ?"
    static QString title(); ///< "Database"
    /// Asks the question; true for OK.
    bool DoModal();
};

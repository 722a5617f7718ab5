// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The question "Update this record ?", titled "Database", with the buttons OK and Cancel:
/// asked before replacing a record of the material table. It goes through the prompter,
/// so tests answer it without a window.
class CUpdateRecord {
public:
    static QString text();  ///< "Update this record ?"
    static QString title(); ///< "Database"
    /// Asks the question; true for OK.
    bool DoModal();
};

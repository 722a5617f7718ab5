// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// An OK/Cancel question asked before the material table changes (a record added, deleted or
/// replaced). Each program words its own questions; the question goes through the prompter, so
/// tests answer it without a window.
class RecordConfirmation {
public:
    virtual ~RecordConfirmation() = default;
    /// Asks the question; true for OK.
    bool DoModal() const;

protected:
    virtual QString question() const = 0;
    virtual QString caption() const = 0;
};

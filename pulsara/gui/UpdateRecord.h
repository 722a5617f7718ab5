// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RecordConfirmation.h"

#include <QString>

/// The question "Update this record in the material set?", titled "Dialog", with the buttons OK and Cancel: asked before
/// replacing a record of the material table in the Material Parameter dialog.
class CUpdateRecord : public RecordConfirmation {
public:
    static QString text();  ///< "Update this record in the material set?"
    static QString title(); ///< "Dialog"

protected:
    QString question() const override { return text(); }
    QString caption() const override { return title(); }
};

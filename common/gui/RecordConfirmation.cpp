// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/RecordConfirmation.h"

#include "core/Prompter.h"

bool RecordConfirmation::DoModal() const
{
    // The derived class's question and caption become the prompter's text and title.
    return prompter().confirm(question(), caption());
}

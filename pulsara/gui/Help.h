// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/Resource.h"

#include <QString>

/// Opens Impulsa's help window at the page of help context `context` (HelpContext::Contents,
/// MaterialParameter, LayerNumber). When the page cannot be found the user gets "Failed to
/// launch help." and nothing else happens.
void showHelp(int context);

/// The help page file of `context` ("index.html", ...), or empty for an unknown context.
QString helpPageName(int context);

/// The folder Impulsa's help pages are read from: the one set with setHelpFolder, else the first
/// of "docs/pulsara" beside the executable, "../share/pulsara/docs" beside it, and the source
/// tree's docs/pulsara.
QString helpFolder();
/// Makes `folder` the help folder (empty returns to the search above).
void setHelpFolder(const QString& folder);

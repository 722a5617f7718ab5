// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Asks through the prompter for a file matching `pattern` (shown as the initial name and the
/// filter) in the subfolder `folder` of `workDir`, with `suffix` as the default extension and
/// `caption` as the dialog's title (empty: the default). Empty when the user cancels, or when
/// the folder does not exist: the user is then told so, the message ending with `whyMissing`.
QString chooseFileInFolder(const QString& workDir, const QString& folder,
                           const QString& whyMissing, const QString& pattern,
                           const QString& suffix, const QString& caption = {});

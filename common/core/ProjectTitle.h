// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Why `title` cannot name a project file and a result folder (empty, "/" or "\\", "..",
/// control characters); an empty string when it can.
QString CheckProjectTitle(const QString& title);

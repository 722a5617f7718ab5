// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The folder "bmp_file" under `workDir`, where the plot views save their pictures; created
/// when missing. `workDir` itself when the folder can be neither found nor created.
QString bitmapFolder(const QString& workDir);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class CClientCapture;
class QWidget;

/// The message of a picture that cannot be captured or written.
inline constexpr char kCannotWriteBitmap[] = "Cannot open the file for writing!";

/// "Save bitmap" of a plot view: asks for a BMP file in "bmp_file" under `workDir` (created
/// when missing; default extension "bmp", initial name and filter "*.bmp", overwrite prompt),
/// then draws `view` afresh, captures its client area into `capture` and writes it there.
/// A capture or write that fails is told with kCannotWriteBitmap and leaves no file behind.
/// Returns true when the file was written; false also for a cancelled dialog.
bool saveViewBitmap(QWidget* view, CClientCapture& capture, const QString& workDir);

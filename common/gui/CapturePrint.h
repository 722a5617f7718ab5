// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/CommandTarget.h"

#include <QRect>
#include <QString>

#include <functional>

class CClientCapture;
class QPainter;
class QPrinter;
class QWidget;

/// The printer every view prints on (Print Setup changes it for all).
QPrinter& sharedPrinter();
/// The application's "Print Setup..." command: the page set-up of sharedPrinter(), available
/// with or without a project window.
CommandTarget& printSetupCommands();

/// Saving and printing a view's picture as its capture holds it. `grab` draws one frame of the
/// view and captures its client area into the capture (false when nothing could be captured);
/// `page` draws the printed page (usually printPage with the program's banner).
namespace CapturePrint {

using PagePainter = std::function<void(QPainter& painter, QPrinter& printer)>;

/// The printed page: the captured picture of the `client` area across the printable width, its
/// proportions kept in physical units, and `banner` with its top-left corner at device
/// position (1600, 0).
void printPage(QPainter& painter, QPrinter& printer, const CClientCapture& capture,
               const QRect& client, const QString& banner);

/// "Save bitmap": a BMP file chosen (through the prompter) in the folder "bmp_file" under
/// `workDir`; "Cannot open the file for writing!" when it cannot be written.
void saveBitmap(const QString& workDir, CClientCapture& capture, const std::function<bool()>& grab);
/// "Print...": captures the picture, asks for the printer and prints one page.
void filePrint(QWidget* view, CClientCapture& capture, const std::function<bool()>& grab,
               const PagePainter& page);
/// Prints one page on the shared printer without asking ("Failed to print." when it cannot).
void filePrintDirect(CClientCapture& capture, const std::function<bool()>& grab,
                     const PagePainter& page);
/// "Print Preview": captures the picture and shows the page as it would be printed.
void filePrintPreview(QWidget* view, CClientCapture& capture, const std::function<bool()>& grab,
                      const PagePainter& page);

} // namespace CapturePrint

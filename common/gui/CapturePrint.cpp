// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CapturePrint.h"

#include "core/PictureOutput.h"
#include "core/Prompter.h"
#include "gui/ClientCapture.h"
#include "gui/FrameCommands.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

/// Device position of the banner's top-left corner on a printed page.
constexpr int kBannerX = 1600;
constexpr int kBannerY = 0;

constexpr char kCannotWrite[] = "Cannot open the file for writing!";
constexpr char kPrintFailed[] = "Failed to print.";

} // namespace

QPrinter& sharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

namespace CapturePrint {

void printPage(QPainter& painter, QPrinter& printer, const CClientCapture& capture,
               const QRect& client, const QString& banner)
{
    const int horzRes = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const QRect destination = PictureOutput::printDestination(
        client.width(), client.height(), horzRes, printer.logicalDpiX(), printer.logicalDpiY());
    capture.PaintDIB(&painter, destination, client);
    // Text is placed by its baseline: the banner's top edge sits at the device position.
    painter.drawText(kBannerX, kBannerY + QFontMetrics(painter.font(), &printer).ascent(), banner);
}

void saveBitmap(const QString& workDir, CClientCapture& capture, const std::function<bool()>& grab)
{
    FileDialogRequest request;
    request.directory = PictureOutput::bitmapFolder(workDir);
    request.initialName = QStringLiteral("*.bmp");
    request.filter = QStringLiteral("*.bmp");
    request.defaultSuffix = QStringLiteral("bmp");
    const QString path = prompter().saveFileName(request);
    if (path.isEmpty())
        return;
    grab();
    if (!capture.WriteDIB(path))
        prompter().message(QString::fromLatin1(kCannotWrite));
}

void filePrint(QWidget* view, CClientCapture& capture, const std::function<bool()>& grab,
               const PagePainter& page)
{
    grab();
    QPrintDialog dialog(&sharedPrinter(), view);
    // One page, no range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted)
        filePrintDirect(capture, grab, page);
    capture.FreeDIB();
}

void filePrintDirect(CClientCapture& capture, const std::function<bool()>& grab,
                     const PagePainter& page)
{
    if (capture.isEmpty())
        grab();
    QPrinter& printer = sharedPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompter().message(QString::fromLatin1(kPrintFailed));
        capture.FreeDIB();
        return;
    }
    page(painter, printer);
    painter.end();
    capture.FreeDIB();
}

void filePrintPreview(QWidget* view, CClientCapture& capture, const std::function<bool()>& grab,
                      const PagePainter& page)
{
    grab();
    QPrintPreviewDialog preview(&sharedPrinter(), view);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view,
                     [&page](QPrinter* printer) {
                         QPainter painter(printer);
                         page(painter, *printer);
                     });
    preview.exec();
    capture.FreeDIB();
}

} // namespace CapturePrint

namespace {

/// Print Setup belongs to the application: the printer is shared by every project window.
class PrintSetupCommands : public CommandTarget {
public:
    bool OnCmdMsg(int id, CommandUI* ui) override
    {
        if (id != FrameworkCmd::FilePrintSetup)
            return false;
        if (ui) {
            ui->enabled = true;
            return true;
        }
        QPageSetupDialog dialog(&sharedPrinter(), QApplication::activeWindow());
        dialog.exec();
        return true;
    }
};

} // namespace

CommandTarget& printSetupCommands()
{
    static PrintSetupCommands commands;
    return commands;
}

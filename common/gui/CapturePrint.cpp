// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CapturePrint.h"

#include "core/PictureOutput.h"
#include "core/Prompter.h"
#include "gui/ClientCapture.h"
#include "gui/FrameCommands.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTimer>

#include <memory>

namespace {

/// Device position of the banner's top-left corner on a printed page.
constexpr int kBannerX = 1600;
constexpr int kBannerY = 0;

constexpr char kCannotWrite[] = "Cannot open the file for writing!";
constexpr char kPrintFailed[] = "Failed to print.";

/// While Print Preview renders its page: screen pixels per printer pixel at the preview's zoom;
/// 0 when a page is printed.
double g_previewScale = 0;

} // namespace

QPrinter& sharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

namespace {

/// Renders the preview's page again when the preview's zoom differs from the one it was
/// rendered for.
class ZoomWatcher : public QObject {
public:
    ZoomWatcher(QPrintPreviewWidget* preview, const double& renderedZoom)
        : m_preview(preview), m_renderedZoom(renderedZoom)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_pending && stale()) {
            m_pending = true;
            // Not from inside the paint: the page is rendered again once it is over.
            QTimer::singleShot(0, m_preview, [this] {
                m_pending = false;
                if (stale())
                    m_preview->updatePreview();
            });
        }
        return false;
    }

private:
    bool stale() const { return qAbs(m_preview->zoomFactor() - m_renderedZoom) > 1e-3; }

    QPrintPreviewWidget* m_preview;
    const double& m_renderedZoom;
    bool m_pending = false;
};

} // namespace

namespace CapturePrint {

void printPage(QPainter& painter, QPrinter& printer, const CClientCapture& capture,
               const QRect& client, const QString& banner)
{
    const int horzRes = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const QRect destination = PictureOutput::printDestination(
        client.width(), client.height(), horzRes, printer.logicalDpiX(), printer.logicalDpiY());
    const QSize shown = (QSizeF(destination.size()) * g_previewScale).toSize();
    if (g_previewScale > 0 && shown.width() < client.width() && !shown.isEmpty()) {
        // The preview shows the page smaller than the picture: picking every n-th pixel would
        // drop one-pixel lines, so the picture is averaged down to the size it is shown at.
        const QImage picture = capture.toImage().copy(client).scaled(
            shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(destination), picture);
        painter.restore();
    } else {
        capture.PaintDIB(&painter, destination, client);
    }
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
    QPrintPreviewWidget* shown = preview.findChild<QPrintPreviewWidget*>();
    double renderedZoom = 0;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view,
                     [&page, &renderedZoom, shown](QPrinter* printer) {
                         QPainter painter(printer);
                         // The preview widget scales printer pixels by its zoom and the ratio
                         // of the screen's resolution to the printer's.
                         renderedZoom = shown ? shown->zoomFactor() : 1.0;
                         QScopedValueRollback<double> scale(
                             g_previewScale, renderedZoom * (shown ? shown->logicalDpiY() : 96)
                                                 / printer->logicalDpiY());
                         page(painter, *printer);
                     });
    // A new zoom (chosen, or fitted to a resized window) renders the page again for it: the
    // zoom is looked at whenever the page view paints.
    std::unique_ptr<ZoomWatcher> watcher;
    if (shown) {
        if (auto* pages = shown->findChild<QGraphicsView*>()) {
            watcher = std::make_unique<ZoomWatcher>(shown, renderedZoom);
            pages->viewport()->installEventFilter(watcher.get());
        }
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBView.h"

#include "core/DBDoc.h"
#include "core/PlotInteraction.h"
#include "core/Prompter.h"
#include "gui/Resource.h"
#include "gui/SaveBitmap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

constexpr char kBanner[] = "Zavinor";
/// Device position of the banner's top-left corner on a printed page.
constexpr int kBannerX = 1600;
constexpr int kBannerY = 0;

constexpr char kPrintFailed[] = "Failed to print.";

} // namespace

QPrinter& sharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool CDBView::Grab()
{
    // grab() renders a fresh frame of the view together with its child buttons.
    return m_capture.CaptureClient(this, rect());
}

void CDBView::OnSaveBitmap()
{
    if (CDBDoc* doc = GetDocument())
        saveViewBitmap(this, m_capture, doc->m_szWorkDir);
}

void CDBView::OnPrint(QPainter& painter, QPrinter& printer)
{
    const QRect client = rect();
    const int horzRes = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const QRect destination = PlotInteraction::printDestination(
        client.width(), client.height(), horzRes, printer.logicalDpiX(), printer.logicalDpiY());
    m_capture.PaintDIB(&painter, destination, client);
    // Text is placed by its baseline: the banner's top edge sits at the device position.
    painter.drawText(kBannerX, kBannerY + QFontMetrics(painter.font(), &printer).ascent(),
                     QString::fromLatin1(kBanner));
}

void CDBView::OnFilePrint()
{
    Grab();
    QPrintDialog dialog(&sharedPrinter(), this);
    // One page, no range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() == QDialog::Accepted)
        OnFilePrintDirect();
    m_capture.FreeDIB();
}

void CDBView::OnFilePrintDirect()
{
    if (m_capture.isEmpty())
        Grab();
    QPrinter& printer = sharedPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompter().message(QString::fromLatin1(kPrintFailed));
        m_capture.FreeDIB();
        return;
    }
    OnPrint(painter, printer);
    painter.end();
    m_capture.FreeDIB();
}

void CDBView::OnFilePrintPreview()
{
    Grab();
    QPrintPreviewDialog preview(&sharedPrinter(), this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        QPainter painter(printer);
        OnPrint(painter, *printer);
    });
    preview.exec();
    m_capture.FreeDIB();
}

namespace {

/// Print Setup belongs to the application: the printer is shared by every project window.
class PrintSetupCommands : public CommandTarget {
public:
    bool OnCmdMsg(int id, CommandUI* ui) override
    {
        if (id != Cmd::FilePrintSetup)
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

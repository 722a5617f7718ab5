// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DBView.h"

#include "core/DBDoc.h"
#include "gui/CapturePrint.h"

namespace {

// Passed to CapturePrint::printPage as its last argument for every page printed or previewed from
// this view.
constexpr char kBanner[] = "Zavinor";

} // namespace

// Captures the whole client rectangle into m_capture and returns whether that worked. The save and
// print commands pass it as a callback, so CapturePrint can take a fresh capture when it needs
// one.
bool CDBView::Grab()
{
    // grab() renders a fresh frame of the view together with its child buttons.
    return m_capture.CaptureClient(this, rect());
}

void CDBView::OnSaveBitmap()
{
    CDBDoc* doc = GetDocument();
    // Without a document there is no work directory to save into, so nothing is saved.
    if (!doc)
        return;
    CapturePrint::saveBitmap(doc->m_szWorkDir, m_capture, [this] { return Grab(); });
}

void CDBView::OnPrint(QPainter& painter, QPrinter& printer)
{
    // The three print commands below share this page painter. It draws on whatever painter and
    // printer CapturePrint sets up.
    CapturePrint::printPage(painter, printer, m_capture, rect(), QString::fromLatin1(kBanner));
}

void CDBView::OnFilePrint()
{
    // Print, direct print and preview differ only in the CapturePrint entry point. Each one gets
    // Grab and OnPrint as callbacks, not a ready image.
    CapturePrint::filePrint(this, m_capture, [this] { return Grab(); },
                            [this](QPainter& painter, QPrinter& printer) { OnPrint(painter, printer); });
}

void CDBView::OnFilePrintDirect()
{
    CapturePrint::filePrintDirect(m_capture, [this] { return Grab(); },
                                  [this](QPainter& painter, QPrinter& printer) {
                                      OnPrint(painter, printer);
                                  });
}

void CDBView::OnFilePrintPreview()
{
    CapturePrint::filePrintPreview(this, m_capture, [this] { return Grab(); },
                                   [this](QPainter& painter, QPrinter& printer) {
                                       OnPrint(painter, printer);
                                   });
}

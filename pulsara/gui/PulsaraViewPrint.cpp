// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PulsaraView.h"

#include "gui/CapturePrint.h"
#include "gui/SaveBitmap.h"

bool CPulsaraView::Grab()
{
    // grab() renders a fresh frame of the view before copying it.
    return m_capture.CaptureClient(this, rect());
}

void CPulsaraView::OnSaveBitmap()
{
    // Without a document nothing is saved; otherwise the file chooser starts from the document's
    // work directory.
    if (CPulsaraDoc* doc = GetDocument())
        saveViewBitmap(this, m_capture, doc->m_szWorkDir);
}

void CPulsaraView::OnPrint(QPainter& painter, QPrinter& printer)
{
    // Pulsara's pages carry the picture alone.
    CapturePrint::printPage(painter, printer, m_capture, rect(), QString());
}

void CPulsaraView::OnFilePrint()
{
    // Each print flow gets Grab as its capture step and pagePainter for the page, and both work on
    // m_capture.
    CapturePrint::filePrint(this, m_capture, [this] { return Grab(); }, pagePainter());
}

void CPulsaraView::OnFilePrintDirect()
{
    CapturePrint::filePrintDirect(m_capture, [this] { return Grab(); }, pagePainter());
}

void CPulsaraView::OnFilePrintPreview()
{
    CapturePrint::filePrintPreview(this, m_capture, [this] { return Grab(); }, pagePainter());
}

std::function<void(QPainter&, QPrinter&)> CPulsaraView::pagePainter()
{
    // The lambda holds this, so it must not be called after the view is destroyed.
    return [this](QPainter& painter, QPrinter& printer) { OnPrint(painter, printer); };
}

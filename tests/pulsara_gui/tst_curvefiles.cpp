// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ModalDriver.h"
#include "support/PixelProbe.h"

#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/CapturePrint.h"
#include "gui/GlViewSetup.h"
#include "gui/PulsaraView.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

/// The curve view's pictures on disk and paper: "Save bitmap" writes the plot as a BMP file in
/// "bmp_file" and tells a file it cannot write; the printed page holds the plot across the
/// printable width; Print and Print Preview capture the plot as it is now and free it after.
class TestCurveFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void saveBitmap();
    void saveBitmapFailures();
    void printedPage();
    void printing();
    void previewShowsThePlotAsItIsNow();

private:
    std::unique_ptr<RecordingPrompter> m_prompter;
    std::unique_ptr<ScopedPrompter> m_scoped;
};

namespace {

const QColor kBlue(0, 0, 255);

/// value = t for t = 0..4: window 0..4 by 0..4, the curve the frame's diagonal.
void loadDiagonal(CPulsaraDoc& doc)
{
    doc.m_aPoints.clear();
    for (int i = 0; i < 5; ++i) {
        CCurvePoint p;
        p.m_fTime = p.m_fValue = float(i);
        doc.m_aPoints.push_back(p);
    }
    doc.m_nPoints = 5;
    doc.m_fXMin = doc.m_fFullXMin = doc.m_fYMin = doc.m_fFullYMin = 0.f;
    doc.m_fXMax = doc.m_fFullXMax = doc.m_fYMax = doc.m_fFullYMax = 4.f;
    doc.m_bCurveLoaded = 1;
    doc.m_nShowComponent = 3;
}

std::unique_ptr<CPulsaraView> makeView(CPulsaraDoc& doc, QSize size)
{
    auto view = std::make_unique<CPulsaraView>(&doc);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

} // namespace

void TestCurveFiles::init()
{
    m_scoped.reset();
    m_prompter = std::make_unique<RecordingPrompter>();
    m_scoped = std::make_unique<ScopedPrompter>(m_prompter.get());
}

void TestCurveFiles::saveBitmap()
{
    // The dialog starts in "bmp_file" under the work directory (made for it) with the BMP
    // defaults; the file is a 24-bit BMP of the client area holding the curve where the screen
    // shows it; a second save starts there again.
    const QString startDir = QDir::currentPath();
    QTemporaryDir work;
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work.path()));
    loadDiagonal(doc);
    auto view = makeView(doc, QSize(401, 300));
    QVERIFY(view);
    const QString folder = QDir(work.path()).filePath("bmp_file");
    const QString path = QDir(folder).filePath("curve.bmp");
    m_prompter->fileAnswers = {path};
    QVERIFY(view->OnCmdMsg(ViewCmd::FileSave, nullptr));
    QCOMPARE(m_prompter->lastFileRequest.directory, folder);
    QCOMPARE(m_prompter->lastFileRequest.initialName, QString("*.bmp"));
    QCOMPARE(m_prompter->lastFileRequest.filter, QString("*.bmp"));
    QCOMPARE(m_prompter->lastFileRequest.defaultSuffix, QString("bmp"));
    QCOMPARE(m_prompter->messages(), QStringList{});

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int row = (401 * 3 + 3) / 4 * 4;
    QCOMPARE(bytes.size(), 14 + 40 + row * 300);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 10), quint32(54));
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 18), 401);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 22), 300);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
    const QImage saved = QImage::fromData(bytes, "BMP");
    QCOMPARE(saved.size(), QSize(401, 300));
    // Frame from (100.25, 75) to (300.75, 225); the diagonal passes (200, 150) at t = 2.
    QVERIFY2(colorNearUp(saved, QPoint(200, 150), kBlue),
             qPrintable(describeUp(saved, {200, 150})));
    QVERIFY(colorNearUp(saved, QPoint(150, 112), kBlue));
    QVERIFY(!colorNearUp(saved, QPoint(250, 100), kBlue, 3));
    const QImage shown = view->grabFramebuffer();
    for (const QPoint p : {QPoint(200, 150), QPoint(100, 75), QPoint(20, 20)})
        QVERIFY(colorClose(pixelUp(saved, p.x(), p.y()), pixelUp(shown, p.x(), p.y())));
    QCOMPARE(QDir::currentPath(), startDir);

    m_prompter->fileAnswers = {QDir(folder).filePath("again.bmp")};
    QVERIFY(view->OnCmdMsg(ViewCmd::FileSave, nullptr));
    QCOMPARE(m_prompter->lastFileRequest.directory, folder);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({"again.bmp", "curve.bmp"}));
}

void TestCurveFiles::saveBitmapFailures()
{
    // Cancel writes nothing; a file that cannot be written is told and leaves nothing behind,
    // also not where an earlier file of that name stood.
    QTemporaryDir work;
    CPulsaraDoc doc;
    QVERIFY(doc.OnNewDocument(work.path()));
    loadDiagonal(doc);
    auto view = makeView(doc, QSize(200, 100));
    QVERIFY(view);
    QVERIFY(view->OnCmdMsg(ViewCmd::FileSave, nullptr)); // no answer: cancelled
    QCOMPARE(m_prompter->messages(), QStringList{});
    const QString folder = QDir(work.path()).filePath("bmp_file");
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{});

    const QString missing = QDir(work.path()).filePath("missing/plot.bmp");
    m_prompter->fileAnswers = {missing};
    QVERIFY(view->OnCmdMsg(ViewCmd::FileSave, nullptr));
    QCOMPARE(m_prompter->messages(), QStringList{"Cannot open the file for writing!"});
    QVERIFY(!QFile::exists(missing));

    // A folder where the file should go cannot be replaced by it.
    const QString blocked = QDir(folder).filePath("plot.bmp");
    QVERIFY(QDir().mkpath(blocked));
    m_prompter->fileAnswers = {blocked};
    QVERIFY(view->OnCmdMsg(ViewCmd::FileSave, nullptr));
    QCOMPARE(m_prompter->messages().size(), 2);
    QVERIFY(QFileInfo(blocked).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{});
}

void TestCurveFiles::printedPage()
{
    // A 600 x 300 plot on a page 4800 pixels wide at 600 pixels per inch both ways is printed
    // 4800 x 2400 at the top of the page, with no banner.
    CPulsaraDoc doc;
    loadDiagonal(doc);
    auto view = makeView(doc, QSize(600, 300));
    QVERIFY(view);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    QVERIFY(printer.setPageLayout(QPageLayout(QPageSize(QSizeF(8, 6), QPageSize::Inch),
                                              QPageLayout::Portrait, QMarginsF())));
    QCOMPARE(printer.pageLayout().paintRectPixels(600).width(), 4800);

    QVERIFY(view->Grab());
    const QImage shown = view->m_capture.toImage();
    QImage page(4800, 2600, QImage::Format_RGB32);
    page.fill(Qt::gray);
    QPainter painter(&page);
    view->OnPrint(painter, printer);
    painter.end();
    QVERIFY(colorClose(page.pixelColor(4799, 2399), shown.pixelColor(599, 299)));
    QCOMPARE(page.pixelColor(2400, 2401), QColor(Qt::gray));
    QCOMPARE(page.pixelColor(4799, 2400), QColor(Qt::gray));
    // Client (300, 150), the curve's middle, lands at eight times its place.
    bool blue = false;
    for (int dy = -8; dy <= 8 && !blue; ++dy)
        for (int dx = -8; dx <= 8 && !blue; ++dx)
            blue = colorClose(page.pixelColor(2400 + dx, 1200 + dy), kBlue);
    QVERIFY(blue);
    // The picture's white top band is all there is where a banner would stand.
    for (int x = 1600; x < 2400; x += 7)
        QCOMPARE(page.pixelColor(x, 20), QColor(Qt::white));
}

void TestCurveFiles::printing()
{
    // Print Direct prints a page to the shared printer and frees the picture; Print with its
    // dialog cancelled prints nothing and frees it too.
    QTemporaryDir work;
    CPulsaraDoc doc;
    loadDiagonal(doc);
    auto view = makeView(doc, QSize(400, 300));
    QVERIFY(view);
    QPrinter& printer = sharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QDir(work.path()).filePath("curve.pdf");
    printer.setOutputFileName(pdf);

    QVERIFY(view->OnCmdMsg(ViewCmd::FilePrintDirect, nullptr));
    QVERIFY(view->m_capture.isEmpty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    file.close();
    QVERIFY(QFile::remove(pdf));

    bool captured = false;
    ModalDriver<QPrintDialog> cancelled([&](QPrintDialog* dialog) {
        captured = !view->m_capture.isEmpty();
        dialog->reject();
    });
    QVERIFY(view->OnCmdMsg(ViewCmd::FilePrint, nullptr));
    QVERIFY(cancelled.acted());
    QVERIFY(captured);
    QVERIFY(view->m_capture.isEmpty());
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(m_prompter->messages(), QStringList{});
}

void TestCurveFiles::previewShowsThePlotAsItIsNow()
{
    // Print Preview captures before it shows the page, so a preview right after a change of
    // colour, and before anything was ever captured, shows the plot as it is now; the picture
    // is freed when the preview ends.
    CPulsaraDoc doc;
    loadDiagonal(doc);
    auto view = makeView(doc, QSize(400, 300));
    QVERIFY(view);
    QVERIFY(view->m_capture.isEmpty());
    view->m_crBackground = 0x00FFFF; // yellow
    QColor corner;
    ModalDriver<QPrintPreviewDialog> preview([&](QPrintPreviewDialog* dialog) {
        if (!view->m_capture.isEmpty())
            corner = view->m_capture.toImage().pixelColor(5, 5);
        dialog->reject();
    });
    QVERIFY(view->OnCmdMsg(ViewCmd::FilePrintPreview, nullptr));
    QVERIFY(preview.acted());
    QVERIFY(colorClose(corner, QColor(255, 255, 0)));
    QVERIFY(view->m_capture.isEmpty());
}

int main(int argc, char** argv)
{
    setDefaultGlFormat();
    QApplication app(argc, argv);
    TestCurveFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_curvefiles.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The whole road through Impulsa's main frame with the real solvers: File > New, a material set
// with two fibre angles, the layer count, the composite parameter dialog with its force
// history, Execute composite, Display curve (T- W), zoom, Overview, Save bitmap, Save
// picture, Export data and printing to PDF; then the graded plate the same way. Files, BMP
// header and the plot's pixels are checked.
#include "support/ModalDriver.h"
#include "support/PixelProbe.h"
#include "support/TestFiles.h"

#include "core/CurveReader.h"
#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/AllPara.h"
#include "gui/CapturePrint.h"
#include "gui/ClientCapture.h"
#include "gui/ExportCommands.h"
#include "gui/FGM.h"
#include "gui/LayerNumber.h"
#include "gui/MainFrm.h"
#include "gui/Mateselect.h"
#include "gui/MdiChildFrame.h"
#include "gui/ProjectCommands.h"
#include "gui/Pulsara.h"
#include "gui/PulsaraView.h"
#include "gui/Resource.h"

#include <QComboBox>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

template <class W>
W* child(QWidget& parent, const char* name)
{
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

void setText(QWidget& dlg, const char* name, const QString& text)
{
    child<QLineEdit>(dlg, name)->setText(text);
}

void choose(QWidget& dlg, const char* combo, const QString& text)
{
    auto* box = child<QComboBox>(dlg, combo);
    box->setCurrentIndex(box->findText(text));
}

/// Checks a BMP file of a w x h picture: header fields and size.
void checkBmpHeader(const QByteArray& bmp, int w, int h)
{
    QCOMPARE(bmp.size(), 14 + 40 + CClientCapture::rowBytes(w, 24) * h);
    const auto* p = reinterpret_cast<const uchar*>(bmp.constData());
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(qFromLittleEndian<quint32>(p + 2), quint32(bmp.size()));
    QCOMPARE(qFromLittleEndian<quint32>(p + 10), 54u);
    QCOMPARE(qFromLittleEndian<qint32>(p + 18), w);
    QCOMPARE(qFromLittleEndian<qint32>(p + 22), h);
    QCOMPARE(qFromLittleEndian<quint16>(p + 28), quint16(24));
}

const QColor kBlue(0, 0, 255);
const QColor kFrame = QColor::fromRgbF(0.1f, 0.5f, 0.1f);

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void compositeRoad();
    void fgmRoad();

private:
    QString path(const QString& relative) const { return m_dir->filePath(relative); }
    /// Samples of a result file.
    Curve curveOf(const QString& relative) const;
    /// Saves the view's bitmap through File > Save bitmap into bmp_file/`name`; returns it.
    QImage saveBitmap(const QString& name);
    /// Prints the view through Print Direct into `name`.pdf and checks the file.
    void printToPdf(const QString& name);

    /// Material selected: the table's `material` into the set once per angle, then OK.
    void selectMaterials(const QList<QPair<QString, QString>>& materialAndAngle);
    /// LayerPara: the layer count, then OK.
    void setLayerCount(int layers);
    bool run(int id) { return m_frame->runCommand(id); }

    QTemporaryDir m_tables; ///< the material table, seeded with the starter set
    QString m_savedCurrent;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CPulsaraApp> m_app;
    CMainFrame* m_frame = nullptr;
    CPulsaraDoc* m_doc = nullptr;
    CPulsaraView* m_view = nullptr;
    RecordingPrompter m_prompter;
    std::unique_ptr<ScopedPrompter> m_scope;
};

void TestEndToEnd::initTestCase()
{
    // The real solvers, found on the search path as an installed program finds them.
    qputenv("PATH", QByteArray(TEST_BIN_DIR ":") + qgetenv("PATH"));
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_tables.isValid());
    MaterialSource source;
    source.kind = MaterialSource::Kind::Sqlite;
    source.sqlitePath = QDir(m_tables.path()).filePath("material.db");
    source.seedWhenCreated = true;
    CMyRecordSet::setSource(source);
    m_savedCurrent = QDir::currentPath();
}

void TestEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompter.clear();
    m_scope = std::make_unique<ScopedPrompter>(&m_prompter);
    // File > New: the project's work directory is the current directory.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_app = std::make_unique<CPulsaraApp>();
    QVERIFY(m_app->InitInstance({"pulsara"}));
    m_frame = m_app->mainFrame();
    QVERIFY(run(Cmd::FileNew));
    m_doc = m_frame->GetActiveDocument();
    QVERIFY(m_doc);
    QCOMPARE(m_doc->m_szWorkDir, QDir(m_dir->path()).absolutePath());
    m_view = qobject_cast<CPulsaraView*>(m_frame->activeChild()->view());
    QVERIFY(m_view);
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TestEndToEnd::cleanup()
{
    if (m_frame)
        m_frame->close();
    m_app.reset();
    m_frame = nullptr;
    m_doc = nullptr;
    m_view = nullptr;
    m_scope.reset();
    QDir::setCurrent(m_savedCurrent);
}

void TestEndToEnd::selectMaterials(const QList<QPair<QString, QString>>& materialAndAngle)
{
    ModalDriver<CMateselect> driver([&](CMateselect* dlg) {
        auto* combo = dlg->findChild<QComboBox*>("material");
        for (const auto& [name, angle] : materialAndAngle) {
            combo->setCurrentIndex(combo->findText(name));
            dlg->OnSelchangeMaterial();
            dlg->findChild<QLineEdit*>("angle")->setText(angle);
            dlg->findChild<QPushButton*>("addToSet")->click();
        }
        dlg->findChild<QPushButton*>("ok")->click();
    });
    QVERIFY(run(Cmd::MaterialSelected));
    QVERIFY(driver.acted());
}

void TestEndToEnd::setLayerCount(int layers)
{
    ModalDriver<CLayerNumber> driver([layers](CLayerNumber* dlg) {
        dlg->findChild<QLineEdit*>("layersEdit")->setText(QString::number(layers));
        dlg->findChild<QPushButton*>("okButton")->click();
    });
    QVERIFY(run(Cmd::LayerPara));
    QVERIFY(driver.acted());
    QCOMPARE(m_doc->m_nLayers, layers);
}

Curve TestEndToEnd::curveOf(const QString& relative) const
{
    Curve curve;
    QString error;
    if (!ParseCurve(fileBytes(path(relative)), relative, curve, error))
        qWarning("%s", qPrintable(error));
    return curve;
}

QImage TestEndToEnd::saveBitmap(const QString& name)
{
    const QString file = path("bmp_file/" + name);
    m_prompter.fileAnswers = {file};
    run(Cmd::FileSave);
    const QByteArray bmp = fileBytes(file);
    checkBmpHeader(bmp, m_view->width(), m_view->height());
    QImage image;
    image.loadFromData(bmp, "BMP");
    return image;
}

void TestEndToEnd::printToPdf(const QString& name)
{
    QPrinter& printer = sharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(name + ".pdf"));
    QVERIFY(run(ViewCmd::FilePrintDirect));
    QVERIFY(fileBytes(path(name + ".pdf")).startsWith("%PDF"));
    QVERIFY(fileBytes(path(name + ".pdf")).size() > 2000);
}

void TestEndToEnd::compositeRoad()
{
    // The material set: one ply of the table at two fibre angles (the dialog names the second
    // copy); confirmed, it is numbered 1, 2. Four layers.
    selectMaterials({{"T300/5208", "0"}, {"T300/5208", "90"}});
    QCOMPARE(m_doc->m_nSelMat, 2);
    QCOMPARE(m_doc->m_aSelMat[1].m_strName, QStringLiteral("T300/52081"));
    QCOMPARE(m_doc->m_aSelMat[1].m_nNumber, 2);
    QCOMPARE(m_doc->m_aSelMat[1].m_fAngle, 90.f);
    setLayerCount(4);
    writeFile(path("burst.txt"), fileBytes(TEST_SOURCE_DIR "/data/demo/bin/force.dat"));

    // Input composite parameters: [0/90]s, each layer a quarter of the thickness in two
    // sub-layers, a tone burst from the force file along Z, W at x = 30.
    {
        ModalDriver<CAllPara> driver([this](CAllPara* dlg) {
            const QStringList materials = {"T300/5208", "T300/52081", "T300/52081", "T300/5208"};
            for (int i = 0; i < 4; ++i) {
                choose(*dlg, "layerList", QStringLiteral("Layer %1").arg(i + 1));
                choose(*dlg, "materialList", materials[i]);
                setText(*dlg, "thicknessEdit", "0.25");
                setText(*dlg, "sublayerEdit", "2");
                child<QPushButton>(*dlg, "addButton")->click();
            }
            m_prompter.fileAnswers = {path("burst.txt")};
            child<QPushButton>(*dlg, "forceFileButton")->click();
            setText(*dlg, "titleEdit", "cross_ply");
            setText(*dlg, "dimlessEdit", "5");
            setText(*dlg, "frequencyEdit", "1.5");
            setText(*dlg, "timeFromEdit", "0");
            setText(*dlg, "timeToEdit", "80");
            setText(*dlg, "receiveXEdit", "30");
            child<QRadioButton>(*dlg, "loadType4")->click();
            child<QRadioButton>(*dlg, "loadDir3")->click();
            child<QRadioButton>(*dlg, "output3")->click();
            child<QPushButton>(*dlg, "okButton")->click();
        });
        QVERIFY(run(Cmd::InputComposite));
        QVERIFY(driver.acted());
    }
    QCOMPARE(m_prompter.messages(), QStringList{"The force history was copied to bin/force.dat."});
    // The project and solver input are those of the shipped demonstration of the same plate.
    QByteArray project = fileBytes(path("input/cross_ply.dat"));
    QCOMPARE(project.replace("cross_ply\n", "burst_0_90s\n"),
             fileBytes(TEST_SOURCE_DIR "/data/demo/input/burst_0_90s.dat"));
    QVERIFY(m_doc->CanExecuteComposite());

    // Execute composite with the real solver, then Display > Composite > Current > T- W.
    QVERIFY(run(Cmd::ExecuteComposite));
    CommandUI state;
    QVERIFY(m_frame->routeCommand(Cmd::ExecuteComposite, &state));
    QVERIFY(!state.enabled);
    const QByteArray result = fileBytes(path("bin/result.dat"));
    QVERIFY(!result.isEmpty());
    QCOMPARE(fileBytes(path("bin/result_w.dat")), result);
    QCOMPARE(fileBytes(path("output/cross_ply/result_w.dat")), result);
    QVERIFY(run(Cmd::DisplayCurrentComW));
    QCOMPARE(m_doc->m_bCurveLoaded, 1);
    QCOMPARE(m_doc->m_nShowComponent, 3);
    const Curve curve = curveOf("bin/result_w.dat");
    QCOMPARE(m_doc->m_nPoints, int(curve.points.size()));
    QCOMPARE(m_doc->m_fYMax, curve.yMax);

    // The plot: frame, and the curve where the samples map, the burst well inside.
    const int w = m_view->width(), h = m_view->height();
    QImage image = saveBitmap("full.bmp");
    QVERIFY(colorNearUp(image, QPoint(w / 4, h / 4), kFrame));
    QVERIFY(colorNearUp(image, QPoint(3 * w / 4, 3 * h / 4), kFrame));
    const float kx = (w / 2.f) / (curve.xMax - curve.xMin);
    const float ky = (h / 2.f) / (curve.yMax - curve.yMin);
    for (std::size_t i = 3; i + 1 < curve.points.size(); i += 41) {
        const QPoint at(qRound(w / 4.f + (curve.points[i].m_fTime - curve.xMin) * kx),
                        qRound(h / 4.f + (curve.points[i].m_fValue - curve.yMin) * ky));
        QVERIFY2(colorNearUp(image, at, kBlue), qPrintable(describeUp(image, at)));
    }
    printToPdf("full");

    // Zoom on the burst: a rubber band from (t = 30, top) to (t = 60, bottom) of the frame.
    m_view->OnZoomIn();
    auto clientX = [&](float t) { return qRound(w / 4.f + (t - curve.xMin) * kx); };
    m_view->OnLButtonDown(QPoint(clientX(30), h / 4));
    m_view->OnMouseMove(QPoint(clientX(60), 3 * h / 4));
    m_view->OnLButtonUp(QPoint(clientX(60), 3 * h / 4));
    QVERIFY(std::abs(m_doc->m_fXMin - 30) < 0.2f);
    QVERIFY(std::abs(m_doc->m_fXMax - 60) < 0.2f);
    // Zoomed, the samples of the window spread over the whole frame; those outside it are
    // not drawn, not even beside the frame.
    QImage zoomed = saveBitmap("zoomed.bmp");
    const float zx = (w / 2.f) / (m_doc->m_fXMax - m_doc->m_fXMin);
    const float zy = (h / 2.f) / (m_doc->m_fYMax - m_doc->m_fYMin);
    int probed = 0;
    for (std::size_t i = 0; i + 1 < curve.points.size(); i += 7) {
        const CCurvePoint& s = curve.points[i];
        if (s.m_fTime <= m_doc->m_fXMin + 0.1f || s.m_fTime >= m_doc->m_fXMax - 0.1f)
            continue;
        const QPoint at(qRound(w / 4.f + (s.m_fTime - m_doc->m_fXMin) * zx),
                        qRound(h / 4.f + (s.m_fValue - m_doc->m_fYMin) * zy));
        if (at.y() <= h / 4 + 1 || at.y() >= 3 * h / 4 - 1)
            continue; // the frame is drawn over the extreme samples
        QVERIFY2(colorNearUp(zoomed, at, kBlue), qPrintable(describeUp(zoomed, at)));
        ++probed;
    }
    QVERIFY(probed > 40);
    QCOMPARE(countColorUp(zoomed, QRect(0, h / 4, w / 4 - 3, h / 2), kBlue), 0);
    // (The blue axis title "T" stands at the right of the frame's foot.)
    QCOMPARE(countColorUp(zoomed, QRect(3 * w / 4 + 3, h / 4 + 16, w / 4 - 3, h / 2 - 16), kBlue),
             0);

    // Overview returns to the whole curve: the same picture as before the zoom.
    QVERIFY(run(Cmd::Overview));
    QCOMPARE(m_doc->m_fXMin, curve.xMin);
    QCOMPARE(m_doc->m_fXMax, curve.xMax);
    QCOMPARE(saveBitmap("overview.bmp"), image);
    printToPdf("overview");

    // File > Save picture... and Export data...: the same picture as PNG, the curve as CSV.
    m_prompter.fileAnswers = {path("bmp_file/overview.png")};
    QVERIFY(run(ExportCmd::SavePicture));
    QImage png;
    QVERIFY(png.load(path("bmp_file/overview.png"), "PNG"));
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    m_prompter.fileAnswers = {path("cross_ply.csv")};
    QVERIFY(run(ExportCmd::ExportData));
    QCOMPARE(fileBytes(path("cross_ply.csv")).count('\n'), int(curve.points.size()) + 1);
    QVERIFY(QFile::remove(path("bmp_file/overview.png")));
    QCOMPARE(QDir(path("bmp_file")).entryList(QDir::Files),
             (QStringList{"full.bmp", "overview.bmp", "zoomed.bmp"}));
    QCOMPARE(m_prompter.messages().size(), 1); // only the force file's
}

void TestEndToEnd::fgmRoad()
{
    // A plate graded from titanium (bottom) to aluminium (top) in two layers under a Z step,
    // U at x = 10: Execute FGM, Display > FGM > Current > T- U.
    selectMaterials({{"Ti-6Al-4V", "0"}, {"Aluminium 6061-T6", "0"}});
    setLayerCount(2);
    {
        ModalDriver<CFGM> driver([](CFGM* dlg) {
            const QStringList fractions = {"1", "0.5"};
            for (int i = 0; i < 2; ++i) {
                choose(*dlg, "layerList", QStringLiteral("Layer %1").arg(i + 1));
                choose(*dlg, "materialList", "Ti-6Al-4V");
                setText(*dlg, "volFracEdit", fractions[i]);
                setText(*dlg, "thicknessEdit", "0.5");
                child<QPushButton>(*dlg, "addButton")->click();
            }
            setText(*dlg, "titleEdit", "graded");
            setText(*dlg, "lastVolFracEdit", "0");
            setText(*dlg, "timeFromEdit", "0");
            setText(*dlg, "timeToEdit", "40");
            setText(*dlg, "receiveXEdit", "10");
            child<QRadioButton>(*dlg, "loadType1")->click();
            child<QRadioButton>(*dlg, "loadDir3")->click();
            child<QRadioButton>(*dlg, "output1")->click();
            child<QPushButton>(*dlg, "okButton")->click();
        });
        QVERIFY(run(Cmd::InputFgm));
        QVERIFY(driver.acted());
    }
    QVERIFY(m_doc->CanExecuteFgm());
    QCOMPARE(fileBytes(path("binFGM/inputfgm.dat")),
             QByteArray("113.8000  4430.0000  0.3420\n68.9000  2700.0000  0.3300\n2\n"
                        "1.0000  0.5000\n0.5000  0.5000\n0.0000 \n1 \n1    3.1400\n3    1\n"
                        "0.00    40.00\n10.0000\n"));
    QVERIFY(run(Cmd::ExecuteFgm));
    const QByteArray result = fileBytes(path("binFGM/resultfgm.dat"));
    QVERIFY(!result.isEmpty());
    QCOMPARE(fileBytes(path("binFGM/resultfgm_u.dat")), result);
    QCOMPARE(fileBytes(path("outputFGM/graded/resultfgm_u.dat")), result);
    QVERIFY(run(Cmd::DisplayCurrentFgmU));
    QCOMPARE(m_doc->m_bCurveLoaded, 1);
    QCOMPARE(m_doc->m_nShowComponent, 1);

    const Curve curve = curveOf("binFGM/resultfgm_u.dat");
    // Nothing moves at x = 10 before the fastest wave (about 1.74 c_ref) can arrive.
    for (const CCurvePoint& p : curve.points)
        if (p.m_fTime < 10 / 1.9f - 1)
            QVERIFY(std::abs(p.m_fValue) < 1e-2f * std::max(-curve.yMin, curve.yMax));

    const int w = m_view->width(), h = m_view->height();
    const QImage image = saveBitmap("graded.bmp");
    QVERIFY(colorNearUp(image, QPoint(w / 4, 3 * h / 4), kFrame));
    const float kx = (w / 2.f) / (curve.xMax - curve.xMin);
    const float ky = (h / 2.f) / (curve.yMax - curve.yMin);
    for (std::size_t i = 5; i + 1 < curve.points.size(); i += 53) {
        const QPoint at(qRound(w / 4.f + (curve.points[i].m_fTime - curve.xMin) * kx),
                        qRound(h / 4.f + (curve.points[i].m_fValue - curve.yMin) * ky));
        QVERIFY2(colorNearUp(image, at, kBlue), qPrintable(describeUp(image, at)));
    }
    printToPdf("graded");
    QVERIFY(m_prompter.messages().isEmpty());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Lamivel driven along the whole road of an analysis through its main frame, with the real
// solver: materials, layers, the solver run, the three displays, a picked panel, a saved
// bitmap and a printed page.
#include "support/ModalDriver.h"

#include "core/DBDoc.h"
#include "core/MaterialDatabase.h"
#include "core/MyRecordSet.h"
#include "core/PlotMath.h"
#include "core/Prompter.h"
#include "gui/AllParameter.h"
#include "gui/AnimationClip.h"
#include "gui/ClientCapture.h"
#include "gui/DB.h"
#include "gui/DBView.h"
#include "gui/EditLineColor.h"
#include "gui/General.h"
#include "gui/LineConfirmation.h"
#include "gui/MainFrm.h"
#include "gui/MdiChildFrame.h"
#include "gui/ParaOriDlg.h"
#include "gui/Resource.h"
#include "gui/Splash.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

template <class T> T* child(QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}

bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

/// Whether `color` is within `radius` pixels of client point `at` (y down).
bool colorNear(const QImage& image, QPoint at, const QColor& color, int radius = 2)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (image.rect().contains(at + QPoint(dx, dy))
                && near(image.pixelColor(at + QPoint(dx, dy)), color))
                return true;
    return false;
}

/// Pixels inside `rect` (client pixels, y down) whose colour is none of `background`.
int countOther(const QImage& image, const QRect& rect, const QList<QColor>& background)
{
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::none_of(background.begin(), background.end(),
                             [&](const QColor& b) { return near(c, b); }))
                ++count;
        }
    return count;
}

/// Pixels inside `rect` of one of `colors`.
int countColors(const QImage& image, const QRect& rect, const QList<QColor>& colors)
{
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::any_of(colors.begin(), colors.end(), [&](const QColor& k) { return near(c, k); }))
                ++count;
        }
    return count;
}

/// With LAMIVEL_TEST_SHOTS set to a folder, the test leaves pictures of what it saw there: the
/// view's pictures and, through ImageMagick's "import", the whole screen.
QString shotPath(const QString& name)
{
    const QString folder = qEnvironmentVariable("LAMIVEL_TEST_SHOTS");
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

void keep(const QImage& image, const QString& name)
{
    if (const QString path = shotPath(name + QStringLiteral(".png")); !path.isEmpty())
        image.save(path);
}

void screenShot(const QString& name)
{
    const QString path = shotPath(QStringLiteral("screen-") + name + QStringLiteral(".png"));
    if (path.isEmpty())
        return;
    QCoreApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {"-window", "root", path});
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

/// The popup menu's action for `text`.
QAction* popupAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

const QColor kFrame(26, 128, 26);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QList<QColor> kCurveColors{QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0),
                                 QColor(255, 0, 255), QColor(0, 255, 255), QColor(179, 77, 0)};

struct Material {
    const char* name;
    QStringList fields; // E1, E2, G12, v12, v23, density
};
const Material kCarbon{"carbon", {"181", "10.3", "7.17", "0.28", "0.4", "1600"}};
const Material kGlass{"glass", {"38.6", "8.27", "4.14", "0.26", "0.35", "1800"}};

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void wholeRoad();

private:
    bool runCommand(int id);
    QImage shownPicture();
    void checkCurvePlot(const char* what);

    QTemporaryDir m_work;
    QString m_savedCurrent;
    QByteArray m_savedPath;
    std::unique_ptr<CDBApp> m_app;
    CMainFrame* m_frame = nullptr;
    CDBView* m_view = nullptr;
    CDBDoc* m_doc = nullptr;
};

void TestEndToEnd::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(m_work.isValid());
    m_savedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_work.path()));
    // The program finds its solver on the search path when it is not beside the program.
    m_savedPath = qgetenv("PATH");
    qputenv("PATH", QByteArray(TEST_BIN_DIR) + ':' + m_savedPath);
    QVERIFY2(QFileInfo(QStringLiteral(TEST_BIN_DIR "/kinesolv")).isExecutable(),
             "kinesolv is not built");
    AnimationClip::setPauseMilliseconds(0);
    CSplashWnd::EnableSplashScreen(false);

    // A fresh, empty material table.
    const QString table = m_work.filePath(QStringLiteral("material.db"));
    QString error;
    QVERIFY2(MaterialDatabase::createDatabase(table, false, error), qPrintable(error));
    MaterialSource source;
    source.kind = MaterialSource::Kind::Sqlite;
    source.sqlitePath = table;
    source.seedWhenCreated = false;
    CMyRecordSet::setSource(source);
}

void TestEndToEnd::cleanupTestCase()
{
    m_app.reset();
    qputenv("PATH", m_savedPath);
    QDir::setCurrent(m_savedCurrent);
}

bool TestEndToEnd::runCommand(int id)
{
    // Through the frame, as a menu entry, toolbar button or accelerator does it.
    return m_frame->runCommand(id);
}

QImage TestEndToEnd::shownPicture()
{
    QCoreApplication::processEvents();
    return m_view->grabFramebuffer();
}

void TestEndToEnd::checkCurvePlot(const char* what)
{
    const QImage image = shownPicture();
    const int w = image.width(), h = image.height();
    // The frame's corners and curves of the modes inside it.
    QVERIFY2(colorNear(image, QPoint(w / 4, h - h / 4), kFrame), what);
    QVERIFY2(colorNear(image, QPoint(3 * w / 4, h / 4), kFrame), what);
    const QRect inside(w / 4 + 6, h / 4 + 2, w / 2 - 8, h / 2 - 8);
    const int curvePixels = countColors(image, inside, kCurveColors);
    QVERIFY2(curvePixels > 200, qPrintable(QString("%1: %2 curve pixels").arg(what).arg(curvePixels)));
    keep(image, QLatin1String(what));
}

void TestEndToEnd::wholeRoad()
{
    QElapsedTimer clock;
    clock.start();
    RecordingPrompter prompts;
    ScopedPrompter scoped(&prompts);

    m_app = std::make_unique<CDBApp>();
    QVERIFY(m_app->InitInstance({QStringLiteral("lamivel"), QStringLiteral("-nosplash")}));
    m_frame = m_app->mainFrame();
    QVERIFY(m_frame);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));

    // File > Print Setup works before any project window is open.
    {
        ModalDriver<QPageSetupDialog> setup([](QPageSetupDialog* dlg) { dlg->reject(); });
        QVERIFY(runCommand(Cmd::FilePrintSetup));
        QVERIFY(setup.acted());
    }

    // File > New: a project window on the work folder.
    QVERIFY(runCommand(Cmd::FileNew));
    m_doc = m_frame->GetActiveDocument();
    QVERIFY(m_doc);
    QCOMPARE(QDir(m_doc->m_szWorkDir), QDir(m_work.path()));
    m_view = m_frame->activeChild()->findChild<CDBView*>();
    QVERIFY(m_view);
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    {
        // The popup menu's document commands go through the frame to the project.
        std::unique_ptr<QMenu> popup(m_view->CreateContextMenu(nullptr));
        QVERIFY(popupAction(*popup, "Execute")->isEnabled());
        QVERIFY(popupAction(*popup, "Parameter for layers")->isEnabled());
        QVERIFY(!popupAction(*popup, "Zoom in")->isEnabled());
    }

    // Database > Material Selected: two new materials go into the empty table, then into the
    // project's selection.
    prompts.confirmAnswers = {true, true};
    ModalDriver<CGeneral> materials([&](CGeneral* dlg) {
        auto* combo = child<QComboBox>(*dlg, "material");
        for (const Material& m : {kCarbon, kGlass}) {
            combo->lineEdit()->clear();
            QTest::keyClicks(combo->lineEdit(), QLatin1String(m.name));
            const char* names[] = {"e1", "e2", "g12", "v12", "v23", "density"};
            for (int i = 0; i < 6; ++i)
                child<QLineEdit>(*dlg, names[i])->setText(m.fields[i]);
            child<QPushButton>(*dlg, "add")->click();
        }
        for (const char* name : {kCarbon.name, kGlass.name}) {
            combo->setCurrentIndex(combo->findText(QLatin1String(name)));
            dlg->OnSelchangeMaterial();
            child<QPushButton>(*dlg, "addToSelected")->click();
        }
        child<QPushButton>(*dlg, "ok")->click();
    });
    QVERIFY(runCommand(Cmd::MaterialDatabase));
    QVERIFY(materials.acted());
    QCOMPARE(prompts.messages(), QStringList{});
    QCOMPARE(m_doc->m_strMaterials.mid(0, m_doc->m_nMaterials),
             (QStringList{"carbon", "glass"}));

    // Preprocess > LayerPara: four layers.
    ModalDriver<CParaOriDlg> layers([](CParaOriDlg* dlg) {
        child<QLineEdit>(*dlg, "layersEdit")->setText(QStringLiteral("4"));
        child<QPushButton>(*dlg, "okButton")->click();
    });
    QVERIFY(runCommand(Cmd::LayerPara));
    QVERIFY(layers.acted());
    QCOMPARE(m_doc->m_nLayers, 4);

    // Preprocess > Parameter for layers: a cross-ply carbon/glass/glass/carbon laminate, the
    // dispersion option; OK writes the solver input and the project file.
    ModalDriver<CAllParameter> laminate([](CAllParameter* dlg) {
        const int materialOf[4] = {0, 1, 1, 0}; // alphabetical: carbon, glass
        const char* angles[4] = {"0", "90", "90", "0"};
        for (int layer = 0; layer < 4; ++layer) {
            child<QComboBox>(*dlg, "layerList")->setCurrentIndex(layer);
            child<QComboBox>(*dlg, "materialList")->setCurrentIndex(materialOf[layer]);
            child<QLineEdit>(*dlg, "thicknessEdit")->setText(QStringLiteral("0.25"));
            child<QLineEdit>(*dlg, "sublayerEdit")->setText(QStringLiteral("2"));
            child<QLineEdit>(*dlg, "layerAngleEdit")->setText(QLatin1String(angles[layer]));
            child<QPushButton>(*dlg, "addButton")->click();
        }
        child<QLineEdit>(*dlg, "titleEdit")->setText(QStringLiteral("crossply"));
        child<QRadioButton>(*dlg, "dispersionRadio")->click();
        child<QPushButton>(*dlg, "okButton")->click();
    });
    QVERIFY(runCommand(Cmd::ParameterForLayers));
    QVERIFY(laminate.acted());
    QCOMPARE(prompts.messages(), QStringList{});
    QCOMPARE(m_doc->m_layerList.size(), std::size_t(4));
    const QDir work(m_work.path());
    QVERIFY(work.exists("Computing_file/hybrid.d"));
    QVERIFY(work.exists("Input_file/crossply.dat"));

    // Computing > Execute: the solver runs and its results are filed under the title.
    QVERIFY(runCommand(Cmd::Execute));
    QCOMPARE(prompts.messages(), QStringList{});
    for (const char* name : {"frequency.dsp", "gvs.dat"})
        QVERIFY2(work.exists(QStringLiteral("Output_file/crossply/plate/%1").arg(name)), name);

    // Display > Current > Frequency, then Group Velocity.
    QVERIFY(runCommand(Cmd::DisplayCurrentFrequency));
    QCOMPARE(m_doc->m_nDisplay, 1);
    QVERIFY(m_doc->m_nCols > 2);
    checkCurvePlot("frequency");
    QVERIFY(runCommand(Cmd::DisplayCurrentGvs));
    QCOMPARE(m_doc->m_nDisplay, 3);
    checkCurvePlot("group-velocity");
    QCOMPARE(prompts.messages(), QStringList{});

    // "Zoom in" from the popup menu, then a drag over the middle of the frame: the displayed
    // window becomes the dragged part; "AutoScale" brings the whole table back.
    {
        const int w = m_view->width(), h = m_view->height();
        const double xSpan = m_doc->m_dViewXMax - m_doc->m_dViewXMin;
        std::unique_ptr<QMenu> popup(m_view->CreateContextMenu(nullptr));
        QAction* zoomIn = popupAction(*popup, "Zoom in");
        QVERIFY(zoomIn->isEnabled());
        zoomIn->trigger();
        QCOMPARE(m_view->m_bZoomArmed, 1);
        // From the upper left to the lower right of a quarter of the frame, near its bottom
        // where most curves run.
        sendMouse(m_view, QEvent::MouseButtonPress, QPoint(w / 2, 9 * h / 16), Qt::LeftButton);
        sendMouse(m_view, QEvent::MouseMove, QPoint(5 * w / 8, 11 * h / 16), Qt::LeftButton);
        keep(shownPicture(), QStringLiteral("rubber-band"));
        sendMouse(m_view, QEvent::MouseButtonRelease, QPoint(5 * w / 8, 11 * h / 16),
                  Qt::NoButton);
        QVERIFY(m_doc->m_dViewYMin < m_doc->m_dViewYMax);
        QVERIFY(qAbs((m_doc->m_dViewXMax - m_doc->m_dViewXMin) - xSpan / 4) < xSpan / 50);
        checkCurvePlot("zoomed");
        screenShot(QStringLiteral("zoomed"));
        popupAction(*popup, "AutoScale")->trigger();
        QCOMPARE(m_doc->m_dViewXMax - m_doc->m_dViewXMin, xSpan);
        QCOMPARE(m_view->m_bZoomArmed, 0);
        // The same command sits in the View menu.
        QMenu* viewMenu = nullptr;
        for (QAction* entry : m_frame->menuBar()->actions())
            if (entry->text() == QLatin1String("&View"))
                viewMenu = entry->menu();
        QVERIFY(viewMenu);
        QAction* menuZoomIn = popupAction(*viewMenu, "Zoom in");
        QVERIFY(menuZoomIn);
        m_frame->updateCommandStates();
        QVERIFY(menuZoomIn->isEnabled());
        menuZoomIn->trigger();
        QCOMPARE(m_view->m_bZoomArmed, 1);
        QVERIFY(runCommand(Cmd::ZoomAll));
    }

    // A double-click on a red curve opens Edit Line for a mode's column; "Dashes Line",
    // confirmed, and OK leave that column dashed.
    {
        const QImage shown = shownPicture();
        const int w = shown.width(), h = shown.height();
        QPoint onCurve;
        for (int x = w / 2; x < 3 * w / 4 - 10 && onCurve.isNull(); ++x)
            for (int y = h / 4 + 10; y < 3 * h / 4 - 10; ++y)
                if (near(shown.pixelColor(x, y), QColor(255, 0, 0), 4)) {
                    onCurve = QPoint(x, y);
                    break;
                }
        QVERIFY(!onCurve.isNull());
        ModalDriver<CEditLineColor> edit([](CEditLineColor* dlg) {
            screenShot(QStringLiteral("edit-line"));
            ModalDriver<LineConfirmation> confirm([](LineConfirmation* d) { d->accept(); });
            dlg->findChild<QPushButton*>("dashesButton")->click();
            dlg->findChild<QPushButton*>("okButton")->click();
        });
        QTest::mouseDClick(m_view, Qt::LeftButton, {}, onCurve);
        QVERIFY(edit.acted());
        QVERIFY(m_doc->m_nSelCurve >= 2 && m_doc->m_nSelCurve < m_doc->m_nCols);
        QCOMPARE(m_doc->m_column[m_doc->m_nSelCurve].m_bSolid, 0);
        QCOMPARE(m_doc->m_column[m_doc->m_nSelCurve].m_bVisible, 1);
        keep(shownPicture(), QStringLiteral("dashed"));
    }

    // A wave-surface run of the same laminate: the option changes, the layers stay.
    ModalDriver<CAllParameter> surface([](CAllParameter* dlg) {
        child<QRadioButton>(*dlg, "waveSurfaceRadio")->click();
        child<QLineEdit>(*dlg, "waveNoEdit")->setText(QStringLiteral("1.57"));
        child<QPushButton>(*dlg, "okButton")->click();
    });
    QVERIFY(runCommand(Cmd::ParameterForLayers));
    QVERIFY(surface.acted());
    QCOMPARE(m_doc->m_nOutput, 0);
    QVERIFY(runCommand(Cmd::Execute));
    QVERIFY(runCommand(Cmd::DisplayCurrentWaveSurface));
    QCOMPARE(prompts.messages(), QStringList{});
    QCOMPARE(m_doc->m_nDisplay, 2);

    // The six panels: each square frame is black and holds curve pixels.
    QImage image = shownPicture();
    const PlotMath::PanelLayout layout =
        PlotMath::sixPanelLayout(float(image.width()), float(image.height()));
    for (int p = 0; p < 6; ++p) {
        const QPointF c = layout.centre[std::size_t(p)];
        const int s = int(layout.size);
        const QPoint centre(qRound(c.x()), image.height() - qRound(c.y()));
        QVERIFY2(colorNear(image, centre + QPoint(-s / 2, s / 3), kBlack), qPrintable(QString::number(p)));
        const QRect square(centre.x() - s / 2 + 3, centre.y() - s / 2 + 3, s - 6, s - 6);
        const int curves = countColors(image, square, kCurveColors);
        QVERIFY2(curves > 30, qPrintable(QString("panel %1: %2 curve pixels").arg(p).arg(curves)));
    }
    keep(image, QStringLiteral("six-panels"));

    // A double-click on the top-left panel ("PVS") shows it alone.
    const QPointF pvs = layout.centre[3];
    QTest::mouseDClick(m_view, Qt::LeftButton, {},
                       QPoint(qRound(pvs.x()), image.height() - qRound(pvs.y())));
    QCOMPARE(m_doc->m_nDisplay, 4);
    QCOMPARE(m_doc->m_nSelPanel, 3);
    image = shownPicture();
    const float single = PlotMath::singlePanelSize(float(image.width()), float(image.height()));
    const QPoint middle(image.width() / 2, image.height() / 2);
    QVERIFY(colorNear(image, middle + QPoint(-qRound(single / 2), qRound(single / 3)), kBlack));
    QVERIFY(countColors(image, QRect(middle - QPoint(single / 2 - 3, single / 2 - 3),
                                      QSize(single - 6, single - 6)),
                        kCurveColors)
            > 200);
    keep(image, QStringLiteral("single-panel"));

    // File > Save bitmap: the picture of the view in "bmp_file".
    const QString bmp = work.filePath(QStringLiteral("bmp_file/crossply.bmp"));
    prompts.fileAnswers = {bmp};
    QVERIFY(runCommand(Cmd::FileSave));
    QCOMPARE(prompts.lastFileRequest.directory, work.filePath(QStringLiteral("bmp_file")));
    QFile file(bmp);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int w = m_view->width(), h = m_view->height();
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 10), 54u);
    QCOMPARE(bytes.size(), 14 + 40 + CClientCapture::rowBytes(w, 24) * h);
    const QImage saved = QImage::fromData(bytes, "BMP");
    QCOMPARE(saved.size(), QSize(w, h));
    keep(saved, QStringLiteral("saved-bmp"));
    QVERIFY(colorNear(saved, middle + QPoint(-qRound(single / 2), qRound(single / 3)), kBlack));

    // File > Print to a PDF file, confirmed in the print dialog.
    const QString pdf = work.filePath(QStringLiteral("crossply.pdf"));
    sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    sharedPrinter().setOutputFileName(pdf);
    ModalDriver<QPrintDialog> print([](QPrintDialog* dlg) { dlg->accept(); });
    QVERIFY(runCommand(Cmd::FilePrint));
    QVERIFY(print.acted());
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.read(5) == "%PDF-");
    printed.close();
    // The page shows the picture across its width, when the PDF can be rasterised here.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty()) {
        QProcess::execute(pdftoppm, {"-png", "-r", "50", "-singlefile", pdf,
                                     work.filePath(QStringLiteral("page"))});
        const QImage page(work.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        QVERIFY(countOther(page, page.rect(), {kWhite}) > 1000);
        keep(page, QStringLiteral("page"));
    }
    QCOMPARE(prompts.messages(), QStringList{});
    qInfo("whole road in %lld ms", clock.elapsed());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

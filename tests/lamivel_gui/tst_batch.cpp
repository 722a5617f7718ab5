// SPDX-License-Identifier: GPL-3.0-or-later
// Lamivel without a window: "lamivel --batch" run as a process with the real solver, its
// pictures and numbers, every failure's status and message; the File menu's CSV and PNG
// exports of a project window.
#include "support/TestFiles.h"

#include "core/CsvExport.h"
#include "core/DBDoc.h"
#include "core/PlotMath.h"
#include "core/Prompter.h"
#include "core/ResultReaders.h"
#include "gui/BatchRun.h"
#include "gui/ClientCapture.h"
#include "gui/DBView.h"
#include "gui/DB.h"
#include "gui/ExportCommands.h"
#include "gui/MainFrm.h"
#include "gui/MdiChildFrame.h"
#include "gui/Resource.h"
#include "gui/Splash.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Outcome of one lamivel process. Code -1 means it did not start or did not finish in time, and
// then both streams stay empty. Code -2 means it did not exit normally. Neither value can be
// confused with the 0, 1 or 2 the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The folder is fixed at build time by the TEST_BIN_DIR macro.
QString binary(const char* name)
{
    return QDir(QStringLiteral(TEST_BIN_DIR)).filePath(QLatin1String(name));
}

QString fixture(const QString& name)
{
    // The literal " /batch" joins TEST_DATA_DIR at compile time, so fixtures come from the batch
    // subfolder of the test data.
    return QDir(QStringLiteral(TEST_DATA_DIR "/batch")).filePath(name);
}

bool writeText(const QString& path, const QByteArray& text)
{
    // Parent folders are made first, so a setup can write into Computing_file before that folder
    // exists. WriteOnly replaces any earlier content.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

/// The last line a run printed on standard error.
QString lastErrorLine(const Run& run)
{
    // trimmed() drops the trailing line break, so the last element is the last printed line and
    // not an empty string. An empty stream splits into one empty element, which gives an empty
    // string.
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    return lines.isEmpty() ? QString() : QString::fromUtf8(lines.constLast());
}

/// Rows of a CSV file without quoted fields: its header and the rows of numbers.
struct Csv {
    QStringList header;
    QList<QList<double>> rows;
    bool ok = true;
};

// Splits on line breaks and commas only, so a header name containing a comma would shift the
// columns. For example, "a,b\n1,2\n" gives header {a, b} and one row {1, 2}.
Csv parseCsv(const QByteArray& text)
{
    Csv csv;
    QList<QByteArray> lines = text.split('\n');
    // Text without a final line break counts as malformed, so a truncated write is caught.
    if (lines.isEmpty() || !text.endsWith('\n')) {
        csv.ok = false;
        return csv;
    }
    lines.removeLast(); // after the final line break
    csv.header = QString::fromUtf8(lines.takeFirst()).split(QLatin1Char(','));
    for (const QByteArray& line : lines) {
        QList<double> row;
        for (const QByteArray& field : line.split(',')) {
            bool ok = false;
            // Each field must parse as a number; a single bad field clears ok for the whole file.
            row << field.toDouble(&ok);
            csv.ok = csv.ok && ok;
        }
        // A row whose width differs from the header's also clears ok, but it is kept so row counts
        // still match.
        csv.ok = csv.ok && row.size() == csv.header.size();
        csv.rows << row;
    }
    return csv;
}

// Compares red, green and blue separately and ignores alpha. A point outside the image is a miss
// rather than a read past its edge.
bool colorNear(const QImage& image, const QPoint& at, QRgb expected, int tolerance = 40)
{
    if (!image.rect().contains(at))
        return false;
    const QRgb c = image.pixel(at);
    return std::abs(qRed(c) - qRed(expected)) <= tolerance
           && std::abs(qGreen(c) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(c) - qBlue(expected)) <= tolerance;
}

/// Whether a pixel of `expected` colour lies within `radius` pixels of `at`.
bool colorAround(const QImage& image, const QPoint& at, QRgb expected, int radius = 2)
{
    // Scans the (2r+1) by (2r+1) square around the point. With radius 1 that is nine pixels, which
    // absorbs the rounding of a computed midpoint.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (colorNear(image, at + QPoint(dx, dy), expected))
                return true;
    return false;
}

int countColor(const QImage& image, const QRect& rect, QRgb expected, int tolerance = 40)
{
    int count = 0;
    // Both bounds are inclusive (top..bottom, left..right), matching QRect's own bottom() and
    // right(). With tolerance 0 only exact colours count.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (colorNear(image, QPoint(x, y), expected, tolerance))
                ++count;
    return count;
}

// Matched with the default tolerance of 40, so anti-aliased shades of the frame still count.
const QRgb kFrame = qRgb(26, 128, 26); // the frame colour 0.1, 0.5, 0.1

/// Whether the curve plot's frame, from (W/4, H/4) to (3W/4, 3H/4), is drawn: most pixels of
/// each side (give or take one pixel across) carry the frame colour; curves may cover a few.
bool frameDrawn(const QImage& image)
{
    const int w = image.width(), h = image.height();
    // Each side is a band 3 pixels thick, centred on the frame line. At 640x480 the top band is
    // QRect(160, 119, 320, 3); it needs 320*3/4 = 240 frame pixels. The left band is QRect(159,
    // 120, 3, 240) and needs 180.
    const QList<QRect> sides = {QRect(w / 4, h / 4 - 1, w / 2, 3), QRect(w / 4, 3 * h / 4 - 1, w / 2, 3),
                                QRect(w / 4 - 1, h / 4, 3, h / 2), QRect(3 * w / 4 - 1, h / 4, 3, h / 2)};
    for (const QRect& side : sides)
        if (countColor(image, side, kFrame) < std::max(side.width(), side.height()) * 3 / 4)
            return false;
    return true;
}

QRgb toRgb(const PlotMath::Rgb& c)
{
    // Scales 0..1 channels to 0..255 with rounding, e.g. 0.5 becomes 128.
    return qRgb(qRound(c.r * 255), qRound(c.g * 255), qRound(c.b * 255));
}


} // namespace

// initTestCase runs the solver twice and keeps both work folders and outputs as members. Most
// later tests only inspect those results, so they depend on initTestCase having passed. The
// remaining tests start their own processes in fresh temporary folders.
class TestBatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void help();
    void dispersionBitmap();
    void pngIsTheBitmapsPicture();
    void dispersionCsv();
    void waveSurface();
    void noRunShowsStoredResults();
    void failures_data();
    void failures();
    void picturesNeedADisplayNumbersDoNot_data();
    void picturesNeedADisplayNumbersDoNot();
    void exportDataCommand();
    void savePictureCommand();
    void fileMenuReachesTheActiveProject();

private:
    // An empty environment means environment(); any other environment replaces it completely.
    Run runLamivel(const QStringList& arguments, const QString& folder,
                   const QProcessEnvironment& environment = {}) const;
    QProcessEnvironment environment() const;
    /// A work directory holding the fixture projects.
    bool makeWorkDir(QTemporaryDir& dir) const;

    QTemporaryDir m_dataHome; ///< the embedded material table, seeded on first use
    QTemporaryDir m_plate;    ///< dispersion run: plate.bmp, plate.png, plate.csv
    QTemporaryDir m_surface;  ///< wave-surface run: surface.png, surface.csv
    // Captured once in initTestCase; dispersionBitmap checks its streams.
    Run m_plateRun;
    Run m_surfaceRun;
};

QProcessEnvironment TestBatch::environment() const
{
    // Copies the system environment and points XDG_DATA_HOME at m_dataHome. Every run in this test
    // then shares one data folder that lives only as long as the test object.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome.path());
    return env;
}

Run TestBatch::runLamivel(const QStringList& arguments, const QString& folder,
                          const QProcessEnvironment& env) const
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // A caller can drop display variables by passing its own environment; an empty one falls back
    // to the default.
    process.setProcessEnvironment(env.isEmpty() ? environment() : env);
    process.start(binary("lamivel"), arguments);
    Run run;
    // Allows 10 s to start and 240 s for the solver to finish. On either timeout the process is
    // killed and reaped, and the default Run (code -1, empty streams) is returned.
    if (!process.waitForStarted(10000) || !process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash maps to -2 instead of whatever exitCode() reports after an abnormal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    // Both streams are read only after the process has finished.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

bool TestBatch::makeWorkDir(QTemporaryDir& dir) const
{
    // Fails on an invalid temporary folder or if Input_file cannot be created.
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("Input_file")))
        return false;
    // Copies both fixture projects into Input_file. A failed copy fails the whole setup;
    // QFile::copy also refuses to overwrite an existing target.
    for (const char* name : {"plate.dat", "surface.dat"})
        if (!QFile::copy(fixture(QStringLiteral("Input_file/") + QLatin1String(name)),
                         QDir(dir.path()).filePath(QStringLiteral("Input_file/"))
                             + QLatin1String(name)))
            return false;
    return true;
}

void TestBatch::initTestCase()
{
    // Both executables must exist before any process is started; otherwise the reason is reported
    // up front.
    QVERIFY2(QFileInfo(binary("lamivel")).isExecutable(), "lamivel is not built");
    QVERIFY2(QFileInfo(binary("kinesolv")).isExecutable(), "kinesolv is not built");
    QVERIFY(m_dataHome.isValid());
    QVERIFY(makeWorkDir(m_plate));
    QVERIFY(makeWorkDir(m_surface));
    // The two solver runs the tests below look at.
    m_plateRun = runLamivel({"--batch", "Input_file/plate.dat", "--save-bitmap", "plate.bmp",
                             "--save-png", "plate.png", "--export-csv", "plate.csv", "--size",
                             "640x480"},
                            m_plate.path());
    // A failure here stops the whole test case, since later tests read these folders.
    QVERIFY2(m_plateRun.exitCode == 0, m_plateRun.err.constData());
    m_surfaceRun = runLamivel({"--batch", "Input_file/surface.dat", "--save-png", "surface.png",
                               "--export-csv=surface.csv"},
                              m_surface.path());
    QVERIFY2(m_surfaceRun.exitCode == 0, m_surfaceRun.err.constData());
}

void TestBatch::commandLine_data()
{
    // Each row either expects a parse error containing the given text, or describes the parsed
    // options.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");       // empty: accepted
    QTest::addColumn<QString>("description"); // what the accepted options hold

    // Description layout: project|workdir|bitmap|png|csv|WxH|display number|run or no-run. The
    // defaults give size 800x600, display 0 and a run.
    QTest::newRow("defaults") << QStringList{"--batch", "p.dat"} << ""
                              << "p.dat|||||800x600|0|run";
    // The project may come before --batch; order does not matter.
    QTest::newRow("project before --batch") << QStringList{"p.dat", "--batch"} << ""
                                            << "p.dat|||||800x600|0|run";
    // The last field is 2 here, so group-velocity has display number 2.
    QTest::newRow("every option")
        << QStringList{"--batch",      "p.dat",      "--workdir",  "w",        "--save-bitmap",
                       "a.bmp",        "--save-png", "a.png",      "--export-csv", "a.csv",
                       "--size",       "1024x768",   "--display",  "group-velocity", "--no-run"}
        << "" << "p.dat|w|a.bmp|a.png|a.csv|1024x768|2|no-run";
    // An upper-case X is accepted in sizes and is stored as 20x30. wave-surface has display number
    // 3.
    QTest::newRow("option=value") << QStringList{"--batch", "p.dat", "--size=20X30",
                                                 "--display=wave-surface"}
                                  << "" << "p.dat|||||20x30|3|run";
    // Help is accepted without --batch; only options.help is checked for it.
    QTest::newRow("help without --batch") << QStringList{"--help"} << "" << "help";

    QTest::newRow("no --batch") << QStringList{"p.dat", "--no-run"} << "need --batch" << "";
    QTest::newRow("no project") << QStringList{"--batch", "--no-run"} << "needs a project" << "";
    QTest::newRow("two projects") << QStringList{"--batch", "a.dat", "b.dat"}
                                  << "one project file at a time" << "";
    QTest::newRow("unknown option") << QStringList{"--batch", "p.dat", "--fast"}
                                    << "unknown option --fast" << "";
    QTest::newRow("missing value") << QStringList{"--batch", "p.dat", "--save-png"}
                                   << "--save-png needs a value" << "";
    QTest::newRow("empty value") << QStringList{"--batch", "p.dat", "--export-csv="}
                                 << "--export-csv needs a value" << "";
    QTest::newRow("value for a flag") << QStringList{"--batch", "p.dat", "--no-run=1"}
                                      << "--no-run takes no value" << "";
    // Each size row fails on a different rule: zero width, a width too large, a missing height,
    // and a negative number. All share the "--size wants" message.
    QTest::newRow("zero width") << QStringList{"--batch", "p.dat", "--size", "0x600"}
                                << "--size wants" << "";
    QTest::newRow("huge picture") << QStringList{"--batch", "p.dat", "--size", "9000x600"}
                                  << "--size wants" << "";
    QTest::newRow("size without height") << QStringList{"--batch", "p.dat", "--size", "800"}
                                         << "--size wants" << "";
    QTest::newRow("negative size") << QStringList{"--batch", "p.dat", "--size", "-8x6"}
                                   << "--size wants" << "";
    QTest::newRow("unknown display") << QStringList{"--batch", "p.dat", "--display", "phase"}
                                     << "--display wants" << "";
    // "x" and "./x" name the same file, so the comparison must be on the resolved path rather than
    // the raw text.
    QTest::newRow("two outputs in one file")
        << QStringList{"--batch", "p.dat", "--save-bitmap", "x", "--export-csv", "./x"}
        << "same file" << "";
}

void TestBatch::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, description);
    BatchRun::Options options;
    QString why;
    // The program name is prepended because the parser sees a full argument list, as from main.
    const bool ok = BatchRun::parseArguments(QStringList{"lamivel"} + arguments, options, why);
    QCOMPARE(ok, error.isEmpty());
    if (!ok) {
        // The reason must contain the expected text and fit on one line, since failures print one
        // line on standard error.
        QVERIFY2(why.contains(error), qPrintable(why));
        QVERIFY(!why.contains(QLatin1Char('\n')));
        return;
    }
    // A help request ends the check before the other options are compared.
    if (options.help) {
        QCOMPARE(description, QStringLiteral("help"));
        return;
    }
    // Formats the parsed options as one string so a single QCOMPARE shows every difference at
    // once.
    const QString held = QStringList{options.project,
                                     options.workDir,
                                     options.bitmapPath,
                                     options.pngPath,
                                     options.csvPath,
                                     QStringLiteral("%1x%2")
                                         .arg(options.size.width())
                                         .arg(options.size.height()),
                                     QString::number(int(options.display)),
                                     options.run ? "run" : "no-run"}
                             .join(QLatin1Char('|'));
    QCOMPARE(held, description);
}

void TestBatch::help()
{
    // Runs in an empty folder so the check below can show that --help creates nothing.
    QTemporaryDir dir;
    const Run run = runLamivel({"--help"}, dir.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // Standard output must name each of the eight options.
    for (const char* option : {"--batch", "--workdir", "--no-run", "--display", "--save-bitmap",
                               "--save-png", "--size", "--export-csv"})
        QVERIFY2(run.out.contains(option), option);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestBatch::dispersionBitmap()
{
    const QDir dir(m_plate.path());
    // The solver ran (its progress on standard output) and Execute's filing took place.
    QVERIFY(!m_plateRun.out.trimmed().isEmpty());
    QVERIFY(m_plateRun.err.isEmpty());
    QVERIFY(QFileInfo(dir.filePath("Computing_file/hybrid.d")).isFile());
    QVERIFY(QFileInfo(dir.filePath("Output_file/plate/plate/frequency.dsp")).isFile());
    QVERIFY(QFileInfo(dir.filePath("Output_file/plate/plate/gvs.dat")).isFile());

    const QByteArray bmp = fileBytes(dir.filePath("plate.bmp"));
    // BMP rows are padded to a multiple of four bytes. At 640 pixels of 3 bytes each a row is
    // already 1920 bytes, so the file is 14 + 40 + 1920 * 480 bytes.
    const int stride = CClientCapture::rowBytes(640, 24);
    QCOMPARE(bmp.size(), 14 + 40 + stride * 480);
    const auto* p = reinterpret_cast<const uchar*>(bmp.constData());
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    // Header fields by byte offset: 2 is the total file size, 10 is the offset of the pixel data
    // (54, right after both headers), 18 and 22 are width and height, and 28 is bits per pixel.
    QCOMPARE(qFromLittleEndian<quint32>(p + 2), quint32(bmp.size()));
    QCOMPARE(qFromLittleEndian<quint32>(p + 10), 54u);
    QCOMPARE(qFromLittleEndian<qint32>(p + 18), 640);
    QCOMPARE(qFromLittleEndian<qint32>(p + 22), 480);
    QCOMPARE(qFromLittleEndian<quint16>(p + 28), quint16(24));

    QImage image;
    QVERIFY(image.loadFromData(bmp, "BMP"));
    const int w = 640, h = 480;
    QVERIFY(frameDrawn(image));
    // The push buttons are part of the picture, as in a saved bitmap.
    for (const QRect& button : PlotMath::pushButtonRects(w, h))
        QVERIFY(countColor(image, button, qRgb(255, 255, 255), 0) < button.width() * button.height() / 2);

    // Curve pixels where the document's own mapping of the solver's table puts them: the
    // middle of every tenth drawn segment of the first and of the last mode.
    CDBDoc doc;
    // Loads the same table into a fresh document and repeats the view's axis and window steps, so
    // expected positions come from the program's own mapping rather than from fixed coordinates.
    doc.OnNewDocument(m_plate.path());
    QVERIFY(doc.ReadTable(dir.filePath("Computing_file/frequency1"), 1, DocText::CannotRead));
    PlotMath::prepareAxes(doc, 0, 0, w / 4.f, h / 4.f); // rounds the y minimum as the view does
    const PlotMath::VisibleWindow window = PlotMath::visibleWindow(
        doc.m_dViewXMin, doc.m_dViewXMax, doc.m_dViewYMin, doc.m_dViewYMax, 0, 0);
    const auto segments = PlotMath::curveSegments(doc, window, float(w), float(h));
    // Column 2 is mode 1 (0 is the point, 1 the wave number) and the last column is the highest
    // mode.
    for (const int column : {2, doc.m_nCols - 1}) {
        int probed = 0;
        int seen = 0;
        for (const auto& s : segments) {
            // Probes segments 0, 10, 20 and so on of that column only. Five probes need at least
            // 41 segments, which shows the curve spans the plot.
            if (s.record != column || seen++ % 10 != 0)
                continue;
            // Segment coordinates are relative to the plot's lower-left corner at (w/4, h/4) with
            // y pointing up. For example, a midpoint y of 100 at h = 480 lands on image row 480 -
            // (120 + 100) = 260.
            const QPoint mid(qRound(w / 4.f + (s.x0 + s.x1) / 2),
                             qRound(h - (h / 4.f + (s.y0 + s.y1) / 2)));
            QVERIFY2(colorAround(image, mid, toRgb(s.color), 1),
                     qPrintable(QStringLiteral("column %1 at (%2, %3)")
                                    .arg(column).arg(mid.x()).arg(mid.y())));
            ++probed;
        }
        QVERIFY2(probed >= 5, qPrintable(QStringLiteral("column %1 draws too little").arg(column)));
    }
}

/// Pixels of `image` inside the plot's push-button rectangles that are not white.
static int pixelsOnButtons(const QImage& image)
{
    // Compares with pure white exactly, with no tolerance, unlike countColor.
    int count = 0;
    for (const QRect& rect : PlotMath::pushButtonRects(image.width(), image.height()))
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    ++count;
    return count;
}

void TestBatch::pngIsTheBitmapsPicture()
{
    // The PNG export is the plot alone; the bitmap, as Save bitmap, has the push buttons too.
    // Everywhere else the two pictures are the same.
    QImage bmp, png;
    QVERIFY(bmp.load(QDir(m_plate.path()).filePath("plate.bmp"), "BMP"));
    QVERIFY(png.load(QDir(m_plate.path()).filePath("plate.png"), "PNG"));
    QCOMPARE(png.size(), QSize(640, 480));
    // Both images are converted to one format so that QImage's == compares pixels, whatever format
    // each file was loaded in.
    bmp = bmp.convertToFormat(QImage::Format_RGB32);
    png = png.convertToFormat(QImage::Format_RGB32);
    // More than 100 non-white pixels shows the buttons really are in the bitmap, so blanking them
    // below is not a no-op.
    QVERIFY(pixelsOnButtons(bmp) > 100);
    QCOMPARE(pixelsOnButtons(png), 0);
    // With the button rectangles painted white, the bitmap must match the PNG pixel for pixel.
    QPainter blank(&bmp);
    for (const QRect& rect : PlotMath::pushButtonRects(bmp.width(), bmp.height()))
        blank.fillRect(rect, Qt::white);
    blank.end();
    QCOMPARE(png, bmp);
}

void TestBatch::dispersionCsv()
{
    // The frequency table, every value as the solver wrote it, under a header naming each
    // column and its unit.
    NumberTable table;
    QString error;
    // The solver's own file is read through ReadNumberTable as the reference for the exported
    // values.
    QCOMPARE(ReadNumberTable(QDir(m_plate.path()).filePath("Computing_file/frequency1"), table,
                             error),
             ReadStatus::Ok);
    const Csv csv = parseCsv(fileBytes(QDir(m_plate.path()).filePath("plate.csv")));
    QVERIFY(csv.ok);
    QCOMPARE(csv.header.size(), table.cols);
    QCOMPARE(csv.header.at(0), QStringLiteral("point"));
    // The headers use Unicode combining overlines and Greek omega, so the CSV must be written and
    // read as UTF-8.
    QCOMPARE(csv.header.at(1), QStringLiteral(u"wave number k\u0304 (kH)"));
    QCOMPARE(csv.header.at(2), QStringLiteral(u"mode 1 frequency \u03C9\u0304 (\u03C9H/c_ref)"));
    QCOMPARE(csv.header.constLast(),
             QStringLiteral(u"mode %1 frequency \u03C9\u0304 (\u03C9H/c_ref)").arg(table.cols - 2));
    QCOMPARE(csv.rows.size(), table.rows);
    for (int i = 0; i < table.rows; ++i)
        for (int j = 0; j < table.cols; ++j)
            QCOMPARE(csv.rows[i][j], table.columns[std::size_t(j)][std::size_t(i)]);
}

void TestBatch::waveSurface()
{
    const QDir dir(m_surface.path());
    QVERIFY(QFileInfo(dir.filePath("Output_file/surface/plate/Lamivel.wav")).isFile());
    // No --save-bitmap was given for this run, so no bitmap may appear.
    QVERIFY(!QFileInfo::exists(dir.filePath("surface.bmp")));

    // The picture: 800 x 600 by default, six panels each with its grid and curves.
    QImage image;
    QVERIFY(image.load(dir.filePath("surface.png"), "PNG"));
    QCOMPARE(image.size(), QSize(800, 600));
    const PlotMath::PanelLayout layout = PlotMath::sixPanelLayout(800.f, 600.f);
    for (int panel = 0; panel < 6; ++panel) {
        const QPointF centre = layout.centre[panel];
        const int half = int(layout.size / 2);
        // Panel centres are measured from the bottom, so y is flipped into image rows. Each box is
        // size wide and centred on its panel.
        const QRect rect(int(centre.x()) - half, 600 - int(centre.y()) - half, 2 * half, 2 * half);
        QVERIFY2(countColor(image, rect, kFrame) > 20, qPrintable(QString::number(panel)));
        // The three colours are counted together, and each panel needs more than 20 curve pixels.
        const int curve = countColor(image, rect, qRgb(255, 0, 0))
                          + countColor(image, rect, qRgb(0, 0, 255))
                          + countColor(image, rect, qRgb(178, 77, 0));
        QVERIFY2(curve > 20, qPrintable(QString::number(panel)));
    }

    // The numbers: per block and mode its angles and radii; pws and gws take their angles from
    // their own angle files.
    NumberTable pvs, pws, pvalpha;
    QString error;
    QCOMPARE(ReadNumberTable(dir.filePath("Computing_file/pvs"), pvs, error), ReadStatus::Ok);
    QCOMPARE(ReadNumberTable(dir.filePath("Computing_file/pws"), pws, error), ReadStatus::Ok);
    QCOMPARE(ReadNumberTable(dir.filePath("Computing_file/pvalpha"), pvalpha, error),
             ReadStatus::Ok);
    const Csv csv = parseCsv(fileBytes(dir.filePath("surface.csv")));
    QVERIFY(csv.ok);
    QCOMPARE(csv.rows.size(), pvs.rows);
    QCOMPARE(csv.header.at(0), QStringLiteral("PVS mode 1 angle (deg)"));
    QCOMPARE(csv.header.at(1), QStringLiteral("PVS mode 1 phase velocity (c_ref)"));
    const int pwsAngle = csv.header.indexOf(QStringLiteral("PWS mode 2 angle (deg)"));
    const int pwsRadius = csv.header.indexOf(QStringLiteral("PWS mode 2 phase wave surface (c_ref)"));
    // Greater than 0 means the header was found and is not the first column; the radius column
    // must follow its angle.
    QVERIFY(pwsAngle > 0);
    QCOMPARE(pwsRadius, pwsAngle + 1);
    QVERIFY(csv.header.contains(QStringLiteral("GSS mode 3 group slowness (1/c_ref)")));
    QVERIFY(csv.header.contains(QStringLiteral("GWS mode 1 group wave surface (c_ref)")));
    // Angles come from pvs column 0 and mode 1 radii from pvs column 2. PWS mode 2 takes its angle
    // from pvalpha column 3 and its radius from pws column 3. Negative radii are exported as 0.
    for (int i = 0; i < pvs.rows; ++i) {
        QCOMPARE(csv.rows[i][0], pvs.columns[0][std::size_t(i)]);
        QCOMPARE(csv.rows[i][1], std::max(0.0, pvs.columns[2][std::size_t(i)]));
        QCOMPARE(csv.rows[i][pwsAngle], pvalpha.columns[3][std::size_t(i)]);
        QCOMPARE(csv.rows[i][pwsRadius], std::max(0.0, pws.columns[3][std::size_t(i)]));
    }
}

void TestBatch::noRunShowsStoredResults()
{
    // Without the solver: the results of the earlier run in Computing_file, here the group
    // velocities, written where --workdir says while the command runs elsewhere.
    QTemporaryDir elsewhere;
    const QString csvPath = QDir(elsewhere.path()).filePath("gv.csv");
    // The stored table is saved before the run so it can be compared afterwards; if it is
    // unchanged, no solver overwrote it.
    const QByteArray frequencyBefore = fileBytes(QDir(m_plate.path()).filePath("Computing_file/frequency1"));
    // The process runs in an unrelated folder; only --workdir points it at the plate results. The
    // relative project path is taken against that work folder.
    const Run run = runLamivel({"--batch", "Input_file/plate.dat", "--workdir", m_plate.path(),
                                "--no-run", "--display", "group-velocity", "--export-csv", csvPath},
                               elsewhere.path());
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.isEmpty()); // no solver ran
    QCOMPARE(fileBytes(QDir(m_plate.path()).filePath("Computing_file/frequency1")), frequencyBefore);

    NumberTable table;
    QString error;
    QCOMPARE(ReadNumberTable(QDir(m_plate.path()).filePath("Computing_file/gvs1"), table, error),
             ReadStatus::Ok);
    const Csv csv = parseCsv(fileBytes(csvPath));
    QVERIFY(csv.ok);
    // Column 2 of the group-velocity export is mode 1, the same layout as the frequency export.
    QCOMPARE(csv.header.at(2), QStringLiteral("mode 1 group velocity (c_ref)"));
    QCOMPARE(csv.rows.size(), table.rows);
    // Matching the row count and the very last value shows the whole gvs1 table was exported.
    QCOMPARE(csv.rows.constLast().constLast(), table.columns.back().back());
}

void TestBatch::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Every row asks for all three outputs, so failures() can confirm that none of them is left
    // behind.
    const QStringList outputs = {"--save-bitmap", "out.bmp", "--save-png", "out.png",
                                 "--export-csv", "out.csv"};
    QTest::newRow("unreadable project")
        << (QStringList{"--batch", "Input_file/none.dat"} + outputs) << ""
        << 1 << "lamivel: Input_file/none.dat: Cannot open the file for reading!";
    // The setup copies plate.dat under a name with "..", which the program refuses as a project
    // title.
    QTest::newRow("refused title")
        << (QStringList{"--batch", "Input_file/two..dots.dat"} + outputs) << "copy two..dots.dat"
        << 1 << "cannot be \".\" or contain \"..\". The project file was not opened.";
    QTest::newRow("malformed project")
        << (QStringList{"--batch", "Input_file/short.dat"} + outputs) << "short project"
        << 1 << "The project was not changed.";
    // rare.dat names a material the material table lacks, so no solver input can be built.
    QTest::newRow("material missing from the table")
        << (QStringList{"--batch", "Input_file/rare.dat"} + outputs) << "unknown material"
        << 1 << "lamivel: no solver input could be written for Input_file/rare.dat: nothing was "
                "run or exported";
    // The results of another laminate in Computing_file are not exported under this project.
    QTest::newRow("material missing, --no-run")
        << (QStringList{"--batch", "Input_file/rare.dat", "--no-run"} + outputs)
        << "unknown material, stored results" << 1
        << "lamivel: no solver input could be written for Input_file/rare.dat: nothing was "
           "run or exported";
    // A laminate the solver would refuse (here a layer of zero thickness) is refused by the
    // model limits both share, before any solver input is written.
    QTest::newRow("zero thickness refused before the solver")
        << (QStringList{"--batch", "Input_file/flat.dat"} + outputs) << "zero thickness"
        << 1 << "lamivel: no solver input could be written for Input_file/flat.dat: nothing was "
                "run or exported";
    // Without a setup, Computing_file does not exist, so --no-run finds no frequency1.
    QTest::newRow("no results with --no-run")
        << (QStringList{"--batch", "Input_file/plate.dat", "--no-run"} + outputs) << ""
        << 1 << "there is no result file frequency1 in";
    QTest::newRow("missing wave-surface file")
        << (QStringList{"--batch", "Input_file/surface.dat", "--no-run"} + outputs)
        << "surface results without gss" << 1 << "there is no result file gss in";
    QTest::newRow("malformed result file")
        << (QStringList{"--batch", "Input_file/plate.dat", "--no-run"} + outputs)
        << "truncated frequency1" << 1 << "The file was not loaded.";
    QTest::newRow("display the project does not compute")
        << (QStringList{"--batch", "Input_file/plate.dat", "--no-run", "--display",
                        "wave-surface"} + outputs)
        << "" << 1 << "computes dispersion curves: --display wave-surface has nothing to show";
    QTest::newRow("missing work directory")
        << (QStringList{"--batch", "Input_file/plate.dat", "--workdir", "nowhere"} + outputs)
        << "" << 1 << "the work directory";
    // Only the CSV folder is missing. The PNG would be writable in the current folder, yet it must
    // not remain after the failure.
    QTest::newRow("output folder missing")
        << QStringList{"--batch", "Input_file/plate.dat", "--no-run", "--save-png", "out.png",
                       "--export-csv", "none/out.csv"}
        << "stored results" << 1 << "Cannot write";
    // Command-line errors exit with 2 rather than 1.
    QTest::newRow("unknown option") << (QStringList{"--batch", "Input_file/plate.dat", "--quick"})
                                    << "" << 2 << "lamivel: unknown option --quick";
    QTest::newRow("bad size") << (QStringList{"--batch", "Input_file/plate.dat", "--size", "1x0"})
                              << "" << 2 << "--size wants";
}

void TestBatch::failures()
{
    // Each failure ends with status 1 (2 for the command line) and one line on standard error
    // saying why, and leaves no output file behind.
    QFETCH(QStringList, arguments);
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(makeWorkDir(dir));
    const QDir work(dir.path());
    // Both runs from initTestCase are used as sources of stored results to copy.
    const QDir stored(QDir(m_plate.path()).filePath("Computing_file"));
    const QDir storedSurface(QDir(m_surface.path()).filePath("Computing_file"));
    if (setup == "copy two..dots.dat") {
        QVERIFY(QFile::copy(work.filePath("Input_file/plate.dat"),
                            work.filePath("Input_file/two..dots.dat")));
    } else if (setup == "short project") {
        // A project that stops after its material list.
        QVERIFY(writeText(work.filePath("Input_file/short.dat"), "Two-ply\n2\n1\nT300/5208\n"));
    } else if (setup.startsWith("unknown material")) {
        // Only the --no-run row gets copies of the plate run's frequency1 and hybrid.d.
        if (setup.endsWith("stored results")) {
            QVERIFY(work.mkpath("Computing_file"));
            for (const char* name : {"frequency1", "hybrid.d"})
                QVERIFY(QFile::copy(stored.filePath(name), work.filePath("Computing_file/") + name));
        }
        // The same layout as flat.dat below, except that the material named is not in the table.
        QVERIFY(writeText(work.filePath("Input_file/rare.dat"),
                          "Rare\n1\n1\nUnobtainium\n1 Unobtainium 0.5000 2 0.000 1\n0 \n1 \n"
                          "0.00\n0.0 4.0"));
    } else if (setup == "zero thickness") {
        QVERIFY(writeText(work.filePath("Input_file/flat.dat"),
                          "Flat\n1\n1\nT300/5208\n1 T300/5208 0.0000 2 0.000 1\n0 \n1 \n0.00\n"
                          "0.0 4.0"));
    } else if (setup == "surface results without gss") {
        QVERIFY(work.mkpath("Computing_file"));
        // Copies every stored wave-surface result except gss and hybrid.d, so exactly gss is
        // missing.
        for (const QString& name : storedSurface.entryList(QDir::Files))
            if (name != "gss" && name != "hybrid.d")
                QVERIFY(QFile::copy(storedSurface.filePath(name),
                                    work.filePath("Computing_file/") + name));
    } else if (setup == "truncated frequency1") {
        // writeText creates Computing_file. The first line promises more data than the file holds.
        QVERIFY(writeText(work.filePath("Computing_file/frequency1"), "100 14\n0 0.0 0.0\n"));
    } else if (setup == "stored results") {
        QVERIFY(work.mkpath("Computing_file"));
        // Only frequency1, so a --no-run display has a table to export.
        QVERIFY(QFile::copy(stored.filePath("frequency1"), work.filePath("Computing_file/frequency1")));
    }

    const Run run = runLamivel(arguments, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    const QString last = lastErrorLine(run);
    // Only the last line of standard error is checked; it must carry the "lamivel: " prefix and
    // the expected text.
    QVERIFY2(last.startsWith("lamivel: ") && last.contains(message), qPrintable(last));
    // Nothing but the project's folders: no output, no temporary file.
    const QStringList left = work.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : left)
        QVERIFY2(QStringList({"Input_file", "Computing_file", "Output_file"}).contains(name),
                 qPrintable(name));
}

void TestBatch::picturesNeedADisplayNumbersDoNot_data()
{
    // Each row runs with no display or with an unusable one.
    QTest::addColumn<QString>("display"); // empty: no display at all
    QTest::newRow("no display") << "";
    QTest::newRow("a display nobody serves") << ":4242";
}

void TestBatch::picturesNeedADisplayNumbersDoNot()
{
    // Without a usable display a picture is refused at once, before the solver and before any
    // output; the numbers alone are exported all the same.
    QFETCH(QString, display);
    QProcessEnvironment env = environment();
    // All three variables are removed so Qt cannot pick a display or platform from the inherited
    // environment.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    if (!display.isEmpty())
        env.insert("DISPLAY", display);
    QTemporaryDir dir;
    QVERIFY(makeWorkDir(dir));

    const Run picture = runLamivel({"--batch", "Input_file/plate.dat", "--save-png", "out.png",
                                    "--export-csv", "out.csv"},
                                   dir.path(), env);
    // Requesting a PNG makes the run fail with status 1 before the solver starts (empty standard
    // output) and before the CSV is written.
    QCOMPARE(picture.exitCode, 1);
    QCOMPARE(lastErrorLine(picture),
             QStringLiteral("lamivel: no OpenGL without a display: run under xvfb-run or set "
                            "DISPLAY"));
    QVERIFY(picture.out.isEmpty()); // no solver ran
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath("out.csv")));

    // The second run is given stored results and asks for numbers only.
    QVERIFY(QDir(dir.path()).mkpath("Computing_file"));
    QVERIFY(QFile::copy(QDir(m_plate.path()).filePath("Computing_file/frequency1"),
                        QDir(dir.path()).filePath("Computing_file/frequency1")));
    const Run numbers = runLamivel({"--batch", "Input_file/plate.dat", "--no-run", "--export-csv",
                                    "out.csv"},
                                   dir.path(), env);
    QVERIFY2(numbers.exitCode == 0, numbers.err.constData());
    // The same table gives the same bytes as the plate run's CSV, with or without a display.
    QCOMPARE(fileBytes(QDir(dir.path()).filePath("out.csv")),
             fileBytes(QDir(m_plate.path()).filePath("plate.csv")));
}

void TestBatch::exportDataCommand()
{
    // File > Export data... writes what the batch run writes for the same table; with nothing
    // loaded, or a file that cannot be written, the user is told and nothing is written.
    RecordingPrompter recorder;
    ScopedPrompter installed(&recorder);
    QTemporaryDir dir;
    CDBDoc doc;
    doc.OnNewDocument(dir.path());

    // An empty document refuses the export, reports one message and writes no file in the work
    // folder.
    QVERIFY(!ExportCommands::OnExportData(doc));
    QCOMPARE(recorder.messages(),
             QStringList{"There are no results to export: show them with a Display command first."});
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    QVERIFY(doc.ReadTable(QDir(m_plate.path()).filePath("Computing_file/frequency1"), 1,
                          DocText::CannotRead));
    recorder.clear();
    const QString path = QDir(dir.path()).filePath("table.csv");
    recorder.fileAnswers << path;
    QVERIFY(ExportCommands::OnExportData(doc));
    // The file dialog opens in the document's work folder with a CSV filter and suffix.
    QCOMPARE(recorder.lastFileRequest.directory, dir.path());
    QCOMPARE(recorder.lastFileRequest.filter, QStringLiteral("*.csv"));
    QCOMPARE(recorder.lastFileRequest.defaultSuffix, QStringLiteral("csv"));
    // The menu export is byte for byte the batch run's CSV of the same table.
    QCOMPARE(fileBytes(path), fileBytes(QDir(m_plate.path()).filePath("plate.csv")));

    recorder.fileAnswers << QDir(dir.path()).filePath("missing/table.csv");
    // messages() was not cleared after the successful export, so this single message also shows
    // that the success reported nothing.
    QVERIFY(!ExportCommands::OnExportData(doc));
    QCOMPARE(recorder.messages(), QStringList{"Cannot open the file for writing!"});

    recorder.clear(); // Cancel writes nothing and says nothing
    // With no queued answer, the file request acts as Cancel.
    QVERIFY(!ExportCommands::OnExportData(doc));
    QVERIFY(recorder.messages().isEmpty());
}

void TestBatch::savePictureCommand()
{
    // File > Save picture... writes the view's picture as PNG into "bmp_file".
    RecordingPrompter recorder;
    ScopedPrompter installed(&recorder);
    QTemporaryDir dir;
    CDBDoc doc;
    doc.OnNewDocument(dir.path());
    QVERIFY(doc.ReadTable(QDir(m_plate.path()).filePath("Computing_file/frequency1"), 1,
                          DocText::CannotRead));
    // The view must be shown and exposed so there is a rendered picture of its size to capture.
    CDBView view(&doc);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QString path = QDir(dir.path()).filePath("bmp_file/plot.png");
    recorder.fileAnswers << path;
    QVERIFY(ExportCommands::OnSavePicture(doc, &view));
    // The picture dialog opens in the work folder's bmp_file subfolder, with a PNG filter.
    QCOMPARE(recorder.lastFileRequest.directory, QDir(dir.path()).filePath("bmp_file"));
    QCOMPARE(recorder.lastFileRequest.filter, QStringLiteral("*.png"));
    QImage image;
    QVERIFY(image.load(path, "PNG"));
    QCOMPARE(image.size(), QSize(400, 300));
    QVERIFY(frameDrawn(image));
    // The saved picture contains no push buttons, yet button 0 is visible after the save.
    QCOMPARE(pixelsOnButtons(image.convertToFormat(QImage::Format_RGB32)), 0); // no push buttons
    QVERIFY(view.button(0)->isVisible());

    recorder.fileAnswers << QDir(dir.path()).filePath("missing/plot.png");
    QVERIFY(!ExportCommands::OnSavePicture(doc, &view));
    // The earlier successful save left no message, since the list holds only this one.
    QCOMPARE(recorder.messages(), QStringList{"Cannot open the file for writing!"});
}

void TestBatch::fileMenuReachesTheActiveProject()
{
    // Through the main frame's routing, both File entries act on the active project window:
    // disabled without one, then the table it shows as CSV and its view's picture as PNG.
    QTemporaryDir home;
    // A new project's work directory is the current directory.
    struct RestoreCurrent {
        QString saved = QDir::currentPath();
        ~RestoreCurrent() { QDir::setCurrent(saved); }
    } restore;
    QVERIFY(QDir::setCurrent(home.path()));
    // The splash screen is turned off before the application starts.
    CSplashWnd::EnableSplashScreen(false);
    RecordingPrompter recorder;
    ScopedPrompter installed(&recorder);
    CDBApp app;
    QVERIFY(app.InitInstance({"lamivel", "-nosplash"}));
    CMainFrame* frame = app.mainFrame();

    for (const int id : {int(Cmd::ExportData), int(Cmd::SavePicture)}) {
        // With no project open, each command must be unrouted or disabled.
        CommandUI state;
        QVERIFY(!frame->routeCommand(id, &state) || !state.enabled);
    }
    QVERIFY(frame->OnFileNew());
    CDBDoc* doc = frame->GetActiveDocument();
    QVERIFY(doc);
    // A new project's work folder is the current folder, here the temporary home.
    QCOMPARE(doc->m_szWorkDir, QDir(home.path()).absolutePath());
    // runCommand succeeds even though nothing is exported; the user is only told there is nothing
    // to export.
    QVERIFY(frame->runCommand(Cmd::ExportData));
    QCOMPARE(recorder.messages(),
             QStringList{"There are no results to export: show them with a Display command first."});

    QVERIFY(doc->ReadTable(QDir(m_plate.path()).filePath("Computing_file/frequency1"), 1,
                           DocText::CannotRead));
    recorder.clear();
    // Answers are used in order: the first by Export data, the second by Save picture.
    recorder.fileAnswers << QDir(home.path()).filePath("menu.csv")
                         << QDir(home.path()).filePath("bmp_file/menu.png");
    QVERIFY(frame->runCommand(Cmd::ExportData));
    QVERIFY(frame->runCommand(Cmd::SavePicture));
    QVERIFY(recorder.messages().isEmpty());
    QCOMPARE(fileBytes(QDir(home.path()).filePath("menu.csv")),
             fileBytes(QDir(m_plate.path()).filePath("plate.csv")));
    QImage image;
    QVERIFY(image.load(QDir(home.path()).filePath("bmp_file/menu.png"), "PNG"));
    QWidget* view = frame->activeChild()->view();
    // The picture has the active child's view size, so it comes from that window.
    QCOMPARE(image.size(), view->size());
    QVERIFY(frameDrawn(image));
    QCOMPARE(pixelsOnButtons(image.convertToFormat(QImage::Format_RGB32)), 0);
    // Closes the main frame before the application object is destroyed.
    frame->close();
}

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"

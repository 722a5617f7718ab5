// SPDX-License-Identifier: GPL-3.0-or-later
// Pulsara without a window: the batch command line, the demonstration projects run with the
// real solvers, the CSV against the solver's file, every failure's status and message with
// nothing written, and the File menu's CSV and PNG exports of a project window.
#include "support/PixelProbe.h"
#include "support/TestFiles.h"

#include "core/ConsolePrompter.h"
#include "core/CurveCsv.h"
#include "core/CurveReader.h"
#include "core/Prompter.h"
#include "core/PulsaraDoc.h"
#include "gui/BatchRun.h"
#include "gui/ClientCapture.h"
#include "gui/ExportCommands.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstdio>

namespace {

/// A batch run in this process: its status and the lines it printed on standard error.
struct Run {
    // Stays -1 when runPulsara cannot make its temporary stream and returns without running.
    int exitCode = -1;
    // The non-empty lines the run wrote to its console stream, in order; after a failure the last
    // one says why.
    QStringList messages;
};

/// Copies the folder `from` into `to` (made when missing).
bool copyTree(const QString& from, const QString& to)
{
    // Only files are walked, so empty folders are not copied; each file's folder is made first,
    // and the first failed mkpath or copy returns false. QFile::copy also fails when the target
    // already exists.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

/// Rows of a CSV file of numbers: its header and the rows.
struct Csv {
    QStringList header;
    QList<QList<float>> rows;
    bool ok = true;
};

// "t,w\n0,1\n" splits into three parts; the empty last one is dropped, the header gives two
// columns and one row follows. Any field that is not a number, or a row whose width differs from
// the header's, clears ok, but the row is still kept.
Csv parseCsv(const QByteArray& text)
{
    Csv csv;
    QList<QByteArray> lines = text.split('\n');
    // Text that does not end with a newline is refused before any parsing.
    if (lines.size() < 2 || !text.endsWith('\n')) {
        csv.ok = false;
        return csv;
    }
    lines.removeLast();
    csv.header = QString::fromUtf8(lines.takeFirst()).split(QLatin1Char(','));
    for (const QByteArray& line : lines) {
        QList<float> row;
        for (const QByteArray& field : line.split(',')) {
            bool ok = false;
            row << field.toFloat(&ok);
            csv.ok = csv.ok && ok;
        }
        csv.ok = csv.ok && row.size() == csv.header.size();
        csv.rows << row;
    }
    return csv;
}

/// The files below `folder`, relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList names;
    // Hidden files count too, and sorting lets two listings of the same tree compare equal
    // whatever order the iterator used.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Both are relative to a work folder; tests resolve them through --workdir or by changing the
// current folder.
const char* kComposite = "input/burst_0_90s.dat";
const char* kFgm = "inputFGM/graded_plate.dat";

} // namespace

class TestBatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void compositeDemo();
    void compositePicture();
    void fgmDemoWithAnotherComponent();
    void noRunShowsTheStoredResult();
    void forceFileFromTheCommandLine();
    void failures_data();
    void failures();
    void theProgram();
    void exportDataCommand();
    void savePictureCommand();

private:
    /// Runs "pulsara" with `arguments` (program name left out) in this process.
    Run runPulsara(const QStringList& arguments) const;
    /// A fresh copy of the demonstration folder.
    bool makeWorkDir(QTemporaryDir& dir) const;

    // Made once in initTestCase; several later tests read the files these runs left, and
    // noRunShowsTheStoredResult checks that it leaves the composite folder as it found it.
    QTemporaryDir m_composite; ///< the composite demo, run once
    QTemporaryDir m_fgm;       ///< the graded demo, run once for U
    Run m_compositeRun;
    Run m_fgmRun;
};

// Like the program, a command line that does not parse gives UsageError and the parser's message
// without running anything.
Run TestBatch::runPulsara(const QStringList& arguments) const
{
    Run run;
    BatchRun::Options options;
    QString error;
    if (!BatchRun::parseArguments(QStringList{"pulsara"} + arguments, options, error)) {
        run.exitCode = BatchRun::UsageError;
        run.messages << error;
        return run;
    }
    // Messages go to a temporary stdio file instead of standard error so they can be read back.
    std::FILE* stream = std::tmpfile();
    if (!stream)
        return run;
    {
        ConsolePrompter console(QStringLiteral("pulsara"), stream);
        ScopedPrompter installed(&console);
        run.exitCode = BatchRun::run(options, console);
    }
    std::rewind(stream);
    QByteArray text;
    char buffer[4096];
    // fread returns 0 at the end of the stream, which ends the loop.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, stream))
        text.append(buffer, qsizetype(n));
    std::fclose(stream);
    // Empty pieces, such as the one after the final newline, are not messages.
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty())
            run.messages << QString::fromUtf8(line);
    return run;
}

bool TestBatch::makeWorkDir(QTemporaryDir& dir) const
{
    // Copies the demo's input, inputFGM and bin folders; the chain stops at the first failed copy.
    return dir.isValid()
           && copyTree(QStringLiteral(TEST_SOURCE_DIR "/data/demo/input"),
                       QDir(dir.path()).filePath("input"))
           && copyTree(QStringLiteral(TEST_SOURCE_DIR "/data/demo/inputFGM"),
                       QDir(dir.path()).filePath("inputFGM"))
           && copyTree(QStringLiteral(TEST_SOURCE_DIR "/data/demo/bin"),
                       QDir(dir.path()).filePath("bin"));
}

// Runs once before all test functions; the two batch runs it makes are the fixtures the other
// tests read.
void TestBatch::initTestCase()
{
    // The real solvers, found on the search path as an installed program finds them.
    for (const char* solver : {"pulscomp", "pulsgrad"})
        QVERIFY2(QFileInfo(QDir(QStringLiteral(TEST_BIN_DIR)).filePath(QLatin1String(solver)))
                     .isExecutable(),
                 solver);
    // Prepending puts the built solvers ahead of any other pulscomp or pulsgrad; PATH keeps this
    // value for the rest of the process.
    qputenv("PATH", QByteArray(TEST_BIN_DIR ":") + qgetenv("PATH"));
    QVERIFY(makeWorkDir(m_composite));
    QVERIFY(makeWorkDir(m_fgm));
    const QDir composite(m_composite.path());
    // An absolute project path, with every output asked for at 640x480, the size compositePicture
    // measures.
    m_compositeRun = runPulsara({"--batch", composite.filePath(kComposite), "--composite",
                                 "--workdir", m_composite.path(), "--export-csv",
                                 composite.filePath("burst.csv"), "--save-bitmap",
                                 composite.filePath("burst.bmp"), "--save-png",
                                 composite.filePath("burst.png"), "--size", "640x480"});
    QVERIFY2(m_compositeRun.exitCode == 0, qPrintable(m_compositeRun.messages.join('\n')));
    const QDir fgm(m_fgm.path());
    // kFgm stays relative and the run must succeed, so the project is found relative to the
    // --workdir folder; --component=u overrides the project's component.
    m_fgmRun = runPulsara({"--batch", kFgm, "--fgm", "--component=u", "--workdir", m_fgm.path(),
                           "--export-csv", fgm.filePath("graded.csv")});
    QVERIFY2(m_fgmRun.exitCode == 0, qPrintable(m_fgmRun.messages.join('\n')));
}

// The description holds project, work folder, bitmap, PNG, CSV, size, kind, component, force file
// and run flag joined by '|', in the order commandLine builds them.
void TestBatch::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");       // empty: accepted
    QTest::addColumn<QString>("description"); // what the accepted options hold

    // Left out, the size is 800x600 and the component 0; the next rows give V as 2 and w as 3, in
    // either letter case.
    QTest::newRow("defaults") << QStringList{"--batch", "p.dat", "--composite"} << ""
                              << "p.dat|||||800x600|composite|0||run";
    QTest::newRow("every option")
        << QStringList{"--fgm",       "--batch",      "p.dat",    "--workdir", "w",
                       "--save-bitmap", "a.bmp",      "--save-png", "a.png",   "--export-csv",
                       "a.csv",       "--size",       "1024x768", "--component", "V",
                       "--force-file", "f.dat",       "--no-run"}
        << "" << "p.dat|w|a.bmp|a.png|a.csv|1024x768|fgm|2|f.dat|no-run";
    // A value may follow '=', and the size may use an upper-case X.
    QTest::newRow("option=value") << QStringList{"--batch", "p.dat", "--composite",
                                                 "--component=w", "--size=20X30"}
                                  << "" << "p.dat|||||20x30|composite|3||run";
    // Repeating one kind is accepted; only the two different kinds exclude each other.
    QTest::newRow("the same kind twice") << QStringList{"--batch", "p.dat", "--fgm", "--fgm"}
                                         << "" << "p.dat|||||800x600|fgm|0||run";
    QTest::newRow("help") << QStringList{"--help"} << "" << "help";

    QTest::newRow("no kind") << QStringList{"--batch", "p.dat"} << "--composite or --fgm" << "";
    QTest::newRow("both kinds") << QStringList{"--batch", "p.dat", "--composite", "--fgm"}
                                << "exclude each other" << "";
    QTest::newRow("no --batch") << QStringList{"p.dat", "--fgm"} << "need --batch" << "";
    QTest::newRow("no project") << QStringList{"--batch", "--fgm"}
                                << "--batch needs a project file (see pulsara --help)" << "";
    QTest::newRow("unknown component") << QStringList{"--batch", "p.dat", "--fgm", "--component",
                                                      "z"}
                                       << "--component wants u, v or w, not \"z\"" << "";
    QTest::newRow("component without value") << QStringList{"--batch", "p.dat", "--fgm",
                                                            "--component"}
                                              << "--component needs a value" << "";
    QTest::newRow("value for a flag") << QStringList{"--batch", "p.dat", "--fgm=1"}
                                      << "--fgm takes no value" << "";
    QTest::newRow("unknown option") << QStringList{"--batch", "p.dat", "--fgm", "--display", "x"}
                                    << "unknown option --display (see pulsara --help)" << "";
    QTest::newRow("bad size") << QStringList{"--batch", "p.dat", "--fgm", "--size", "0x10"}
                              << "--size wants" << "";
    // "x" and "./x" name one file, so outputs are compared as paths, not as written.
    QTest::newRow("two outputs in one file")
        << QStringList{"--batch", "p.dat", "--fgm", "--save-png", "x", "--export-csv", "./x"}
        << "same file" << "";
}

void TestBatch::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, description);
    BatchRun::Options options;
    QString why;
    // The program name comes first, as in a real argument list.
    const bool ok = BatchRun::parseArguments(QStringList{"pulsara"} + arguments, options, why);
    QCOMPARE(ok, error.isEmpty());
    if (!ok) {
        QVERIFY2(why.contains(error), qPrintable(why));
        // Each parse error must fit on one line, since a failing run reports its reason on its
        // last line.
        QVERIFY(!why.contains(QLatin1Char('\n')));
        return;
    }
    // For a help request only the usage text is checked, for each option and the exit-status
    // section; no other field is compared.
    if (options.help) {
        QCOMPARE(description, QStringLiteral("help"));
        for (const char* option : {"--batch", "--composite", "--fgm", "--component", "--workdir",
                                   "--force-file", "--no-run", "--save-bitmap", "--save-png",
                                   "--size", "--export-csv", "Exit status"})
            QVERIFY2(BatchRun::usage().contains(QLatin1String(option)), option);
        return;
    }
    // Built in the order of the description column; empty options become empty fields between the
    // bars.
    const QString held =
        QStringList{options.project,
                    options.workDir,
                    options.bitmapPath,
                    options.pngPath,
                    options.csvPath,
                    QStringLiteral("%1x%2").arg(options.size.width()).arg(options.size.height()),
                    options.kind == BatchRun::ProjectKind::Fgm ? "fgm" : "composite",
                    QString::number(options.component),
                    options.forceFile,
                    options.run ? "run" : "no-run"}
            .join(QLatin1Char('|'));
    QCOMPARE(held, description);
}

void TestBatch::compositeDemo()
{
    // What OK and Execute leave: the solver input, the filed W result in bin and under
    // output/title, and the CSV of exactly the samples the solver wrote.
    const QDir dir(m_composite.path());
    // A successful batch run writes nothing to its console stream.
    QVERIFY(m_compositeRun.messages.isEmpty());
    QVERIFY(QFileInfo(dir.filePath("bin/input.d")).isFile());
    // result.dat stays in bin beside its two filed copies, and both must equal it byte for byte.
    const QByteArray result = fileBytes(dir.filePath("bin/result.dat"));
    QVERIFY(!result.isEmpty());
    QCOMPARE(fileBytes(dir.filePath("bin/result_w.dat")), result);
    QCOMPARE(fileBytes(dir.filePath("output/burst_0_90s/result_w.dat")), result);
    // OK rewrote the project file as it was read.
    QCOMPARE(fileBytes(dir.filePath(kComposite)),
             fileBytes(QStringLiteral(TEST_SOURCE_DIR "/data/demo/") + kComposite));

    Curve curve;
    QString error;
    QVERIFY(ParseCurve(result, "result.dat", curve, error));
    // The demo's result has 1000 samples, and the CSV must have exactly one row per sample.
    QCOMPARE(int(curve.points.size()), 1000);
    const Csv csv = parseCsv(fileBytes(dir.filePath("burst.csv")));
    QVERIFY(csv.ok);
    // Header 3 is the W header, the project's own component.
    QCOMPARE(csv.header, CurveCsv::header(3));
    QCOMPARE(csv.rows.size(), int(curve.points.size()));
    float peak = 0, peakTime = 0;
    for (int i = 0; i < csv.rows.size(); ++i) {
        // Exact float equality: the CSV text must read back to the very floats ParseCurve
        // produced.
        QCOMPARE(csv.rows[i][0], curve.points[std::size_t(i)].m_fTime);
        QCOMPARE(csv.rows[i][1], curve.points[std::size_t(i)].m_fValue);
        if (std::abs(csv.rows[i][1]) > peak) {
            peak = std::abs(csv.rows[i][1]);
            peakTime = csv.rows[i][0];
        }
    }
    // The physics of the demo, in units of the ply's shear speed c_ref and the thickness H:
    // nothing reaches x = 30 before the fastest wave (S0, sqrt(A11 / rho h) = 3.66 c_ref);
    // the large flexural (A0) burst, slower than c_ref, peaks after the burst's centre
    // (t = 10.5) plus 30 / c_ref.
    for (const QList<float>& row : csv.rows)
        if (row[0] < 30 / 3.66f - 1.5f)
            QVERIFY2(std::abs(row[1]) < 1e-4f * peak, qPrintable(QString::number(row[0])));
    // The bounds 10.5 + 30 = 40.5 and 10.5 + 60 = 70.5 put the A0 speed between 0.5 and 1 c_ref.
    QVERIFY2(peakTime > 10.5f + 30 && peakTime < 10.5f + 30 / 0.5f,
             qPrintable(QString::number(peakTime)));
}

void TestBatch::compositePicture()
{
    // The BMP is Save bitmap's file of the curve view at the size asked; the PNG is the same
    // picture. The frame and the curve lie where the view's mapping of the solver's samples
    // puts them.
    const QDir dir(m_composite.path());
    const QByteArray bmp = fileBytes(dir.filePath("burst.bmp"));
    const int w = 640, h = 480;
    // A 14-byte file header, a 40-byte info header and the rows: a 24-bit row of 640 pixels is
    // 1920 bytes, already a multiple of four, so the file is 54 + 1920 × 480 = 921654 bytes.
    QCOMPARE(bmp.size(), 14 + 40 + CClientCapture::rowBytes(w, 24) * h);
    const auto* p = reinterpret_cast<const uchar*>(bmp.constData());
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    // Little-endian BMP header fields: file size at offset 2, pixel data offset 54 at 10, width at
    // 18, height at 22 and 24 bits per pixel at 28.
    QCOMPARE(qFromLittleEndian<quint32>(p + 2), quint32(bmp.size()));
    QCOMPARE(qFromLittleEndian<quint32>(p + 10), 54u);
    QCOMPARE(qFromLittleEndian<qint32>(p + 18), w);
    QCOMPARE(qFromLittleEndian<qint32>(p + 22), h);
    QCOMPARE(qFromLittleEndian<quint16>(p + 28), quint16(24));
    QImage image, png;
    QVERIFY(image.loadFromData(bmp, "BMP"));
    QVERIFY(png.load(dir.filePath("burst.png"), "PNG"));
    // Both are converted to one format, so pixel values are compared, not how each file stores
    // them.
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));

    const QColor frame = QColor::fromRgbF(0.1f, 0.5f, 0.1f);
    const QColor blue(0, 0, 255), white(255, 255, 255);
    // The frame's corners lie at a quarter and three quarters of each side, the same box the
    // sample mapping below uses.
    for (const QPoint& corner : {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4),
                                 QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)})
        QVERIFY2(colorNearUp(image, corner, frame), qPrintable(describeUp(image, corner)));
    // Outside the frame, near the image corner, the background is white.
    QVERIFY(colorClose(pixelUp(image, 5, 5), white));

    Curve curve;
    QString error;
    QVERIFY(ParseCurve(fileBytes(dir.filePath("bin/result_w.dat")), "result_w.dat", curve, error));
    // The curve's whole x and y range is stretched over half the width and half the height, 320 by
    // 240 pixels here.
    const float kx = (w / 2.f) / (curve.xMax - curve.xMin);
    const float ky = (h / 2.f) / (curve.yMax - curve.yMin);
    // Every 37th sample from the second on, never the first or last, must be blue where the
    // mapping puts it.
    for (std::size_t i = 1; i + 1 < curve.points.size(); i += 37) {
        const CCurvePoint& s = curve.points[i];
        const QPoint at(qRound(w / 4.f + (s.m_fTime - curve.xMin) * kx),
                        qRound(h / 4.f + (s.m_fValue - curve.yMin) * ky));
        QVERIFY2(colorNearUp(image, at, blue), qPrintable(describeUp(image, at)));
    }
    // Before the first arrival the curve is the flat line of zero: nothing above or below it.
    const int zero = qRound(h / 4.f - curve.yMin * ky);
    const int quietEnd = qRound(w / 4.f + (6.f - curve.xMin) * kx);
    // The 5-pixel band around zero must hold the flat line, while the 60-pixel bands starting 4
    // pixels away on either side must hold no blue at all.
    QVERIFY(countColorUp(image, QRect(w / 4 + 2, zero - 2, quietEnd - w / 4 - 2, 5), blue) > 20);
    QCOMPARE(countColorUp(image, QRect(w / 4 + 2, zero + 4, quietEnd - w / 4 - 2, 60), blue), 0);
    QCOMPARE(countColorUp(image, QRect(w / 4 + 2, zero - 64, quietEnd - w / 4 - 2, 60), blue), 0);
}

void TestBatch::fgmDemoWithAnotherComponent()
{
    // --component u runs the graded solver for U instead of the project's W and files it so;
    // the project file written by OK then records U.
    const QDir dir(m_fgm.path());
    // The graded solver's own result stays in binFGM and is filed under the U name only.
    const QByteArray result = fileBytes(dir.filePath("binFGM/resultfgm.dat"));
    QVERIFY(!result.isEmpty());
    QCOMPARE(fileBytes(dir.filePath("binFGM/resultfgm_u.dat")), result);
    QCOMPARE(fileBytes(dir.filePath("outputFGM/graded_plate/resultfgm_u.dat")), result);
    QVERIFY(!QFileInfo::exists(dir.filePath("binFGM/resultfgm_w.dat")));
    // The project rewritten by OK must hold this exact line, spacing included.
    QVERIFY(fileBytes(dir.filePath(kFgm)).contains("\n3    1\n"));

    const Csv csv = parseCsv(fileBytes(dir.filePath("graded.csv")));
    QVERIFY(csv.ok);
    // Header 1 is the U header, following the command line rather than the project.
    QCOMPARE(csv.header, CurveCsv::header(1));
    Curve curve;
    QString error;
    QVERIFY(ParseCurve(result, "resultfgm.dat", curve, error));
    QCOMPARE(csv.rows.size(), int(curve.points.size()));
    // Only the last value is compared; the row count already matches the samples.
    QCOMPARE(csv.rows.constLast().at(1), curve.points.back().m_fValue);
}

void TestBatch::noRunShowsTheStoredResult()
{
    // Without the solver and without writing any input: the result already filed in bin, for
    // the component asked, written where the command says while the project lies elsewhere.
    QTemporaryDir elsewhere;
    const QDir dir(m_composite.path());
    // Taken before the run, to show that --no-run writes nothing in the project's folders.
    const QStringList before = filesBelow(m_composite.path());
    const QByteArray input = fileBytes(dir.filePath("bin/input.d"));
    const QString csvPath = QDir(elsewhere.path()).filePath("again.csv");
    const Run run = runPulsara({"--batch", kComposite, "--composite", "--workdir",
                                m_composite.path(), "--no-run", "--component", "w",
                                "--export-csv", csvPath});
    QVERIFY2(run.exitCode == 0, qPrintable(run.messages.join('\n')));
    // The stored result must give the same CSV as the first run, though it is written in another
    // folder.
    QCOMPARE(fileBytes(csvPath), fileBytes(dir.filePath("burst.csv")));
    QCOMPARE(filesBelow(m_composite.path()), before);
    QCOMPARE(fileBytes(dir.filePath("bin/input.d")), input);

    // Another component was never computed.
    const Run missing = runPulsara({"--batch", kComposite, "--composite", "--workdir",
                                    m_composite.path(), "--no-run", "--component", "v",
                                    "--export-csv", QDir(elsewhere.path()).filePath("v.csv")});
    // Status 1, with a last line that names the missing file and how to get it.
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.messages.constLast().contains(
                 "there is no result file result_v.dat for V in")
                 && missing.messages.constLast().endsWith(
                     ": run the solver first (leave out --no-run)"),
             qPrintable(missing.messages.constLast()));
    QVERIFY(!QFileInfo::exists(QDir(elsewhere.path()).filePath("v.csv")));
}

void TestBatch::forceFileFromTheCommandLine()
{
    // --force-file replaces the load history before the run: a bad file is refused with its
    // line named, nothing runs and the shipped history stays.
    QTemporaryDir dir;
    QVERIFY(makeWorkDir(dir));
    const QDir work(dir.path());
    // step.dat has three lines, and the run must name its third as wrong.
    writeFile(work.filePath("step.dat"), "0 0\n1 1\n0.5 1\n");
    // The demo's own history, which a refused file must leave untouched.
    const QByteArray shipped = fileBytes(work.filePath("bin/force.dat"));
    const Run bad = runPulsara({"--batch", kComposite, "--composite", "--workdir", dir.path(),
                                "--force-file", work.filePath("step.dat"), "--export-csv",
                                work.filePath("out.csv")});
    QCOMPARE(bad.exitCode, 1);
    QVERIFY2(bad.messages.constLast().contains("Line 3 of the force file is wrong"),
             qPrintable(bad.messages.join('\n')));
    QCOMPARE(fileBytes(work.filePath("bin/force.dat")), shipped);
    // No result.dat in bin shows that the solver never ran.
    QVERIFY(!QFileInfo::exists(work.filePath("bin/result.dat")));
    QVERIFY(!QFileInfo::exists(work.filePath("out.csv")));

    // A ramp to a held value: W settles towards the static deflection, no burst.
    writeFile(work.filePath("ramp.dat"), "0 0\n2 1\n");
    // This history is accepted and copied byte for byte into bin/force.dat before the run.
    const Run ramp = runPulsara({"--batch", kComposite, "--composite", "--workdir", dir.path(),
                                 "--force-file", work.filePath("ramp.dat"), "--export-csv",
                                 work.filePath("out.csv")});
    QVERIFY2(ramp.exitCode == 0, qPrintable(ramp.messages.join('\n')));
    QCOMPARE(fileBytes(work.filePath("bin/force.dat")), QByteArray("0 0\n2 1\n"));
    const Csv csv = parseCsv(fileBytes(work.filePath("out.csv")));
    QVERIFY(csv.ok);
    QVERIFY(csv.rows.size() == 1000);
    const Csv burst = parseCsv(fileBytes(QDir(m_composite.path()).filePath("burst.csv")));
    // The final W differs from the burst run's, so the new history was used.
    QVERIFY(csv.rows.constLast().at(1) != burst.rows.constLast().at(1));
}

void TestBatch::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Most rows ask for a CSV, so the check that no output is written has something to catch.
    const QStringList outputs = {"--export-csv", "out.csv"};
    QTest::newRow("unreadable project")
        << (QStringList{"--batch", "input/none.dat", "--composite"} + outputs) << "" << 1
        << "pulsara: input/none.dat: Cannot open the file for reading!";
    // The graded demo's file read as a composite project is refused, and the document says the
    // project was not changed.
    QTest::newRow("graded project read as composite")
        << (QStringList{"--batch", kFgm, "--composite"} + outputs) << "" << 1
        << "The project was not changed.";
    QTest::newRow("refused title")
        << (QStringList{"--batch", "input/bad.dat", "--composite"} + outputs) << "bad title" << 1
        << "The project title \"a/b\" cannot contain \"/\"";
    QTest::newRow("solver refuses the input")
        << (QStringList{"--batch", "input/thin.dat", "--composite"} + outputs) << "zero thickness"
        << 1 << "The solver pulscomp failed";
    QTest::newRow("no force history")
        << (QStringList{"--batch", kComposite, "--composite"} + outputs) << "no force.dat" << 1
        << "needs the force history force.dat in bin";
    // A fresh work folder has no filed W result for the graded project, so --no-run has nothing to
    // show.
    QTest::newRow("no result with --no-run")
        << (QStringList{"--batch", kFgm, "--fgm", "--no-run"} + outputs) << "" << 1
        << "there is no result file resultfgm_w.dat for W in";
    QTest::newRow("malformed result")
        << (QStringList{"--batch", kFgm, "--fgm", "--no-run"} + outputs) << "truncated result"
        << 1 << "The curve was not loaded.";
    QTest::newRow("missing work directory")
        << (QStringList{"--batch", kFgm, "--fgm", "--workdir", "nowhere"} + outputs) << "" << 1
        << "the work directory";
    // These rows name their own CSV path, which must be refused before anything is written.
    QTest::newRow("output folder missing")
        << QStringList{"--batch", kFgm, "--fgm", "--export-csv", "none/out.csv"} << "" << 1
        << "Cannot write none/out.csv: there is no folder";
    QTest::newRow("output is a folder")
        << QStringList{"--batch", kFgm, "--fgm", "--export-csv", "input"} << "" << 1
        << "Cannot write input: it is a folder";
    // Only a command-line error gives status 2.
    QTest::newRow("unknown option")
        << QStringList{"--batch", kFgm, "--fgm", "--quick"} << "" << 2
        << "unknown option --quick";
}

void TestBatch::failures()
{
    // Each failure ends with status 1 (2 for the command line) and its last line saying why,
    // and writes no output file.
    QFETCH(QStringList, arguments);
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(makeWorkDir(dir));
    const QDir work(dir.path());
    // The composite demo's text is the template for the setups that need a changed project.
    QByteArray project = fileBytes(work.filePath(kComposite));
    if (setup == "bad title") {
        writeFile(work.filePath("input/bad.dat"), project.replace("burst_0_90s\n", "a/b\n"));
    } else if (setup == "zero thickness") {
        // Besides a new title, a layer thickness becomes zero, which the solver refuses.
        writeFile(work.filePath("input/thin.dat"),
                  project.replace("burst_0_90s\n", "thin\n").replace("0.2500 2", "0.0000 2"));
    } else if (setup == "no force.dat") {
        QVERIFY(QFile::remove(work.filePath("bin/force.dat")));
    } else if (setup == "truncated result") {
        // A short result file that the curve reader must refuse.
        writeFile(work.filePath("binFGM/resultfgm_w.dat"), "0 1000\n0 0\n1 0.5\n");
    }
    // Taken after the setup, so only files the run itself adds are judged below.
    const QStringList before = filesBelow(dir.path());

    // Restores the current folder however the function ends, even when a failed check returns
    // early; it is made before the folder is changed.
    struct RestoreCurrent {
        QString saved = QDir::currentPath();
        ~RestoreCurrent() { QDir::setCurrent(saved); }
    } restore;
    // Relative arguments such as out.csv, none/out.csv and nowhere resolve against the work
    // folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    const Run run = runPulsara(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!run.messages.isEmpty());
    const QString last = run.messages.constLast();
    QVERIFY2(last.contains(message), qPrintable(run.messages.join('\n')));
    // Run failures carry the program name; usage errors here come straight from the parser without
    // it.
    if (exitCode == 1)
        QVERIFY2(last.startsWith("pulsara: "), qPrintable(last));
    // No output; the project's own folders hold at most what the run wrote there.
    for (const QString& name : filesBelow(dir.path())) {
        QVERIFY2(name != "out.csv" && !name.startsWith("none"), qPrintable(name));
        if (!before.contains(name))
            QVERIFY2(name.startsWith("bin") || name.startsWith("input"), qPrintable(name));
    }
    // No failing run may file a result.
    QVERIFY(!QFileInfo::exists(work.filePath("output")));
    QVERIFY(!QFileInfo::exists(work.filePath("outputFGM")));
}

void TestBatch::theProgram()
{
    // The program itself: --help, a wrong command line (2), a failed run (1), and a picture
    // of the composite demo at the default size with nothing on standard error.
    QTemporaryDir dir;
    QVERIFY(makeWorkDir(dir));
    // Runs the built program in the work folder; -1 means it did not end within 120 seconds and -2
    // that it crashed, so neither passes for an exit status.
    auto start = [&](const QStringList& arguments, QByteArray& out, QByteArray& err) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QDir(QStringLiteral(TEST_BIN_DIR)).filePath("pulsara"), arguments);
        if (!process.waitForFinished(120000))
            return -1;
        out = process.readAllStandardOutput();
        err = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    };
    QByteArray out, err;
    QCOMPARE(start({"--help"}, out, err), 0);
    QVERIFY(out.contains("--composite|--fgm") && out.contains("--force-file"));
    // An unknown option gives status 2, with the reason last on standard error.
    QCOMPARE(start({"--batch", kComposite, "--composite", "--fast"}, out, err), 2);
    QVERIFY(err.trimmed().endsWith("pulsara: unknown option --fast (see pulsara --help)"));
    // An unreadable project gives status 1 and no PNG is written.
    QCOMPARE(start({"--batch", "input/none.dat", "--fgm", "--save-png", "x.png"}, out, err), 1);
    QVERIFY(err.trimmed().endsWith("pulsara: input/none.dat: Cannot open the file for reading!"));
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath("x.png")));
    // Without --size the picture is 800x600, and the solver's progress reaches standard output.
    QCOMPARE(start({"--batch", kComposite, "--composite", "--save-png", "x.png"}, out, err), 0);
    QVERIFY(out.contains("pulscomp: done"));
    QImage image;
    QVERIFY(image.load(QDir(dir.path()).filePath("x.png"), "PNG"));
    QCOMPARE(image.size(), QSize(800, 600));
}

void TestBatch::exportDataCommand()
{
    // File > Export data... writes what the batch run writes for the same curve; with nothing
    // loaded, or a file that cannot be written, the user is told and nothing is written.
    RecordingPrompter recorder;
    ScopedPrompter installed(&recorder);
    QTemporaryDir dir;
    CPulsaraDoc doc;
    doc.OnNewDocument(dir.path());

    // With nothing shown, the command refuses before asking for a file and writes nothing.
    QVERIFY(!ExportCommands::OnExportData(doc));
    QCOMPARE(recorder.messages(),
             QStringList{"There are no results to export: show them with a Display command first."});
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // Component 3 is W, matching the file being loaded.
    doc.m_nShowComponent = 3;
    QVERIFY(doc.LoadCurve(QDir(m_composite.path()).filePath("bin/result_w.dat"), "cannot"));
    recorder.clear();
    const QString path = QDir(dir.path()).filePath("curve.csv");
    // The next file dialog answers with this path, and the request it records is checked below.
    recorder.fileAnswers << path;
    QVERIFY(ExportCommands::OnExportData(doc));
    QCOMPARE(recorder.lastFileRequest.directory, dir.path());
    QCOMPARE(recorder.lastFileRequest.filter, QStringLiteral("*.csv"));
    QCOMPARE(recorder.lastFileRequest.defaultSuffix, QStringLiteral("csv"));
    // The file must equal the batch CSV of the same result, so both paths write one format.
    QCOMPARE(fileBytes(path), fileBytes(QDir(m_composite.path()).filePath("burst.csv")));

    // A missing folder is not made here, so writing fails; the list holds only this message
    // because it was cleared before the previous export.
    recorder.fileAnswers << QDir(dir.path()).filePath("missing/curve.csv");
    QVERIFY(!ExportCommands::OnExportData(doc));
    QCOMPARE(recorder.messages(), QStringList{"Cannot open the file for writing!"});

    recorder.clear(); // Cancel writes nothing and says nothing
    // A cancelled dialog makes the command return false, as a failure does.
    QVERIFY(!ExportCommands::OnExportData(doc));
    QVERIFY(recorder.messages().isEmpty());
}

namespace {

/// A window that paints a known picture: a black frame on white with a blue diagonal.
class Painted : public QWidget {
protected:
    // Fixed pixels the test can check: the frame is inset 10 pixels, and the diagonal runs from
    // its lower-left to its upper-right corner.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(10, 10, -11, -11));
        p.setPen(Qt::blue);
        p.drawLine(QPoint(10, height() - 11), QPoint(width() - 11, 10));
    }
};

} // namespace

void TestBatch::savePictureCommand()
{
    // File > Save picture... writes the window's picture as PNG into "bmp_file", made when
    // missing; a file that cannot be written is told.
    RecordingPrompter recorder;
    ScopedPrompter installed(&recorder);
    QTemporaryDir dir;
    CPulsaraDoc doc;
    doc.OnNewDocument(dir.path());
    Painted view;
    view.resize(200, 120);
    view.show();
    // Waits until the window is shown, so the capture holds the painted picture.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QString path = QDir(dir.path()).filePath("bmp_file/plot.png");
    recorder.fileAnswers << path;
    QVERIFY(ExportCommands::OnSavePicture(doc, &view));
    // The dialog starts in bmp_file under the project folder, with a PNG filter.
    QCOMPARE(recorder.lastFileRequest.directory, QDir(dir.path()).filePath("bmp_file"));
    QCOMPARE(recorder.lastFileRequest.filter, QStringLiteral("*.png"));
    QImage image;
    QVERIFY(image.load(path, "PNG"));
    QCOMPARE(image.size(), QSize(200, 120));
    // (10, 60) is on the left frame edge, (100, 5) above the frame, and (189, 10) is the
    // diagonal's end.
    QCOMPARE(image.pixel(10, 60), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(100, 5), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(view.width() - 11, 10), qRgb(0, 0, 255));

    // Only bmp_file is made; another missing folder makes the save fail with one message.
    recorder.fileAnswers << QDir(dir.path()).filePath("missing/plot.png");
    QVERIFY(!ExportCommands::OnSavePicture(doc, &view));
    QCOMPARE(recorder.messages(), QStringList{"Cannot open the file for writing!"});
}

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"

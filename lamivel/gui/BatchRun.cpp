// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchRun.h"

#include "core/CsvExport.h"
#include "core/DBDoc.h"
#include "core/Format.h"
#include "core/NumericLocale.h"
#include "core/ResultFiling.h"
#include "core/ResultReaders.h"
#include "core/SolverRun.h"
#include "gui/ClientCapture.h"
#include "gui/DB.h"
#include "gui/DBView.h"
#include "gui/GlViewSetup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace BatchRun {

namespace {

const QString kProgram = QStringLiteral("lamivel");
using BatchSupport::commandLinePath;
using BatchSupport::kMaxPictureSide;

/// Options that take a value.
const QStringList kValueOptions = {
    QStringLiteral("--workdir"),  QStringLiteral("--save-bitmap"), QStringLiteral("--save-png"),
    QStringLiteral("--export-csv"), QStringLiteral("--size"),      QStringLiteral("--display"),
    QStringLiteral("--mode-shape")};

/// "KBAR,COLUMN": a finite wave number and a whole column number of at least 3.
bool parseModeShapeArgument(const QString& value, ModeShapeChoice& choice)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    double k = 0.0;
    int column = 0;
    if (!Format::parseDouble(parts[0], k) || !std::isfinite(k) || k < 0.0
        || !Format::parseInt(parts[1], column) || column < 3)
        return false;
    choice = {k, column};
    return true;
}

bool hasArgument(const QStringList& arguments, const QStringList& names)
{
    for (int i = 1; i < arguments.size(); ++i)
        if (names.contains(arguments.at(i)))
            return true;
    return false;
}

QString displayName(Display display)
{
    switch (display) {
    case Display::Frequency:
        return QStringLiteral("frequency");
    case Display::GroupVelocity:
        return QStringLiteral("group-velocity");
    case Display::WaveSurface:
        return QStringLiteral("wave-surface");
    case Display::Automatic:
        break;
    }
    return {};
}

/// The result files a display reads from "Computing_file", in reading order.
QStringList resultFiles(Display display)
{
    switch (display) {
    case Display::Frequency:
        return {QStringLiteral("frequency1")};
    case Display::GroupVelocity:
        return {QStringLiteral("gvs1")};
    case Display::WaveSurface: {
        QStringList names;
        for (int block = 0; block < kSurfaceBlocks; ++block) {
            names << QLatin1String(kSurfaceFiles[std::size_t(block)]);
            if (const char* angles = kSurfaceAngleFiles[std::size_t(block)])
                names << QLatin1String(angles);
        }
        return names;
    }
    case Display::Automatic:
        break;
    }
    return {};
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "Usage: lamivel [PROJECT.dat]\n"
        "       lamivel --batch PROJECT.dat [options]\n"
        "\n"
        "Without --batch Lamivel opens its main window. With --batch it shows no window: it\n"
        "opens the project file as File > Open does, writes Computing_file/hybrid.d, runs the\n"
        "solver kinesolv as Computing > Execute does (its progress goes to standard output),\n"
        "files the results under Output_file/<title>, loads the results the project's output\n"
        "option produced and writes what the options below ask for. Messages go to standard\n"
        "error.\n"
        "\n"
        "Options:\n"
        "  --workdir DIR         the project's work directory (default: the current one),\n"
        "                        which holds Input_file, Computing_file and Output_file\n"
        "  --no-run              run no solver: show and export the results already in\n"
        "                        Computing_file (the project must still be able to write\n"
        "                        its solver input, or they may be another laminate's)\n"
        "  --display WHAT        frequency or group-velocity (dispersion projects; default\n"
        "                        frequency), wave-surface (wave-surface projects, the default)\n"
        "  --save-bitmap FILE    the window's picture as a 24-bit BMP file, push buttons\n"
        "                        included (as File > Save bitmap)\n"
        "  --save-png FILE       the plot alone (frame, curves, labels, titles) as a PNG file\n"
        "                        (as File > Save picture...)\n"
        "  --size WxH            size of the picture in pixels (default 800x600)\n"
        "  --export-csv FILE     the numbers behind the plot as CSV, with a header row naming\n"
        "                        each column and its unit\n"
        "  --mode-shape K,C      after the dispersion run, the mode of column C (3 = the\n"
        "                        lowest mode, as in frequency1) at wave number k H = K, run\n"
        "                        as Display > Mode Shape does; the picture and the CSV are\n"
        "                        then the mode shape's (with --no-run only this run is made,\n"
        "                        on the dispersion results already in Computing_file)\n"
        "  --help                this text\n"
        "\n"
        "PROJECT.dat and the output files are taken relative to the current directory; a\n"
        "project file not found there is looked for in the work directory. Outputs replace\n"
        "existing files whole, and none is written when the run fails before them.\n"
        "Pictures need OpenGL: on a machine without a display run under xvfb-run.\n"
        "\n"
        "Exit status: 0 success, 1 the run failed (the reason is the last line on standard\n"
        "error), 2 the command line is wrong.\n");
}

bool isBatchCommandLine(const QStringList& arguments)
{
    return hasArgument(arguments, {QStringLiteral("--batch")});
}

bool isHelpCommandLine(const QStringList& arguments)
{
    return hasArgument(arguments, {QStringLiteral("--help"), QStringLiteral("-h")});
}

bool parseArguments(const QStringList& arguments, Options& options, QString& error)
{
    options = Options();
    bool batch = false;
    for (int i = 1; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        QString value;
        bool hasValue = false;
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            value = name.mid(name.indexOf(QLatin1Char('=')) + 1);
            name = name.left(name.indexOf(QLatin1Char('=')));
            hasValue = true;
            if (!kValueOptions.contains(name)) {
                error = QStringLiteral("the option %1 takes no value").arg(name);
                return false;
            }
        } else if (kValueOptions.contains(name)) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("the option %1 needs a value").arg(name);
                return false;
            }
            value = arguments.at(++i);
            hasValue = true;
        }
        if (hasValue && value.isEmpty()) {
            error = QStringLiteral("the option %1 needs a value").arg(name);
            return false;
        }

        if (name == QLatin1String("--batch")) {
            batch = true;
        } else if (name == QLatin1String("--no-run")) {
            options.run = false;
        } else if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            options.help = true;
        } else if (name == QLatin1String("--workdir")) {
            options.workDir = value;
        } else if (name == QLatin1String("--save-bitmap")) {
            options.bitmapPath = value;
        } else if (name == QLatin1String("--save-png")) {
            options.pngPath = value;
        } else if (name == QLatin1String("--export-csv")) {
            options.csvPath = value;
        } else if (name == QLatin1String("--size")) {
            if (!BatchSupport::parsePictureSize(value, options.size)) {
                error = QStringLiteral("--size wants WIDTHxHEIGHT in pixels, each from 1 to %1, "
                                       "not \"%2\"")
                            .arg(kMaxPictureSide)
                            .arg(value);
                return false;
            }
        } else if (name == QLatin1String("--mode-shape")) {
            if (!parseModeShapeArgument(value, options.shapeChoice)) {
                error = QStringLiteral("--mode-shape wants KBAR,COLUMN: a wave number k H and a "
                                       "whole column number of at least 3, not \"%1\"")
                            .arg(value);
                return false;
            }
            options.modeShape = true;
        } else if (name == QLatin1String("--display")) {
            if (value == QLatin1String("frequency"))
                options.display = Display::Frequency;
            else if (value == QLatin1String("group-velocity"))
                options.display = Display::GroupVelocity;
            else if (value == QLatin1String("wave-surface"))
                options.display = Display::WaveSurface;
            else {
                error = QStringLiteral("--display wants frequency, group-velocity or "
                                       "wave-surface, not \"%1\"")
                            .arg(value);
                return false;
            }
        } else if (name.startsWith(QLatin1Char('-')) && name.size() > 1) {
            error = QStringLiteral("unknown option %1 (see lamivel --help)").arg(name);
            return false;
        } else if (options.project.isEmpty()) {
            options.project = name;
        } else {
            error = QStringLiteral("one project file at a time: \"%1\" and \"%2\"")
                        .arg(options.project, name);
            return false;
        }
    }
    if (options.help)
        return true;
    if (!batch) {
        error = QStringLiteral("these options need --batch");
        return false;
    }
    if (options.project.isEmpty()) {
        error = QStringLiteral("--batch needs a project file (see lamivel --help)");
        return false;
    }
    // Two outputs into one file would leave only the last of them.
    const QStringList outputs = {options.bitmapPath, options.pngPath, options.csvPath};
    for (int a = 0; a < outputs.size(); ++a)
        for (int b = a + 1; b < outputs.size(); ++b)
            if (!outputs[a].isEmpty() && !outputs[b].isEmpty()
                && commandLinePath(outputs[a]) == commandLinePath(outputs[b])) {
                error = QStringLiteral("two outputs go to the same file %1").arg(outputs[a]);
                return false;
            }
    return true;
}

bool renderPicture(CDBDoc& doc, const QSize& size, CClientCapture& capture, QString& error,
                   BatchSupport::PictureContent content)
{
    capture.FreeDIB();
    if (!canRenderPictures(error))
        return false;
    CDBView view(&doc);
    return BatchSupport::renderPicture(view, size, capture, error, content);
}

int run(const Options& options, ConsolePrompter& console)
{
    auto fail = [&console](const QString& reason) {
        console.setContext({});
        console.report(reason);
        return int(Failure);
    };

    // Known before the solver runs: whether a picture can be had at all.
    QString error;
    if (options.wantsPicture() && !canRenderPictures(error))
        return fail(error);

    const QString workDir = options.workDir.isEmpty() ? QDir::currentPath()
                                                      : commandLinePath(options.workDir);
    if (!QFileInfo(workDir).isDir())
        return fail(QStringLiteral("the work directory %1 does not exist")
                        .arg(QDir::toNativeSeparators(workDir)));

    QString projectPath = commandLinePath(options.project);
    if (!QFileInfo::exists(projectPath) && !options.workDir.isEmpty()
        && QDir::isRelativePath(options.project)) {
        const QString inWorkDir = QDir(workDir).absoluteFilePath(options.project);
        if (QFileInfo::exists(inWorkDir))
            projectPath = inWorkDir;
    }

    CDBDoc doc;
    doc.OnNewDocument(workDir);

    // A step of the document that fails tells why itself; should one ever fail without a
    // word, the run still ends with a reason.
    auto failed = [&](int reportedBefore, const QString& step) {
        if (console.reported() == reportedBefore)
            return fail(step + QStringLiteral(" failed"));
        console.setContext({});
        return int(Failure);
    };

    // The project, with File > Open's checks and messages.
    console.setContext(options.project);
    int before = console.reported();
    if (!doc.OpenProjectFile(projectPath))
        return failed(before, QStringLiteral("opening the project file"));
    console.setContext({});
    // File > Open keeps a project whose solver input could not be written; a batch run cannot,
    // with or without the solver: the results in "Computing_file" may be another laminate's.
    if (!doc.SolverInputWritten())
        return fail(QStringLiteral("no solver input could be written for %1: nothing was run "
                                   "or exported")
                        .arg(options.project));

    const bool dispersion = doc.m_nOutput == int(OutputOption::Dispersion);
    Display display = options.display;
    if (display == Display::Automatic)
        display = dispersion ? Display::Frequency : Display::WaveSurface;
    if (dispersion != (display != Display::WaveSurface))
        return fail(QStringLiteral("the project %1 computes %2: --display %3 has nothing to show")
                        .arg(doc.m_strTitle,
                             dispersion ? QStringLiteral("dispersion curves")
                                        : QStringLiteral("wave surfaces"),
                             displayName(display)));

    if (options.run) {
        before = console.reported();
        const bool filed = doc.OnExecute([](SolverRun& run) {
            QObject::connect(&run, &SolverRun::outputLine, &run, [](const QString& line) {
                std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
                std::fflush(stdout);
            });
            run.waitForFinished();
        });
        if (!filed)
            return failed(before, QStringLiteral("the solver run"));
    }

    // The results the solver left in "Computing_file", as Display > Current reads them.
    const QString computing = doc.FolderPath(ProjectFolder::Computing);
    for (const QString& name : resultFiles(display)) {
        if (!QFileInfo(QDir(computing).filePath(name)).isFile())
            return fail(QStringLiteral("there is no result file %1 in %2%3")
                            .arg(name, QDir::toNativeSeparators(computing),
                                 options.run ? QString()
                                             : QStringLiteral(": run the solver first (leave "
                                                              "out --no-run)")));
    }
    bool loaded = false;
    before = console.reported();
    if (display == Display::WaveSurface) {
        console.setContext(QDir::toNativeSeparators(computing));
        loaded = doc.ReadWaveSurfaces(computing);
        if (loaded)
            doc.m_nDisplay = int(DisplayMode::WaveSurface);
    } else {
        const QString path = QDir(computing).filePath(resultFiles(display).constFirst());
        console.setContext(QDir::toNativeSeparators(path));
        loaded = doc.ReadTable(path,
                               int(display == Display::Frequency ? DisplayMode::Frequency
                                                                 : DisplayMode::GroupVelocity),
                               DocText::CannotRead);
    }
    if (!loaded)
        return failed(before, QStringLiteral("loading the results"));
    console.setContext({});

    if (options.modeShape) {
        if (display == Display::WaveSurface)
            return fail(QStringLiteral("--mode-shape needs a dispersion project; %1 computes "
                                       "wave surfaces")
                            .arg(doc.m_strTitle));
        before = console.reported();
        const bool shown = doc.OnModeShape(options.shapeChoice, [](SolverRun& run) {
            QObject::connect(&run, &SolverRun::outputLine, &run, [](const QString& line) {
                std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
                std::fflush(stdout);
            });
            run.waitForFinished();
        });
        if (!shown)
            return failed(before, QStringLiteral("the mode-shape run"));
    }

    // Everything is made and checked before anything is written, so a failure leaves no
    // outputs behind.
    for (const QString& output : {options.bitmapPath, options.pngPath, options.csvPath}) {
        if (output.isEmpty())
            continue;
        const QFileInfo folder(QFileInfo(commandLinePath(output)).absolutePath());
        if (!folder.isDir())
            return fail(QStringLiteral("Cannot write %1: there is no folder %2")
                            .arg(output, QDir::toNativeSeparators(folder.filePath())));
        if (QFileInfo(commandLinePath(output)).isDir())
            return fail(QStringLiteral("Cannot write %1: it is a folder").arg(output));
    }
    // The bitmap is what Save bitmap captures, push buttons included; the PNG export holds the
    // plot alone.
    CClientCapture capture;
    if (!options.bitmapPath.isEmpty() && !renderPicture(doc, options.size, capture, error))
        return fail(error);
    QByteArray png;
    if (!options.pngPath.isEmpty()) {
        CClientCapture plot;
        if (!renderPicture(doc, options.size, plot, error, BatchSupport::PictureContent::PlotOnly))
            return fail(error);
        if (!pngBytes(plot, png))
            return fail(QStringLiteral("the picture could not be encoded as PNG"));
    }
    QByteArray csv;
    if (!options.csvPath.isEmpty() && !CsvExport::documentCsv(doc, csv, error))
        return fail(error);

    if (!options.bitmapPath.isEmpty() && !capture.WriteDIB(commandLinePath(options.bitmapPath)))
        return fail(QStringLiteral("cannot write %1").arg(options.bitmapPath));
    if (!options.pngPath.isEmpty()
        && !CsvExport::writeWhole(commandLinePath(options.pngPath), png, error))
        return fail(error);
    if (!options.csvPath.isEmpty()
        && !CsvExport::writeWhole(commandLinePath(options.csvPath), csv, error))
        return fail(error);
    return Success;
}

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    Options options;
    QString error;
    if (!parseArguments(arguments, options, error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(kProgram), error.toLocal8Bit().constData());
        return UsageError;
    }
    if (options.help) {
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return Success;
    }

    // Pictures need a display with OpenGL; numbers alone need no display at all. A display
    // that cannot be reached leaves the program on the offscreen platform instead of ending it,
    // so that the run can say so itself.
    if (!BatchSupport::choosePlatform(options.wantsPicture(), error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(kProgram), error.toLocal8Bit().constData());
        return Failure;
    }

    setDefaultGlFormat();
    // Qt reads options of its own from the command line ("--display" would name an X
    // display): it gets the program's name only.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    pinNumericConventions();
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QCoreApplication::setApplicationName(QStringLiteral("Lamivel"));

    ConsolePrompter console;
    ScopedPrompter installed(&console);
    return run(options, console);
}

} // namespace BatchRun

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchRun.h"

#include "core/CsvExport.h"
#include "core/DBDoc.h"
#include "core/Format.h"
#include "core/NumericLocale.h"
#include "core/ResultFiling.h"
#include "core/ResultReaders.h"
#include "core/SolverRun.h"
#include "gui/BatchProgramMain.h"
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

// Program name handed to BatchCommandLine::parse and to programMainFor.
const QString kProgram = QStringLiteral("lamivel");
using BatchSupport::commandLinePath;

/// "KBAR,COLUMN": a finite wave number and a whole column number of at least 3.
bool parseModeShapeArgument(const QString& value, ModeShapeChoice& choice)
{
    // Only a value with exactly one comma gets past here: "1.5,4" gives two parts, while "1.5,4,2"
    // or "1.5" is refused.
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    double k = 0.0;
    int column = 0;
    // The wave number must parse, be finite and not be negative, so zero is accepted; the column
    // must be a whole number of at least 3. For example, "2.0,3" passes, while "2.0,2" and "-1,4"
    // are refused.
    if (!Format::parseDouble(parts[0], k) || !std::isfinite(k) || k < 0.0
        || !Format::parseInt(parts[1], column) || column < 3)
        return false;
    // `choice` is written only when both parts pass, so a refused value leaves the earlier choice
    // as it was.
    choice = {k, column};
    return true;
}

// Gives the --display word used in messages. Automatic maps to an empty string, but run resolves
// Automatic before it calls this.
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
    // Every name is relative to the project's Computing folder. run checks that each one exists
    // before anything is read.
    switch (display) {
    case Display::Frequency:
        return {QStringLiteral("frequency1")};
    case Display::GroupVelocity:
        return {QStringLiteral("gvs1")};
    case Display::WaveSurface: {
        QStringList names;
        // Each wave-surface block adds its surface file, then its angle file when the table has
        // one; a null entry adds nothing.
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
    // Automatic has no files of its own; run replaces it with a concrete display first.
    return {};
}

} // namespace

// Besides --help, CDBApp's constructor passes this function to MdiApplication as the program's
// usage text.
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

bool parseArguments(const QStringList& arguments, Options& options, QString& error)
{
    // Resetting first means nothing from an earlier call survives into this parse.
    options = Options();
    BatchCommandLine::ProgramOptions own;
    // Only these two options take their value here; the shared parser handles every other option
    // and hands these two to `take`.
    own.valueOptions = {QStringLiteral("--display"), QStringLiteral("--mode-shape")};
    own.take = [&options](const QString& name, const QString& value, QString& why) {
        if (name == QLatin1String("--mode-shape")) {
            if (!parseModeShapeArgument(value, options.shapeChoice)) {
                why = QStringLiteral("--mode-shape wants KBAR,COLUMN: a wave number k H and a "
                                     "whole column number of at least 3, not \"%1\"")
                          .arg(value);
                return false;
            }
            options.modeShape = true;
            return true;
        }
        // Only --display can reach this point, since it is the only other value option registered.
        if (value == QLatin1String("frequency"))
            options.display = Display::Frequency;
        else if (value == QLatin1String("group-velocity"))
            options.display = Display::GroupVelocity;
        else if (value == QLatin1String("wave-surface"))
            options.display = Display::WaveSurface;
        else {
            why = QStringLiteral("--display wants frequency, group-velocity or wave-surface, "
                                 "not \"%1\"")
                      .arg(value);
            return false;
        }
        return true;
    };
    // The shared parser fills the common fields of `options` and calls `own.take` for each
    // registered value option.
    return BatchCommandLine::parse(kProgram, arguments, options, own, error);
}

bool renderPicture(CDBDoc& doc, const QSize& size, CClientCapture& capture, QString& error,
                   BatchSupport::PictureContent content)
{
    // The capture is freed first, so a failure below leaves it empty instead of holding an earlier
    // picture.
    capture.FreeDIB();
    if (!canRenderPictures(error))
        return false;
    // The view lives only for this capture and is destroyed when the function returns.
    CDBView view(&doc);
    return BatchSupport::renderPicture(view, size, capture, error, content);
}

int run(const Options& options, ::ConsolePrompter& console)
{
    // The context is cleared so that the reason is not reported under a step's context. The lambda
    // returns the Failure exit status.
    auto fail = [&console](const QString& reason) {
        console.setContext({});
        console.report(reason);
        return int(Failure);
    };

    // Known before the solver runs: whether a picture can be had at all.
    QString error;
    // This is checked before the solver, so a run that could never produce its picture ends
    // without spending a solver run.
    if (options.wantsPicture() && !canRenderPictures(error))
        return fail(error);

    const QString workDir = BatchCommandLine::workDirectory(options);
    if (!QFileInfo(workDir).isDir())
        return fail(QStringLiteral("the work directory %1 does not exist")
                        .arg(QDir::toNativeSeparators(workDir)));

    const QString projectPath = BatchCommandLine::projectPath(options);

    CDBDoc doc;
    // The work directory becomes the document's base, from which FolderPath finds the Input,
    // Computing and Output folders.
    doc.OnNewDocument(workDir);

    // A step of the document that fails tells why itself; should one ever fail without a
    // word, the run still ends with a reason.
    auto failed = [&](int reportedBefore, const QString& step) {
        // If the document reported nothing since `reportedBefore`, a generic "STEP failed" line
        // still explains the exit; otherwise its own message stands.
        if (console.reported() == reportedBefore)
            return fail(step + QStringLiteral(" failed"));
        console.setContext({});
        return int(Failure);
    };

    // The project, with File > Open's checks and messages.
    console.setContext(options.project);
    // Message counts are sampled before each document step so `failed` can tell whether that step
    // already explained itself.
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

    // Automatic becomes Frequency for a dispersion project and WaveSurface otherwise.
    const bool dispersion = doc.m_nOutput == int(OutputOption::Dispersion);
    Display display = options.display;
    if (display == Display::Automatic)
        display = dispersion ? Display::Frequency : Display::WaveSurface;
    // Dispersion projects must show frequency or group velocity, and wave-surface projects must
    // show wave surfaces. Example: a dispersion project with --display wave-surface has dispersion
    // true and (display != WaveSurface) false, so they differ and the run fails.
    if (dispersion != (display != Display::WaveSurface))
        return fail(QStringLiteral("the project %1 computes %2: --display %3 has nothing to show")
                        .arg(doc.m_strTitle,
                             dispersion ? QStringLiteral("dispersion curves")
                                        : QStringLiteral("wave surfaces"),
                             displayName(display)));

    if (options.run) {
        before = console.reported();
        // The callback echoes the solver's output and then waits for it to finish, so OnExecute
        // returns only after the run has ended. `filed` is false when the run or the filing of its
        // results failed.
        const bool filed = doc.OnExecute([](SolverRun& run) {
            BatchSupport::echoSolverOutput(run);
            run.waitForFinished();
        });
        if (!filed)
            return failed(before, QStringLiteral("the solver run"));
    }

    // The results the solver left in "Computing_file", as Display > Current reads them.
    const QString computing = doc.FolderPath(ProjectFolder::Computing);
    // Every file the display needs is checked before any is read. With --no-run, the message
    // suggests running the solver.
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
    // Wave surfaces are read as a set from the folder, and the display mode switches only when
    // they load. A curve display reads the single file resultFiles lists for it.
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

    // A wave-surface project always has display WaveSurface at this point, so this rejects
    // --mode-shape for exactly those projects.
    if (options.modeShape) {
        if (display == Display::WaveSurface)
            return fail(QStringLiteral("--mode-shape needs a dispersion project; %1 computes "
                                       "wave surfaces")
                            .arg(doc.m_strTitle));
        before = console.reported();
        // Each solver output line goes straight to standard output and is flushed, and the call
        // blocks until the run ends.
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
    if (!BatchSupport::checkOutputs(options.outputs(), error))
        return fail(error);
    // The bitmap is what Save bitmap captures, push buttons included; the PNG export holds the
    // plot alone.
    CClientCapture capture;
    // The bitmap uses the default Window content, so push buttons are included.
    if (!options.bitmapPath.isEmpty() && !renderPicture(doc, options.size, capture, error))
        return fail(error);
    QByteArray png;
    if (!options.pngPath.isEmpty()) {
        // The PNG uses a separate capture with PlotOnly content, so the bitmap's capture is not
        // overwritten.
        CClientCapture plot;
        if (!renderPicture(doc, options.size, plot, error, BatchSupport::PictureContent::PlotOnly))
            return fail(error);
        if (!pngBytes(plot, png))
            return fail(QStringLiteral("the picture could not be encoded as PNG"));
    }
    QByteArray csv;
    // The CSV describes whatever the document shows now: the mode shape when --mode-shape ran,
    // otherwise the loaded results.
    if (!options.csvPath.isEmpty() && !CsvExport::documentCsv(doc, csv, error))
        return fail(error);

    // Writing happens only here, after every requested output has been produced in memory.
    if (!BatchSupport::writeOutputs(options, capture, png, csv, error))
        return fail(error);
    return Success;
}

int main(int argc, char* argv[])
{
    // Command-line reading, application setup and the exit status are delegated to the shared
    // batch main.
    return BatchSupport::programMainFor<Options>(argc, argv, kProgram, QStringLiteral("Lamivel"),
                                                 &parseArguments, &usage, &run);
}

} // namespace BatchRun

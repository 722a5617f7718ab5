// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BatchRun.h"

#include "core/ConsolePrompter.h"
#include "core/CurveCsv.h"
#include "core/PulsaraDoc.h"
#include "core/SolverRun.h"
#include "gui/BatchProgramMain.h"
#include "gui/BatchSupport.h"
#include "gui/ClientCapture.h"
#include "gui/PulsaraView.h"

#include <QDir>
#include <QFileInfo>

namespace BatchRun {

namespace {

// The program name for command-line messages and for the batch main.
const QString kProgram = QStringLiteral("pulsara");

// The match ignores case, so "U" and "u" both give Component::U. Anything else, empty included,
// gives 0, which parseArguments refuses.
int componentOf(const QString& text)
{
    const QString c = text.toLower();
    if (c == QLatin1String("u"))
        return int(Component::U);
    if (c == QLatin1String("v"))
        return int(Component::V);
    if (c == QLatin1String("w"))
        return int(Component::W);
    return 0;
}

// 1, 2, 3 give "U", "V", "W"; any other value is printed as its number, so 7 gives "7".
QString componentName(int component)
{
    return component >= 1 && component <= 3 ? QString(QLatin1Char("UVW"[component - 1]))
                                            : QString::number(component);
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "Usage: pulsara\n"
        "       pulsara --batch PROJECT.dat --composite|--fgm [options]\n"
        "\n"
        "Without --batch Impulsa opens its main window. With --batch it shows no window: it\n"
        "reads the project file as File > Open Composite File (--composite) or Open FGM File\n"
        "(--fgm) does, writes the project file and the solver input as OK in the parameter\n"
        "dialog does (input/ and bin/input.d, or inputFGM/ and binFGM/inputfgm.dat), runs the\n"
        "solver pulscomp or pulsgrad as Computing > Execute does (its progress goes to standard\n"
        "output), files the result under output/<title> or outputFGM/<title>, loads the\n"
        "displacement component as Display > Current does and writes what the options below\n"
        "ask for. Messages go to standard error.\n"
        "\n"
        "Options:\n"
        "  --composite           the project file is a composite laminate project\n"
        "  --fgm                 the project file is a graded-plate (FGM) project\n"
        "  --component u|v|w     the displacement to compute and show (default: the\n"
        "                        project's output direction)\n"
        "  --workdir DIR         the project's work directory (default: the current one),\n"
        "                        which holds input, bin, output (inputFGM, binFGM, outputFGM)\n"
        "  --force-file FILE     the load history \"t f\" for the load type Any f(t): checked\n"
        "                        and copied to bin/force.dat (binFGM/force.dat) before the run\n"
        "  --no-run              run no solver and write no input: show and export the result\n"
        "                        already in bin (binFGM)\n"
        "  --save-bitmap FILE    the plot as a 24-bit BMP file (as File > Save bitmap)\n"
        "  --save-png FILE       the same picture as a PNG file\n"
        "  --size WxH            size of the picture in pixels (default 800x600)\n"
        "  --export-csv FILE     the time history as CSV: a header row naming the columns and\n"
        "                        their units (dimensionless time, displacement), then one row\n"
        "                        per sample\n"
        "  --help                this text\n"
        "\n"
        "PROJECT.dat and the output files are taken relative to the current directory; a\n"
        "project file not found there is looked for in the work directory. Outputs replace\n"
        "existing files whole, and none is written when the run fails. Runs that go on at the\n"
        "same time need work directories of their own. Pictures need OpenGL: on a machine\n"
        "without a display run under xvfb-run.\n"
        "\n"
        "Exit status: 0 success, 1 the run failed (the reason is the last line on standard\n"
        "error), 2 the command line is wrong.\n");
}

// Resets `options`, lets BatchCommandLine parse the common options, and hands --component,
// --force-file, --composite and --fgm to `take`. `kinds` counts each change of kind, so repeating
// the same flag adds nothing, and two different flags make the count 2, which is refused.
bool parseArguments(const QStringList& arguments, Options& options, QString& error)
{
    options = Options();
    int kinds = 0;
    BatchCommandLine::ProgramOptions own;
    own.valueOptions = {QStringLiteral("--component"), QStringLiteral("--force-file")};
    own.flags = {QStringLiteral("--composite"), QStringLiteral("--fgm")};
    own.take = [&](const QString& name, const QString& value, QString& why) {
        if (name == QLatin1String("--composite") || name == QLatin1String("--fgm")) {
            const ProjectKind kind = name == QLatin1String("--fgm") ? ProjectKind::Fgm
                                                                    : ProjectKind::Composite;
            if (options.kind != kind)
                ++kinds;
            options.kind = kind;
        } else if (name == QLatin1String("--component")) {
            // The value is checked here, so parsing stops with this message at the first bad
            // value.
            options.component = componentOf(value);
            if (options.component == 0) {
                why = QStringLiteral("--component wants u, v or w, not \"%1\"").arg(value);
                return false;
            }
        } else {
            // Only --force-file reaches this branch, the one registered name left.
            options.forceFile = value;
        }
        return true;
    };
    if (!BatchCommandLine::parse(kProgram, arguments, options, own, error))
        return false;
    // --help skips the kind check, so "pulsara --help" alone is accepted.
    if (options.help)
        return true;
    if (kinds != 1) {
        error = kinds == 0 ? QStringLiteral("say which project the file holds: --composite or "
                                            "--fgm (see pulsara --help)")
                           : QStringLiteral("--composite and --fgm exclude each other");
        return false;
    }
    return true;
}

// Drops any earlier picture, checks that pictures can be drawn, then renders a view of the
// document at `size` into `capture`.
bool renderPicture(CPulsaraDoc& doc, const QSize& size, CClientCapture& capture, QString& error)
{
    capture.FreeDIB();
    if (!BatchSupport::canRenderPictures(error))
        return false;
    CPulsaraView view(&doc);
    return BatchSupport::renderPicture(view, size, capture, error);
}

// Runs fixed steps. First come the checks that need no solver: pictures, output paths and the work
// directory. It then reads the project, fixes the component, imports the force file, writes the
// input and runs the solver, and loads the result. All outputs are built in memory and written
// last.
int run(const Options& options, ConsolePrompter& console)
{
    // The context is cleared so the final reason is printed without a file name.
    auto fail = [&console](const QString& reason) {
        console.setContext({});
        console.report(reason);
        return int(Failure);
    };
    // A step of the document that fails tells why itself; should one ever fail without a
    // word, the run still ends with a reason.
    auto failed = [&](int reportedBefore, const QString& step) {
        // reported() counts the messages so far; when the step added none, "<step> failed" is
        // reported so a reason is always given.
        if (console.reported() == reportedBefore)
            return fail(step + QStringLiteral(" failed"));
        console.setContext({});
        return int(Failure);
    };

    // Known before the solver runs: whether a picture can be had at all.
    QString error;
    // Checked before the solver runs, so a run whose picture could not be made never starts.
    if (options.wantsPicture() && !BatchSupport::canRenderPictures(error))
        return fail(error);

    // Where the outputs go is known before the solver runs, too.
    if (!BatchSupport::checkOutputs(options.outputs(), error))
        return fail(error);

    const QString workDir = BatchCommandLine::workDirectory(options);
    if (!QFileInfo(workDir).isDir())
        return fail(QStringLiteral("the work directory %1 does not exist")
                        .arg(QDir::toNativeSeparators(workDir)));
    const QString projectPath = BatchCommandLine::projectPath(options);
    const bool composite = options.kind == ProjectKind::Composite;
    const RunFiles& files = composite ? ComRunFiles() : FgmRunFiles();

    CPulsaraDoc doc;
    // A fresh document bound to the work directory, so FolderPath and filing resolve below it.
    doc.OnNewDocument(workDir);

    // The project, with the Open command's checks and messages.
    console.setContext(options.project);
    int before = console.reported();
    if (!(composite ? doc.OpenComProjectFile(projectPath) : doc.OpenFgmProjectFile(projectPath)))
        return failed(before, QStringLiteral("reading the project file"));
    console.setContext({});
    // A reference into the document, so --component changes the output direction the run and the
    // filing then use; 0 keeps the project's.
    int& output = composite ? doc.m_nComOutput : doc.m_nFgmOutput;
    if (options.component != 0)
        output = options.component;
    const int component = output;
    // A bad direction fails here, before any input is written.
    if (files.componentFile(component).isEmpty())
        return fail(QStringLiteral("the project %1 asks for the output component %2, none of U "
                                   "(1), V (2), W (3): choose one with --component")
                        .arg(options.project)
                        .arg(component));

    // Without a run no force file, input or solver step happens, and the result already in bin is
    // used.
    if (options.run) {
        if (!options.forceFile.isEmpty()) {
            console.setContext(options.forceFile);
            before = console.reported();
            if (!doc.ImportForceFile(files, BatchCommandLine::commandLinePath(options.forceFile)))
                return failed(before, QStringLiteral("taking the force file"));
            console.setContext({});
        }
        // OK in the parameter dialog: the project file and the solver input, the run armed.
        before = console.reported();
        const bool written = composite ? doc.ApplyComParameters(doc.ComInput())
                                       : doc.ApplyFgmParameters(doc.FgmInput());
        if (!written)
            return failed(before, QStringLiteral("writing the solver input"));
        before = console.reported();
        // Echoes the solver's output as it comes, then blocks until the process ends.
        auto wait = [](SolverRun& run) {
            BatchSupport::echoSolverOutput(run);
            run.waitForFinished();
        };
        if (!(composite ? doc.OnExecuteComposite(wait) : doc.OnExecuteFgm(wait)))
            return failed(before, QStringLiteral("the solver run"));
    }

    // The current result, as Display > Current reads it.
    const QString bin = doc.FolderPath(files.binFolder);
    const QString result = files.componentFile(component);
    // Checked before loading so the message can name the file and, without a run, point at the
    // solver run.
    if (!QFileInfo(QDir(bin).filePath(result)).isFile())
        return fail(QStringLiteral("there is no result file %1 for %2 in %3%4")
                        .arg(result, componentName(component), QDir::toNativeSeparators(bin),
                             options.run ? QString()
                                         : QStringLiteral(": run the solver first (leave out "
                                                          "--no-run)")));
    // The shown and the read component are both set before the current result is read.
    doc.m_nShowComponent = component;
    doc.m_nReadComponent = component;
    console.setContext(QDir::toNativeSeparators(QDir(bin).filePath(result)));
    before = console.reported();
    // The read functions return 1 on success; any other value counts as a failure.
    if ((composite ? doc.ReadCurrentCom() : doc.ReadCurrentFgm()) != 1)
        return failed(before, QStringLiteral("loading the result"));
    console.setContext({});

    // Everything is made and checked before anything is written, so a failure leaves no
    // outputs behind.
    CClientCapture capture;
    // png and csv stay empty unless their outputs were asked for.
    QByteArray png;
    if (options.wantsPicture()) {
        if (!renderPicture(doc, options.size, capture, error))
            return fail(error);
        if (!options.pngPath.isEmpty() && !BatchSupport::pngBytes(capture, png))
            return fail(QStringLiteral("the picture could not be encoded as PNG"));
    }
    QByteArray csv;
    if (!options.csvPath.isEmpty() && !CurveCsv::documentCsv(doc, csv, error))
        return fail(error);
    // Only here is any output file written, so every failure above leaves none.
    if (!BatchSupport::writeOutputs(options, capture, png, csv, error))
        return fail(error);
    return Success;
}

int main(int argc, char* argv[])
{
    // BatchSupport drives the parsing, the usage text and the run under the two program names.
    return BatchSupport::programMainFor<Options>(argc, argv, kProgram, QStringLiteral("Impulsa"),
                                                 &parseArguments, &usage, &run);
}

} // namespace BatchRun

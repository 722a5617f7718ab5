// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/BatchCommandLine.h"

#include <QSize>
#include <QString>
#include <QStringList>

class CClientCapture;
class CPulsaraDoc;
class ConsolePrompter;

/// Pulsara without a window: "pulsara --batch PROJECT.dat --composite|--fgm [options]" reads
/// the project file as "Open Composite File" / "Open FGM File" do, writes the solver input as
/// OK in the parameter dialog does, runs the solver and files its result as Execute does, loads
/// the component as the Display command does and writes the picture and the numbers the
/// options ask for.
namespace BatchRun {

using BatchCommandLine::ExitStatus;
using BatchCommandLine::Failure;
using BatchCommandLine::Success;
using BatchCommandLine::UsageError;

/// Which of the document's two projects the run works on.
enum class ProjectKind { None, Composite, Fgm };

/// The batch command line: the shared options and Pulsara's own.
struct Options : BatchCommandLine::Options {
    ProjectKind kind = ProjectKind::None;
    int component = 0;   ///< 1 U, 2 V, 3 W; 0: the project's output direction
    QString forceFile;   ///< --force-file: the load history to run with
};

// What the program's main asks before it makes its windows: a batch run, or the option list.
using BatchCommandLine::isBatchCommandLine;
using BatchCommandLine::isHelpCommandLine;

/// The option text "--help" prints.
QString usage();

/// Reads the batch command line (program name first). False with `error` (one line) when an
/// option is unknown, lacks its value or has a bad one, or when not exactly one of --composite
/// and --fgm is given.
[[nodiscard]] bool parseArguments(const QStringList& arguments, Options& options, QString& error);

/// Draws the document's curve in a curve view that is never shown, `size` pixels large, and
/// captures it as Save bitmap does. False with `error` when no OpenGL context can be had or
/// nothing could be captured.
[[nodiscard]] bool renderPicture(CPulsaraDoc& doc, const QSize& size, CClientCapture& capture,
                                 QString& error);

/// Runs a batch on an existing application object; messages go through `console`. Returns the
/// exit status; on failure no output file is written.
int run(const Options& options, ConsolePrompter& console);

/// The whole program in batch mode or for --help: reads the command line, makes the
/// application object (without a display when no picture is asked for) and runs. Returns the
/// exit status.
int main(int argc, char* argv[]);

} // namespace BatchRun

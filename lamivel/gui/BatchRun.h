// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ModeShape.h"

#include "core/ConsolePrompter.h"
#include "gui/BatchSupport.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdio>

class CClientCapture;
class CDBDoc;

/// Lamivel without a window: "lamivel --batch PROJECT.dat [options]" opens a project file as
/// File > Open does, runs the solver as Execute does, loads the result the project's output
/// option produces and writes the picture and the numbers the options ask for.
namespace BatchRun {

using BatchCommandLine::ExitStatus;
using BatchCommandLine::Failure;
using BatchCommandLine::Success;
using BatchCommandLine::UsageError;

/// What a batch run shows and exports.
enum class Display { Automatic, Frequency, GroupVelocity, WaveSurface };

/// The batch command line: the shared options and what to display.
struct Options : BatchCommandLine::Options {
    Display display = Display::Automatic;
    bool modeShape = false;      ///< --mode-shape given
    ModeShapeChoice shapeChoice; ///< its wave number and column
};

/// The option text "--help" prints.
QString usage();

using BatchCommandLine::isBatchCommandLine;
using BatchCommandLine::isHelpCommandLine;

/// Reads the batch command line (program name first). False with `error` (one line) when an
/// option is unknown, lacks its value or has a bad one.
[[nodiscard]] bool parseArguments(const QStringList& arguments, Options& options, QString& error);

/// Messages of a batch run: every message box becomes one line "lamivel: TEXT" on standard
/// error, after the context set for the step that runs; questions and file dialogs answer Cancel.
class ConsolePrompter : public ::ConsolePrompter {
public:
    explicit ConsolePrompter(std::FILE* stream = stderr)
        : ::ConsolePrompter(QStringLiteral("lamivel"), stream)
    {
    }
};

using BatchSupport::canRenderPictures;
using BatchSupport::pngBytes;

/// Renders the document's picture in a plot view that is never shown, `size` pixels large, and
/// captures it as Save bitmap does (`content` Window: push buttons included) or as exports hold
/// it (PlotOnly: the plot alone). False with `error` when no OpenGL context can be had or
/// nothing could be captured.
[[nodiscard]] bool renderPicture(
    CDBDoc& doc, const QSize& size, CClientCapture& capture, QString& error,
    BatchSupport::PictureContent content = BatchSupport::PictureContent::Window);

/// Runs a batch on an existing application object; messages go through `console`. Returns the
/// exit status.
int run(const Options& options, ::ConsolePrompter& console);

/// The whole program in batch mode or for --help: reads the command line, makes the
/// application object (without a display when no picture is asked for) and runs. Returns the
/// exit status.
int main(int argc, char* argv[]);

} // namespace BatchRun

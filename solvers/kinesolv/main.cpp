// SPDX-License-Identifier: GPL-3.0-or-later
// kinesolv: dispersion curves and wave surfaces of laminated plates and cylindrical shells.
// Reads "hybrid.d" in the current folder and writes its result files there.
#include "core/HybridInput.h"
#include "core/ModelLimits.h"
#include "core/ResultFiles.h"
#include "core/WaveAnalysis.h"

#include <cblas.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Printed unchanged by --help; it is also the only description here of the hybrid.d layout, the
// units and the result columns, so it must be kept in step with the readers and writers whenever
// they change.
constexpr const char *kHelp = R"(Usage: kinesolv [--rows R] [--columns C] [--angles P] [--threads N]
       kinesolv [--rows R] [--columns C] --mode-shape K COLUMN

Computes guided elastic waves in a laminated plate or an infinitely long laminated
circular cylinder. Run it in the folder that holds "hybrid.d"; it writes its results there.

Input "hybrid.d" (items separated by white space; the first line is the description):
  L T 1                      layers, material types, the constant 1
  L integers                 material type (1..T) of each layer
  L numbers                  fibre angle of each layer, degrees
  L numbers                  thickness of each layer (any length unit)
  L integers                 sub-layers of each layer (least elements through it)
  T lines                    E1 E2 G12 (GPa) v12 v23 density/density of material 1
  0 | 1                      plate | shell
  R                          shell only: mid-surface radius, unit of the thicknesses
  1 | 0                      dispersion | wave surfaces
  dispersion:     angle (degrees), then ( kmin,0.0 ) ( kmax,0.0 )
  wave surfaces:  ( k,0.0 )

Model: each ply is transversely isotropic about its fibre (E3 = E2, G13 = G12,
v13 = v12, G23 = E2/(2(1+v23))), perfectly bonded, both faces free. Layer 1 is the
bottom face of a plate and the inner face of a shell. Angles are counter-clockwise
about the outward normal from the x axis (shell: the cylinder axis, towards the
circumference); a ply at fibre angle f carries a wave at angle t with its fibres at
f - t from the wave vector. A shell wave at angle t has axial wave number k cos t and
circumferential wave number k sin t on the mid-surface (t = 0: axisymmetric waves).

Units: H is the total thickness and c_ref = sqrt(G12/density) of material 1. Wave
numbers are k H, frequencies w H / c_ref, velocities and slownesses in c_ref.

Output, "R C" (or "P N") then rows of numbers:
  dispersion:    frequency1, gvs1: point number, k H, then C-2 mode columns
                 (frequency, group velocity along the wave vector). A column is one
                 mode over the whole range: column j holds the mode that is j-th
                 lowest at the first wave number, followed to the last. Where modes
                 cross without interacting each column keeps its mode; where coupled
                 modes veer the columns keep the order of their frequencies. A column
                 may climb above modes that started higher.
  wave surfaces: at P angles from 0 to 360 degrees: angle, k H, three lowest modes:
                 pvs phase velocity, gvs group velocity, pss phase slowness,
                 gss group slowness, pws phase-velocity wave surface (c n + dc/dangle t),
                 gws group (energy) velocity; pvalpha and gvalphae hold the direction
                 angles of pws and gws; Lamivel.wav marks the set.
Results are written under temporary names and renamed at the end, after the files of
an earlier run are removed: a failed run leaves no partial file and no mix of two runs.
Errors go to standard error with a non-zero exit code; so does a run whose
discretisation cannot reach the accuracy target (1e-6) at its largest and smallest
wave numbers.

Limits (shared with Lamivel): 1 to 400 layers, at most 400 sub-layers in all, each
layer at least 1e-4 of the total thickness, angles within 360 degrees, wave numbers
k H of 0 or from 1e-5 to 100, moduli from 1e-6 to 1e6 GPa.

Mode shape (--mode-shape K COLUMN, hybrid.d of a dispersion run, K within its range,
COLUMN a mode column of frequency1 counted from 1, so 3 to C): the mode that column
follows, at k H = K, written to "modeshape": a line "k H, angle, w H / c_ref, group
velocity / c_ref", then one row per point from the bottom (shell: inner) face to the
top: z / H from the bottom face (0 to 1), u_x, u_y, u_z / i, sigma_zz / i, sigma_xz,
sigma_yz. The wave is u(z) exp(i (k x - w t)); u_x lies along the wave vector, u_y
across it in the plane (shell: axial and circumferential), u_z along the normal towards
the top (outer) face. In a lossless plate u_z is a quarter period out of phase with
u_x and u_y, so u_z / i and sigma_zz / i are written, real. Tractions on planes
z = const in units of G12 of material 1. Displacements and tractions are scaled so the
largest displacement component has magnitude 1 and is positive. Points: every element
node and half-way between neighbouring nodes; each layer interface twice, the layer
below first. Other result files are left as they are.

Options:
  --rows R      dispersion points (default 100)
  --columns C   dispersion columns, C-2 modes (default 14)
  --angles P    wave-surface angles (default 181)
  --threads N   worker threads (default: one per processor, at most two)
  --mode-shape K COLUMN   the mode shape of a dispersion column (see above)
)";

// Each line is flushed at once, so progress appears as it happens even when standard output is a
// pipe or a file and would otherwise be buffered.
void say(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Always returns 1, so a caller can write return fail(...) to print the message and end main with
// a non-zero exit code in one step.
int fail(const std::string &message)
{
    std::fprintf(stderr, "kinesolv: error: %s\n", message.c_str());
    std::fflush(stderr);
    return 1;
}

// Moves index onto the value as it reads it, so the caller's loop goes on after it. value is
// written only on success. strtol in base 10 with a check of end refuses empty text and trailing
// characters: "--rows 12x" stops at 'x' and fails. A number too large for long comes back as
// LONG_MAX and fails the maximum check.
bool readOption(int argc, char **argv, int &index, int minimum, int maximum, int &value, std::string &error)
{
    const std::string name = argv[index];
    if (index + 1 >= argc) {
        error = name + " needs a value";
        return false;
    }
    char *end = nullptr;
    const long parsed = std::strtol(argv[++index], &end, 10);
    if (*argv[index] == '\0' || *end != '\0' || parsed < minimum || parsed > maximum) {
        error = name + " must be an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum);
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

/// The next argument as a finite number, the whole of it.
bool readNumber(int argc, char **argv, int &index, double &value, std::string &error)
{
    // The name is taken before index moves on. The message speaks of a wave number and a column
    // because --mode-shape is the only caller. isfinite refuses "inf", "nan" and overflow such as
    // "1e999", which strtod would otherwise return as a value.
    const std::string name = argv[index];
    if (index + 1 >= argc) {
        error = name + " needs a wave number and a column";
        return false;
    }
    const char *text = argv[++index];
    char *end = nullptr;
    value = std::strtod(text, &end);
    if (*text == '\0' || *end != '\0' || !std::isfinite(value)) {
        error = name + ": the wave number should be a number, found \"" + kinesolv::quoteItem(text) + "\"";
        return false;
    }
    return true;
}

} // namespace

// The steps run in this order: single-thread BLAS, parse options, read hybrid.d, check
// --mode-shape against the run it describes, prepare the model, then exactly one of mode shape,
// dispersion or wave surfaces, and finally write the files.
int main(int argc, char **argv)
{
    // Parallelism comes from solving wave numbers side by side; a threaded BLAS inside each
    // small band solve only competes for the same cores. OpenBLAS starts its thread pool while
    // the program loads, before main, and an idle pool thread spins on a core for about a
    // tenth of a second (as long as a whole sweep) however many threads are set later:
    // openblas_set_num_threads(1) alone stops new work from reaching the pool but not the
    // spinning (measured on a 16-ply sweep: some 24 ms more processor time per run, against
    // some 5 ms for starting again). So unless the environment already asks for one thread,
    // the program starts itself again with that setting (the same process; if that fails it
    // carries on as it is). Only the environment, read while the library loads, keeps the
    // pool from starting; the serial OpenBLAS build would too, but it is not what the
    // platform installs.
    const char *blasThreads = std::getenv("OPENBLAS_NUM_THREADS");
    // execv returns only when it fails, and then the run carries on in this process. The new image
    // sees OPENBLAS_NUM_THREADS set to "1", so this test is false there and the program cannot
    // start itself again in a loop.
    if ((!blasThreads || std::strcmp(blasThreads, "1") != 0) && setenv("OPENBLAS_NUM_THREADS", "1", 1) == 0)
        execv("/proc/self/exe", argv);
    // Keeps BLAS calls single-threaded even in a run where execv failed and the pool is already
    // running.
    openblas_set_num_threads(1);
    // Timing starts after any restart, so the reported seconds cover reading, preparing, solving
    // and writing.
    const auto start = std::chrono::steady_clock::now();

    // These defaults match the help text. threads stays 0 unless --threads gives a value from 1 to
    // 64, and 0 is passed to the analysis as it is.
    int rows = 100, columns = 14, angles = 181, threads = 0;
    bool modeShape = false;
    double shapeWaveNumber = 0.0;
    int shapeColumn = 0;
    // Options are read left to right, so a repeated option keeps its last value. --help prints and
    // exits only if no earlier option has already failed.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string error;
        if (argument == "--help" || argument == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        bool ok = false;
        if (argument == "--rows")
            ok = readOption(argc, argv, i, 1, 100000, rows, error);
        else if (argument == "--columns")
            ok = readOption(argc, argv, i, 3, 1000, columns, error);
        else if (argument == "--angles")
            ok = readOption(argc, argv, i, 2, 100000, angles, error);
        else if (argument == "--threads")
            ok = readOption(argc, argv, i, 1, 64, threads, error);
        else if (argument == "--mode-shape") {
            modeShape = true;
            ok = readNumber(argc, argv, i, shapeWaveNumber, error);
            // readNumber has left i on the wave number, so the column must be the next argument.
            if (ok && i + 1 >= argc) {
                error = "--mode-shape needs a wave number and a column";
                ok = false;
            } else if (ok) {
                const char *text = argv[++i];
                char *end = nullptr;
                const long parsed = std::strtol(text, &end, 10);
                // Only the range 3 to 1000, the same upper bound as --columns, can be checked
                // here. Whether the column exists in this run is checked after hybrid.d is read.
                ok = *text != '\0' && *end == '\0' && parsed >= 3 && parsed <= 1000;
                if (ok)
                    shapeColumn = static_cast<int>(parsed);
                else
                    error = "--mode-shape: the column should be an integer from 3 to 1000 (the modes of frequency1), "
                            "found \"" + kinesolv::quoteItem(text) + "\"";
            }
        } else
            error = "unknown option " + kinesolv::quoteItem(argument) + " (see kinesolv --help)";
        // Any bad option ends the run before hybrid.d is opened.
        if (!ok)
            return fail(error);
    }

    say("kinesolv: reading hybrid.d");
    kinesolv::HybridInput input;
    std::string error;
    if (!kinesolv::readHybridInput("hybrid.d", input, error))
        return fail(error);
    const bool dispersion = input.output == kinesolv::OutputOption::Dispersion;
    // Two columns of a dispersion row are the point number and k H. The default 14 columns
    // therefore give 12 modes. A wave-surface run always has three modes.
    const int modes = dispersion ? columns - 2 : 3;
    // These checks need the range stored in hybrid.d, so they can only run after it has been read.
    if (modeShape) {
        // The mode of a column of the dispersion run hybrid.d describes, at a wave number of it.
        char range[160];
        std::snprintf(range, sizeof range, "%g to %g", input.minWaveNumber, input.maxWaveNumber);
        if (!dispersion)
            return fail("--mode-shape needs a dispersion run in hybrid.d (it holds a wave-surface run)");
        // The tolerance is relative to the larger of 1 and kmax; with kmax = 100 it is 1e-7. A
        // value copied from printed output just past an end still passes and is clamped in the
        // next steps. The negated form also refuses a NaN bound.
        const double slack = 1e-9 * std::max(1.0, input.maxWaveNumber);
        if (!(shapeWaveNumber >= input.minWaveNumber - slack && shapeWaveNumber <= input.maxWaveNumber + slack))
            return fail("--mode-shape: the wave number " + modellimits::number(shapeWaveNumber)
                        + " lies outside the run's range " + range);
        // After clamping, a value inside the slack sits exactly on the end of the run's range.
        shapeWaveNumber = std::min(std::max(shapeWaveNumber, input.minWaveNumber), input.maxWaveNumber);
        // Clamping can leave a value between 0 and kMinWaveNumber; such a value is refused, in
        // line with the "0 or at least" limit in the help text.
        if (shapeWaveNumber != 0.0 && shapeWaveNumber < modellimits::kMinWaveNumber)
            return fail("--mode-shape: the wave number " + modellimits::number(shapeWaveNumber) + " must be 0 or at least "
                        + modellimits::number(modellimits::kMinWaveNumber));
        // The lower bound of 3 was already enforced while parsing, so only the run's own column
        // count is left to check.
        if (shapeColumn > columns)
            return fail("--mode-shape: column " + std::to_string(shapeColumn) + " is beyond the " + std::to_string(columns)
                        + " columns of the run (modes are columns 3 to " + std::to_string(columns) + ")");
    }
    say("kinesolv: " + std::to_string(input.layers.size()) + " layers, "
        + (input.model == kinesolv::StructureModel::Shell ? "shell" : "plate") + ", "
        + (dispersion ? "dispersion" : "wave surfaces"));

    kinesolv::AnalysisSettings settings;
    settings.threads = threads;
    // When the sweep starts at 0, the analysis gets a non-zero smallest wave number of
    // kmax/(rows-1). For kmax = 10 and rows = 101 this is 0.1, the step between evenly spaced
    // points. With rows = 1 nothing is set, which avoids a division by zero.
    if (dispersion && input.minWaveNumber == 0.0 && rows > 1)
        settings.smallestWaveNumber = input.maxWaveNumber / (rows - 1);
    settings.convergenceTolerance = kinesolv::kProgramTolerance;
    // Analysis progress goes through say, so it gets the same prefix and flushing as the program's
    // own lines.
    settings.progress = [](const std::string &line) { say("kinesolv: " + line); };
    kinesolv::WaveAnalysis analysis;
    if (!analysis.prepare(input, modes, settings, error))
        return fail(error);
    // One buffer serves every status line. snprintf cuts a line at 199 characters instead of
    // overrunning the buffer.
    char line[200];
    std::snprintf(line, sizeof line, "kinesolv: %d elements of order %d, %d unknowns (estimated error %.1e)",
                  analysis.model().elementCount(), analysis.model().order(), analysis.model().size(),
                  analysis.convergenceEstimate());
    say(line);

    // file.first is the file name that the final report lists.
    std::vector<kinesolv::ResultFile> files;
    if (modeShape) {
        kinesolv::ModeShape shape;
        // The run's angle, range, rows and mode count go in with the wave number, so the mode
        // chosen is the one that column of frequency1 would follow. shapeColumn - 3 makes the
        // index zero-based: column 3 is mode 0.
        if (!analysis.modeShape(input.angle, input.minWaveNumber, input.maxWaveNumber, rows, modes, shapeWaveNumber,
                                shapeColumn - 3, shape, error))
            return fail("the eigen-solve failed: " + error);
        files = kinesolv::modeShapeFiles(shape);
        // This is the only call that passes false as the last argument; the other writes use its
        // default.
        if (!kinesolv::writeResultFiles(".", files, error, false))
            return fail(error);
        std::snprintf(line, sizeof line, "kinesolv: done: mode shape of column %d at k H = %g (w H / c_ref = %.6g), "
                      "%d points; wrote modeshape", shapeColumn, shapeWaveNumber, shape.omega,
                      static_cast<int>(shape.points.size()));
        say(line);
        // Returns before the timing summary, and writes only the mode-shape file.
        return 0;
    }
    if (dispersion) {
        kinesolv::DispersionTable table;
        if (!analysis.dispersion(input.angle, input.minWaveNumber, input.maxWaveNumber, rows, modes, table, error))
            return fail("the eigen-solve failed: " + error);
        files = kinesolv::dispersionFiles(table);
    } else {
        kinesolv::WaveSurfaceTable table;
        if (!analysis.waveSurface(input.waveNumber, angles, modes, table, error))
            return fail("the eigen-solve failed: " + error);
        files = kinesolv::waveSurfaceFiles(table);
    }
    // Called only after the solve has succeeded, so a failed eigen-solve returns above without
    // writing anything.
    if (!kinesolv::writeResultFiles(".", files, error))
        return fail(error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Joins the written file names with single spaces for the closing line.
    std::string names;
    for (const auto &file : files)
        names += (names.empty() ? "" : " ") + file.first;
    if (dispersion)
        std::snprintf(line, sizeof line, "kinesolv: done: %d wave numbers x %d modes in %.3f s; wrote %s", rows,
                      modes, seconds, names.c_str());
    else
        std::snprintf(line, sizeof line, "kinesolv: done: %d angles x %d modes at k H = %g in %.3f s; wrote %s",
                      angles, modes, input.waveNumber, seconds, names.c_str());
    say(line);
    return 0;
}

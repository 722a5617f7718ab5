// SPDX-License-Identifier: GPL-3.0-or-later
// kinesolv: dispersion curves and wave surfaces of laminated plates and cylindrical shells.
// Reads "hybrid.d" in the current folder and writes its result files there.
#include "core/HybridInput.h"
#include "core/ResultFiles.h"
#include "core/WaveAnalysis.h"

#include <cblas.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr const char *kHelp = R"(Usage: kinesolv [--rows R] [--columns C] [--angles P] [--threads N]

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

Options:
  --rows R      dispersion points (default 100)
  --columns C   dispersion columns, C-2 modes (default 14)
  --angles P    wave-surface angles (default 181)
  --threads N   worker threads (default: one per processor, at most two)
)";

void say(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const std::string &message)
{
    std::fprintf(stderr, "kinesolv: error: %s\n", message.c_str());
    std::fflush(stderr);
    return 1;
}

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

} // namespace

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
    if ((!blasThreads || std::strcmp(blasThreads, "1") != 0) && setenv("OPENBLAS_NUM_THREADS", "1", 1) == 0)
        execv("/proc/self/exe", argv);
    openblas_set_num_threads(1);
    const auto start = std::chrono::steady_clock::now();

    int rows = 100, columns = 14, angles = 181, threads = 0;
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
        else
            error = "unknown option " + kinesolv::quoteItem(argument) + " (see kinesolv --help)";
        if (!ok)
            return fail(error);
    }

    say("kinesolv: reading hybrid.d");
    kinesolv::HybridInput input;
    std::string error;
    if (!kinesolv::readHybridInput("hybrid.d", input, error))
        return fail(error);
    const bool dispersion = input.output == kinesolv::OutputOption::Dispersion;
    const int modes = dispersion ? columns - 2 : 3;
    say("kinesolv: " + std::to_string(input.layers.size()) + " layers, "
        + (input.model == kinesolv::StructureModel::Shell ? "shell" : "plate") + ", "
        + (dispersion ? "dispersion" : "wave surfaces"));

    kinesolv::AnalysisSettings settings;
    settings.threads = threads;
    if (dispersion && input.minWaveNumber == 0.0 && rows > 1)
        settings.smallestWaveNumber = input.maxWaveNumber / (rows - 1);
    settings.convergenceTolerance = kinesolv::kProgramTolerance;
    settings.progress = [](const std::string &line) { say("kinesolv: " + line); };
    kinesolv::WaveAnalysis analysis;
    if (!analysis.prepare(input, modes, settings, error))
        return fail(error);
    char line[200];
    std::snprintf(line, sizeof line, "kinesolv: %d elements of order %d, %d unknowns (estimated error %.1e)",
                  analysis.model().elementCount(), analysis.model().order(), analysis.model().size(),
                  analysis.convergenceEstimate());
    say(line);

    std::vector<kinesolv::ResultFile> files;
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
    if (!kinesolv::writeResultFiles(".", files, error))
        return fail(error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulseProgram.h"

#include "core/PulseInput.h"
#include "core/PulseSynthesis.h"
#include "core/ResultFiles.h"

#include <cblas.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace kinesolv {

namespace {

constexpr const char *kCompositeHelp = R"(Usage: pulscomp [--samples N] [--threads N] [--period L] [--refine]

Transient response of a laminated composite plate or infinitely long cylinder to a line
(ring) load on its top (outer) face. Run it in the folder that holds "input.d"; it writes
"result.dat" there.

Input "input.d" (the first line is the title; then items separated by white space):
  L M B                      layers, materials, band limit w_max (dimensionless)
  L lines: m h               material number (1..M) and thickness of each layer
  M lines: angle             fibre angle of each material, degrees
  M lines: density           density of each material
  one line: L integers       sub-layers of each layer (least elements through it)
  M lines: E1 E2 G12 v12 v23 moduli in GPa, Poisson ratios
)";

constexpr const char *kGradedHelp = R"(Usage: pulsgrad [--samples N] [--threads N] [--period L] [--refine]

Transient response of a functionally graded plate or infinitely long cylinder to a line
(ring) load on its top (outer) face. Run it in the folder that holds "inputfgm.dat"; it
writes "resultfgm.dat" there.

Input "inputfgm.dat" (items separated by white space):
  2 lines: E density v       the two isotropic materials (E in GPa)
  L                          number of layers
  L lines: f h               volume fraction of material 1 at the bottom of each layer
                             and its thickness; it varies linearly to the next layer's
  f_last                     volume fraction at the top of the last layer
E, density and v are mixed linearly by volume fraction wherever the discretisation
samples them. The band limit is w_max = 3.113646.
)";

constexpr const char *kCommonHelp = R"(  P                          1 plate, 0 cylinder
  R                          cylinder only: mid-surface radius (above H/2)
  T w                        load type and load frequency (dimensionless)
  D O                        load direction and output component: 1 x, 2 y, 3 z
  t0 t1                      time window (dimensionless, t1 > t0)
  x                          receiver position (unit of the thicknesses)

Load types (F times f(t)): 1 H(t) step; 2 unit impulse at t = 0; 3 steady harmonic
response Re(u exp(i w t)), outgoing waves; 4 samples "t f" of "force.dat" in this folder,
linear between samples, zero before the first, held after the last; 5 sin(w t) from t = 0.
Every load's spectrum is multiplied by W(w) = (erf((wc + w)/s) + erf((wc - w)/s))/2 with
wc = 0.6 w_max, s = 0.4 w_max / 4.5: 1 below 0.2 w_max, 1/2 at 0.6 w_max, 0 at w_max.

Layer 1 is the bottom face of a plate and the inner face of a cylinder; the load acts on
the last layer's outer face, where +z points out of the body. Fibre angles are
counter-clockwise from x seen from the top. A cylinder is axisymmetric: x axial,
y circumferential, z radial.

Units: H total thickness, c_ref = sqrt(G12/density) of material 1 (graded: of pure
material 1, G = E/(2(1+v))), G_ref that modulus. x/H, t c_ref/H, w H/c_ref; the
displacement is written as u G_ref / F, F the load per unit length.

Output: a line "O N", then N lines "t u" at t0 + i (t1 - t0)/(N - 1). The file is written
under a temporary name and renamed, so a failed run leaves no partial result. Errors go
to standard error with a non-zero exit code.

Options:
  --samples N   output samples (default 1000, at least 2)
  --threads N   worker threads (default: one per processor, at most two)
  --period L    period of the x-transform in thicknesses (default: the least period whose
                images cannot reach the receiver before t1; a convergence check)
  --refine      twice the elements through every layer (a convergence check)
)";

// Prefixes each line with the program name and flushes at once, so progress messages appear while
// a long solve runs even when standard output is piped.
void say(const char *program, const std::string &line)
{
    std::printf("%s: %s\n", program, line.c_str());
    std::fflush(stdout);
}

// Returns 1 so that callers can end with `return fail(...)` and pass the non-zero exit code
// straight out of runPulseProgram.
int fail(const char *program, const std::string &message)
{
    std::fprintf(stderr, "%s: error: %s\n", program, message.c_str());
    std::fflush(stderr);
    return 1;
}

// Consumes the option's value by advancing index past it. It rejects a missing value, an empty
// string, trailing characters and any value outside the range. The negated range test also rejects
// NaN, because both comparisons with NaN are false. Example: "--threads 3x" leaves end on 'x' and
// gives "--threads must be a number from 1 to 64".
bool readNumber(int argc, char **argv, int &index, double minimum, double maximum, double &value, std::string &error)
{
    const std::string name = argv[index];
    if (index + 1 >= argc) {
        error = name + " needs a value";
        return false;
    }
    char *end = nullptr;
    const double parsed = std::strtod(argv[++index], &end);
    if (*argv[index] == '\0' || *end != '\0' || !(parsed >= minimum && parsed <= maximum)) {
        char range[96];
        std::snprintf(range, sizeof range, " must be a number from %g to %g", minimum, maximum);
        error = name + range;
        return false;
    }
    value = parsed;
    return true;
}

// Label used only in the summary line. A value outside the five cases yields an empty string.
const char *loadName(LoadType type)
{
    switch (type) {
    case LoadType::Step: return "H(t)";
    case LoadType::Impulse: return "Deta(t)";
    case LoadType::Harmonic: return "Exp(iwt)";
    case LoadType::Table: return "Any f(t)";
    case LoadType::Sine: return "Sin(wt)";
    }
    return "";
}

} // namespace

// The composite and graded programs differ only in their help text, file names and parser.
// Everything after parsing is shared.
int runPulseProgram(int argc, char **argv, bool graded)
{
    const char *program = graded ? "pulsgrad" : "pulscomp";
    // One BLAS thread: the wave numbers are spread over the processors instead (see kinesolv).
    const char *blasThreads = std::getenv("OPENBLAS_NUM_THREADS");
    // The variable must already be set when OpenBLAS starts, so the same executable is re-run with
    // the same arguments. The re-run sees "1" and does not loop. If setenv or execv fails, control
    // falls through, and the call on the next line still limits BLAS to one thread.
    if ((!blasThreads || std::strcmp(blasThreads, "1") != 0) && setenv("OPENBLAS_NUM_THREADS", "1", 1) == 0)
        execv("/proc/self/exe", argv);
    openblas_set_num_threads(1);
    // Timing starts before the input is read, so the final "done" time covers reading, solving and
    // writing.
    const auto start = std::chrono::steady_clock::now();

    PulseSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string error;
        double value = 0.0;
        bool ok = true;
        // Help ends the run with exit code 0 as soon as it is met. Options after it are never
        // checked.
        if (argument == "--help" || argument == "-h") {
            std::fputs(graded ? kGradedHelp : kCompositeHelp, stdout);
            std::fputs(kCommonHelp, stdout);
            return 0;
        }
        if (argument == "--samples") {
            // The value is truncated into the setting before the integer test. For 2.5, the
            // truncated 2 differs from 2.5 and the option fails; 1000 passes.
            ok = readNumber(argc, argv, i, 2, 1e7, value, error);
            settings.samples = static_cast<int>(value);
            if (ok && value != settings.samples) {
                ok = false;
                error = "--samples must be an integer";
            }
        } else if (argument == "--threads") {
            ok = readNumber(argc, argv, i, 1, 64, value, error);
            // A fractional thread count passes the range check and is truncated, so 2.7 becomes 2.
            settings.threads = static_cast<int>(value);
        } else if (argument == "--period") {
            // A period given here replaces the least period the solver would otherwise derive from
            // the receiver position and time window.
            ok = readNumber(argc, argv, i, 1e-6, 1e9, value, error);
            settings.period = value;
        } else if (argument == "--refine") {
            settings.refine = true;
        } else {
            ok = false;
            error = std::string("unknown option ") + argument + " (see " + program + " --help)";
        }
        if (!ok)
            return fail(program, error);
    }

    const std::string inputName = graded ? "inputfgm.dat" : "input.d";
    const std::string resultName = graded ? "resultfgm.dat" : "result.dat";
    say(program, "reading " + inputName);
    std::string text, error;
    PulseProblem problem;
    if (!readTextFile(inputName, text, error))
        return fail(program, error);
    // Both parsers fill the same PulseProblem, so everything below is independent of which program
    // runs.
    if (!(graded ? parseGradedInput(text, problem, error) : parseCompositeInput(text, problem, error)))
        return fail(program, error);
    ForceTable table;
    // force.dat is read only for load type 4. For other loads the table stays empty and a null
    // pointer is passed to solvePulse.
    if (problem.load == LoadType::Table) {
        std::string forceText;
        if (!readTextFile("force.dat", forceText, error) || !parseForceTable(forceText, table, error))
            return fail(program, error + " (load type 4 reads its time function from force.dat)");
    }
    char line[256];
    // Direction and output are 1-based indices into the letter strings: direction 3 prints 'z',
    // output 1 prints 'U'.
    std::snprintf(line, sizeof line, "%zu layers, %s, load %s along %c, output %c at x = %g, t from %g to %g, band %g",
                  problem.laminate.layers.size(),
                  problem.laminate.model == StructureModel::Shell ? "cylinder" : "plate", loadName(problem.load),
                  "xyz"[problem.direction - 1], "UVW"[problem.output - 1], problem.receiver, problem.timeFrom,
                  problem.timeTo, problem.band);
    say(program, line);
    // Only the harmonic and sine loads have a frequency. The run still proceeds after this
    // warning.
    if ((problem.load == LoadType::Harmonic || problem.load == LoadType::Sine) && problem.frequency >= problem.band)
        say(program, "warning: the load frequency lies at or above the band limit; the response is zero");
    // Captures only the program name, so solver progress messages reach standard output in the
    // same prefixed form.
    settings.progress = [program](const std::string &message) { say(program, message); };
    PulseResult result;
    if (!solvePulse(problem, problem.load == LoadType::Table ? &table : nullptr, settings, result, error))
        return fail(program, error);
    // The result is written into the current folder under resultName. The file holds the output
    // component, the sample count and one "t u" line per sample.
    if (!writeResultFiles(".", {{resultName, pulseResultText(problem.output, result)}}, error))
        return fail(program, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reports the requested sample count with the total time and the eigen-solve and synthesis
    // times measured inside solvePulse.
    std::snprintf(line, sizeof line, "done: %d samples in %.3f s (eigen-solves %.3f s, synthesis %.3f s); wrote %s",
                  settings.samples, seconds, result.solveSeconds, result.synthesisSeconds, resultName.c_str());
    say(program, line);
    return 0;
}

} // namespace kinesolv

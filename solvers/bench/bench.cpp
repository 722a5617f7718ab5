// SPDX-License-Identifier: GPL-3.0-or-later
// Times kinesolv on a 16-ply quasi-isotropic [0/45/-45/90]2s carbon/epoxy laminate: whole
// process runs of a dispersion sweep and a wave-surface run, then the same work in process,
// split into the eigen-solves alone and everything else, with a dense solve for comparison.
#include "core/HybridInput.h"
#include "core/WaveAnalysis.h"

#include <cblas.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// This is the environment of this process; childEnvironment copies it so every spawned run
// inherits it, apart from the BLAS thread count.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Wall time since @p from, in ms, read from the steady clock so that changes to the system clock
// do not skew it.
double milliseconds(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

/// Processor time of the calling thread in ms (the machine may be shared: wall time lies).
double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds are combined into ms, e.g. 1 s and 500000 ns give 1000.5 ms.
    return 1e3 * t.tv_sec + 1e-6 * t.tv_nsec;
}

// Builds the kinesolv input text: a title, the ply-count line, then rows for the 16 plies (all 1,
// the angles, thicknesses of 0.125, all 1 again), one line of six material constants, and a tail
// that asks for either a dispersion range (kMin to kMax, ignoring k) or one wave number k.
std::string laminateText(bool dispersion, double kMin, double kMax, double k)
{
    std::string text = "Quasi-isotropic [0/45/-45/90]2s carbon/epoxy\n16 1 1 \n";
    // The stacking [0/45/-45/90] is written twice and then mirrored, so the 16 angles are
    // symmetric about the mid-plane.
    const int angles[16] = {0, 45, -45, 90, 0, 45, -45, 90, 90, -45, 45, 0, 90, -45, 45, 0};
    for (int i = 0; i < 16; ++i)
        text += "1 ";
    text += "\n";
    for (int a : angles)
        text += std::to_string(a) + ".000 ";
    text += "\n";
    for (int i = 0; i < 16; ++i)
        text += "0.1250 ";
    text += "\n";
    for (int i = 0; i < 16; ++i)
        text += "1 ";
    text += "\n181.0000 10.3000 7.1700 0.2800 0.5000 1.000000\n 0 \n";
    // snprintf never writes past these 128 bytes; wave numbers of at most 1000, as readWaveNumber
    // enforces, fit well within them.
    char tail[128];
    if (dispersion)
        std::snprintf(tail, sizeof tail, "1 \n0.000000\n( %.6f,0.0 ) ( %.6f,0.0 ) ", kMin, kMax);
    else
        std::snprintf(tail, sizeof tail, "0 \n( %.6f,0.0 ) ", k);
    return text + tail;
}

bool writeFile(const std::string &path, const std::string &text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // ok records a short write; fclose still runs so the handle is released, and a failed close
    // also gives false.
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

double childCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // User plus system time of all waited-for children: seconds times 1e3 plus microseconds times
    // 1e-3, e.g. 2 s and 300000 µs give 2300 ms. The value is cumulative, so callers take
    // differences.
    return 1e3 * (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-3 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

/// The environment of this process without OPENBLAS_NUM_THREADS, plus @p extra if given.
std::vector<std::string> childEnvironment(const char *extra)
{
    std::vector<std::string> result;
    for (char **entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "OPENBLAS_NUM_THREADS=", 21) != 0)
            result.emplace_back(*entry);
    // @p extra is appended after the filter, so an OPENBLAS_NUM_THREADS setting passed here
    // survives.
    if (extra)
        result.emplace_back(extra);
    return result;
}

/// Wall time in ms of one run of @p program in @p folder, or -1 if it failed.
double runOnce(const std::string &program, const std::string &folder, const std::vector<std::string> &environment)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null so it does not mix with this report; standard
    // error stays attached.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string here = folder;
    // The clock starts before the folder change and the spawn, so their cost is part of the
    // reported wall time.
    const auto start = Clock::now();
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
    // The child inherits the working folder, so this process changes into @p folder just before
    // spawning and changes back right after.
    const std::string previous = get_current_dir_name();
    if (chdir(here.c_str()) != 0)
        return -1.0;
    std::vector<char *> envp;
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    // @p program is an absolute path (main resolves it with realpath), so the folder change does
    // not affect finding it.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    const int back = chdir(previous.c_str());
    (void)back; // the folder we came from still exists; nothing else is opened relative to it
    posix_spawn_file_actions_destroy(&actions);
    // When the spawn fails no child exists, so there is nothing to wait for.
    if (spawned != 0)
        return -1.0;
    int status = 0;
    // The elapsed time is taken only after the child has ended, so it covers the whole run.
    waitpid(pid, &status, 0);
    const double elapsed = milliseconds(start);
    // Death by a signal or a non-zero exit counts as failure (-1), which timeProcess reports as
    // FAILED.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1.0;
}

// Runs @p program @p runs times with one fixed environment and stops at the first failure. It then
// prints the best and median wall time and the mean child processor time per run.
void timeProcess(const char *label, const std::string &program, const std::string &folder, int runs,
                 const char *extraEnvironment = nullptr)
{
    const std::vector<std::string> environment = childEnvironment(extraEnvironment);
    std::vector<double> times;
    // Child processor time accumulates over this process's life, so the per-run figure is the
    // difference across the loop divided by runs.
    const double cpuBefore = childCpuMilliseconds();
    for (int i = 0; i < runs; ++i) {
        const double t = runOnce(program, folder, environment);
        if (t < 0.0) {
            std::printf("%-26s FAILED\n", label);
            return;
        }
        times.push_back(t);
    }
    // After sorting, front() is the best run and [size/2] the median; with 9 runs that is the
    // fifth value.
    std::sort(times.begin(), times.end());
    const double cpu = (childCpuMilliseconds() - cpuBefore) / runs;
    std::printf("%-26s wall best %6.1f ms, median %6.1f ms; processor time %6.1f ms per run (%d runs, whole process)\n",
                label, times.front(), times[times.size() / 2], cpu, runs);
}

/// Reads a positive wave number from the whole of @p text; false for anything else.
bool readWaveNumber(const char *text, double &value)
{
    char *end = nullptr;
    value = std::strtod(text, &end);
    // end must have moved (something was read) and reached the terminator (nothing trails), so
    // "2x" fails. The value must also be finite and within (0, 1000], so "0" and "1e4" are
    // rejected.
    return end != text && *end == '\0' && std::isfinite(value) && value > 0.0 && value <= 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    // One BLAS thread for this process, so the in-process processor times are those of a single
    // thread.
    openblas_set_num_threads(1);
    double kMax = 10.0, kSurface = 2.0;
    const bool help = argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    // Up to two wave numbers are accepted. A bad number or a third argument prints the usage to
    // stderr and exits with 2; --help or -h prints it to stdout and exits with 0.
    if (help || argc > 3 || (argc > 1 && !readWaveNumber(argv[1], kMax)) || (argc > 2 && !readWaveNumber(argv[2], kSurface))) {
        std::fprintf(help ? stdout : stderr,
                     "Usage: kinesolv_bench [KMAX [KSURFACE]]\n"
                     "  KMAX      largest dimensionless wave number k H of the dispersion run (default 10)\n"
                     "  KSURFACE  wave number k H of the wave-surface run (default 2)\n"
                     "Both must be numbers above 0 and at most 1000. Times kinesolv (found beside this\n"
                     "program) on a 16-ply quasi-isotropic carbon/epoxy plate.\n");
        return help ? 0 : 2;
    }
    std::string self = argv[0];
    // The folder of argv[0] is "." when argv[0] has no slash, otherwise everything before the last
    // slash, e.g. "build/bin/kinesolv_bench" gives "build/bin".
    const std::string binFolder = self.find('/') == std::string::npos ? "." : self.substr(0, self.rfind('/'));
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/kinesolv-bench-XXXXXX";
    const char *made = mkdtemp(pattern);
    if (!made) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const std::string folder = made;
    char resolved[4096];
    // An absolute path is needed because runOnce changes into the temporary folder before it
    // spawns.
    if (!realpath((binFolder + "/kinesolv").c_str(), resolved)) {
        std::fprintf(stderr, "kinesolv not found beside the benchmark\n");
        return 1;
    }
    const std::string program = resolved;
    std::printf("kinesolv benchmark: 16-ply [0/45/-45/90]2s carbon/epoxy, dispersion k H 0..%g "
                "(100 x 12 modes), wave surfaces at k H %g (181 angles x 3 modes)\n", kMax, kSurface);

    // The input goes into the folder the runs start in; the wave-surface input below overwrites
    // it.
    if (!writeFile(folder + "/hybrid.d", laminateText(true, 0.0, kMax, 0.0)))
        return 1;
    timeProcess("dispersion, 100 x 12", program, folder, 9);
    // Started with one BLAS thread already asked for, kinesolv does not start itself again:
    // the difference to the line above is what that second start costs.
    timeProcess("  the same, no second start", program, folder, 9, "OPENBLAS_NUM_THREADS=1");
    if (!writeFile(folder + "/hybrid.d", laminateText(false, 0.0, 0.0, kSurface)))
        return 1;
    timeProcess("wave surfaces, 181 x 3", program, folder, 9);

    // In process, one thread: where the time goes.
    kinesolv::HybridInput input;
    std::string error;
    // The same dispersion text is parsed in process, so the in-process sweep does the work of the
    // first timed runs.
    if (!kinesolv::parseHybridInput(laminateText(true, 0.0, kMax, 0.0), input, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    kinesolv::AnalysisSettings settings;
    settings.threads = 1;
    settings.convergenceTolerance = kinesolv::kProgramTolerance; // as the program runs
    kinesolv::WaveAnalysis analysis;
    auto start = Clock::now();
    // prepare with 12 modes chooses the discretisation; its wall time is reported as the cost of
    // that choice.
    if (!analysis.prepare(input, 12, settings, error))
        return 1;
    const double prepareTime = milliseconds(start);
    const kinesolv::WaveguideModel &model = analysis.model();
    std::printf("discretisation: %d elements of order %d, %d unknowns, half-bandwidth %d, estimated error %.1e; "
                "choosing it took %.1f ms\n", model.elementCount(), model.order(), model.size(), model.bandwidth(),
                analysis.convergenceEstimate(), prepareTime);

    kinesolv::DispersionTable table;
    // This thread's processor time, not wall time, so other load on the machine does not inflate
    // the sweep figure.
    double cpu = threadCpu();
    if (!analysis.dispersion(0.0, 0.0, kMax, 100, 12, table, error))
        return 1;
    const double sweepOne = threadCpu() - cpu;

    kinesolv::BandEigenSolver solver;
    kinesolv::BandMatrix k;
    kinesolv::Eigenpairs pairs, previous, dense;
    double eigenOnly = 0.0, denseTime = 0.0;
    long steps = 0;
    // Covers r = 1..99 of the 100 points from 0 to kMax, e.g. kMax 10 gives kk = 10/99 ≈ 0.101 at
    // r = 1. The k = 0 point is not repeated here and ends up in "the rest".
    for (int r = 1; r < 100; ++r) {
        // The same shifts and starting guesses the sweep uses.
        const double kk = kMax * r / 99.0;
        model.assemble(kk, 0.0, k);
        // Point 1 shifts to -1; each later point shifts to half the previous lowest eigenvalue,
        // e.g. 0.8 gives 0.4.
        const double shift = r == 1 ? -1.0 : 0.5 * previous.values.front();
        cpu = threadCpu();
        // From r = 2 on, the previous pairs seed the start vector; r = 1 starts from the random
        // vector alone.
        if (!solver.lowest(k, model.matrix(kinesolv::WaveguideModel::Mass), 12, shift, pairs, r == 1 ? nullptr : &previous))
            return 1;
        eigenOnly += threadCpu() - cpu;
        steps += solver.steps();
        previous = pairs;
        // Dense solves run only at r = 10, 20, ..., 90 (nine samples). Each time is scaled by 10
        // to estimate the cost over all 99 wave numbers.
        if (r % 10 == 0) {
            cpu = threadCpu();
            if (!solver.dense(k, model.matrix(kinesolv::WaveguideModel::Mass), 12, dense))
                return 1;
            denseTime += (threadCpu() - cpu) * 10.0;
        }
    }
    // threads = 0 for the second analysis; it is timed in wall time and reported as "all threads".
    settings.threads = 0;
    kinesolv::WaveAnalysis twoThreads;
    if (!twoThreads.prepare(input, 12, settings, error))
        return 1;
    start = Clock::now();
    if (!twoThreads.dispersion(0.0, 0.0, kMax, 100, 12, table, error))
        return 1;
    const double sweepTwo = milliseconds(start);
    std::printf("dispersion sweep in process: %.1f ms processor time on one thread; %.1f ms wall on all threads\n",
                sweepOne, sweepTwo);
    std::printf("  band Lanczos eigen-solves alone (99 wave numbers): %.1f ms processor time, %.1f steps each\n",
                eigenOnly, steps / 99.0);
    std::printf("  a dense LAPACK solve of the whole pencil instead: about %.0f ms for 99 wave numbers\n", denseTime);
    std::printf("  the rest (assembly, group velocities, refinement, tracking, k = 0): %.1f ms processor time\n",
                sweepOne - eigenOnly);

    kinesolv::WaveSurfaceTable surface;
    // The parsed input is switched to wave-surface output at kSurface and prepared for 3 modes,
    // like the whole-process wave-surface run.
    input.output = kinesolv::OutputOption::WaveSurface;
    input.waveNumber = kSurface;
    kinesolv::WaveAnalysis surfaces;
    if (!surfaces.prepare(input, 3, settings, error))
        return 1;
    start = Clock::now();
    if (!surfaces.waveSurface(kSurface, 181, 3, surface, error))
        return 1;
    std::printf("wave-surface sweep in process: %.1f ms on all threads (%d unknowns)\n", milliseconds(start),
                surfaces.model().size());
    // The folder name comes from mkdtemp and is quoted for the shell; the exit status reflects
    // only this removal.
    std::string cleanup = "rm -rf '" + folder + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Times pulscomp and pulsgrad as Pulsara runs them (whole processes, default 1000 samples):
// an 8-ply [0/45/-45/90]s carbon/epoxy plate, receiver at x = 20 H, window 0 to 100, step z
// load, at the default band and at w_max = 30, and a plate of four graded layers. Prints best
// and median wall time and where the time goes (from the solvers' own summary lines); checks
// nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds the pulscomp input for the 8-ply plate. The head line holds 8, 4 and @p band printed by
// %f, e.g. 30.0 becomes "30.000000". Eight ply lines follow, numbering materials 1 2 3 4 4 3 2 1
// (mirrored), each 0.125 thick. Then come the four angles, four 1.6 lines, eight 1 flags and four
// identical lines of material constants.
std::string quasiIsotropic(double band)
{
    char head[160];
    std::snprintf(head, sizeof head, "Quasi-isotropic [0/45/-45/90]s\n8    4    %f\n", band);
    std::string text = head;
    const int material[8] = {1, 2, 3, 4, 4, 3, 2, 1};
    for (int m : material)
        text += std::to_string(m) + "    0.1250\n";
    text += "0.0000\n45.0000\n-45.0000\n90.0000\n";
    for (int i = 0; i < 4; ++i)
        text += "1.6000\n";
    text += "1 1 1 1 1 1 1 1 \n";
    for (int i = 0; i < 4; ++i)
        text += "181.0000  10.3000  7.1700  0.2800  0.5000\n";
    // graded() ends with the same lines, so both plates are run with the same trailing settings.
    return text + "1 \n1    3.1400\n3    3\n0.00    100.00\n20.0000\n";
}

// The pulsgrad input has two material lines and a layer count of 4, then four layer lines whose
// first value falls 1, 0.75, 0.5, 0.25, each with 0.25.
std::string graded()
{
    // Steel to aluminium over four layers.
    return "200.0000  7.8000  0.3000\n70.0000  2.7000  0.3300\n4\n1.0000  0.2500\n0.7500  0.2500\n"
           "0.5000  0.2500\n0.2500  0.2500\n0.0000 \n1 \n1    3.1400\n3    3\n0.00    100.00\n20.0000\n";
}

/// Processor time of all finished children, in seconds (a shared machine makes wall time lie).
double childProcessorTime()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    // Seconds plus microseconds times 1e-6, e.g. 1 s and 250000 µs give 1.25 s. The value is
    // cumulative, so runOnce takes a difference.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// One run: wall time and child processor time in seconds, plus the solver's summary lines.
struct Timing {
    double wall = 0.0;
    double processor = 0.0;
    std::string summary;
};

bool runOnce(const std::string &program, const fs::path &folder, Timing &timing)
{
    // Runs through the shell, so the cd and the redirection of both output streams into run.log
    // apply only to the child.
    const std::string command = "cd '" + folder.string() + "' && '" + program + "' > run.log 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const double before = childProcessorTime();
    const int status = std::system(command.c_str());
    timing.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timing.processor = childProcessorTime() - before;
    std::ifstream log(folder / "run.log");
    std::string line;
    // Keeps only lines containing "wave numbers up to" or "done:", indented by four spaces. The
    // log is read even after a failure, so a FAILED report can show them.
    while (std::getline(log, line))
        if (line.find("wave numbers up to") != std::string::npos || line.find("done:") != std::string::npos)
            timing.summary += "    " + line + "\n";
    return status == 0;
}

void measure(const char *label, const std::string &program, const std::string &inputName, const std::string &text,
             int runs)
{
    // One folder per benchmark process, named by its pid. It is created and removed around each
    // measurement, and the input is written there as @p inputName.
    const fs::path folder = fs::temp_directory_path() / ("pulse_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // run starts.
    std::ofstream(folder / inputName) << text;
    std::vector<double> walls, processors;
    Timing last;
    for (int i = 0; i < runs; ++i) {
        Timing t;
        if (!runOnce(program, folder, t)) {
            std::printf("%-40s FAILED\n%s", label, t.summary.c_str());
            fs::remove_all(folder);
            return;
        }
        walls.push_back(t.wall);
        processors.push_back(t.processor);
        last = t;
    }
    std::sort(walls.begin(), walls.end());
    // Wall and processor times are sorted separately, so the two best values may come from
    // different runs.
    std::sort(processors.begin(), processors.end());
    std::printf("%-40s wall best %7.3f s, median %7.3f s; processor time best %7.3f s (%d runs, whole process)\n%s",
                label, walls.front(), walls[walls.size() / 2], processors.front(), runs, last.summary.c_str());
    std::fflush(stdout);
    fs::remove_all(folder);
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 5;
    bool wide = true;
    for (int i = 1; i < argc; ++i) {
        // --runs needs a following value; atoi gives 0 for text that is not a number, which the
        // check below rejects.
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--no-wide") == 0) {
            wide = false;
        } else {
            // Any other argument, --help included, prints the usage; only --help prints to stdout
            // and exits with 0.
            std::fprintf(std::strcmp(argv[i], "--help") == 0 ? stdout : stderr,
                         "Usage: pulse_bench [--runs N] [--no-wide]\n"
                         "Times pulscomp and pulsgrad (found beside this program) on an 8-ply quasi-isotropic\n"
                         "plate and a four-layer graded plate; --no-wide leaves out the band w_max = 30 case.\n");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "pulse_bench: --runs must be at least 1\n");
        return 2;
    }
    // /proc/self/exe gives this program's own file, so the solvers are found beside it whatever
    // the working folder.
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const std::string pulscomp = (here / "pulscomp").string(), pulsgrad = (here / "pulsgrad").string();
    measure("pulscomp [0/45/-45/90]s, default band", pulscomp, "input.d", quasiIsotropic(3.113646), runs);
    measure("pulsgrad 4 graded layers", pulsgrad, "inputfgm.dat", graded(), runs);
    // The wide band runs a fifth as often but at least once, e.g. 5 runs give 1 and 12 give 2.
    if (wide)
        measure("pulscomp [0/45/-45/90]s, w_max = 30", pulscomp, "input.d", quasiIsotropic(30.0), std::max(1, runs / 5));
    return 0;
}

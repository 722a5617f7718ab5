// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ResultFiles.h"

#include "core/TemporaryNames.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace kinesolv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char *kHeaderFormat = "%d %d\n";
constexpr const char *kValueFormat = " %.12g";
constexpr const char *kTemporarySuffix = solverfiles::kTemporarySuffix;
// Every file a run of either kind leaves: a new set replaces the whole of the old one.
constexpr const char *kAllResultNames[] = {"frequency1", "gvs1", "pvs", "gvs", "pss", "gss", "pws",
                                           "gws", "pvalpha", "gvalphae", "Lamivel.wav"};

/// False with @p error set if a numeric result file holds anything but finite numbers.
bool allFinite(const ResultFile &file, std::string &error)
{
    // Lamivel.wav holds words, not numbers, so it is the one file let through unchecked.
    if (file.first == "Lamivel.wav")
        return true;
    const char *p = file.second.c_str();
    int line = 1;
    while (*p) {
        if (*p == '\n')
            ++line;
        if (*p == ' ' || *p == '\n') {
            ++p;
            continue;
        }
        char *end = nullptr;
        const double value = std::strtod(p, &end);
        // end == p catches a token that is not a number at all, such as a word; the check also
        // rejects inf and nan.
        if (end == p || !std::isfinite(value)) {
            error = "refusing to write " + file.first + ": line " + std::to_string(line) + " holds a value that is "
                + "not a finite number";
            return false;
        }
        p = end;
    }
    return true;
}

/// Writes @p text to a new file at @p path, never through an existing name: whatever is
/// there (a file left by a killed run, a link) is removed first and the file is created
/// exclusively, so a link planted in between makes the write fail instead of being followed.
bool writeExclusive(const std::string &path, const std::string &text, std::string &error)
{
    // Only ENOENT (nothing there) is accepted; any other failure to remove the old name stops the
    // write.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove " + path + ": " + std::strerror(errno);
        return false;
    }
    // O_EXCL with O_CREAT fails if anything, including a link, reappeared at the name since the
    // unlink.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        // write may return fewer bytes than asked, so the loop resumes from the first unwritten
        // byte until all of them are out.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 makes no progress and is reported as ENOSPC rather than looping
        // forever.
        if (n <= 0) {
            error = "cannot write " + path + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // close can report a deferred write error, so its failure also fails the file.
    if (::close(fd) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void append(std::string &text, const char *format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    text += buffer;
}

void appendHeader(std::string &text, int rows, int columns)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, kHeaderFormat, rows, columns);
    text += buffer;
}

// Column count is the first row's value count plus the point number and k. For example, 2 rows of
// 3 values give the header "2 5"; every row is assumed to have as many values as the first.
std::string table(const std::vector<double> &k, const std::vector<std::vector<double>> &values)
{
    const int rows = static_cast<int>(k.size());
    const int modes = rows > 0 ? static_cast<int>(values[0].size()) : 0;
    std::string text;
    appendHeader(text, rows, modes + 2);
    for (int r = 0; r < rows; ++r) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d", r + 1);
        text += buffer;
        append(text, kValueFormat, k[r]);
        for (double value : values[r])
            append(text, kValueFormat, value);
        text += '\n';
    }
    return text;
}

/// Angle in degrees of (x, y), unwrapped to lie within 180 degrees of @p near.
double directionNear(double x, double y, double near)
{
    // Example: atan2 gives -170 with near = 170, so -170 - 170 = -340 <= -180 and 360 is added,
    // giving 190. The result always lies in (near - 180, near + 180].
    double angle = std::atan2(y, x) * 180.0 / kPi;
    while (angle - near > 180.0)
        angle -= 360.0;
    while (angle - near <= -180.0)
        angle += 360.0;
    return angle;
}

} // namespace

std::vector<ResultFile> dispersionFiles(const DispersionTable &t)
{
    return {{"frequency1", table(t.waveNumber, t.frequency)}, {"gvs1", table(t.waveNumber, t.group)}};
}

std::vector<ResultFile> waveSurfaceFiles(const WaveSurfaceTable &t)
{
    const int points = static_cast<int>(t.angle.size());
    const int modes = points > 0 ? static_cast<int>(t.frequency[0].size()) : 0;
    // These enumerators index both names and text, so their order must match the names list.
    enum { Pvs, Gvs, Pss, Gss, Pws, Gws, Palpha, Galpha, Count };
    const char *names[Count] = {"pvs", "gvs", "pss", "gss", "pws", "gws", "pvalpha", "gvalphae"};
    std::string text[Count];
    for (std::string &file : text)
        appendHeader(file, points, modes + 2);
    const double k = t.waveNumber;
    for (int a = 0; a < points; ++a) {
        const double theta = t.angle[a];
        const double c = std::cos(theta * kPi / 180.0), s = std::sin(theta * kPi / 180.0);
        for (int f = 0; f < Count; ++f) {
            append(text[f], "%.12g", theta);
            // The two angle files repeat theta in column 1 where the others put k H, as their
            // header promises.
            append(text[f], kValueFormat, f >= Palpha ? theta : k);
        }
        for (int m = 0; m < modes; ++m) {
            const double phase = t.frequency[a][m] / k;
            const double g1 = t.group1[a][m], g2 = t.group2[a][m];
            const double group = std::hypot(g1, g2);
            const double across = -s * g1 + c * g2; // d(phase velocity)/d(theta) at fixed k
            append(text[Pvs], kValueFormat, phase);
            append(text[Gvs], kValueFormat, group);
            // A zero velocity is written as slowness 0 instead of dividing by zero.
            append(text[Pss], kValueFormat, phase > 0.0 ? 1.0 / phase : 0.0);
            append(text[Gss], kValueFormat, group > 0.0 ? 1.0 / group : 0.0);
            // Magnitude of the vector with components phase velocity along the wave vector and its
            // angular derivative across it.
            append(text[Pws], kValueFormat, std::hypot(phase, across));
            append(text[Gws], kValueFormat, group);
            // Rotates that (along, across) vector by theta into x-y axes, then takes its direction
            // near theta.
            append(text[Palpha], kValueFormat, directionNear(c * phase - s * across, s * phase + c * across, theta));
            append(text[Galpha], kValueFormat, directionNear(g1, g2, theta));
        }
        for (std::string &file : text)
            file += '\n';
    }
    std::vector<ResultFile> files;
    for (int f = 0; f < Count; ++f)
        files.push_back({names[f], text[f]});
    char marker[160];
    std::snprintf(marker, sizeof marker, "Lamivel wave surfaces at k H = %.12g, %d angles, %d modes\n", k, points, modes);
    files.push_back({"Lamivel.wav", marker});
    return files;
}

std::vector<ResultFile> modeShapeFiles(const ModeShape &shape)
{
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "%.12g %.12g %.12g %.12g\n", shape.waveNumber, shape.angle, shape.omega, shape.group);
    text += line;
    for (const FieldPoint &p : shape.points) {
        std::snprintf(line, sizeof line, "%.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", p.z, p.u[0], p.u[1], p.u[2], p.s33,
                      p.s13, p.s23);
        text += line;
    }
    return {{"modeshape", text}};
}

bool writeResultFiles(const std::string &folder, const std::vector<ResultFile> &files, std::string &error,
                      bool replaceSet)
{
    namespace fs = std::filesystem;
    // Every file is checked before any is written, so a non-finite value leaves the folder
    // untouched.
    for (const ResultFile &file : files)
        if (!allFinite(file, error))
            return false;
    std::vector<fs::path> temporary;
    // Removes every temporary named so far, including one whose exclusive write failed part way;
    // unlink errors are ignored.
    auto removeTemporary = [&]() {
        for (const fs::path &path : temporary)
            ::unlink(path.c_str());
    };
    for (const ResultFile &file : files) {
        const fs::path path = fs::path(folder) / (file.first + kTemporarySuffix);
        // The path is recorded before the write so a partly written file is cleaned up too.
        temporary.push_back(path);
        if (!writeExclusive(path.string(), file.second, error)) {
            removeTemporary();
            return false;
        }
    }
    // The old set goes before the first new file takes its place, so the folder never holds
    // files of two runs: interrupted from here on, it holds part of the new set and nothing else.
    std::vector<std::string> replaced;
    // With replaceSet, every known result name goes, even those not in files. A name in files but
    // not in the list, such as "modeshape", is replaced by the rename alone.
    if (replaceSet)
        replaced.assign(std::begin(kAllResultNames), std::end(kAllResultNames));
    else
        for (const ResultFile &file : files)
            replaced.push_back(file.first);
    for (const std::string &name : replaced) {
        const fs::path path = fs::path(folder) / name;
        // A missing earlier result is fine; any other unlink failure stops before a rename.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = "cannot remove the earlier result " + path.string() + ": " + std::strerror(errno);
            removeTemporary();
            return false;
        }
    }
    // temporary[i] belongs to files[i] because both were filled in the same order.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path target = fs::path(folder) / files[i].first;
        if (::rename(temporary[i].c_str(), target.c_str()) != 0) {
            // Files renamed before this one stay in place; their temporary names no longer exist,
            // so removeTemporary's unlinks of them just fail silently.
            error = "cannot rename " + temporary[i].string() + ": " + std::strerror(errno);
            removeTemporary();
            return false;
        }
    }
    return true;
}

} // namespace kinesolv

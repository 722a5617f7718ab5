// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ResultFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kinesolv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char *kHeaderFormat = "%d %d\n";
constexpr const char *kValueFormat = " %.12g";
constexpr const char *kTemporarySuffix = ".kinesolv-part";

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
            append(text[f], kValueFormat, f >= Palpha ? theta : k);
        }
        for (int m = 0; m < modes; ++m) {
            const double phase = t.frequency[a][m] / k;
            const double g1 = t.group1[a][m], g2 = t.group2[a][m];
            const double group = std::hypot(g1, g2);
            const double across = -s * g1 + c * g2; // d(phase velocity)/d(theta) at fixed k
            append(text[Pvs], kValueFormat, phase);
            append(text[Gvs], kValueFormat, group);
            append(text[Pss], kValueFormat, phase > 0.0 ? 1.0 / phase : 0.0);
            append(text[Gss], kValueFormat, group > 0.0 ? 1.0 / group : 0.0);
            append(text[Pws], kValueFormat, std::hypot(phase, across));
            append(text[Gws], kValueFormat, group);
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

bool writeResultFiles(const std::string &folder, const std::vector<ResultFile> &files, std::string &error)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> written;
    auto removeWritten = [&]() {
        std::error_code ignored;
        for (const fs::path &path : written)
            fs::remove(path, ignored);
    };
    for (const ResultFile &file : files) {
        const fs::path path = fs::path(folder) / (file.first + kTemporarySuffix);
        std::FILE *stream = std::fopen(path.c_str(), "wb");
        if (!stream) {
            error = "cannot open " + path.string() + " for writing";
            removeWritten();
            return false;
        }
        written.push_back(path);
        const bool ok = std::fwrite(file.second.data(), 1, file.second.size(), stream) == file.second.size();
        if (std::fclose(stream) != 0 || !ok) {
            error = "cannot write " + path.string();
            removeWritten();
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code code;
        fs::rename(written[i], fs::path(folder) / files[i].first, code);
        if (code) {
            error = "cannot rename " + written[i].string() + ": " + code.message();
            removeWritten();
            return false;
        }
    }
    return true;
}

} // namespace kinesolv

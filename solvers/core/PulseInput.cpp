// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulseInput.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kinesolv {

namespace {

constexpr int kMaxLayers = 1000;
constexpr int kMaxSublayers = 1000;

/// The items of a line-structured text, read in order, each knowing its line.
class LineItems {
public:
    // Splits the text with getline into lines, and each line into whitespace-separated items. A
    // blank line is kept as an empty item list, so the index of each entry stays equal to its line
    // number minus one. Because '\r' counts as whitespace for >>, CRLF text yields the same items.
    LineItems(const std::string &text, std::string fileName)
        : m_file(std::move(fileName))
    {
        std::istringstream stream(text);
        std::string line;
        while (std::getline(stream, line)) {
            std::vector<std::string> items;
            std::istringstream words(line);
            std::string word;
            while (words >> word)
                items.push_back(word);
            m_lines.push_back(std::move(items));
        }
    }

    /// Items left on the current line (after skipping blank lines).
    std::size_t itemsOnLine()
    {
        // Moves the cursor past used-up and blank lines before counting, so the call itself
        // advances the position. For example, after all three items of a line are read, the next
        // call steps to the following line and returns its full count. It returns 0 only at the
        // end of the text.
        while (m_line < m_lines.size() && m_item >= m_lines[m_line].size()) {
            ++m_line;
            m_item = 0;
        }
        return m_line < m_lines.size() ? m_lines[m_line].size() - m_item : 0;
    }
    // Drops whatever is left of the current line, even unread items, and starts at the next line's
    // first item. The composite parser uses it to pass over the title line, which is read from the
    // raw text instead.
    void skipLine()
    {
        if (m_line < m_lines.size())
            ++m_line;
        m_item = 0;
    }

    // from_chars must consume the whole item, so "3.0", "12abc" and "+3" are rejected, and a value
    // outside int gives a nonzero ec and fails too. On any failure the message names the item.
    bool readInt(const std::string &what, int &value)
    {
        const std::string *item = next(what);
        if (!item)
            return false;
        const auto result = std::from_chars(item->data(), item->data() + item->size(), value);
        if (result.ec != std::errc() || result.ptr != item->data() + item->size())
            return fail(what + " should be an integer, found \"" + *item + "\"");
        return true;
    }

    // Strips one leading '+', which from_chars does not accept for doubles. It then requires the
    // whole rest of the item to parse, and rejects results that are not finite, so no NaN or
    // infinity reaches the problem.
    bool readDouble(const std::string &what, double &value)
    {
        const std::string *item = next(what);
        if (!item)
            return false;
        const char *first = item->data(), *last = first + item->size();
        if (first != last && *first == '+')
            ++first;
        const auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
            return fail(what + " should be a number, found \"" + *item + "\"");
        return true;
    }

    /// Reports @p message at the line of the item read last.
    bool fail(const std::string &message)
    {
        // Always returns false, so callers can write "return in.fail(...)". It also allows
        // "in.fail(...) || failed()", where failed() still runs and copies this message out. The
        // line is the 1-based line of the item last returned by next(), not of the cursor.
        m_error = m_file + ", line " + std::to_string(m_lastLine + 1) + ": " + message;
        return false;
    }
    const std::string &error() const { return m_error; }

private:
    // Skips blank and used-up lines, then hands out a pointer into m_lines. The pointer stays
    // valid because m_lines is only filled in the constructor. At the end it reports the total
    // line count and what was expected.
    const std::string *next(const std::string &what)
    {
        while (m_line < m_lines.size() && m_item >= m_lines[m_line].size()) {
            ++m_line;
            m_item = 0;
        }
        if (m_line >= m_lines.size()) {
            m_error = m_file + " ends early after line " + std::to_string(m_lines.size()) + ": " + what + " is missing";
            return nullptr;
        }
        // Recorded before the item is returned, so a range check failing right after the read
        // points at the line of the bad value.
        m_lastLine = m_line;
        return &m_lines[m_line][m_item++];
    }

    std::string m_file;
    std::vector<std::vector<std::string>> m_lines;
    // m_line and m_item form the read cursor; m_lastLine is the line index used by fail().
    std::size_t m_line = 0, m_item = 0, m_lastLine = 0;
    std::string m_error;
};

// Formats with 10 significant digits for error messages, so a value like 0.1 prints as written.
std::string number(double value)
{
    std::ostringstream stream;
    stream.precision(10);
    stream << value;
    return stream.str();
}

/// Plate flag, radius, load, direction, output, window and receiver: the common tail.
bool readRunTail(LineItems &in, PulseProblem &p)
{
    // The tail is read in a fixed order: plate flag, then the radius (shell only), load type,
    // frequency, direction, output, time window and receiver. The frequency is always present in
    // the file, even for loads that ignore it.
    int plate = 0;
    if (!in.readInt("the plate flag", plate))
        return false;
    if (plate != 0 && plate != 1)
        return in.fail("the plate flag must be 1 (plate) or 0 (shell), found " + std::to_string(plate));
    p.laminate.model = plate == 1 ? StructureModel::Plate : StructureModel::Shell;
    if (plate == 0) {
        if (!in.readDouble("the shell radius", p.laminate.radius))
            return false;
        // Needs the layers already filled in, since the radius must exceed half the total
        // thickness. For example, plies adding up to 0.1 require a radius above 0.05.
        const double half = 0.5 * p.laminate.totalThickness();
        if (!(p.laminate.radius > half))
            return in.fail("the shell radius must be above half the total thickness " + number(half) + " (found "
                           + number(p.laminate.radius) + ")");
    }
    int load = 0;
    if (!in.readInt("the load type", load))
        return false;
    if (load < 1 || load > 5)
        return in.fail("the load type must be 1 to 5, found " + std::to_string(load));
    // The cast is valid because 1 to 5 are exactly the LoadType codes Step to Sine.
    p.load = static_cast<LoadType>(load);
    if (!in.readDouble("the load frequency", p.frequency))
        return false;
    if ((p.load == LoadType::Harmonic || p.load == LoadType::Sine) && !(p.frequency > 0.0))
        return in.fail("the load frequency must be positive for a harmonic load (found " + number(p.frequency) + ")");
    if (!in.readInt("the load direction", p.direction))
        return false;
    if (p.direction < 1 || p.direction > 3)
        return in.fail("the load direction must be 1, 2 or 3, found " + std::to_string(p.direction));
    if (!in.readInt("the output component", p.output))
        return false;
    if (p.output < 1 || p.output > 3)
        return in.fail("the output component must be 1, 2 or 3, found " + std::to_string(p.output));
    // Both ends are read before the comparison, and readDouble has already excluded NaN. A window
    // from 2 to 2 therefore fails with "must end after it starts".
    if (!in.readDouble("the start of the time window", p.timeFrom) || !in.readDouble("the end of the time window", p.timeTo))
        return false;
    if (!(p.timeTo > p.timeFrom))
        return in.fail("the time window must end after it starts (from " + number(p.timeFrom) + " to "
                       + number(p.timeTo) + ")");
    if (!in.readDouble("the receiver position", p.receiver))
        return false;
    return true;
}

} // namespace

bool parseCompositeInput(const std::string &text, PulseProblem &result, std::string &error)
{
    PulseProblem p;
    LineItems in(text, "input.d");
    // Copies the reader's message into the caller's error. The result is assigned only at the end,
    // so on failure the caller's problem is left untouched.
    auto failed = [&]() {
        error = in.error();
        return false;
    };
    // Text made only of spaces, tabs and line breaks gets its own message instead of an "ends
    // early" one.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "input.d is empty";
        return false;
    }
    // The title is the whole first line.
    const std::size_t end = text.find('\n');
    // The title is the raw first line; substr with npos takes the whole text when there is no
    // newline. A trailing '\r' is removed for CRLF files.
    p.title = text.substr(0, end);
    if (!p.title.empty() && p.title.back() == '\r')
        p.title.pop_back();
    in.skipLine();
    int layers = 0, materials = 0;
    if (!in.readInt("the number of layers", layers))
        return failed();
    if (layers < 1 || layers > kMaxLayers)
        return (layers == 0 ? in.fail("the layer list is empty")
                            : in.fail("the number of layers must be 1 to " + std::to_string(kMaxLayers) + " (found "
                                      + std::to_string(layers) + ")"))
            || failed();
    if (!in.readInt("the number of materials", materials))
        return failed();
    if (materials < 1 || materials > kMaxLayers)
        return in.fail("the number of materials must be 1 to " + std::to_string(kMaxLayers) + " (found "
                       + std::to_string(materials) + ")")
            || failed();
    if (!in.readDouble("the band limit", p.band))
        return failed();
    if (!(p.band > 0.0))
        return in.fail("the band limit (dimensionless constant) must be positive, found " + number(p.band)) || failed();
    // Layout after the counts and band: one material-number/thickness pair per layer, then every
    // fibre angle, every density, every sub-layer count, and last the five constants of each
    // material.
    p.laminate.layers.resize(layers);
    for (int i = 0; i < layers; ++i) {
        Layer &layer = p.laminate.layers[i];
        const std::string name = "layer " + std::to_string(i + 1);
        if (!in.readInt("the material number of " + name, layer.type))
            return failed();
        if (layer.type < 1 || layer.type > materials)
            return in.fail("the material number of " + name + " must be 1 to " + std::to_string(materials) + " (found "
                           + std::to_string(layer.type) + ")")
                || failed();
        if (!in.readDouble("the thickness of " + name, layer.thickness))
            return failed();
        if (!(layer.thickness > 0.0))
            return in.fail("the thickness of " + name + " must be positive (found " + number(layer.thickness) + ")")
                || failed();
    }
    // Angles and densities go into temporaries because p.laminate.materials is sized only later.
    // Angles are taken without a range check.
    std::vector<double> angle(materials), density(materials);
    for (int m = 0; m < materials; ++m)
        if (!in.readDouble("the fibre angle of material " + std::to_string(m + 1), angle[m]))
            return failed();
    for (int m = 0; m < materials; ++m) {
        if (!in.readDouble("the density of material " + std::to_string(m + 1), density[m]))
            return failed();
        if (!(density[m] > 0.0))
            return in.fail("the density of material " + std::to_string(m + 1) + " must be positive (found "
                           + number(density[m]) + ")")
                || failed();
    }
    for (int i = 0; i < layers; ++i) {
        Layer &layer = p.laminate.layers[i];
        const std::string what = "the sub-layer count of layer " + std::to_string(i + 1);
        if (!in.readInt(what, layer.sublayers))
            return failed();
        if (layer.sublayers < 1 || layer.sublayers > kMaxSublayers)
            return in.fail(what + " must be 1 to " + std::to_string(kMaxSublayers) + " (found "
                           + std::to_string(layer.sublayers) + ")")
                || failed();
        // Cleared here and overwritten with the material's angle once all materials are read.
        layer.angle = 0.0;
    }
    p.laminate.materials.resize(materials);
    for (int m = 0; m < materials; ++m) {
        PlyMaterial &ply = p.laminate.materials[m];
        const std::string prefix = "material " + std::to_string(m + 1) + ": ";
        // Pointers and names run in the same order, so each value's error message names its
        // constant. The file order per material is E1, E2, G12, v12, v23.
        double *fields[5] = {&ply.e1, &ply.e2, &ply.g12, &ply.v12, &ply.v23};
        const char *names[5] = {"E1", "E2", "G12", "v12", "v23"};
        for (int f = 0; f < 5; ++f)
            if (!in.readDouble(prefix + names[f], *fields[f]))
                return failed();
        // Densities are stored relative to material 1, which is positive by the check above. For
        // example, 1600 and 2400 give ratios 1 and 1.5.
        ply.densityRatio = density[m] / density[0];
        std::string why;
        if (!checkPlyMaterial(ply, why))
            return in.fail(prefix + why) || failed();
    }
    // Material numbers are 1-based and were range-checked, so type - 1 is a valid index into
    // angle.
    for (Layer &layer : p.laminate.layers)
        layer.angle = angle[layer.type - 1];
    if (!readRunTail(in, p))
        return failed();
    result = std::move(p);
    return true;
}

bool parseGradedInput(const std::string &text, PulseProblem &result, std::string &error)
{
    PulseProblem p;
    LineItems in(text, "inputfgm.dat");
    auto failed = [&]() {
        error = in.error();
        return false;
    };
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "inputfgm.dat is empty";
        return false;
    }
    // Material lines (E, density, v) until the line that holds the layer count alone.
    struct Isotropic {
        double e, density, v;
    };
    std::vector<Isotropic> materials;
    // Material lines continue while the current line holds two or more items. The first line with
    // a single item ends them and is read as the layer count.
    while (in.itemsOnLine() >= 2) {
        if (in.itemsOnLine() != 3) {
            // One item is read first only to move the reported line onto this malformed line; a
            // non-numeric first item gets the number message instead.
            double ignored = 0.0;
            if (!in.readDouble("a material line", ignored))
                return failed();
            return in.fail("a material line holds E, the density and v (three numbers)") || failed();
        }
        Isotropic m{};
        const std::string prefix = "material " + std::to_string(materials.size() + 1) + ": ";
        if (!in.readDouble(prefix + "E", m.e) || !in.readDouble(prefix + "the density", m.density)
            || !in.readDouble(prefix + "v", m.v))
            return failed();
        if (!(m.e > 0.0) || !(m.density > 0.0))
            return in.fail(prefix + "E and the density must be positive (E = " + number(m.e) + ", density = "
                           + number(m.density) + ")")
                || failed();
        // The open interval (-1, 0.5) for v also keeps 1 + v nonzero in the shear modulus below.
        if (!(m.v > -1.0 && m.v < 0.5))
            return in.fail(prefix + "v must lie between -1 and 0.5 (found " + number(m.v) + ")") || failed();
        materials.push_back(m);
    }
    int layers = 0;
    if (!in.readInt("the number of layers", layers))
        return failed();
    // Checked only after the count line is read, so the error points at that line.
    if (materials.size() != 2)
        return in.fail("a graded plate needs exactly two materials, found " + std::to_string(materials.size()))
            || failed();
    if (layers < 1 || layers > kMaxLayers)
        return (layers == 0 ? in.fail("the layer list is empty")
                            : in.fail("the number of layers must be 1 to " + std::to_string(kMaxLayers) + " (found "
                                      + std::to_string(layers) + ")"))
            || failed();
    // Fractions and thicknesses alternate, with one extra fraction at the end. For two layers the
    // order is f1 t1 f2 t2 f3, so layers + 1 fractions are kept.
    std::vector<double> fraction(layers + 1);
    p.laminate.layers.resize(layers);
    for (int i = 0; i <= layers; ++i) {
        const std::string name = i < layers ? "layer " + std::to_string(i + 1) : "the last layer";
        const std::string what = i < layers ? "the volume fraction of " + name : "the volume fraction of the last layer";
        if (!in.readDouble(what, fraction[i]))
            return failed();
        if (!(fraction[i] >= 0.0 && fraction[i] <= 1.0))
            return in.fail(what + " must lie between 0 and 1 (found " + number(fraction[i]) + ")") || failed();
        if (i < layers) {
            Layer &layer = p.laminate.layers[i];
            if (!in.readDouble("the thickness of " + name, layer.thickness))
                return failed();
            if (!(layer.thickness > 0.0))
                return in.fail("the thickness of " + name + " must be positive (found " + number(layer.thickness) + ")")
                    || failed();
        }
    }
    // Copied so the grading lambdas can capture them by value and outlive materials.
    const Isotropic one = materials[0], two = materials[1];
    auto isotropic = [](double e, double v, double densityRatio) {
        PlyMaterial m;
        m.e1 = m.e2 = e;
        // Isotropic shear modulus; for example, E = 200 and v = 0.25 give G12 = 80.
        m.g12 = e / (2.0 * (1.0 + v));
        m.v12 = m.v23 = v;
        m.densityRatio = densityRatio;
        return m;
    };
    // Only material 1 is listed, as the reference with density ratio 1; the graded layers supply
    // their properties through grading.
    p.laminate.materials = {isotropic(one.e, one.v, 1.0)};
    for (int i = 0; i < layers; ++i) {
        const double bottom = fraction[i], top = fraction[i + 1];
        // s = 0 is the layer's bottom and s = 1 its top. With fractions 1 and 0.5, s = 0.5 gives f
        // = 0.75, so E = 0.75 E1 + 0.25 E2, and the density is divided by material 1's.
        p.laminate.layers[i].grading = [=](double s) {
            const double f = bottom + (top - bottom) * s; // volume fraction of material 1
            return isotropic(f * one.e + (1.0 - f) * two.e, f * one.v + (1.0 - f) * two.v,
                             (f * one.density + (1.0 - f) * two.density) / one.density);
        };
    }
    // This format carries no band limit, so the default is used.
    p.band = kDefaultBand;
    if (!readRunTail(in, p))
        return failed();
    // Set after the tail because this format has no title line.
    p.title = "FGM";
    result = std::move(p);
    return true;
}

bool parseForceTable(const std::string &text, ForceTable &table, std::string &error)
{
    // A "#" starts a comment that runs to the end of its line; what is left on a line is
    // nothing or one sample, its time and its force.
    std::string samples;
    {
        // First pass: comments are cut off and each line must hold zero or two items, reported
        // with its own 1-based line number.
        std::istringstream stream(text);
        std::string line;
        int lineNumber = 0;
        while (std::getline(stream, line)) {
            ++lineNumber;
            if (const auto hash = line.find('#'); hash != std::string::npos)
                line.erase(hash);
            std::istringstream words(line);
            std::string word;
            int count = 0;
            while (words >> word)
                ++count;
            if (count != 0 && count != 2) {
                error = "force.dat, line " + std::to_string(lineNumber) +
                        ": a sample is a time and a force, found " + std::to_string(count) +
                        (count == 1 ? " item" : " items");
                return false;
            }
            // Every line is appended, empty ones too, so line numbers reported by the second pass
            // match the original text.
            samples += line;
            samples += '\n';
        }
    }
    LineItems in(samples, "force.dat");
    ForceTable t;
    // Second pass: the items are read in pairs until none remain. The first pass guarantees they
    // pair up on each line.
    while (in.itemsOnLine() > 0) {
        const std::string what = "sample " + std::to_string(t.time.size() + 1);
        double time = 0.0, value = 0.0;
        if (!in.readDouble("the time of " + what, time) || !in.readDouble("the value of " + what, value)) {
            error = in.error();
            return false;
        }
        // Equal times are accepted; only a time smaller than the previous sample's is rejected.
        if (!t.time.empty() && time < t.time.back()) {
            in.fail("the time of " + what + " (" + number(time) + ") is before the one of the sample above");
            error = in.error();
            return false;
        }
        t.time.push_back(time);
        t.value.push_back(value);
    }
    // A text with only comments or blank lines passes both passes and ends here.
    if (t.time.empty()) {
        error = "force.dat holds no sample";
        return false;
    }
    table = std::move(t);
    return true;
}

bool readTextFile(const std::string &path, std::string &text, std::string &error)
{
    // Binary mode keeps the bytes unchanged, including any '\r', which the parsers treat as
    // whitespace or strip from the title.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path + " for reading";
        return false;
    }
    std::ostringstream stream;
    stream << file.rdbuf();
    // bad() signals a read error after opening; an empty file still succeeds with empty text,
    // which the parsers then reject.
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    text = stream.str();
    return true;
}

} // namespace kinesolv

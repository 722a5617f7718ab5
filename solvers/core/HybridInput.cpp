// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/HybridInput.h"

#include "core/ModelLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kinesolv {

namespace {

// Each layer's sub-layer cap and the cap on the sum of all layers use the same value from the
// model limits, so one layer may use up the whole budget.
constexpr int kMaxLayers = modellimits::kMaxLayers;
constexpr int kMaxSublayers = modellimits::kMaxSublayers;
constexpr int kMaxTotalSublayers = modellimits::kMaxSublayers;

/// At most this many bytes of a bad item are quoted in a message.
constexpr std::size_t kQuoteLength = 60;

// One whitespace-separated item and the line it sits on; items never span a line break, so one
// line number is enough for messages.
struct Token {
    std::string text;
    int line = 0;
};

/// Reads the items of the file one after another and reports what was expected where.
class TokenReader {
public:
    // Splits everything after the first line into tokens at ASCII blanks; all tokens are kept up
    // front so that readComplexReal can look ahead and lastLine can look back.
    explicit TokenReader(const std::string &text)
    {
        int line = 1;
        std::size_t position = 0;
        // The description is the whole first line, blanks included.
        const std::size_t end = text.find('\n');
        // Without a newline the whole text is the description and no items remain, so the first
        // readInt reports the layer count as missing.
        m_description = text.substr(0, end == std::string::npos ? text.size() : end);
        if (!m_description.empty() && m_description.back() == '\r')
            m_description.pop_back();
        position = end == std::string::npos ? text.size() : end;
        std::string current;
        for (; position < text.size(); ++position) {
            const char c = text[position];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                if (!current.empty())
                    m_tokens.push_back({current, line});
                current.clear();
                if (c == '\n')
                    ++line;
            } else {
                current += c;
            }
        }
        if (!current.empty())
            m_tokens.push_back({current, line});
    }

    const std::string &description() const { return m_description; }
    const std::string &error() const { return m_error; }

    bool readInt(const char *what, int &value)
    {
        const Token *token = next(what);
        if (!token)
            return false;
        const char *first = token->text.data();
        const char *last = first + token->text.size();
        // from_chars must consume the whole item, so "12abc" or "1.5" stops early and fails; a
        // leading '+' or a value outside int fails too.
        const auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc() || result.ptr != last)
            return fail(*token, what, "an integer");
        return true;
    }

    bool readDouble(const char *what, double &value)
    {
        const Token *token = next(what);
        if (!token)
            return false;
        if (!parseDouble(token->text, value))
            return fail(*token, what, "a number");
        return true;
    }

    /// A real wave number written as a complex pair "( re,im )"; a plain number is taken too.
    bool readComplexReal(const char *what, double &value)
    {
        const Token *token = next(what);
        if (!token)
            return false;
        std::string pair = token->text;
        const int line = token->line;
        if (!pair.empty() && pair.front() == '(') {
            // Gather tokens up to the closing bracket: "(", "1.6,0.0", ")" or "( 1.6,0.0 )".
            for (int extra = 0; pair.back() != ')' && extra < 4; ++extra) {
                if (m_next >= m_tokens.size())
                    break;
                pair += m_tokens[m_next++].text;
            }
            if (pair.back() != ')')
                return fail({pair, line}, what, "a bracketed pair like ( 1.0,0.0 )");
            // The front is '(' and the back is ')', so the text has at least two bytes; "()"
            // leaves an empty string, which the comma test rejects.
            pair = pair.substr(1, pair.size() - 2);
            const std::size_t comma = pair.find(',');
            double imaginary = 0.0;
            if (comma == std::string::npos || !parseDouble(pair.substr(0, comma), value)
                || !parseDouble(pair.substr(comma + 1), imaginary))
                return fail({"(" + pair + ")", line}, what, "a bracketed pair like ( 1.0,0.0 )");
            // -0.0 compares equal to zero and is accepted.
            if (imaginary != 0.0)
                return fail({"(" + pair + ")", line}, what, "a real wave number (imaginary part 0)");
            return true;
        }
        // A bare number such as "1.6" is read as the real part.
        if (!parseDouble(pair, value))
            return fail(*token, what, "a bracketed pair like ( 1.0,0.0 )");
        return true;
    }

    // The line of the most recently consumed token, or 1 before any; invalid() uses it so that a
    // range error points at the value just read.
    int lastLine() const { return m_next == 0 ? 1 : m_tokens[m_next - 1].line; }

    // Always returns false, so callers can write invalid(...) || failed() to set the message and
    // copy it out in one expression.
    bool invalid(const char *what, const std::string &reason)
    {
        m_error = "hybrid.d, line " + std::to_string(lastLine()) + ": " + what + " " + reason;
        return false;
    }

private:
    static bool parseDouble(const std::string &text, double &value)
    {
        const char *first = text.data();
        const char *last = first + text.size();
        // from_chars rejects a leading '+', so one is skipped here; isfinite then rejects "inf"
        // and "nan", which from_chars accepts, and an out-of-range value fails on ec.
        if (first != last && *first == '+')
            ++first;
        const auto result = std::from_chars(first, last, value);
        return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
    }

    // Hands out tokens in order; at the end of the file it records that the named item is missing,
    // citing the line of the last item read.
    const Token *next(const char *what)
    {
        if (m_next >= m_tokens.size()) {
            m_error = "hybrid.d ends early after line " + std::to_string(lastLine()) + ": "
                + what + " is missing";
            return nullptr;
        }
        return &m_tokens[m_next++];
    }

    bool fail(const Token &token, const char *what, const char *expected)
    {
        m_error = "hybrid.d, line " + std::to_string(token.line) + ": " + what + " should be "
            + expected + ", found \"" + quoteItem(token.text) + "\"";
        return false;
    }

    std::string m_description;
    std::vector<Token> m_tokens;
    // Index of the next unread token.
    std::size_t m_next = 0;
    std::string m_error;
};

// Formats values for messages with ten significant digits.
std::string number(double value)
{
    std::ostringstream stream;
    stream.precision(10);
    stream << value;
    return stream.str();
}

} // namespace

std::string quoteItem(const std::string &item)
{
    std::string text;
    // Copies at most kQuoteLength bytes; bytes below 0x20 and 0x7f become '?', while bytes from
    // 0x80 up pass through unchanged.
    for (std::size_t i = 0; i < item.size() && i < kQuoteLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(item[i]);
        text += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    if (item.size() > kQuoteLength)
        text += "...";
    return text;
}

double HybridInput::totalThickness() const
{
    double sum = 0.0;
    for (const Layer &layer : layers)
        sum += layer.thickness;
    return sum;
}

bool checkPlyMaterial(const PlyMaterial &m, std::string &error)
{
    // Written as !(x > 0) so that NaN fails too.
    if (!(m.e1 > 0.0) || !(m.e2 > 0.0) || !(m.g12 > 0.0)) {
        error = "E1, E2 and G12 must be positive (E1 = " + number(m.e1) + ", E2 = " + number(m.e2)
            + ", G12 = " + number(m.g12) + ")";
        return false;
    }
    if (!(m.densityRatio > 0.0)) {
        error = "the density ratio must be positive (found " + number(m.densityRatio) + ")";
        return false;
    }
    // Normal compliance block of a transversely isotropic ply (E3 = E2, v13 = v12), scaled by E2;
    // with G23 = E2 / (2 (1 + v23)) > 0 it must be positive definite.
    const double r = m.e2 / m.e1;
    // The block is [[r, -v12 r, -v12 r], [-v12 r, 1, -v23], [-v12 r, -v23, 1]], positive definite
    // when r, minor2 and det are all positive. Example: e1 = e2 and v12 = v23 = 0.3 give minor2 =
    // 0.91 and det = 0.91 - 0.117 - 0.117 = 0.676.
    const double s11 = r, s12 = -m.v12 * r, s22 = 1.0, s23 = -m.v23;
    const double minor2 = s11 * s22 - s12 * s12;
    // Cofactor expansion along the first row of that symmetric 3 x 3 block.
    const double det = s11 * (s22 * s22 - s23 * s23) - s12 * (s12 * s22 - s23 * s12)
        + s12 * (s12 * s23 - s22 * s12);
    // v23 > -1 keeps G23 positive.
    if (!(m.v23 > -1.0) || !(minor2 > 0.0) || !(det > 0.0)) {
        error = "the Poisson ratios v12 = " + number(m.v12) + " and v23 = " + number(m.v23)
            + " make the stiffness not positive definite";
        return false;
    }
    // The shared material limits then bound the moduli and the density ratio; the result is
    // success only when they return an empty text.
    error = modellimits::checkMaterial(m.e1, m.e2, m.g12, m.v12, m.v23, m.densityRatio);
    return error.empty();
}

// Values go into a local copy and reach result only at the end, so result is left unchanged on any
// failure.
bool parseHybridInput(const std::string &text, HybridInput &result, std::string &error)
{
    HybridInput input;
    TokenReader reader(text);
    auto failed = [&]() {
        error = reader.error();
        return false;
    };
    // Only blanks, tabs and line breaks count as empty here.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "hybrid.d is empty";
        return false;
    }
    // No item may hold a NUL byte (a reader that stops there would take what precedes it).
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        error = "hybrid.d, line " + std::to_string(line) + ": holds a NUL byte; the file is malformed";
        return false;
    }
    input.description = reader.description();

    int layerCount = 0, typeCount = 0, one = 0;
    if (!reader.readInt("the number of layers", layerCount))
        return failed();
    if (layerCount < 1 || layerCount > kMaxLayers)
        return reader.invalid("the number of layers", "must be 1 to " + std::to_string(kMaxLayers)
                                  + " (found " + std::to_string(layerCount) + ")")
            || failed();
    if (!reader.readInt("the number of material types", typeCount))
        return failed();
    if (typeCount < 1 || typeCount > kMaxLayers)
        return reader.invalid("the number of material types", "must be 1 to " + std::to_string(kMaxLayers)
                                  + " (found " + std::to_string(typeCount) + ")")
            || failed();
    if (!reader.readInt("the constant after the type count", one))
        return failed();

    // The file gives one field for every layer before the next field: all types, then all angles,
    // all thicknesses and all sub-layer counts.
    input.layers.resize(layerCount);
    for (int i = 0; i < layerCount; ++i) {
        const std::string what = "the material type of layer " + std::to_string(i + 1);
        if (!reader.readInt(what.c_str(), input.layers[i].type))
            return failed();
        if (input.layers[i].type < 1 || input.layers[i].type > typeCount)
            return reader.invalid(what.c_str(), "must be 1 to " + std::to_string(typeCount) + " (found "
                                      + std::to_string(input.layers[i].type) + ")")
                || failed();
    }
    for (int i = 0; i < layerCount; ++i) {
        const std::string what = "the fibre angle of layer " + std::to_string(i + 1);
        if (!reader.readDouble(what.c_str(), input.layers[i].angle))
            return failed();
    }
    for (int i = 0; i < layerCount; ++i) {
        const std::string what = "the thickness of layer " + std::to_string(i + 1);
        if (!reader.readDouble(what.c_str(), input.layers[i].thickness))
            return failed();
        if (!(input.layers[i].thickness > 0.0))
            return reader.invalid(what.c_str(), "must be positive (found " + number(input.layers[i].thickness) + ")")
                || failed();
    }
    for (int i = 0; i < layerCount; ++i) {
        const std::string what = "the sub-layer count of layer " + std::to_string(i + 1);
        if (!reader.readInt(what.c_str(), input.layers[i].sublayers))
            return failed();
        if (input.layers[i].sublayers < 1 || input.layers[i].sublayers > kMaxSublayers)
            return reader.invalid(what.c_str(), "must be 1 to " + std::to_string(kMaxSublayers) + " (found "
                                      + std::to_string(input.layers[i].sublayers) + ")")
                || failed();
    }
    // Summed in a long; each count is already at most kMaxSublayers.
    long totalSublayers = 0;
    for (const Layer &layer : input.layers)
        totalSublayers += layer.sublayers;
    if (totalSublayers > kMaxTotalSublayers)
        return reader.invalid("the sub-layer counts", "add up to " + std::to_string(totalSublayers) + "; at most "
                                  + std::to_string(kMaxTotalSublayers) + " are supported")
            || failed();
    input.materials.resize(typeCount);
    for (int t = 0; t < typeCount; ++t) {
        PlyMaterial &m = input.materials[t];
        const std::string prefix = "material " + std::to_string(t + 1) + ": ";
        // The six constants of a material are read in this fixed order.
        const std::string names[6] = {prefix + "E1", prefix + "E2", prefix + "G12",
                                      prefix + "v12", prefix + "v23", prefix + "the density ratio"};
        double *fields[6] = {&m.e1, &m.e2, &m.g12, &m.v12, &m.v23, &m.densityRatio};
        for (int f = 0; f < 6; ++f)
            if (!reader.readDouble(names[f].c_str(), *fields[f]))
                return failed();
        std::string why;
        if (!checkPlyMaterial(m, why))
            return reader.invalid(("material " + std::to_string(t + 1) + ":").c_str(), why) || failed();
    }
    int model = 0;
    if (!reader.readInt("the structure model", model))
        return failed();
    if (model != 0 && model != 1)
        return reader.invalid("the structure model", "must be 0 (plate) or 1 (shell), found " + std::to_string(model))
            || failed();
    // Cast only after the value is known to be 0 or 1.
    input.model = static_cast<StructureModel>(model);
    // The radius is read only for a shell; a plate keeps radius 0.
    if (input.model == StructureModel::Shell) {
        if (!reader.readDouble("the shell radius", input.radius))
            return failed();
        // Needs every thickness read already; the limit check below tests this bound again and
        // adds upper limits on the radius.
        const double half = 0.5 * input.totalThickness();
        if (!(input.radius > half))
            return reader.invalid("the shell radius", "must be above half the total thickness " + number(half)
                                      + " (found " + number(input.radius) + ")")
                || failed();
    }
    int output = 0;
    if (!reader.readInt("the output option", output))
        return failed();
    if (output != 0 && output != 1)
        return reader.invalid("the output option",
                              "must be 1 (dispersion) or 0 (wave surface), found " + std::to_string(output))
            || failed();
    input.output = static_cast<OutputOption>(output);
    if (input.output == OutputOption::Dispersion) {
        if (!reader.readDouble("the propagation angle", input.angle))
            return failed();
        if (!reader.readComplexReal("the minimum wave number", input.minWaveNumber))
            return failed();
        // Zero is allowed as the lower end; the shared check later requires any non-zero value to
        // reach its floor.
        if (!(input.minWaveNumber >= 0.0))
            return reader.invalid("the minimum wave number", "must not be negative (found "
                                      + number(input.minWaveNumber) + ")")
                || failed();
        if (!reader.readComplexReal("the maximum wave number", input.maxWaveNumber))
            return failed();
        // Equal ends pass.
        if (input.minWaveNumber > input.maxWaveNumber)
            return reader.invalid("the minimum wave number", number(input.minWaveNumber)
                                      + " is above the maximum wave number " + number(input.maxWaveNumber))
                || failed();
    } else {
        if (!reader.readComplexReal("the wave number", input.waveNumber))
            return failed();
        // Zero is refused here, unlike in the dispersion range.
        if (!(input.waveNumber > 0.0))
            return reader.invalid("the wave number", "of a wave-surface run must be positive (found "
                                      + number(input.waveNumber) + ")")
                || failed();
    }
    // Checks again against the shared limits, which add the thickness-ratio, length, radius-ratio,
    // angle and wave-number range tests the reader does not make; its message carries no line
    // number.
    modellimits::Model limits;
    for (const Layer &layer : input.layers) {
        limits.thickness.push_back(layer.thickness);
        limits.sublayers.push_back(layer.sublayers);
        limits.fibreAngle.push_back(layer.angle);
    }
    limits.shell = input.model == StructureModel::Shell;
    limits.radius = input.radius;
    limits.dispersion = input.output == OutputOption::Dispersion;
    limits.angle = input.angle;
    limits.minWaveNumber = input.minWaveNumber;
    limits.maxWaveNumber = input.maxWaveNumber;
    limits.waveNumber = input.waveNumber;
    if (const std::string why = modellimits::check(limits); !why.empty()) {
        error = "hybrid.d: " + why;
        return false;
    }
    result = std::move(input);
    return true;
}

bool readHybridInput(const std::string &path, HybridInput &input, std::string &error)
{
    // Binary mode keeps every byte, so "\r\n" reaches the tokenizer, which treats '\r' as a blank
    // and strips it from the description.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path + " for reading";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // bad() flags a read failure; reaching the end of the file is normal once rdbuf has copied
    // everything.
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return parseHybridInput(text.str(), input, error);
}

} // namespace kinesolv

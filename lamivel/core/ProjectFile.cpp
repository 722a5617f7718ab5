// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProjectFile.h"

#include "core/Format.h"
#include "core/TextOut.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// An item of the free-form tail with its 1-based line, so an error names the line the bad item
// stood on.
struct Token {
    QString text;
    int line = 0;
};

// Refuses anything that does not parse or is not finite, and leaves `value` untouched on failure;
// finiteFloat keeps the same rule for floats.
bool finiteDouble(const QString& text, double& value)
{
    double parsed = 0;
    if (!Format::parseDouble(text, parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool finiteFloat(const QString& text, float& value)
{
    float parsed = 0;
    if (!Format::parseFloat(text, parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

QByteArray FormatProjectFile(const ProjectOptions& options, const QStringList& materials,
                             const std::vector<CLayerConstant>& layers)
{
    QByteArray out;
    appendOneLine(out, options.description);
    out += '\n';
    appendFormat(out, "%d\n", int(layers.size()));
    appendFormat(out, "%d\n", int(materials.size()));
    for (const QString& name : materials) {
        appendOneLine(out, name);
        out += '\n';
    }
    for (const CLayerConstant& layer : layers) {
        appendFormat(out, "%d ", layer.m_nLayer);
        appendOneLine(out, layer.m_strMaterial);
        appendFormat(out, " %.4lf %d %.3lf %d\n", layer.m_dThickness, layer.m_nSublayers,
                     layer.m_dAngle, layer.m_nType);
    }
    appendFormat(out, "%d \n", options.model);
    // The radius is written only for model 1, the same condition under which ParseProjectFile
    // expects it.
    if (options.model == 1)
        appendFormat(out, "%.2f\n", double(options.radius));
    appendFormat(out, "%d \n", options.output);
    if (options.output == 1) {
        appendFormat(out, "%.2lf\n", options.angle);
        appendFormat(out, "%.1lf ", double(options.minWaveNo));
        appendFormat(out, "%.1lf", double(options.maxWaveNo));
    } else {
        appendFormat(out, "%.2lf", double(options.waveNo));
    }
    return out;
}

bool ParseProjectFile(const QByteArray& text, ProjectFileData& data, QString& error)
{
    // Splitting on LF and dropping a trailing CR lets CRLF files read the same as LF ones.
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A line break after the last item ends the last line; it starts no empty one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    auto fail = [&error](int line, const QString& what) {
        error = QStringLiteral("Line %1 of the project file is wrong: %2").arg(line).arg(what);
        return false;
    };
    if (text.isEmpty())
        return fail(1, QStringLiteral("the file is empty."));
    // A project file is text: a NUL byte would cut a name or a number short wherever it is
    // read as a C string, so the file is refused whole.
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        return fail(int(text.left(nul).count('\n')) + 1,
                    QStringLiteral("it holds a NUL byte, which no project file has."));

    // value(0) gives an empty string rather than failing; the first line is taken verbatim as the
    // description.
    data.options.description = lines.value(0);
    int next = 1; // index of the next line to read

    // Each count must be a non-negative integer alone on its line; next + 1 turns the 0-based
    // index into the line number shown.
    auto readCount = [&](const char* what, int& count) {
        if (next >= lines.size())
            return fail(next + 1, QStringLiteral("the file ends before the %1.").arg(QLatin1String(what)));
        if (!Format::parseInt(lines[next], count) || count < 0)
            return fail(next + 1, QStringLiteral("\"%1\" is not a valid %2.")
                                      .arg(Format::quoteItem(lines[next].trimmed()), QLatin1String(what)));
        ++next;
        return true;
    };
    int layerCount = 0;
    int materialCount = 0;
    if (!readCount("number of layers", layerCount) || !readCount("number of materials", materialCount))
        return false;

    data.materials.clear();
    // Names are taken verbatim, one per line, so a blank line counts as an empty name.
    for (int m = 0; m < materialCount; ++m) {
        if (next >= lines.size())
            return fail(next + 1, QStringLiteral("the file ends after %1 of the %2 material names.")
                                      .arg(m).arg(materialCount));
        data.materials << lines[next++];
    }

    // The writer puts exactly one blank between the items; hand-edited files may have more.
    static const QRegularExpression exact(QStringLiteral("^(\\S+) (.*) (\\S+) (\\S+) (\\S+) (\\S+)$"));
    // Tried only when the exact pattern fails: runs of blanks or tabs are allowed between items
    // and around the line, and the lazy name still takes all but the last four items, without the
    // blanks around it.
    static const QRegularExpression loose(
        QStringLiteral("^\\s*(\\S+)\\s+(.*?)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)\\s*$"));
    data.layers.clear();
    for (int l = 0; l < layerCount; ++l) {
        if (next >= lines.size())
            return fail(next + 1, QStringLiteral("the file ends after %1 of the %2 layer lines.")
                                      .arg(l).arg(layerCount));
        const QString& line = lines[next];
        // The greedy name group backtracks until exactly four items remain, so "3 carbon fibre
        // 0.1250 4 45.000 1" gives layer 3, material "carbon fibre" and the last four numbers.
        QRegularExpressionMatch match = exact.match(line);
        if (!match.hasMatch())
            match = loose.match(line);
        CLayerConstant layer;
        // All five numbers must parse; the name is the only free field, and it is empty when two
        // blanks separate the layer number from the thickness.
        if (!match.hasMatch() || !Format::parseInt(match.captured(1), layer.m_nLayer)
            || !finiteDouble(match.captured(3), layer.m_dThickness)
            || !Format::parseInt(match.captured(4), layer.m_nSublayers)
            || !finiteDouble(match.captured(5), layer.m_dAngle)
            || !Format::parseInt(match.captured(6), layer.m_nType))
            return fail(next + 1, QStringLiteral("\"%1\" is not a layer line (layer, material, "
                                                 "thickness, sub-layers, angle, type).")
                                      .arg(Format::quoteItem(line)));
        layer.m_strMaterial = match.captured(2);
        data.layers.push_back(layer);
        ++next;
    }

    // The rest is read item by item; line breaks between the items carry no meaning.
    QList<Token> tokens;
    // Items are split on blanks and then on tabs, each tagged with its 1-based line number.
    for (int i = next; i < lines.size(); ++i) {
        for (const QString& item : lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            for (const QString& part : item.split(QLatin1Char('\t'), Qt::SkipEmptyParts))
                tokens.append({part, i + 1});
        }
    }
    int position = 0;
    // Running out of items reports the file's last line, since the missing item has no line of its
    // own.
    auto take = [&](const char* what, Token& token) {
        if (position >= tokens.size())
            return fail(lines.size(), QStringLiteral("the file ends before the %1.").arg(QLatin1String(what)));
        token = tokens[position++];
        return true;
    };
    auto bad = [&](const Token& token, const char* what) {
        return fail(token.line, QStringLiteral("\"%1\" is not a valid %2.").arg(Format::quoteItem(token.text), QLatin1String(what)));
    };

    ProjectOptions& options = data.options;
    Token token;
    if (!take("structure model", token))
        return false;
    // Model and output accept only 0 or 1, and each decides which items follow, as in
    // FormatProjectFile's branches.
    if (!Format::parseInt(token.text, options.model) || (options.model != 0 && options.model != 1))
        return bad(token, "structure model (0 plate, 1 shell)");
    if (options.model == 1) {
        if (!take("radius", token))
            return false;
        if (!finiteFloat(token.text, options.radius))
            return bad(token, "radius");
    }
    if (!take("output option", token))
        return false;
    if (!Format::parseInt(token.text, options.output) || (options.output != 0 && options.output != 1))
        return bad(token, "output option (1 dispersion, 0 wave surface)");
    if (options.output == 1) {
        if (!take("propagation angle", token))
            return false;
        if (!finiteDouble(token.text, options.angle))
            return bad(token, "propagation angle");
        if (!take("smallest wave number", token))
            return false;
        if (!finiteFloat(token.text, options.minWaveNo))
            return bad(token, "smallest wave number");
        if (!take("largest wave number", token))
            return false;
        if (!finiteFloat(token.text, options.maxWaveNo))
            return bad(token, "largest wave number");
    } else {
        if (!take("wave number", token))
            return false;
        if (!finiteFloat(token.text, options.waveNo))
            return bad(token, "wave number");
    }
    // Items left over after the last expected one are ignored. On any earlier failure `data` may
    // already hold the description, names, layers or options read so far.
    return true;
}

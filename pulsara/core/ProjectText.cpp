// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProjectText.h"

#include "core/ExactText.h"
#include "core/Format.h"
#include "core/ProjectTitle.h"
#include "core/TextOut.h"

#include <QStringList>

#include <climits>
#include <cmath>

namespace {

/// The fixed formats of the numbers; each is widened to what the file's readers need only
/// where it would change the value.
constexpr const char* kFloat6 = "%f";
// Four decimals serve the material constants, frequency, receiving point, thicknesses and volume
// fractions; two decimals serve the shell radius and the time window; %f serves the dimensionless
// constant.
constexpr const char* kFixed4 = "%.4f";
constexpr const char* kFixed2 = "%.2f";

// Name, number, then E1, E2, G12, v12, v23, angle and density, each separated by two blanks;
// ProjectParser::materials reads the last eight items as these numbers and the text before them as
// the name, so a name may hold blanks.
void appendMaterialLine(QByteArray& out, const CMateCon& material)
{
    appendOneLine(out, material.m_strName);
    // The two blanks before the number are the pair nameBefore strips from the end of the name
    // when reading back.
    appendFormat(out, "  %d  ", material.m_nNumber);
    for (double value : {material.m_dE1, material.m_dE2, material.m_dG12, material.m_dV12,
                         material.m_dV23}) {
        appendExact(out, kFixed4, value);
        out += "  ";
    }
    appendExact(out, kFixed4, material.m_fAngle);
    out += "  ";
    appendExact(out, kFixed4, material.m_dDensity);
    out += '\n';
}

/// Model line and, for a shell, the radius line.
void appendModel(QByteArray& out, int plate, float radius)
{
    // The trailing blank is harmless because readers split on white space. Model 0 is a shell and
    // gets a radius line; model 1, a plate, gets none.
    appendFormat(out, "%d \n", plate);
    if (plate == 0) {
        appendExact(out, kFixed2, radius);
        out += '\n';
    }
}

/// Load type and frequency, directions, time window, receiving point.
void appendLoad(QByteArray& out, int loadType, double frequency, int loadDir, int output,
                float timeFrom, float timeTo, float receiveX)
{
    // Four lines with 2, 2, 2 and 1 items: type and frequency, load direction and output
    // component, time window, receiving point, in the order ProjectParser::load reads them.
    appendFormat(out, "%d    ", loadType);
    appendExact(out, kFixed4, frequency);
    appendFormat(out, "\n%d    %d\n", loadDir, output);
    appendExact(out, kFixed2, timeFrom);
    out += "    ";
    appendExact(out, kFixed2, timeTo);
    out += '\n';
    appendExact(out, kFixed4, receiveX);
    out += '\n';
}

/// One line of a project file split into its blank-separated items, with where each starts.
struct Line {
    int number = 0; ///< 1-based line number in the file
    QString text;
    QStringList items;
    // Character offset in text of each item, parallel to items; nameBefore uses them to cut names
    // that contain blanks out of the raw line.
    QList<int> starts;
};

// Holds every line of the text at once with a cursor m_next; ProjectParser consumes lines through
// atItems, current and advance.
class ProjectLines {
public:
    explicit ProjectLines(const QByteArray& bytes)
    {
        // The text is decoded as UTF-8 and split at LF, so a text ending in LF has a final empty
        // line that still counts for lastLineNumber: "a\nb\n" gives three lines. Even empty bytes
        // give one line, so first() always has a line to return.
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            Line line;
            line.number = i + 1;
            line.text = lines[i];
            // Dropping a CR left before the LF makes CRLF files parse like LF files.
            if (line.text.endsWith(QLatin1Char('\r')))
                line.text.chop(1);
            int pos = 0;
            const int size = int(line.text.size());
            // Items are maximal runs of non-space characters; starts records where each run
            // begins.
            while (pos < size) {
                while (pos < size && line.text[pos].isSpace())
                    ++pos;
                if (pos >= size)
                    break;
                const int start = pos;
                while (pos < size && !line.text[pos].isSpace())
                    ++pos;
                line.items << line.text.mid(start, pos - start);
                line.starts << start;
            }
            m_lines << line;
        }
    }

    /// The first line, whatever it holds (the title).
    const Line& first() const { return m_lines.first(); }
    /// Moves past blank lines; false at the end of the file.
    bool atItems()
    {
        // A blank line is one without items, including a line of spaces only.
        while (m_next < m_lines.size() && m_lines[m_next].items.isEmpty())
            ++m_next;
        return m_next < m_lines.size();
    }
    // Valid only after atItems has returned true.
    const Line& current() const { return m_lines[m_next]; }
    void advance() { ++m_next; }
    // Sets the cursor to the second line whatever atItems did before, since the title is always
    // the first line even when atItems ran past it.
    void skipTitle() { m_next = 1; }
    int lastLineNumber() const { return int(m_lines.size()); }

private:
    QList<Line> m_lines;
    int m_next = 0;
};

bool toInt(const QString& item, int& value)
{
    return Format::parseInt(item, value);
}

bool toDouble(const QString& item, double& value)
{
    double parsed = 0;
    // Non-finite results are refused along with unparsable text; value is written only on success.
    if (!Format::parseDouble(item, parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool toFloat(const QString& item, float& value)
{
    float parsed = 0;
    if (!Format::parseFloat(item, parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

/// Reads the project files item by item, reporting the first wrong line.
class ProjectParser {
public:
    ProjectParser(const QByteArray& text, QString& error) : m_lines(text), m_error(error) {}

    // Always returns false, so a check can end with return fail(...).
    bool fail(int line, const QString& what)
    {
        m_error = QStringLiteral("Line %1 of the project file is wrong: %2").arg(line).arg(what);
        return false;
    }

    bool title(QString& title)
    {
        // A blank first line is an error only when no later line holds an item either; otherwise
        // the empty title goes on to CheckProjectTitle.
        if (m_lines.first().text.isEmpty() && !m_lines.atItems())
            return fail(1, QStringLiteral("the file is empty."));
        // The title is the whole first line as text, without its CR, not its items, so inner
        // blanks are kept.
        title = m_lines.first().text;
        if (const QString why = CheckProjectTitle(title); !why.isEmpty())
            return fail(1, why);
        m_lines.skipTitle();
        return true;
    }

    /// The next non-blank line, which must hold `count` items described by `what`.
    bool line(int count, const QString& what, const Line*& line)
    {
        // At the end of the file the error names the last line number, which counts a trailing
        // empty line.
        if (!m_lines.atItems())
            return fail(m_lines.lastLineNumber(),
                        QStringLiteral("the file ends before the %1.").arg(what));
        // The pointer stays valid for the parser's life because m_lines never changes after
        // construction.
        line = &m_lines.current();
        // A count of -1 accepts any number of items; the caller then checks the count itself.
        if (count >= 0 && line->items.size() != count)
            return fail(line->number, QStringLiteral("\"%1\" is not the %2.")
                                          .arg(line->text.trimmed(), what));
        // Only an accepted line is consumed.
        m_lines.advance();
        return true;
    }

    bool badItem(const Line& line, int item, const QString& what)
    {
        // items.value gives an empty string for a missing item, as when layerName meets a line
        // holding only "Layer".
        return fail(line.number, QStringLiteral("\"%1\" is not a valid %2.")
                                     .arg(line.items.value(item), what));
    }

    bool intIn(const Line& line, int item, const QString& what, int low, int high, int& value)
    {
        int parsed = 0;
        // Both bounds are inclusive.
        if (!toInt(line.items[item], parsed) || parsed < low || parsed > high)
            return badItem(line, item, what);
        value = parsed;
        return true;
    }

    bool number(const Line& line, int item, const QString& what, double& value)
    {
        // Short-circuits to true on a good number and otherwise returns badItem's false.
        return toDouble(line.items[item], value) || badItem(line, item, what);
    }

    bool number(const Line& line, int item, const QString& what, float& value)
    {
        return toFloat(line.items[item], value) || badItem(line, item, what);
    }

    /// Load type and frequency, directions, time window and receiving point.
    bool load(int& loadType, double& frequency, int& loadDir, int& output, float& timeFrom,
              float& timeTo, float& receiveX)
    {
        const Line* line = nullptr;
        if (!this->line(2, QStringLiteral("load type and frequency"), line)
            || !intIn(*line, 0, QStringLiteral("load type (1 to 5)"), 1, 5, loadType)
            || !number(*line, 1, QStringLiteral("frequency"), frequency))
            return false;
        if (!this->line(2, QStringLiteral("load direction and output component"), line)
            || !intIn(*line, 0, QStringLiteral("load direction (1 to 3)"), 1, 3, loadDir)
            || !intIn(*line, 1, QStringLiteral("output component (1 to 3)"), 1, 3, output))
            return false;
        if (!this->line(2, QStringLiteral("time window"), line)
            || !number(*line, 0, QStringLiteral("start time"), timeFrom)
            || !number(*line, 1, QStringLiteral("end time"), timeTo))
            return false;
        return this->line(1, QStringLiteral("receiving point"), line)
               && number(*line, 0, QStringLiteral("receiving point"), receiveX);
    }

    bool materials(int count, std::vector<CMateCon>& materials)
    {
        // materials is cleared first, so after a failure it holds only the entries read before the
        // bad line.
        materials.clear();
        for (int m = 0; m < count; ++m) {
            const Line* line = nullptr;
            if (!this->line(-1, QStringLiteral("material line %1 of %2").arg(m + 1).arg(count),
                            line))
                return false;
            const int n = int(line->items.size());
            // Eight numbers are required; whatever precedes them is the name, which may be empty
            // or hold blanks.
            if (n < 8)
                return fail(line->number,
                            QStringLiteral("\"%1\" is not a material line (name, number, E1, E2, "
                                           "G12, v12, v23, angle, density).")
                                .arg(line->text.trimmed()));
            CMateCon material;
            // The name is everything before the eight numbers, so blanks inside it survive.
            material.m_strName = nameBefore(*line, n - 8, 0);
            // Any int is accepted as the material number.
            if (!intIn(*line, n - 8, QStringLiteral("material number"), INT_MIN, INT_MAX,
                       material.m_nNumber)
                || !number(*line, n - 7, QStringLiteral("E1"), material.m_dE1)
                || !number(*line, n - 6, QStringLiteral("E2"), material.m_dE2)
                || !number(*line, n - 5, QStringLiteral("G12"), material.m_dG12)
                || !number(*line, n - 4, QStringLiteral("v12"), material.m_dV12)
                || !number(*line, n - 3, QStringLiteral("v23"), material.m_dV23)
                || !number(*line, n - 2, QStringLiteral("angle"), material.m_fAngle)
                || !number(*line, n - 1, QStringLiteral("density"), material.m_dDensity))
                return false;
            materials.push_back(material);
        }
        return true;
    }

    /// True when the next non-blank line is a layer line.
    bool atLayer()
    {
        // items.first() has an item to return, because atItems only stops on a line with items.
        return m_lines.atItems() && m_lines.current().items.first() == QLatin1String("Layer");
    }

    /// The layer name of a layer line: "Layer " and its number in decimal.
    bool layerName(const Line& line, QString& name)
    {
        // The stored name is rebuilt from the number, so "Layer 007" reads back as "Layer 7".
        int number = 0;
        if (line.items.size() < 2 || !toInt(line.items[1], number))
            return badItem(line, 1, QStringLiteral("layer number"));
        name = QStringLiteral("Layer %1").arg(number);
        return true;
    }

    /// The text of `line` from the end of item `afterItem` - 1 (or the line start when
    /// `afterItem` is 0) to the start of item `beforeItem`, without the separating blanks.
    static QString nameBefore(const Line& line, int beforeItem, int afterItem)
    {
        // For the line "Layer 3  carbon fibre  2  0.5000 4", afterItem 2 and beforeItem 4 cut "
        // carbon fibre  " between the "3" and the "2"; the trailing and then the leading pair of
        // blanks go, leaving "carbon fibre".
        int from = 0;
        if (afterItem > 0)
            from = line.starts[afterItem - 1] + int(line.items[afterItem - 1].size());
        const int to = line.starts[beforeItem];
        QString name = line.text.mid(from, to - from);
        // The writer puts two blanks around a name; anything else was part of the name.
        if (name.endsWith(QLatin1String("  ")))
            name.chop(2);
        else
            name = name.trimmed();
        // With afterItem 0 the front is left as cut unless the end already forced a trim.
        if (afterItem > 0) {
            if (name.startsWith(QLatin1String("  ")))
                name.remove(0, 2);
            else
                name = name.trimmed();
        }
        return name;
    }

    bool model(int& plate, float& radius)
    {
        const Line* line = nullptr;
        if (!this->line(1, QStringLiteral("structure model"), line)
            || !intIn(*line, 0, QStringLiteral("structure model (1 plate, 0 shell)"), 0, 1, plate))
            return false;
        // The radius line is read only for a shell (model 0).
        if (plate == 0
            && (!this->line(1, QStringLiteral("shell radius"), line)
                || !number(*line, 0, QStringLiteral("shell radius"), radius)))
            return false;
        // The model closes a project: any further non-blank line is an error.
        if (m_lines.atItems())
            return fail(m_lines.current().number,
                        QStringLiteral("\"%1\" follows the end of the project.")
                            .arg(m_lines.current().text.trimmed()));
        return true;
    }

private:
    ProjectLines m_lines;
    QString& m_error;
};

} // namespace

// Written in the order ParseComProject reads it: title, header of project.layers, the material
// count and the dimensionless constant, the load lines, one line per material, one per layer
// entry, then the model.
QByteArray FormatComProject(const ComProject& project)
{
    const ComParameters& p = project.parameters;
    QByteArray out;
    appendOneLine(out, p.m_strTitle);
    out += '\n';
    // The header carries project.layers, not the entry count; the reader stores that count as read
    // and takes layer lines for as long as they start with "Layer".
    appendFormat(out, "%d    %d    ", project.layers, int(project.materials.size()));
    appendExact(out, kFloat6, p.m_dDimless);
    out += '\n';
    appendLoad(out, p.m_nLoadType, p.m_dFrequency, p.m_nLoadDir, p.m_nOutput, p.m_fTimeFrom,
               p.m_fTimeTo, p.m_fReceiveX);
    for (const CMateCon& material : project.materials)
        appendMaterialLine(out, material);
    for (const CComLayer& layer : project.entries) {
        // Layer name, material name, material number, thickness and sub-layers. The reader takes
        // the last three items from the end and the material name between the layer number and the
        // material number, so an empty material name gives the five-item form; a line is
        // recognised as a layer only when its first item is "Layer".
        appendOneLine(out, layer.m_strLayer);
        out += "  ";
        appendOneLine(out, layer.m_strMaterial);
        appendFormat(out, "  %d  ", layer.m_nMaterial);
        appendExact(out, kFixed4, layer.m_fThickness);
        appendFormat(out, " %d\n", layer.m_nSublayers);
    }
    appendModel(out, p.m_nPlate, p.m_fRadius);
    return out;
}

// The same project for the solver, in another order: title, header with the entry count, material
// count and constant, then per layer its material number and thickness, every angle, every
// density, the sub-layer counts, the five elastic constants of each material, the model, and the
// load last.
QByteArray FormatComSolverInput(const ComProject& project)
{
    const ComParameters& p = project.parameters;
    QByteArray out;
    appendOneLine(out, p.m_strTitle);
    out += '\n';
    appendFormat(out, "%d    %d    ", int(project.entries.size()), int(project.materials.size()));
    appendExact(out, kFloat6, p.m_dDimless);
    out += '\n';
    for (const CComLayer& layer : project.entries) {
        appendFormat(out, "%d    ", layer.m_nMaterial);
        appendExact(out, kFixed4, layer.m_fThickness);
        out += '\n';
    }
    for (const CMateCon& material : project.materials) {
        appendExact(out, kFixed4, material.m_fAngle);
        out += '\n';
    }
    for (const CMateCon& material : project.materials) {
        appendExact(out, kFixed4, material.m_dDensity);
        out += '\n';
    }
    // All sub-layer counts share one line, each followed by a blank.
    for (const CComLayer& layer : project.entries)
        appendFormat(out, "%d ", layer.m_nSublayers);
    out += '\n';
    for (const CMateCon& material : project.materials) {
        appendExact(out, kFixed4, material.m_dE1);
        out += "  ";
        appendExact(out, kFixed4, material.m_dE2);
        out += "  ";
        appendExact(out, kFixed4, material.m_dG12);
        out += "  ";
        appendExact(out, kFixed4, material.m_dV12);
        out += "  ";
        appendExact(out, kFixed4, material.m_dV23);
        out += '\n';
    }
    appendModel(out, p.m_nPlate, p.m_fRadius);
    appendLoad(out, p.m_nLoadType, p.m_dFrequency, p.m_nLoadDir, p.m_nOutput, p.m_fTimeFrom,
               p.m_fTimeTo, p.m_fReceiveX);
    return out;
}

// Written in the order ParseFgmProject reads it: title, layer and material counts, the load lines,
// the materials, the layer lines, the last layer's volume fraction, then the model.
QByteArray FormatFgmProject(const FgmProject& project)
{
    const FgmParameters& p = project.parameters;
    QByteArray out;
    appendOneLine(out, p.m_strTitle);
    out += '\n';
    // The two blanks after the line end open the next line; readers skip them.
    appendFormat(out, "%d    %d\n  ", project.layers, int(project.materials.size()));
    appendLoad(out, p.m_nLoadType, p.m_dFrequency, p.m_nLoadDir, p.m_nOutput, p.m_fTimeFrom,
               p.m_fTimeTo, p.m_fReceiveX);
    for (const CMateCon& material : project.materials)
        appendMaterialLine(out, material);
    for (const CFgmLayer& layer : project.entries) {
        appendOneLine(out, layer.m_strLayer);
        // Single blanks here: an FGM layer line must split into exactly five items, so the layer
        // name has to be two items such as "Layer 3".
        appendFormat(out, " %d ", layer.m_nMaterial);
        appendExact(out, kFixed4, layer.m_fVolFrac);
        out += ' ';
        appendExact(out, kFixed4, layer.m_fThickness);
        out += '\n';
    }
    appendExact(out, kFixed4, p.m_fLastVolFrac);
    out += '\n';
    appendModel(out, p.m_nPlate, p.m_fRadius);
    return out;
}

// The FGM solver input has no title: per material E1, density and v12, then the entry count,
// volume fraction and thickness per layer, the last volume fraction, the model and the load.
QByteArray FormatFgmSolverInput(const FgmProject& project)
{
    const FgmParameters& p = project.parameters;
    QByteArray out;
    for (const CMateCon& material : project.materials) {
        appendExact(out, kFixed4, material.m_dE1);
        out += "  ";
        appendExact(out, kFixed4, material.m_dDensity);
        out += "  ";
        appendExact(out, kFixed4, material.m_dV12);
        out += '\n';
    }
    appendFormat(out, "%d\n", int(project.entries.size()));
    for (const CFgmLayer& layer : project.entries) {
        appendExact(out, kFixed4, layer.m_fVolFrac);
        out += "  ";
        appendExact(out, kFixed4, layer.m_fThickness);
        out += '\n';
    }
    appendExact(out, kFixed4, p.m_fLastVolFrac);
    out += " \n";
    appendModel(out, p.m_nPlate, p.m_fRadius);
    appendLoad(out, p.m_nLoadType, p.m_dFrequency, p.m_nLoadDir, p.m_nOutput, p.m_fTimeFrom,
               p.m_fTimeTo, p.m_fReceiveX);
    return out;
}

bool ParseComProject(const QByteArray& text, ComProject& project, QString& error)
{
    // The parser writes into project as it goes, so after a failure the fields read before the bad
    // line keep their new values.
    ProjectParser parser(text, error);
    ComParameters& p = project.parameters;
    if (!parser.title(p.m_strTitle))
        return false;
    const Line* line = nullptr;
    int materialCount = 0;
    if (!parser.line(3, QStringLiteral("layer count, material count and dimensionless constant"),
                     line)
        || !parser.intIn(*line, 0, QStringLiteral("layer count (1 to 200)"), 1, 200,
                         project.layers)
        || !parser.intIn(*line, 1, QStringLiteral("material count"), 0, INT_MAX, materialCount)
        || !parser.number(*line, 2, QStringLiteral("dimensionless constant"), p.m_dDimless))
        return false;
    if (!parser.load(p.m_nLoadType, p.m_dFrequency, p.m_nLoadDir, p.m_nOutput, p.m_fTimeFrom,
                     p.m_fTimeTo, p.m_fReceiveX)
        || !parser.materials(materialCount, project.materials))
        return false;
    project.entries.clear();
    // Layer lines continue while the next non-blank line starts with "Layer"; the first other line
    // must be the model.
    while (parser.atLayer()) {
        if (!parser.line(-1, QStringLiteral("layer line"), line))
            return false;
        const int n = int(line->items.size());
        CComLayer layer;
        // At least five items: "Layer", its number, material number, thickness and sub-layer
        // count; more items mean a material name sits between the layer number and the material
        // number.
        if (n < 5)
            return parser.fail(line->number,
                               QStringLiteral("\"%1\" is not a layer line (layer, material, "
                                              "material number, thickness, sub-layers).")
                                   .arg(line->text.trimmed()));
        if (!parser.layerName(*line, layer.m_strLayer)
            || !parser.intIn(*line, n - 3, QStringLiteral("material number"), INT_MIN, INT_MAX,
                             layer.m_nMaterial)
            || !parser.number(*line, n - 2, QStringLiteral("thickness"), layer.m_fThickness)
            || !parser.intIn(*line, n - 1, QStringLiteral("sub-layer count"), INT_MIN, INT_MAX,
                             layer.m_nSublayers))
            return false;
        // Items 0 and 1 are "Layer" and its number, so the material name lies between the end of
        // item 1 and the start of item n-3.
        layer.m_strMaterial = n > 5 ? ProjectParser::nameBefore(*line, n - 3, 2) : QString();
        project.entries.push_back(layer);
    }
    return parser.model(p.m_nPlate, p.m_fRadius);
}

bool ParseFgmProject(const QByteArray& text, FgmProject& project, QString& error)
{
    ProjectParser parser(text, error);
    FgmParameters& p = project.parameters;
    if (!parser.title(p.m_strTitle))
        return false;
    const Line* line = nullptr;
    int materialCount = 0;
    // The FGM header has no dimensionless constant, only the two counts.
    if (!parser.line(2, QStringLiteral("layer count and material count"), line)
        || !parser.intIn(*line, 0, QStringLiteral("layer count (1 to 200)"), 1, 200,
                         project.layers)
        || !parser.intIn(*line, 1, QStringLiteral("material count"), 0, INT_MAX, materialCount))
        return false;
    if (!parser.load(p.m_nLoadType, p.m_dFrequency, p.m_nLoadDir, p.m_nOutput, p.m_fTimeFrom,
                     p.m_fTimeTo, p.m_fReceiveX)
        || !parser.materials(materialCount, project.materials))
        return false;
    project.entries.clear();
    while (parser.atLayer()) {
        // Exactly five items: "Layer" and its number, then material number, volume fraction and
        // thickness at items 2 to 4.
        if (!parser.line(5, QStringLiteral("layer line (layer, material number, volume "
                                           "fraction, thickness)"),
                         line))
            return false;
        CFgmLayer layer;
        if (!parser.layerName(*line, layer.m_strLayer)
            || !parser.intIn(*line, 2, QStringLiteral("material number"), INT_MIN, INT_MAX,
                             layer.m_nMaterial)
            || !parser.number(*line, 3, QStringLiteral("volume fraction"), layer.m_fVolFrac)
            || !parser.number(*line, 4, QStringLiteral("thickness"), layer.m_fThickness))
            return false;
        project.entries.push_back(layer);
    }
    // The first line after the layers that does not start with "Layer" is the last layer's volume
    // fraction; the model follows it.
    if (!parser.line(1, QStringLiteral("volume fraction of the last layer"), line)
        || !parser.number(*line, 0, QStringLiteral("volume fraction of the last layer"),
                          p.m_fLastVolFrac))
        return false;
    return parser.model(p.m_nPlate, p.m_fRadius);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SolverInput.h"

#include "core/ModelLimits.h"
#include "core/TextOut.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

/// @p value as the solver reads it back from the file: printed with @p decimals decimals.
double asWritten(double value, int decimals)
{
    // Prints with %.*f and reads the text back: 2.56789 with 3 decimals gives 2.568. 400
    // characters hold the fixed form of any finite double, whose integer part has at most 309
    // digits.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtod(text, nullptr);
}

} // namespace

// Each value is rounded with the decimals FormatSolverInput prints it with (4 for thickness, 3 for
// fibre angle, 6 for the run values), so the limits judge the numbers the solver will read, not
// the unrounded ones.
QString CheckModelLimits(const ProjectOptions& options, const std::vector<CLayerConstant>& layers)
{
    modellimits::Model model;
    for (const CLayerConstant& layer : layers) {
        model.thickness.push_back(asWritten(layer.m_dThickness, 4));
        model.sublayers.push_back(layer.m_nSublayers);
        model.fibreAngle.push_back(asWritten(layer.m_dAngle, 3));
    }
    model.shell = options.model == 1;
    model.radius = asWritten(options.radius, 6);
    model.dispersion = options.output == 1;
    model.angle = asWritten(options.angle, 6);
    model.minWaveNumber = asWritten(options.minWaveNo, 6);
    model.maxWaveNumber = asWritten(options.maxWaveNo, 6);
    model.waveNumber = asWritten(options.waveNo, 6);
    const std::string why = modellimits::check(model);
    if (why.empty())
        return {};
    return QStringLiteral("The laminate lies outside what the solver accepts: %1. No solver input "
                          "was written.")
        .arg(QString::fromStdString(why));
}

// Checks run in order: layers present, one material per type, types numbered 1 to N, every
// material found, positive first density, model limits, material limits; `text` is assigned only
// after all pass.
bool FormatSolverInput(const ProjectOptions& options, const std::vector<CLayerConstant>& layers,
                       const MaterialLookup& lookup, QByteArray& text, QString& error)
{
    if (layers.empty()) {
        error = QStringLiteral("The laminate has no layers: no solver input was written.");
        return false;
    }

    // Material of each type, taken from the first layer that has it.
    std::map<int, std::size_t> firstLayerOfType;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // emplace keeps the first layer's index for a type; a later layer of the same type must
        // name the same material.
        const auto [it, inserted] = firstLayerOfType.emplace(layers[i].m_nType, i);
        const CLayerConstant& first = layers[it->second];
        if (!inserted && first.m_strMaterial != layers[i].m_strMaterial) {
            error = QStringLiteral("Layers %1 and %2 have the same material type %3 but different "
                                   "materials (\"%4\", \"%5\"): no solver input was written.")
                        .arg(first.m_nLayer)
                        .arg(layers[i].m_nLayer)
                        .arg(layers[i].m_nType)
                        .arg(first.m_strMaterial, layers[i].m_strMaterial);
            return false;
        }
    }
    const int typeCount = int(firstLayerOfType.size());
    // The map's keys are distinct and sorted, so smallest 1 and largest N with N keys means
    // exactly 1 to N: types {1, 2, 4} give N = 3 with a largest of 4, and are refused.
    if (firstLayerOfType.begin()->first != 1 || firstLayerOfType.rbegin()->first != typeCount) {
        error = QStringLiteral("The material types of the layers are not numbered 1 to %1: no "
                               "solver input was written.")
                    .arg(typeCount);
        return false;
    }

    std::vector<MaterialConstants> constants;
    for (const auto& [type, index] : firstLayerOfType) {
        const CLayerConstant& layer = layers[index];
        const std::optional<MaterialConstants> found = lookup(layer.m_strMaterial);
        if (!found) {
            error = QStringLiteral("The material \"%1\" of layer %2 is not in the material "
                                   "table: no solver input was written.")
                        .arg(layer.m_strMaterial)
                        .arg(layer.m_nLayer);
            return false;
        }
        // Pushed in ascending type order, so constants[type - 1] below is the material of that
        // type.
        constants.push_back(*found);
    }
    const double density1 = constants.front().p;
    // Written as !(density1 > 0) so that a NaN density is refused as well.
    if (!(density1 > 0) || !std::isfinite(density1)) {
        error = QStringLiteral("The density of the material \"%1\" is not positive, so the other "
                               "densities cannot be related to it: no solver input was written.")
                    .arg(layers[firstLayerOfType.begin()->second].m_strMaterial);
        return false;
    }
    if (const QString why = CheckModelLimits(options, layers); !why.isEmpty()) {
        error = why;
        return false;
    }
    for (const auto& [type, index] : firstLayerOfType) {
        const MaterialConstants& m = constants[std::size_t(type - 1)];
        // Densities are given relative to the first type's density, so type 1 is always 1.000000;
        // each constant is checked as rounded in the text.
        const std::string why = modellimits::checkMaterial(
            asWritten(m.E1, 4), asWritten(m.E2, 4), asWritten(m.G12, 4), asWritten(m.v12, 4),
            asWritten(m.v23, 4), asWritten(m.p / density1, 6));
        if (!why.empty()) {
            error = QStringLiteral("The material \"%1\" lies outside what the solver accepts: %2. "
                                   "No solver input was written.")
                        .arg(layers[index].m_strMaterial, QString::fromStdString(why));
            return false;
        }
    }

    QByteArray out;
    appendOneLine(out, options.description);
    out += '\n';
    // The header line holds the layer count, the type count and a third number that is always 1.
    appendFormat(out, "%d ", int(layers.size()));
    appendFormat(out, "%d ", typeCount);
    appendFormat(out, "%d \n", 1);
    for (const CLayerConstant& layer : layers)
        appendFormat(out, "%d ", layer.m_nType);
    out += '\n';
    for (const CLayerConstant& layer : layers)
        appendFormat(out, "%.3lf ", layer.m_dAngle);
    out += '\n';
    for (const CLayerConstant& layer : layers)
        appendFormat(out, "%.4lf ", layer.m_dThickness);
    out += '\n';
    for (const CLayerConstant& layer : layers)
        appendFormat(out, "%d ", layer.m_nSublayers);
    out += '\n';
    // One line per type in type order: E1, E2, G12, v12, v23 with four decimals, then the relative
    // density with six.
    for (const MaterialConstants& m : constants) {
        appendFormat(out, "%.4f %.4f %.4f %.4f %.4f ", m.E1, m.E2, m.G12, m.v12, m.v23);
        appendFormat(out, "%.6f\n ", m.p / density1);
    }
    appendFormat(out, "%d \n", options.model);
    if (options.model == 1)
        appendFormat(out, "%.6f\n", double(options.radius));
    appendFormat(out, "%d \n", options.output);
    // A dispersion run writes the propagation angle and the wave-number range, a wave-surface run
    // only its single wave number; each wave number is written as a pair with 0.0 in parentheses.
    if (options.output == 1) {
        appendFormat(out, "%.6lf\n", options.angle);
        appendFormat(out, "( %.6lf,0.0 ) ", double(options.minWaveNo));
        appendFormat(out, "( %.6lf,0.0 ) ", double(options.maxWaveNo));
    } else {
        appendFormat(out, "( %.6lf,0.0 ) ", double(options.waveNo));
    }
    text = out;
    return true;
}

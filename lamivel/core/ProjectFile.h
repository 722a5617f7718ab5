// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LayerConstant.h"
#include "core/ProjectTitle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

/// The run options the laminate parameter dialog hands back to the document on OK.
struct ProjectOptions {
    QString title = QStringLiteral("project");
    QString description = QStringLiteral("Laminate(C0/G+45/G-45)");
    int model = 0;            ///< 0 plate, 1 shell
    float radius = 1.0f;      ///< shell radius
    int output = 1;           ///< 1 dispersion, 0 wave surface
    double angle = 0.0;       ///< propagation angle of a dispersion run, degrees
    float minWaveNo = 0.0f;
    float maxWaveNo = 4.0f;
    float waveNo = 1.57f;     ///< wave number of a wave-surface run
};

/// Everything a project file holds. The title is not in the file: it is the file's name.
struct ProjectFileData {
    ProjectOptions options;   ///< every field but `title`
    QStringList materials;    ///< the selected materials, in list order
    std::vector<CLayerConstant> layers;
};

/// The project file's text: description, layer count, material count, the material names, one
/// line per layer, model, radius (shell only), output option and the angle with the wave-number
/// range or the single wave number. No line break after the last item.
QByteArray FormatProjectFile(const ProjectOptions& options, const QStringList& materials,
                             const std::vector<CLayerConstant>& layers);

/// Parses a project file. The description is the whole first line, each material name the
/// whole of its line, and a layer line's name everything between the layer number and the four
/// trailing numbers, so blanks inside names survive. Returns false with `error` naming the line
/// that is wrong; `data` is then unspecified (parse into a scratch object).
[[nodiscard]] bool ParseProjectFile(const QByteArray& text, ProjectFileData& data, QString& error);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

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

/// Why `title` cannot name a project file and a result folder (empty, "/" or "\\", "..",
/// control characters); an empty string when it can.
QString CheckProjectTitle(const QString& title);

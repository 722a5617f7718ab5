// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

/// One material's name and constants as the table "material" keeps them: moduli in GPa,
/// density in kg/m^3.
struct MaterialRow {
    QString name;
    double e1 = 0, e2 = 0, g12 = 0, v12 = 0, v23 = 0, p = 0;
    QString source; ///< where the values come from (starter set only)
};

/// Connection details and the embedded default of the material table.
namespace MaterialDatabase {

/// The SQL that creates the table "material" in a new embedded database. "[ID]" numbers itself;
/// "[Angle]" (fibre angle, used by Impulsa) defaults to 0.
QString tableDefinition();

/// The select of the eight bound columns in binding order, followed by "[Angle]" when
/// `withAngle` is true.
QString selectStatement(bool withAngle = false);

/// True when unixODBC knows a data source of this name (user or system, any driver).
/// Data source names are compared without regard to case, as the driver manager does.
bool odbcSourceDefined(const QString& dsn);

/// The starter set as compiled into the program (the text of data/materials.csv).
QString seedText();

/// Parses the starter-set text: '#' comment lines, one header line, then
/// name, E1, E2, G12, v12, v23, p, source per line; fields holding commas are quoted.
/// Returns false with `error` naming the line when a line is malformed.
[[nodiscard]] bool parseSeed(const QString& text, QVector<MaterialRow>& rows, QString& error);

/// Creates a new database file at `path` (its folder too) holding the table, seeded with the
/// starter set when `seed` is true. The file appears complete or not at all: it is built under
/// a temporary name and renamed into place. An existing file is left as it is.
/// Returns false with `error` saying why.
[[nodiscard]] bool createDatabase(const QString& path, bool seed, QString& error);

/// Why these constants cannot describe a real material, or an empty text when they can:
/// moduli and density above zero, finite, and Poisson's ratios that keep a transversely
/// isotropic ply's stiffness positive definite (-1 < v23 < 1 and 1 - v23 - 2 v12^2 E2/E1 > 0).
QString constantsProblem(const MaterialRow& material);

} // namespace MaterialDatabase

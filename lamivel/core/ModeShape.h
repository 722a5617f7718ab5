// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PlotMath.h"
#include "core/ResultReaders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CDBDoc;

/// Name of the solver's mode-shape result in "Computing_file".
inline constexpr char kModeShapeFile[] = "modeshape";

/// One mode through the thickness as kinesolv writes it: the header k H, angle (degrees),
/// w H / c_ref and group velocity / c_ref, then per point z/H (bottom face 0, top face 1),
/// u_x, u_y, u_z/i and the tractions sigma_zz/i, sigma_xz, sigma_yz in units of G12 of
/// material 1. A layer interface appears as two points with the same z/H.
struct ModeShapeData {
    double waveNumber = 0.0, angle = 0.0, omega = 0.0, group = 0.0;
    int column = 0; ///< the dispersion column (3 = lowest mode) the run was asked for
    std::vector<double> z, ux, uy, uz, szz, sxz, syz;

    int points() const { return int(z.size()); }
    bool empty() const { return z.empty(); }
    /// z/H of each layer interface: where two neighbouring points share their z/H.
    std::vector<double> interfaces() const;
};

/// Parses the text of a "modeshape" file. Strict: the first line holds exactly four numbers,
/// every further non-blank line exactly seven, all finite; z/H lies in [0, 1] and never
/// decreases; at least two points. Returns false with `error` naming `name` and the line of
/// the first fault.
[[nodiscard]] bool ParseModeShape(const QByteArray& text, const QString& name, ModeShapeData& data,
                                  QString& error);
/// Reads and parses the file at `path`.
ReadStatus ReadModeShape(const QString& path, ModeShapeData& data, QString& error);

/// The value of table column `tableColumn` (0-based; 2 is the lowest mode) of the document's
/// loaded table at wave number `waveNumber`, interpolated linearly between the two rows around
/// it (column 1 holds the wave numbers). nullopt outside the table's wave-number range, or for
/// a column the table does not have.
std::optional<double> InterpolateTableColumn(const std::vector<double>& waveNumbers,
                                             const std::vector<double>& values, int rows,
                                             double waveNumber);

/// What the mode-shape dialog asks for: a wave number k H and a dispersion column counted as
/// the solver counts them (3 = the lowest mode, up to the table's column count).
struct ModeShapeChoice {
    double waveNumber = 0.0;
    int column = 3;
};

/// Empty when `choice` fits the loaded dispersion table (rows, columns, wave-number range of
/// the document), otherwise a sentence for the user saying what is wrong.
QString CheckModeShapeChoice(const CDBDoc& doc, const ModeShapeChoice& choice);

/// The table row whose point of table column `tableColumn` lies nearest to (x, y), distances
/// measured in fractions of the visible window's spans; -1 when the column has no point.
int NearestCurveRow(const CDBDoc& doc, int tableColumn, float x, float y,
                    const PlotMath::VisibleWindow& window);

/// Header of the mode-shape CSV export: z/H, the displacements and the tractions with units.
QStringList modeShapeHeader();
/// One row per point of `data`, the header first.
QByteArray modeShapeCsv(const ModeShapeData& data);

/// The profile plot of a mode shape, in view pixels (origin lower left, y up), with no GL:
/// the frame is the curve plots' (W/4 .. 3W/4, H/4 .. 3H/4); the displacement runs along x
/// from -kProfileSpan (left edge) to +kProfileSpan (right edge), z/H along y from 0 (bottom)
/// to 1 (top).
namespace ModeShapePlot {

inline constexpr double kProfileSpan = 1.2;
/// Component colours: u_x, u_y, u_z/i.
inline constexpr PlotMath::Rgb kComponentColor[3] = {
    {0.85f, 0.f, 0.f}, {0.75f, 0.f, 0.75f}, {0.f, 0.f, 0.9f}};
inline constexpr const char* kComponentLabel[3] = {"u_x", "u_y", "u_z/i"};
inline constexpr PlotMath::Rgb kInterfaceColor{0.45f, 0.45f, 0.45f};
/// Interface dashes: drawn, then left out, in pixels.
inline constexpr float kDash = 6.f, kGap = 4.f;

struct Label {
    float x = 0.f, y = 0.f; ///< raster position, view pixels
    QByteArray text;
    PlotMath::Rgb color;
};

struct Profile {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f; ///< the frame
    std::vector<PlotMath::Line> frame;            ///< four sides, ticks, the zero line
    std::vector<PlotMath::Segment> curves;        ///< record: component 0, 1, 2
    std::vector<PlotMath::Line> interfaceDashes;
    std::vector<PlotMath::Segment> legendLines; ///< record: component
    std::vector<Label> labels;                  ///< title, tick labels, axis titles, legend
};

/// Pixel x of displacement `u` and pixel y of `z` (z/H) in a `width` x `height` view.
float pixelX(double u, float width);
float pixelY(double z, float height);

/// The whole picture of `data` for a `width` x `height` view.
Profile profile(const ModeShapeData& data, float width, float height);

/// The title: "Mode shape, column C: k H = K, w H / c = W".
QByteArray title(const ModeShapeData& data);

} // namespace ModeShapePlot

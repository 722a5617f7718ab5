// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class CMateCon;
class QTreeWidgetItem;

/// The images and labels the two parameter dialogs' trees share.
namespace ParameterTree {

/// The tree's images: 0 layer, 1 selected layer, 2 "constants", 3 E1 and E2, 4 G12, 5 v12
/// and v23, 6 "properties", 7 density, 8 angle, 9 material, 10 thickness and sub-layer count.
enum Image : int {
    Layer = 0, SelectedLayer, Constants, Modulus, Shear, Poisson, Properties, Density, Angle,
    Material, Value, Count
};

/// Image `index`: 16 x 15 pixels, transparent where it is white.
QPixmap bitmap(int index);
/// The icon of image `index`; a layer's icon shows the selected-layer image when selected.
QIcon icon(int index);
/// A value in a label: 7 significant digits as the dialogs write them.
QString number(double value);
/// Appends a node with `text` and image `image` under `parent`.
QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, int image);

inline const QString kThickness = QStringLiteral("thickness : ");
inline const QString kSublayers = QStringLiteral("Sublayer divided : ");
inline const QString kVolumeFraction = QStringLiteral("Volume fractions : ");

} // namespace ParameterTree

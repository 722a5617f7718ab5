// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

/// Pulsara's pictures, drawn by the program itself: the 16 x 15 toolbar buttons, the nine
/// 16 x 15 images of the material tree and the program's and document's icons.
namespace PulsaraArt {

/// Size of a toolbar button and of a tree image.
inline constexpr int kWidth = 16;
inline constexpr int kHeight = 15;

/// The toolbar picture of command `id`; a null icon for a command without a button.
QIcon toolbarIcon(int id);
/// Image `index` (0 to 8) of the material tree: 0 material, 1 material selected, 2 constants,
/// 3 E1/E2, 4 G12, 5 v12/v23, 6 properties, 7 density, 8 angle. Its background is transparent.
QPixmap treeImage(int index);
/// The program's icon (32 x 32).
QPixmap programIcon();
/// A project window's icon (16 x 16).
QPixmap documentIcon();

} // namespace PulsaraArt

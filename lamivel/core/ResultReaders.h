// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/WaveSurface.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

/// One result file as the solver writes it: two integers, rows and columns, then the values
/// row after row.
struct NumberTable {
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<double>> columns; ///< columns[c][i]: row i of column c
};

/// How a result file failed to load. "No file" and "malformed" stay apart even where the user
/// sees the same box for both.
enum class ReadStatus { Ok, CannotOpen, Malformed };

/// Parses a result file's text. Values are separated by any white space (CR tolerated); extra
/// text after the announced values is ignored. `name` only labels the messages. Returns false
/// with `error` naming the line of the first bad item, or saying how short the file is.
[[nodiscard]] bool ParseNumberTable(const QByteArray& text, const QString& name,
                                    NumberTable& table, QString& error);

/// Reads and parses the file at `path`.
ReadStatus ReadNumberTable(const QString& path, NumberTable& table, QString& error);

/// The six wave-surface blocks with the values derived from them, as the document keeps them.
struct WaveSurfaceSet {
    std::array<std::vector<CWaveSurface>, kSurfaceBlocks> surface;
    std::array<double, kSurfaceBlocks> surfMax{};
    std::array<int, kSurfaceBlocks> blockCurves{}; ///< columns read into each block
    int points = 0; ///< rows of the last file read
    int curves = 0; ///< columns of the last file read
};

/// Result file of each block ("pvs", "gvs", "pss", "gss", "pws", "gws").
extern const std::array<const char*, kSurfaceBlocks> kSurfaceFiles;
/// Angle file of each block; nullptr for the blocks whose column 0 holds the angles.
extern const std::array<const char*, kSurfaceBlocks> kSurfaceAngleFiles;

/// Puts one block's file (and, for blocks 4 and 5, its angle file of the same shape) into `set`:
/// radii into records 0..N-1 with their colours and flags, points of file column c >= 2 into
/// record c-2 (negative radii become 0, pi taken as 3.141592), the block maximum over records
/// 2 to 4. Records of the block that got no points in this load are marked invisible. The
/// containers grow to the file's size. Returns false with `error` when the angle file's shape
/// differs from the block's file.
[[nodiscard]] bool PutSurfaceBlock(WaveSurfaceSet& set, int block, const NumberTable& data,
                                   const NumberTable* angles, QString& error);

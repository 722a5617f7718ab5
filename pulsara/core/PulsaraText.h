// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Pulsara's fixed message texts, trailing blanks included.
namespace PulsaraText {
inline const QString CannotWrite = QStringLiteral("Cannot open the file for writing!");
/// A project file that cannot be opened.
inline const QString CannotRead = QStringLiteral("Cannot open the file for reading!");
/// The current result of a run that cannot be opened.
inline const QString CannotReadCurrent = QStringLiteral("Cannot open the file for reading! ");
/// A result file the user chose that cannot be opened.
inline const QString CannotReadChosen = QStringLiteral("Cannot open the file for reading");
/// A solver input that cannot be written.
inline const QString WritingFailed = QStringLiteral("writing data to the file failed ! ");
inline const QString OpenComposite = QStringLiteral("Open Composite File");
inline const QString OpenFgm = QStringLiteral("Open FGM File");
} // namespace PulsaraText

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

/// The command line of a program run without windows ("PROGRAM --batch PROJECT [options]"):
/// the options every program shares, read in one loop that hands the program's own options to
/// the program.
namespace BatchCommandLine {

/// Exit statuses of a batch run.
enum ExitStatus : int { Success = 0, Failure = 1, UsageError = 2 };

/// Largest side of a picture: far beyond any page, well inside what a renderer can take.
constexpr int kMaxPictureSide = 8192;

/// What every batch command line holds.
struct Options {
    QString project;    ///< the project file
    QString workDir;    ///< empty: the current directory
    QString bitmapPath; ///< --save-bitmap
    QString pngPath;    ///< --save-png
    QString csvPath;    ///< --export-csv
    QSize size{800, 600};
    bool run = true; ///< false with --no-run
    bool help = false;

    bool wantsPicture() const { return !bitmapPath.isEmpty() || !pngPath.isEmpty(); }
    /// The output files asked for, bitmap, PNG and CSV in that order (empty ones left out).
    QStringList outputs() const;
};

/// A program's own options.
struct ProgramOptions {
    QStringList valueOptions; ///< options that take a value ("--component")
    QStringList flags;        ///< options that take none ("--fgm")
    /// Takes one of them (`value` empty for a flag); false with `error` (one line) for a bad
    /// value.
    std::function<bool(const QString& name, const QString& value, QString& error)> take;
};

/// Reads "WIDTHxHEIGHT" (or "X"), each side from 1 to kMaxPictureSide. False for anything else.
bool parsePictureSize(const QString& text, QSize& size);

/// A file named on the command line, taken relative to the current directory.
QString commandLinePath(const QString& path);

/// True when the command line (program name first) asks for a batch run.
bool isBatchCommandLine(const QStringList& arguments);
/// True when the command line asks for the option list.
bool isHelpCommandLine(const QStringList& arguments);

/// Reads the command line (program name first) into `options`, handing the program's own
/// options to `own.take`. False with `error` (one line naming `program` where it points to the
/// help) when an option is unknown, lacks its value or has a bad one, when --batch or the
/// project is missing, or when two outputs go to one file. With --help the rest is not checked.
[[nodiscard]] bool parse(const QString& program, const QStringList& arguments, Options& options,
                         const ProgramOptions& own, QString& error);

/// The work directory the options name, absolute; the current directory without --workdir.
QString workDirectory(const Options& options);
/// The project file: as named, relative to the current directory; a relative name not found
/// there but present in the work directory named by --workdir is taken from there.
QString projectPath(const Options& options);

} // namespace BatchCommandLine

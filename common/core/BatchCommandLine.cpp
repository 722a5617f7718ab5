// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/BatchCommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace BatchCommandLine {

namespace {

/// The shared options that take a value.
const QStringList kValueOptions = {QStringLiteral("--workdir"), QStringLiteral("--save-bitmap"),
                                   QStringLiteral("--save-png"), QStringLiteral("--export-csv"),
                                   QStringLiteral("--size")};

// Matches each argument after the program name exactly against `names`, with no splitting at "=",
// so "--batch=1" is not found, while a word standing as another option's value is found (in
// "--workdir --batch" the "--batch" counts).
bool hasArgument(const QStringList& arguments, const QStringList& names)
{
    for (int i = 1; i < arguments.size(); ++i)
        if (names.contains(arguments.at(i)))
            return true;
    return false;
}

} // namespace

// Lets parse compare every output with every other, whichever options named them.
QStringList Options::outputs() const
{
    QStringList names;
    for (const QString& path : {bitmapPath, pngPath, csvPath})
        if (!path.isEmpty())
            names << path;
    return names;
}

// Five digits at most per side keep toInt far from overflow, and the range test then refuses zero
// and sides above kMaxPictureSide: "1024x768" gives 1024 by 768, while "0x10" and "99999x1" match
// the pattern but fail the range test; `size` is written only on success.
bool parsePictureSize(const QString& text, QSize& size)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    size = QSize(width, height);
    return true;
}

// A relative name is resolved against the current directory at the time of the call; --workdir
// plays no part here.
QString commandLinePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool isBatchCommandLine(const QStringList& arguments)
{
    return hasArgument(arguments, {QStringLiteral("--batch")});
}

bool isHelpCommandLine(const QStringList& arguments)
{
    return hasArgument(arguments, {QStringLiteral("--help"), QStringLiteral("-h")});
}

bool parse(const QString& program, const QStringList& arguments, Options& options,
           const ProgramOptions& own, QString& error)
{
    // Reset first so that no field survives from an earlier call.
    options = Options();
    bool batch = false;
    for (int i = 1; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        QString value;
        bool hasValue = false;
        // Decided on the argument as typed; for the "--name=value" form the name is checked again
        // after the split.
        const bool takesValue = kValueOptions.contains(name) || own.valueOptions.contains(name);
        // Only double-dash arguments are split at the first "=": "--size=640x480" gives the name
        // "--size" and the value "640x480", while "--no-run=1" is refused because that option
        // takes no value.
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            value = name.mid(name.indexOf(QLatin1Char('=')) + 1);
            name = name.left(name.indexOf(QLatin1Char('=')));
            hasValue = true;
            if (!kValueOptions.contains(name) && !own.valueOptions.contains(name)) {
                error = QStringLiteral("the option %1 takes no value").arg(name);
                return false;
            }
        } else if (takesValue) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("the option %1 needs a value").arg(name);
                return false;
            }
            value = arguments.at(++i);
            hasValue = true;
        }
        // Refuses "--size=" and an empty next argument alike.
        if (hasValue && value.isEmpty()) {
            error = QStringLiteral("the option %1 needs a value").arg(name);
            return false;
        }

        // The shared names are tested before the program's own, so an own option spelt like a
        // shared one never reaches `own.take`.
        if (name == QLatin1String("--batch")) {
            batch = true;
        } else if (name == QLatin1String("--no-run")) {
            options.run = false;
        } else if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            options.help = true;
        } else if (name == QLatin1String("--workdir")) {
            options.workDir = value;
        } else if (name == QLatin1String("--save-bitmap")) {
            options.bitmapPath = value;
        } else if (name == QLatin1String("--save-png")) {
            options.pngPath = value;
        } else if (name == QLatin1String("--export-csv")) {
            options.csvPath = value;
        } else if (name == QLatin1String("--size")) {
            if (!parsePictureSize(value, options.size)) {
                error = QStringLiteral("--size wants WIDTHxHEIGHT in pixels, each from 1 to %1, "
                                       "not \"%2\"")
                            .arg(kMaxPictureSide)
                            .arg(value);
                return false;
            }
        } else if (own.valueOptions.contains(name) || own.flags.contains(name)) {
            // A flag reaches `take` with an empty value; its refusal ends the parse with the error
            // it set.
            if (!own.take(name, value, error))
                return false;
        } else if (name.startsWith(QLatin1Char('-')) && name.size() > 1) {
            error = QStringLiteral("unknown option %1 (see %2 --help)").arg(name, program);
            return false;
        } else if (options.project.isEmpty()) {
            options.project = name;
        } else {
            error = QStringLiteral("one project file at a time: \"%1\" and \"%2\"")
                        .arg(options.project, name);
            return false;
        }
    }
    // Help ends the checks, so neither --batch nor a project is needed with it.
    if (options.help)
        return true;
    if (!batch) {
        error = QStringLiteral("these options need --batch");
        return false;
    }
    if (options.project.isEmpty()) {
        error = QStringLiteral("--batch needs a project file (see %1 --help)").arg(program);
        return false;
    }
    // Two outputs into one file would leave only the last of them.
    const QStringList outputs = options.outputs();
    // Compares each pair once by absolute path: "--save-png a.png --export-csv a.png" fails,
    // naming the first of the two paths.
    for (int a = 0; a < outputs.size(); ++a)
        for (int b = a + 1; b < outputs.size(); ++b)
            if (commandLinePath(outputs[a]) == commandLinePath(outputs[b])) {
                error = QStringLiteral("two outputs go to the same file %1").arg(outputs[a]);
                return false;
            }
    return true;
}

QString workDirectory(const Options& options)
{
    // A relative --workdir is taken from the current directory, like every file named on the
    // command line.
    return options.workDir.isEmpty() ? QDir::currentPath() : commandLinePath(options.workDir);
}

QString projectPath(const Options& options)
{
    // The current directory is tried first; only a relative name not found there is looked for in
    // the work directory, and when neither holds the file the first form is returned.
    const QString asNamed = commandLinePath(options.project);
    if (!QFileInfo::exists(asNamed) && !options.workDir.isEmpty()
        && QDir::isRelativePath(options.project)) {
        const QString inWorkDir = QDir(workDirectory(options)).absoluteFilePath(options.project);
        if (QFileInfo::exists(inWorkDir))
            return inWorkDir;
    }
    return asNamed;
}

} // namespace BatchCommandLine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"

#include "core/FileChoice.h"
#include "core/Prompter.h"
#include "core/ResultFiling.h"
#include "core/ResultReaders.h"
#include "core/SolverInput.h"
#include "core/SolverRun.h"
#include "core/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace {

// RGB components from 0 to 1, one triple per table column in column order. Several columns share a
// colour, for example columns 0, 2, 6 and 12 are all red.
constexpr float kColumnColours[kTableColumns][3] = {
    {1, 0, 0},       {0, 0, 1},       {1, 0, 0},     {0, 0, 1},       {0, 1, 0},
    {1, 0, 1},       {1, 0, 0},       {0, 1, 1},     {0.5f, 0.5f, 1}, {0.2f, 0.8f, 0.2f},
    {1, 0.1f, 0.5f}, {0.2f, 0.2f, 1}, {1, 0, 0},     {0.1f, 1, 0.6f}};

/// Project files are a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxProjectFileBytes = qint64(16) * 1024 * 1024;

// The solver input in the computing folder. It is written here, removed when a laminate is
// refused, and required before any solver run.
const QString kSolverInputName = QStringLiteral("hybrid.d");

/// Why the results folder may be missing, for the message that says so.
const QString kNoResultsYet = QStringLiteral("no results have been filed here yet.");

/// Writes `bytes` to `path` so that the file is either replaced whole or left as it was.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and only replaces `path` on commit(). cancelWriting()
    // discards that temporary file, so a failed write leaves any earlier file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as a failure. Committing it would replace a good file with a truncated
    // one.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

// Every one of the six blocks starts with kSurfaceCurves empty records. ReadWaveSurfaces copies
// these into its scratch set before filling them.
CDBDoc::CDBDoc(QObject* parent) : QObject(parent)
{
    for (auto& block : m_surface)
        block.resize(kSurfaceCurves);
}

CDBDoc::~CDBDoc() = default;

bool CDBDoc::OnNewDocument(const QString& workDir)
{
    // A relative directory is made absolute here, so FolderPath results do not depend on the
    // current directory changing later.
    m_szWorkDir = workDir.isEmpty() ? QDir::currentPath() : QDir(workDir).absolutePath();
    return true;
}

void CDBDoc::DeleteContents()
{
    // Only the layers are cleared. Loaded tables, wave surfaces, materials and options stay until
    // they are replaced.
    m_layerList.clear();
}

void CDBDoc::SetDefaultColor(int j)
{
    // j must be within both the colour table and the columns the document holds.
    if (j < 0 || j >= kTableColumns || j >= int(m_column.size()))
        return;
    std::copy(std::begin(kColumnColours[j]), std::end(kColumnColours[j]), m_column[j].m_fColor);
}

void CDBDoc::ApplyDefaultColor(int j)
{
    // Columns past the table's usual 14 repeat its colours.
    const float* colour = kColumnColours[j % kTableColumns];
    std::copy(colour, colour + 3, m_column[j].m_fColor);
}

void CDBDoc::SetProjectTitle(const QString& title)
{
    // Stored before the signal, so slots that call windowTitle() already see the new title.
    m_strWindowTitle = title;
    emit titleChanged(title);
}

void CDBDoc::RenumberTypes()
{
    m_nLayerCount = int(m_layerList.size());
    // Smallest entered type of each material, and where the material first appears.
    struct Key {
        int smallestType;
        std::size_t firstIndex;
    };
    // Keyed by material name: the first emplace records where the material first appears, and
    // later layers of the same material only lower its smallest type.
    std::map<QString, Key> materials;
    for (std::size_t i = 0; i < m_layerList.size(); ++i) {
        const CLayerConstant& layer = m_layerList[i];
        const auto [it, inserted] = materials.emplace(layer.m_strMaterial, Key{layer.m_nType, i});
        if (!inserted)
            it->second.smallestType = std::min(it->second.smallestType, layer.m_nType);
    }
    std::vector<std::pair<Key, QString>> order;
    for (const auto& [name, key] : materials)
        order.emplace_back(key, name);
    // Example: layers (A, 3), (B, 1), (A, 2) give A {2, index 0} and B {1, index 1}. B sorts first
    // and becomes type 1, A becomes type 2, and the layers end up as 2, 1, 2.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first.smallestType != b.first.smallestType)
            return a.first.smallestType < b.first.smallestType;
        return a.first.firstIndex < b.first.firstIndex;
    });
    std::map<QString, int> typeOf;
    for (std::size_t t = 0; t < order.size(); ++t)
        typeOf[order[t].second] = int(t) + 1;
    m_nTypeCount = int(order.size());
    // Every layer's material is in typeOf, so operator[] never inserts a new entry here.
    for (CLayerConstant& layer : m_layerList)
        layer.m_nType = typeOf[layer.m_strMaterial];
}

void CDBDoc::UpdateAllViews()
{
    emit viewsNeedUpdate();
}

QString CDBDoc::FolderPath(const QString& folder) const
{
    return QDir(m_szWorkDir).filePath(folder);
}

ProjectOptions CDBDoc::Options() const
{
    // Options() and SetOptions() copy the same nine fields in both directions. A new field of
    // ProjectOptions must be added to both.
    ProjectOptions options;
    options.title = m_strTitle;
    options.description = m_strDescription;
    options.model = m_nModel;
    options.radius = m_fRadius;
    options.output = m_nOutput;
    options.angle = m_dAngle;
    options.minWaveNo = m_fMinWaveNo;
    options.maxWaveNo = m_fMaxWaveNo;
    options.waveNo = m_fWaveNo;
    return options;
}

void CDBDoc::SetOptions(const ProjectOptions& options)
{
    m_strTitle = options.title;
    m_strDescription = options.description;
    m_nModel = options.model;
    m_fRadius = options.radius;
    m_nOutput = options.output;
    m_dAngle = options.angle;
    m_fMinWaveNo = options.minWaveNo;
    m_fMaxWaveNo = options.maxWaveNo;
    m_fWaveNo = options.waveNo;
}

bool CDBDoc::ApplyParameters(const ProjectOptions& options)
{
    // The title names the project file, so an unusable title stops everything before any file is
    // touched.
    if (const QString why = CheckProjectTitle(options.title); !why.isEmpty()) {
        prompter().message(why);
        return false;
    }
    // Nothing is written for a laminate the solver would refuse, and an input left from an
    // earlier laminate goes: it would be run under this project's title.
    if (const QString why = m_layerList.empty() ? QString() : CheckModelLimits(options, m_layerList);
        !why.isEmpty()) {
        QFile::remove(QDir(FolderPath(ProjectFolder::Computing)).filePath(kSolverInputName));
        prompter().message(why);
        return false;
    }
    // The order matters: the solver input is formatted from Options() and from the layers'
    // renumbered types. Both must be current before WriteSolverInput runs.
    SetOptions(options);
    RenumberTypes();
    const bool inputWritten = WriteSolverInput();
    // The project file is written even when the solver input is not: it keeps what the user
    // entered, and the material table can be completed before the project is opened again.
    const bool projectWritten = WriteProjectFile(options);
    return inputWritten && projectWritten;
}

bool CDBDoc::WriteSolverInput()
{
    const QString folder = FolderPath(ProjectFolder::Computing);
    const QString path = QDir(folder).filePath(kSolverInputName);
    // Reset first, so every early return below leaves the flag false.
    m_bSolverInputWritten = false;
    auto refuse = [&](const QString& why) {
        // An input left from an earlier laminate would be run under this project's title.
        QFile::remove(path);
        prompter().message(why);
        return false;
    };

    QByteArray text;
    QString error;
    if (!m_layerList.empty()) {
        // The material table is reopened only when there are layers to look up. An empty laminate
        // goes straight to FormatSolverInput.
        if (!m_set.Reopen())
            return refuse(QStringLiteral("The material table could not be opened: %1\nNo solver "
                                         "input was written.")
                              .arg(m_set.error()));
        if (m_set.IsBOF())
            return refuse(QStringLiteral("The material table is empty: no solver input was "
                                         "written."));
    }
    // FindByName positions the record set on the material, and the constants are read from that
    // current record. An unknown name yields nullopt, and FormatSolverInput decides what that
    // means.
    const MaterialLookup lookup = [this](const QString& name) -> std::optional<MaterialConstants> {
        if (!m_set.FindByName(name))
            return std::nullopt;
        return MaterialConstants{m_set.m_E1, m_set.m_E2, m_set.m_G12,
                                 m_set.m_v12, m_set.m_v23, m_set.m_p};
    };
    if (!FormatSolverInput(Options(), m_layerList, lookup, text, error))
        return refuse(error);

    // mkpath creates the computing folder when it is missing. The flag is set only after the whole
    // file was written.
    if (!QDir(m_szWorkDir).mkpath(ProjectFolder::Computing) || !writeWhole(path, text)) {
        prompter().message(DocText::CannotWrite);
        return false;
    }
    m_bSolverInputWritten = true;
    return true;
}

bool CDBDoc::WriteProjectFile(const ProjectOptions& options)
{
    // The title becomes the file name below, so it is checked before anything is written.
    if (const QString why = CheckProjectTitle(options.title); !why.isEmpty()) {
        prompter().message(why);
        return false;
    }
    // Only the first m_nMaterials names are written, clamped to the list. With 5 names and
    // m_nMaterials 3, the first three are written; with -1, none are.
    const QStringList materials =
        m_strMaterials.mid(0, std::clamp(m_nMaterials, 0, int(m_strMaterials.size())));
    const QByteArray text = FormatProjectFile(options, materials, m_layerList);
    const QString path =
        QDir(FolderPath(ProjectFolder::Input)).filePath(options.title + QStringLiteral(".dat"));
    if (!QDir(m_szWorkDir).mkpath(ProjectFolder::Input) || !writeWhole(path, text)) {
        prompter().message(DocText::CannotWrite);
        return false;
    }
    // The window title changes only once the file is on disk.
    SetProjectTitle(options.title);
    return true;
}

bool CDBDoc::OpenProjectFile(const QString& path)
{
    // The title is the file name without its last suffix: "a.b.dat" gives "a.b". Any title stored
    // inside the file is replaced by it below.
    const QString title = QFileInfo(path).completeBaseName();
    if (const QString why = CheckProjectTitle(title); !why.isEmpty()) {
        prompter().message(why + QStringLiteral(" The project file was not opened."));
        return false;
    }
    QFile file(path);
    // isFile() rejects directories and missing paths before open().
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        prompter().message(DocText::CannotRead);
        return false;
    }
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (file.size() > kMaxProjectFileBytes) {
        prompter().message(QStringLiteral("The file %1 is too large to be a project file.")
                               .arg(QFileInfo(path).fileName()));
        return false;
    }
    const QByteArray text = file.readAll();
    // readAll() gives no failure result of its own, so the device's error state is checked after
    // it.
    if (file.error() != QFileDevice::NoError) {
        prompter().message(DocText::CannotRead);
        return false;
    }
    ProjectFileData data;
    QString error;
    // Parsed into a separate structure, so a parse failure leaves the document untouched.
    if (!ParseProjectFile(text, data, error)) {
        prompter().message(QStringLiteral("%1\nThe project was not changed.").arg(error));
        return false;
    }

    // From here on the document is replaced. Nothing below can fail before the return except the
    // solver input, which is reported separately.
    DeleteContents();
    m_layerList = std::move(data.layers);
    m_nLayers = int(m_layerList.size());
    m_strMaterials = data.materials;
    m_nMaterials = int(m_strMaterials.size());
    data.options.title = title;
    SetOptions(data.options);
    SetProjectTitle(title);
    // Types typed into a file by hand may be sparse or shared between materials.
    RenumberTypes();
    // Its result is ignored: the project counts as opened even without a solver input.
    WriteSolverInput(); // tells the user itself when it fails; the project is open either way
    return true;
}

QString CDBDoc::ChooseFileIn(const QString& folder, const QString& whyMissing,
                            const QString& pattern, const QString& suffix) const
{
    return chooseFileInFolder(m_szWorkDir, folder, whyMissing, pattern, suffix);
}

void CDBDoc::OnFileOpen()
{
    const QString path = ChooseFileIn(ProjectFolder::Input,
                                      QStringLiteral("no project file has been written here yet."),
                                      QStringLiteral("*.dat"), QStringLiteral("dat"));
    // Empty means cancelled or no folder; in the second case ChooseFileIn has already told the
    // user.
    if (path.isEmpty())
        return;
    OpenProjectFile(path);
}

bool CDBDoc::OnExecute(const SolverWait& wait)
{
    // Results are filed under this title, so it must be usable as a folder name.
    if (const QString why = CheckProjectTitle(m_strTitle); !why.isEmpty()) {
        prompter().message(why + QStringLiteral(" Nothing was run."));
        return false;
    }
    const QString computing = FolderPath(ProjectFolder::Computing);
    // Only the input's presence is checked here, not whether the last WriteSolverInput succeeded.
    if (!QFileInfo(QDir(computing).filePath(kSolverInputName)).isFile()) {
        prompter().message(QStringLiteral("There is no solver input %1 in %2: write it with "
                                          "Preprocess > Parameter for layers or File > Open "
                                          "first. Nothing was run.")
                               .arg(kSolverInputName, ProjectFolder::Computing));
        return false;
    }
    // An explicit solver path takes precedence over the search.
    const QString program = m_strSolverPath.isEmpty() ? SolverRun::findSolver(QStringLiteral("kinesolv"))
                                                      : m_strSolverPath;
    SolverRun run(program, computing);
    run.setSolverName(QStringLiteral("kinesolv"));
    run.setStaleResults(StaleResultNames());
    if (!run.start()) {
        prompter().message(run.message());
        return false;
    }
    // `wait` may return before the process ends. waitForFinished() covers that case as well as
    // having no callback.
    if (wait)
        wait(run);
    if (run.isRunning())
        run.waitForFinished();
    // Only a successful run files results; any other status is reported with the run's own
    // message.
    if (run.status() != SolverRun::Status::Succeeded) {
        prompter().message(run.message());
        return false;
    }
    QStringList filed;
    QString error;
    // m_nModel selects the plate or shell subfolder. `filed` is not used after the call.
    if (!FileResults(m_szWorkDir, m_strTitle, m_nModel, filed, error)) {
        prompter().message(error);
        return false;
    }
    return true;
}

bool CDBDoc::ReadTable(const QString& path, int display, const QString& openFailure)
{
    NumberTable table;
    QString error;
    // The three read outcomes each end differently. Only Ok continues, and the document is
    // unchanged until after the column check.
    switch (ReadNumberTable(path, table, error)) {
    case ReadStatus::CannotOpen:
        prompter().message(openFailure);
        return false;
    case ReadStatus::Malformed:
        prompter().message(error + QStringLiteral("\nThe file was not loaded."));
        return false;
    case ReadStatus::Ok:
        break;
    }
    // Column 1 supplies the wave numbers and the x bounds, so a table must have at least two
    // columns.
    if (table.cols < 2) {
        prompter().message(QStringLiteral("The file %1 has a single column; a table needs the wave "
                                          "numbers in its second column. The file was not loaded.")
                               .arg(QFileInfo(path).fileName()));
        return false;
    }

    m_nRows = table.rows;
    m_nCols = table.cols;
    // m_column grows but never shrinks. Columns past table.cols keep their old values, and readers
    // limit themselves with m_nCols.
    if (int(m_column.size()) < table.cols)
        m_column.resize(table.cols);
    for (int j = 0; j < table.cols; ++j) {
        CCurveColumn& column = m_column[j];
        ApplyDefaultColor(j);
        column.m_bVisible = 1;
        column.m_bSolid = 1;
        // Values are only ever grown to fit, and the copy overwrites the first table.rows entries.
        // Entries beyond those keep earlier values and lie past m_nRows.
        if (int(column.m_dValue.size()) < table.rows)
            column.m_dValue.resize(table.rows, 0.0);
        std::copy(table.columns[j].begin(), table.columns[j].end(), column.m_dValue.begin());
    }
    // The x range is the range of the wave numbers in column 1.
    const auto [xMin, xMax] = std::minmax_element(table.columns[1].begin(), table.columns[1].end());
    m_dViewXMin = *xMin;
    m_dViewXMax = *xMax;
    // The y range covers only the mode columns from 2 on; column 0 holds the point numbers. A
    // two-column table leaves the earlier y bounds in place.
    if (table.cols > 2) {
        double yMin = table.columns[2][0];
        double yMax = yMin;
        for (int j = 2; j < table.cols; ++j) {
            const auto [lo, hi] = std::minmax_element(table.columns[j].begin(), table.columns[j].end());
            yMin = std::min(yMin, *lo);
            yMax = std::max(yMax, *hi);
        }
        m_dViewYMin = yMin;
        m_dViewYMax = yMax;
    }
    m_nDisplay = display;
    // Kept apart from m_nDisplay, so a later mode-shape or wave-surface display still knows which
    // table is loaded.
    m_nTableKind = display;
    // A new table resets the data bounds to the full extent of the loaded values.
    m_dXMin = m_dViewXMin;
    m_dYMin = m_dViewYMin;
    m_dXMax = m_dViewXMax;
    m_dYMax = m_dViewYMax;
    // Last, so a view that repaints at once already sees the new bounds.
    UpdateAllViews();
    return true;
}

bool CDBDoc::ReadWaveSurfaces(const QString& folder)
{
    // The six blocks are built in a copy of the current surfaces. Any failure returns before the
    // members are touched, which makes the load all or nothing.
    WaveSurfaceSet scratch;
    scratch.surface = m_surface;
    std::copy(std::begin(m_dSurfMax), std::end(m_dSurfMax), scratch.surfMax.begin());
    std::copy(std::begin(m_nBlockCurves), std::end(m_nBlockCurves), scratch.blockCurves.begin());
    scratch.points = m_nSurfPoints;
    scratch.curves = m_nSurfCurves;

    const QDir dir(folder);
    QString firstFile;
    int firstPoints = 0;
    // The first file read fixes the point count, and every later data or angle file must have the
    // same number of rows.
    auto read = [&](const char* name, NumberTable& table) {
        QString error;
        switch (ReadNumberTable(dir.filePath(QLatin1String(name)), table, error)) {
        case ReadStatus::CannotOpen:
            prompter().message(DocText::CannotRead);
            return false;
        case ReadStatus::Malformed:
            prompter().message(error + QStringLiteral("\nNo wave surface was loaded."));
            return false;
        case ReadStatus::Ok:
            break;
        }
        // Every panel is drawn with the same number of points.
        if (firstFile.isEmpty()) {
            firstFile = QLatin1String(name);
            firstPoints = table.rows;
        } else if (table.rows != firstPoints) {
            prompter().message(QStringLiteral("The file %1 has %2 points but %3 has %4: the wave "
                                              "surfaces do not belong together. No wave surface "
                                              "was loaded.")
                                   .arg(QLatin1String(name))
                                   .arg(table.rows)
                                   .arg(firstFile)
                                   .arg(firstPoints));
            return false;
        }
        return true;
    };
    for (int block = 0; block < kSurfaceBlocks; ++block) {
        NumberTable data;
        NumberTable angles;
        if (!read(kSurfaceFiles[block], data))
            return false;
        if (kSurfaceAngleFiles[block] && !read(kSurfaceAngleFiles[block], angles))
            return false;
        QString error;
        // Blocks without an angle file get a null pointer, and PutSurfaceBlock then uses the
        // block's shared angle column.
        if (!PutSurfaceBlock(scratch, block, data, kSurfaceAngleFiles[block] ? &angles : nullptr,
                             error)) {
            prompter().message(error + QStringLiteral("\nNo wave surface was loaded."));
            return false;
        }
    }

    // The members are committed only after all six blocks were read and placed.
    m_surface = std::move(scratch.surface);
    std::copy(scratch.surfMax.begin(), scratch.surfMax.end(), std::begin(m_dSurfMax));
    std::copy(scratch.blockCurves.begin(), scratch.blockCurves.end(), std::begin(m_nBlockCurves));
    m_nSurfPoints = scratch.points;
    m_nSurfCurves = scratch.curves;
    return true;
}

bool CDBDoc::HasDispersionResults() const
{
    // A table counts only with at least one row and at least one mode column (more than 2
    // columns), and with that many column records held.
    return (m_nTableKind == int(DisplayMode::Frequency)
            || m_nTableKind == int(DisplayMode::GroupVelocity))
           && m_nRows > 0 && m_nCols > 2 && int(m_column.size()) >= m_nCols;
}

std::optional<double> CDBDoc::ModeFrequency(int column, double waveNumber) const
{
    // `column` is a 1-based file column: 3 is the first mode, stored at m_column[2]. Anything from
    // 3 to m_nCols is accepted.
    if (!HasDispersionResults() || column < 3 || column > m_nCols)
        return std::nullopt;
    // A loaded frequency table is interpolated in memory. A group-velocity table holds velocities,
    // so the frequencies are read again from "frequency1" on disk.
    if (m_nTableKind == int(DisplayMode::Frequency))
        return InterpolateTableColumn(m_column[1].m_dValue, m_column[std::size_t(column - 1)].m_dValue,
                                      m_nRows, waveNumber);
    NumberTable table;
    QString error;
    const QString path = QDir(FolderPath(ProjectFolder::Computing)).filePath(QStringLiteral("frequency1"));
    // A file that is unreadable, or too narrow for the requested column, gives nullopt with no
    // message.
    if (ReadNumberTable(path, table, error) != ReadStatus::Ok || table.cols < column)
        return std::nullopt;
    return InterpolateTableColumn(table.columns[1], table.columns[std::size_t(column - 1)],
                                  table.rows, waveNumber);
}

bool CDBDoc::OnModeShape(const ModeShapeChoice& choice, const SolverWait& wait)
{
    if (const QString why = CheckModeShapeChoice(*this, choice); !why.isEmpty()) {
        prompter().message(why + QStringLiteral(" Nothing was run."));
        return false;
    }
    const QString computing = FolderPath(ProjectFolder::Computing);
    if (!QFileInfo(QDir(computing).filePath(kSolverInputName)).isFile()) {
        prompter().message(QStringLiteral("There is no solver input %1 in %2: write it with "
                                          "Preprocess > Parameter for layers or File > Open "
                                          "first. Nothing was run.")
                               .arg(kSolverInputName, ProjectFolder::Computing));
        return false;
    }
    const QString program = m_strSolverPath.isEmpty() ? SolverRun::findSolver(QStringLiteral("kinesolv"))
                                                      : m_strSolverPath;
    SolverRun run(program, computing);
    run.setSolverName(QStringLiteral("kinesolv"));
    const QString file = QString::fromLatin1(kModeShapeFile);
    // Both the mode-shape file and its temporary-suffixed name are marked stale for this run.
    run.setStaleResults({file, file + QLatin1String(solverfiles::kTemporarySuffix)});
    // The run's row and column counts are those Execute uses (the solver's defaults), so the
    // column follows the same mode as in the loaded table. %.17g keeps the wave number exact.
    run.setArguments({QStringLiteral("--rows"), QString::number(m_nRows),
                      QStringLiteral("--columns"), QString::number(m_nCols),
                      QStringLiteral("--mode-shape"), QString::number(choice.waveNumber, 'g', 17),
                      QString::number(choice.column)});
    if (!run.start()) {
        prompter().message(run.message());
        return false;
    }
    if (wait)
        wait(run);
    if (run.isRunning())
        run.waitForFinished();
    if (run.status() != SolverRun::Status::Succeeded) {
        prompter().message(run.message());
        return false;
    }
    ModeShapeData shape;
    shape.column = choice.column;
    QString error;
    // The shape is read into a local first, so m_modeShape changes only when the file reads Ok.
    switch (ReadModeShape(QDir(computing).filePath(file), shape, error)) {
    case ReadStatus::CannotOpen:
        prompter().message(QStringLiteral("The solver left no %1 in %2: nothing is shown.")
                               .arg(file, ProjectFolder::Computing));
        return false;
    case ReadStatus::Malformed:
        prompter().message(error + QStringLiteral("\nThe mode shape was not loaded."));
        return false;
    case ReadStatus::Ok:
        break;
    }
    m_modeShape = std::move(shape);
    // m_nTableKind is left alone, so the dispersion table stays available for choosing the next
    // mode.
    m_nDisplay = int(DisplayMode::ModeShape);
    UpdateAllViews();
    return true;
}

void CDBDoc::OnDisplayCurrentFrequency()
{
    // ReadTable reports every failure itself, so its result is not needed here.
    ReadTable(QDir(FolderPath(ProjectFolder::Computing)).filePath(QStringLiteral("frequency1")),
              int(DisplayMode::Frequency), DocText::CannotRead);
}

void CDBDoc::OnDisplayCurrentGvs()
{
    ReadTable(QDir(FolderPath(ProjectFolder::Computing)).filePath(QStringLiteral("gvs1")),
              int(DisplayMode::GroupVelocity), DocText::CannotRead);
}

void CDBDoc::OnDisplayCurrentWaveSurface()
{
    // ReadWaveSurfaces leaves the display mode to its caller, so it is set only after a complete
    // load.
    if (!ReadWaveSurfaces(FolderPath(ProjectFolder::Computing)))
        return;
    m_nDisplay = int(DisplayMode::WaveSurface);
    UpdateAllViews();
}

void CDBDoc::ShowTableExisting(int display, const QString& initialName, const QString& suffix)
{
    // The chosen file's name and suffix are not checked against `initialName`; ReadTable validates
    // the content.
    const QString path = ChooseFileIn(ProjectFolder::Output, kNoResultsYet, initialName, suffix);
    if (path.isEmpty())
        return; // Cancel leaves the table, the window and the bounds as they were
    ReadTable(path, display, DocText::CannotReadChosen);
}

void CDBDoc::OnDisplayExistingFrequency()
{
    ShowTableExisting(int(DisplayMode::Frequency), QStringLiteral("*.dsp"), QStringLiteral("dsp"));
}

void CDBDoc::OnDisplayExistingGvs()
{
    // An empty suffix is passed for group-velocity files.
    ShowTableExisting(int(DisplayMode::GroupVelocity), QStringLiteral("*.dat"), QString());
}

void CDBDoc::OnDisplayExistingWaveSurface()
{
    const QString path = ChooseFileIn(ProjectFolder::Output, kNoResultsYet,
                                      QStringLiteral("*.wav"), QString());
    if (path.isEmpty())
        return;
    // The chosen file is only checked to be a readable file. The surfaces are read from the folder
    // that holds it, not from the file itself.
    QFile marker(path);
    if (!QFileInfo(path).isFile() || !marker.open(QIODevice::ReadOnly)) {
        prompter().message(DocText::CannotReadChosen);
        return;
    }
    marker.close();
    if (!ReadWaveSurfaces(QFileInfo(path).absolutePath()))
        return;
    m_nDisplay = int(DisplayMode::WaveSurface);
    UpdateAllViews();
}

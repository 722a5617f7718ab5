// SPDX-License-Identifier: GPL-3.0-or-later
// The document's project files, solver inputs, force histories and curve loads.
#include "core/PulsaraDoc.h"

#include "core/CsvWriter.h"
#include "core/CurveReader.h"
#include "core/FileChoice.h"
#include "core/ProjectTitle.h"
#include "core/Prompter.h"
#include "core/PulsaraText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

/// Project files are a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxProjectFileBytes = qint64(16) * 1024 * 1024;

/// Makes `folder` below `workDir` and writes `bytes` into `name` there, whole or not at all.
bool writeInto(const QString& workDir, const QString& folder, const QString& name,
               const QByteArray& bytes)
{
    const QDir root(workDir);
    // mkpath creates any missing intermediate folders and also succeeds when the folder already
    // exists, so writing into an existing folder is not refused here.
    if (!root.mkpath(folder))
        return false;
    QString error;
    return CsvWriter::writeWhole(QDir(root.filePath(folder)).filePath(name), bytes, error);
}

/// Reads a project file whole; false with the user told why.
bool readProjectFile(const QString& path, QByteArray& text)
{
    QFile file(path);
    // The isFile test refuses a directory or a missing path before any open is tried, with the
    // same message as a failed open.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        prompter().message(PulsaraText::CannotRead);
        return false;
    }
    // The size is checked before readAll, so an oversized file is refused without being loaded;
    // the limit is 16 MiB.
    if (file.size() > kMaxProjectFileBytes) {
        prompter().message(QStringLiteral("The file %1 is too large to be a project file.")
                               .arg(QFileInfo(path).fileName()));
        return false;
    }
    text = file.readAll();
    // readAll can stop partway; checking the device error afterwards keeps a truncated text from
    // reaching the parser.
    if (file.error() != QFileDevice::NoError) {
        prompter().message(PulsaraText::CannotRead);
        return false;
    }
    return true;
}

/// The valid entries of a counted list: the first `count`, never more than it holds.
template <typename Record>
std::vector<Record> validEntries(const std::vector<Record>& list, int count)
{
    // A negative count gives no entries and a count above the size gives only what is held, e.g.
    // count 5 on three entries yields three.
    const std::size_t n = std::min(list.size(), std::size_t(std::max(count, 0)));
    return std::vector<Record>(list.begin(), list.begin() + std::ptrdiff_t(n));
}

float offeredThickness(int layers)
{
    // Zero layers gives 0 rather than a division by zero; four layers give 0.25.
    return layers == 0 ? 0.0f : 1.0f / float(layers);
}

} // namespace

ComParameters CPulsaraDoc::ComInput() const
{
    ComParameters p;
    p.m_strTitle = m_strComTitle;
    p.m_dDimless = m_dComDimless;
    p.m_dFrequency = m_dComFrequency;
    p.m_fReceiveX = m_fComReceiveX;
    p.m_fTimeFrom = m_fComTimeFrom;
    p.m_fTimeTo = m_fComTimeTo;
    p.m_nLoadType = m_nComLoadType;
    p.m_nLoadDir = m_nComLoadDir;
    p.m_nOutput = m_nComOutput;
    p.m_nPlate = m_nComPlate;
    p.m_fRadius = m_fComRadius;
    // The thickness is derived from the layer count on each call and never stored, which is why
    // SetComParameters takes it back nowhere.
    p.m_fThickness = offeredThickness(m_nLayers);
    return p;
}

// The thickness and sub-layer count are ignored here, so taking dialog values back never changes
// m_nLayers.
void CPulsaraDoc::SetComParameters(const ComParameters& p)
{
    m_nComPlate = p.m_nPlate;
    m_fComRadius = p.m_fRadius;
    m_strComTitle = p.m_strTitle;
    m_dComDimless = p.m_dDimless;
    m_dComFrequency = p.m_dFrequency;
    m_fComReceiveX = p.m_fReceiveX;
    m_fComTimeFrom = p.m_fTimeFrom;
    m_fComTimeTo = p.m_fTimeTo;
    m_nComLoadType = p.m_nLoadType;
    m_nComLoadDir = p.m_nLoadDir;
    m_nComOutput = p.m_nOutput;
}

FgmParameters CPulsaraDoc::FgmInput() const
{
    FgmParameters p;
    p.m_strTitle = m_strFgmTitle;
    p.m_dFrequency = m_dFgmFrequency;
    p.m_fReceiveX = m_fFgmReceiveX;
    p.m_fTimeFrom = m_fFgmTimeFrom;
    p.m_fTimeTo = m_fFgmTimeTo;
    p.m_fVolFrac = m_fFgmVolFrac;
    p.m_fLastVolFrac = m_fFgmLastVolFrac;
    p.m_nLoadType = m_nFgmLoadType;
    p.m_nLoadDir = m_nFgmLoadDir;
    p.m_nOutput = m_nFgmOutput;
    p.m_nPlate = m_nFgmPlate;
    p.m_fRadius = m_fFgmRadius;
    p.m_fThickness = offeredThickness(m_nLayers);
    return p;
}

void CPulsaraDoc::SetFgmParameters(const FgmParameters& p)
{
    m_strFgmTitle = p.m_strTitle;
    m_dFgmFrequency = p.m_dFrequency;
    m_fFgmReceiveX = p.m_fReceiveX;
    m_fFgmTimeFrom = p.m_fTimeFrom;
    m_fFgmTimeTo = p.m_fTimeTo;
    m_fFgmVolFrac = p.m_fVolFrac;
    m_fFgmLastVolFrac = p.m_fLastVolFrac;
    m_nFgmLoadType = p.m_nLoadType;
    m_nFgmLoadDir = p.m_nLoadDir;
    m_nFgmOutput = p.m_nOutput;
    m_nFgmPlate = p.m_nPlate;
    m_fFgmRadius = p.m_fRadius;
}

ComProject CPulsaraDoc::ComProjectData() const
{
    ComProject project;
    project.parameters = ComInput();
    project.layers = m_nLayers;
    // Only the counted entries go into the project, so the formatted files list exactly the valid
    // materials and layers.
    project.materials = validEntries(m_aSelMat, m_nSelMat);
    project.entries = validEntries(m_aComLayer, m_nComLayer);
    return project;
}

FgmProject CPulsaraDoc::FgmProjectData() const
{
    FgmProject project;
    project.parameters = FgmInput();
    project.layers = m_nLayers;
    project.materials = validEntries(m_aSelMat, m_nSelMat);
    project.entries = validEntries(m_aFgmLayer, m_nFgmLayer);
    return project;
}

bool CPulsaraDoc::ResolveComMaterials()
{
    const std::vector<CMateCon> materials = validEntries(m_aSelMat, m_nSelMat);
    // Using the valid count as the loop bound keeps m_aComLayer[i] below the array size in the
    // loop.
    const int layers = int(validEntries(m_aComLayer, m_nComLayer).size());
    std::vector<int> numbers;
    for (int i = 0; i < layers; ++i) {
        const CComLayer& layer = m_aComLayer[i];
        int position = 0;
        // The last of equal names, as the layer dialog takes it when the entry is added.
        for (int m = 0; m < int(materials.size()); ++m) {
            // e.g. with the set A, B, A a layer of material A gets number 3; position stays 0 only
            // when no name matches.
            if (materials[m].m_strName == layer.m_strMaterial)
                position = m + 1;
        }
        if (position == 0) {
            prompter().message(QStringLiteral("The material \"%1\" of %2 is no longer in the "
                                              "material set: no file was written. Add the "
                                              "material again or remove the layer.")
                                   .arg(layer.m_strMaterial, layer.m_strLayer));
            return false;
        }
        numbers.push_back(position);
    }
    // The numbers are stored only after every layer resolved, so a failure partway leaves all
    // layers' material numbers as they were.
    for (int i = 0; i < layers; ++i)
        m_aComLayer[i].m_nMaterial = numbers[i];
    return true;
}

bool CPulsaraDoc::ApplyComParameters(const ComParameters& parameters)
{
    if (const QString why = CheckProjectTitle(parameters.m_strTitle); !why.isEmpty()) {
        prompter().message(why + QStringLiteral(" Nothing was written."));
        return false;
    }
    // A refused title returns before this and leaves the earlier arming as it was; from here on
    // each failure path disarms, so the composite run ends armed only when both files were
    // written.
    ArmRun(RunReady::Composite);
    SetComParameters(parameters);
    // The material numbers are resolved before writing because the solver input refers to them; on
    // failure the dialog values are already stored but no file is written.
    if (!ResolveComMaterials()) {
        ArmRun(RunReady::None);
        return false;
    }
    // Both writes are attempted even when the project file fails; WriteComProject tells its own
    // failures, while the solver input's failure is told just below.
    const bool projectWritten = WriteComProject() == 1;
    const bool inputWritten = WriteComSolverInput() == 1;
    if (!inputWritten)
        prompter().message(PulsaraText::WritingFailed);
    // A run is offered only on inputs that were written whole.
    if (!projectWritten || !inputWritten)
        ArmRun(RunReady::None);
    return projectWritten && inputWritten;
}

// The FGM project has no material-number step; its files are written straight from the stored
// layers.
bool CPulsaraDoc::ApplyFgmParameters(const FgmParameters& parameters)
{
    if (const QString why = CheckProjectTitle(parameters.m_strTitle); !why.isEmpty()) {
        prompter().message(why + QStringLiteral(" Nothing was written."));
        return false;
    }
    ArmRun(RunReady::Fgm);
    SetFgmParameters(parameters);
    const bool projectWritten = WriteFgmProject() == 1;
    const bool inputWritten = WriteFgmSolverInput() == 1;
    if (!inputWritten)
        prompter().message(PulsaraText::WritingFailed);
    if (!projectWritten || !inputWritten)
        ArmRun(RunReady::None);
    return projectWritten && inputWritten;
}

int CPulsaraDoc::WriteComProject()
{
    // The title becomes a file name, so it is checked here too; this method is public and does not
    // rely on the caller's check.
    if (const QString why = CheckProjectTitle(m_strComTitle); !why.isEmpty()) {
        prompter().message(why + QStringLiteral(" The project file was not written."));
        return 0;
    }
    // The file is named after the title, e.g. "COM_project" writes COM_project.dat in the
    // composite input folder.
    if (!writeInto(m_szWorkDir, ComRunFiles().inputFolder, m_strComTitle + QStringLiteral(".dat"),
                   FormatComProject(ComProjectData()))) {
        prompter().message(PulsaraText::CannotWrite);
        return 0;
    }
    return 1;
}

int CPulsaraDoc::WriteComSolverInput()
{
    const RunFiles& files = ComRunFiles();
    // Failure returns 0 without a message; ApplyComParameters tells the user. The material numbers
    // used are whatever the layers hold now.
    return writeInto(m_szWorkDir, files.binFolder, files.solverInput,
                     FormatComSolverInput(ComProjectData()))
               ? 1
               : 0;
}

int CPulsaraDoc::WriteFgmProject()
{
    if (const QString why = CheckProjectTitle(m_strFgmTitle); !why.isEmpty()) {
        prompter().message(why + QStringLiteral(" The project file was not written."));
        return 0;
    }
    if (!writeInto(m_szWorkDir, FgmRunFiles().inputFolder, m_strFgmTitle + QStringLiteral(".dat"),
                   FormatFgmProject(FgmProjectData()))) {
        prompter().message(PulsaraText::CannotWrite);
        return 0;
    }
    return 1;
}

int CPulsaraDoc::WriteFgmSolverInput()
{
    const RunFiles& files = FgmRunFiles();
    return writeInto(m_szWorkDir, files.binFolder, files.solverInput,
                     FormatFgmSolverInput(FgmProjectData()))
               ? 1
               : 0;
}

bool CPulsaraDoc::OpenComProjectFile(const QString& path)
{
    QByteArray text;
    if (!readProjectFile(path, text))
        return false;
    // Fields the file does not hold (a plate's radius) keep their values.
    ComProject project = ComProjectData();
    QString error;
    if (!ParseComProject(text, project, error)) {
        prompter().message(QStringLiteral("%1\nThe project was not changed.").arg(error));
        return false;
    }
    // The counts are recomputed from the moved vectors so each list and its count stay in step;
    // the run arming is left as it was.
    SetComParameters(project.parameters);
    m_nLayers = project.layers;
    m_aSelMat = std::move(project.materials);
    m_nSelMat = int(m_aSelMat.size());
    m_aComLayer = std::move(project.entries);
    m_nComLayer = int(m_aComLayer.size());
    return true;
}

bool CPulsaraDoc::OpenFgmProjectFile(const QString& path)
{
    QByteArray text;
    if (!readProjectFile(path, text))
        return false;
    // Fields the file does not hold (a plate's radius, the volume fraction offered for the
    // next entry) keep their values.
    FgmProject project = FgmProjectData();
    QString error;
    if (!ParseFgmProject(text, project, error)) {
        prompter().message(QStringLiteral("%1\nThe project was not changed.").arg(error));
        return false;
    }
    // As for the composite project, the document changes only here, after a successful parse, with
    // the counts taken from the new lists.
    SetFgmParameters(project.parameters);
    m_nLayers = project.layers;
    m_aSelMat = std::move(project.materials);
    m_nSelMat = int(m_aSelMat.size());
    m_aFgmLayer = std::move(project.entries);
    m_nFgmLayer = int(m_aFgmLayer.size());
    return true;
}

QString CPulsaraDoc::ChooseFileIn(const QString& folder, const QString& whatIsMissing,
                                  const QString& suffix, const QString& caption) const
{
    // Only files matching "*.dat" are offered; both the open commands and the result reads go
    // through this.
    return chooseFileInFolder(m_szWorkDir, folder, whatIsMissing, QStringLiteral("*.dat"), suffix,
                              caption);
}

void CPulsaraDoc::OnOpenComposite()
{
    const QString path = ChooseFileIn(ComRunFiles().inputFolder,
                                      QStringLiteral("no composite project has been written here "
                                                     "yet."),
                                      QStringLiteral("dat"), PulsaraText::OpenComposite);
    // An empty path means cancelled or a missing folder, which the chooser has already told, so
    // nothing is opened.
    if (!path.isEmpty())
        OpenComProjectFile(path);
}

void CPulsaraDoc::OnOpenFgm()
{
    const QString path = ChooseFileIn(FgmRunFiles().inputFolder,
                                      QStringLiteral("no FGM project has been written here yet."),
                                      QStringLiteral("dat"), PulsaraText::OpenFgm);
    if (!path.isEmpty())
        OpenFgmProjectFile(path);
}

bool CPulsaraDoc::LoadCurve(const QString& path, const QString& openFailure)
{
    Curve curve;
    QString error;
    // Each status has its own case; only Ok falls through to replace the curve.
    switch (ReadCurveFile(path, curve, error)) {
    case CurveStatus::CannotOpen:
        prompter().message(openFailure);
        // m_nShowComponent goes back to the component of the curve still held, so the label
        // matches the unchanged points.
        m_nShowComponent = m_nLoadedComponent;
        return false;
    case CurveStatus::Malformed:
        prompter().message(error + QStringLiteral("\nThe curve was not loaded."));
        m_nShowComponent = m_nLoadedComponent;
        return false;
    case CurveStatus::Ok:
        break;
    }
    // The count is taken before the move, since curve.points is left moved-from afterwards.
    m_nPoints = int(curve.points.size());
    m_aPoints = std::move(curve.points);
    // A file without samples keeps the window it found, which becomes the extents.
    if (m_nPoints > 0) {
        m_fXMin = curve.xMin;
        m_fXMax = curve.xMax;
        m_fYMin = curve.yMin;
        m_fYMax = curve.yMax;
    }
    // The full extents are copied on every successful load, e.g. samples spanning x 0 to 10 set
    // m_fFullXMin 0 and m_fFullXMax 10 until the next load.
    m_fFullXMin = m_fXMin;
    m_fFullYMin = m_fYMin;
    m_fFullXMax = m_fXMax;
    m_fFullYMax = m_fYMax;
    // The curve counts as loaded even with zero samples.
    m_bCurveLoaded = 1;
    // The component shown at this load is recorded, so a later failed load can restore it.
    m_nLoadedComponent = m_nShowComponent;
    UpdateAllViews();
    return true;
}

int CPulsaraDoc::ReadCurrent(const RunFiles& files)
{
    const QString name = files.componentFile(m_nReadComponent);
    // componentFile gives no name for a component it does not map; that is told as a failed read,
    // and the shown component is restored without touching the curve.
    if (name.isEmpty()) {
        prompter().message(PulsaraText::CannotReadCurrent);
        m_nShowComponent = m_nLoadedComponent;
        return 0;
    }
    return LoadCurve(QDir(FolderPath(files.binFolder)).filePath(name),
                     PulsaraText::CannotReadCurrent)
               ? 1
               : 0;
}

int CPulsaraDoc::ReadExisting(const RunFiles& files)
{
    const QString path = ChooseFileIn(files.outputFolder,
                                      QStringLiteral("no results have been filed here yet."),
                                      QString(), QString());
    // A cancelled or impossible choice restores the shown component just as a failed load does,
    // and returns 0.
    if (path.isEmpty()) {
        m_nShowComponent = m_nLoadedComponent;
        return 0;
    }
    return LoadCurve(path, PulsaraText::CannotReadChosen) ? 1 : 0;
}

int CPulsaraDoc::ReadCurrentCom()
{
    return ReadCurrent(ComRunFiles());
}

int CPulsaraDoc::ReadExistingCom()
{
    return ReadExisting(ComRunFiles());
}

int CPulsaraDoc::ReadCurrentFgm()
{
    return ReadCurrent(FgmRunFiles());
}

int CPulsaraDoc::ReadExistingFgm()
{
    return ReadExisting(FgmRunFiles());
}

bool CPulsaraDoc::ImportForceFile(const RunFiles& files, const QString& source)
{
    QString error;
    // The leading :: calls the free function of the same name rather than this member; it checks
    // the source and copies it into the bin folder, filling error when it refuses.
    if (!::ImportForceFile(source, FolderPath(files.binFolder), error)) {
        prompter().message(error);
        return false;
    }
    return true;
}

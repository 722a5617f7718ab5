// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LayerConstant.h"
#include "core/ModeShape.h"
#include "core/MyRecordSet.h"
#include "core/ProjectFile.h"
#include "core/WaveSurface.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class SolverRun;

/// Lamivel's structure model.
enum class StructureModel : int { Plate = 0, Shell = 1 };
/// Lamivel's output option.
enum class OutputOption : int { WaveSurface = 0, Dispersion = 1 };
/// What the view draws.
enum class DisplayMode : int { Nothing = 0, Frequency = 1, WaveSurface = 2, GroupVelocity = 3,
                               SinglePanel = 4, ModeShape = 5 };

/// The program's fixed message texts of the document's file commands.
namespace DocText {
inline const QString CannotWrite = QStringLiteral("Cannot open the file for writing!");
inline const QString CannotRead = QStringLiteral("Cannot open the file for reading!");
/// For a file the user chose in a Display > Existing dialog.
inline const QString CannotReadChosen = QStringLiteral("Cannot open the file for reading");
} // namespace DocText

/// The Lamivel project: the laminate, the run options handed to the solver, the results loaded
/// for display and the display state the view reads and writes. It is never saved through the
/// framework and never marked modified; a project persists as its project file and its results.
class CDBDoc : public QObject {
    Q_OBJECT
public:
    explicit CDBDoc(QObject* parent = nullptr);
    ~CDBDoc() override;
    CDBDoc(const CDBDoc&) = delete;
    CDBDoc& operator=(const CDBDoc&) = delete;

    /// Records `workDir` (the current directory when empty) as the project's base directory.
    bool OnNewDocument(const QString& workDir = {});
    /// Removes every layer record.
    void DeleteContents();
    /// Default colour of table column j; any j outside 0..13 changes nothing.
    void SetDefaultColor(int j);
    /// Makes `title` the project window's title (m_strTitle is not changed).
    void SetProjectTitle(const QString& title);
    /// Counts the layers and gives one type number per distinct material name, numbered 1, 2, ...
    /// in the order of each material's smallest entered type (ties in list order).
    void RenumberTypes();
    /// Asks every view of the document to redraw.
    void UpdateAllViews();

    /// The run options as the document holds them.
    ProjectOptions Options() const;
    /// What the laminate parameter dialog's OK does once the dialog closed: refuses a title
    /// that cannot name a file (nothing written), copies the options, renumbers the types,
    /// writes "hybrid.d" and the project file. Every failure is told to the user; true when
    /// both files were written.
    bool ApplyParameters(const ProjectOptions& options);
    /// Writes "hybrid.d" into "Computing_file" from the document, the material constants looked
    /// up through m_set. On failure the user is told why and no "hybrid.d" is left there, so a
    /// solver run never uses the input of an earlier laminate.
    bool WriteSolverInput();
    /// Whether the last WriteSolverInput wrote the input: false before any, and after one that
    /// failed (the results in "Computing_file" may then belong to another laminate).
    bool SolverInputWritten() const { return m_bSolverInputWritten; }
    /// Writes the project file title + ".dat" into "Input_file" from `options` and the
    /// document's materials and layers; on success makes the title the window title.
    bool WriteProjectFile(const ProjectOptions& options);
    /// Reads the project file at `path` into the document (all or nothing), renumbers the
    /// types and writes "hybrid.d". False, with the reason told and the project unchanged, when
    /// the file cannot be read or parsed or its name is no valid title.
    bool OpenProjectFile(const QString& path);
    /// File > Open: choose a project file in "Input_file" and open it.
    void OnFileOpen();

    /// Shows a running solver to the user until it ends (the application's progress dialog).
    using SolverWait = std::function<void(SolverRun&)>;
    /// Computing > Execute: runs the solver in "Computing_file" and files its results under
    /// "Output_file"/title/"plate" or "shell". `wait` shows the run; without one the call waits
    /// in a local event loop. Every failure is told and nothing is filed; true when filed.
    bool OnExecute(const SolverWait& wait = {});

    /// Loads the table file at `path` (frequency: display 1, group velocity: display 3): values,
    /// colours, the displayed window and the data bounds; asks the views to redraw. A file that
    /// cannot be opened gets `openFailure`, a malformed one a message saying what is wrong;
    /// either way the document is unchanged.
    bool ReadTable(const QString& path, int display, const QString& openFailure);
    /// Loads the six wave-surface blocks from `folder`, all or nothing (the display mode is the
    /// caller's). Records without points from this load get m_bVisible 0.
    bool ReadWaveSurfaces(const QString& folder);
    /// Display > Mode Shape: runs the solver in "Computing_file" for the mode of dispersion
    /// column `choice.column` at `choice.waveNumber` (checked against the loaded table first),
    /// reads its "modeshape" and shows it (display mode 5). `wait` shows the run as in
    /// OnExecute. Every failure is told and leaves the document as it was; true when shown.
    bool OnModeShape(const ModeShapeChoice& choice, const SolverWait& wait = {});
    /// Whether a dispersion table (frequency or group velocity) is loaded to pick a mode from.
    bool HasDispersionResults() const;
    /// w H / c_ref of dispersion column `column` (3 = lowest mode) at `waveNumber`, interpolated
    /// in the frequency table: the loaded one, or "frequency1" of "Computing_file" when a
    /// group-velocity table is loaded. nullopt when there is none or the point lies outside it.
    std::optional<double> ModeFrequency(int column, double waveNumber) const;
    void OnDisplayCurrentFrequency();
    void OnDisplayCurrentGvs();
    void OnDisplayCurrentWaveSurface();
    void OnDisplayExistingFrequency();
    void OnDisplayExistingGvs();
    void OnDisplayExistingWaveSurface();

    /// A folder below the work directory ("Computing_file", "Input_file", "Output_file").
    QString FolderPath(const QString& folder) const;

    /// The window title last given by SetProjectTitle (empty until a project file is written
    /// or read).
    QString windowTitle() const { return m_strWindowTitle; }

    QString m_szWorkDir;
    int m_nSelPanel = -1;
    int m_nSelSurfCurve = -1;
    int m_nSelCurve = 0;
    double m_dXMin = 0, m_dYMin = 0, m_dXMax = 0, m_dYMax = 0;
    double m_dViewXMin = 0, m_dViewYMin = 0, m_dViewXMax = 0, m_dViewYMax = 0;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nDisplay = 0;
    /// Which table the last ReadTable loaded: display 1 (frequency), 3 (group velocity), 0 none.
    int m_nTableKind = 0;
    /// The mode shape display mode 5 draws.
    ModeShapeData m_modeShape;
    CMyRecordSet m_set;
    std::vector<CCurveColumn> m_column = std::vector<CCurveColumn>(kTableColumns);
    int m_nSurfCurves = 0;
    int m_nSurfPoints = 0;
    std::array<std::vector<CWaveSurface>, kSurfaceBlocks> m_surface;
    double m_dSurfMax[kSurfaceBlocks] = {0, 0, 0, 0, 0, 0};
    /// Columns of each block's file in the last wave-surface load (m_nSurfCurves is the last
    /// file's): block b draws records 0 to m_nBlockCurves[b] - 3.
    int m_nBlockCurves[kSurfaceBlocks] = {0, 0, 0, 0, 0, 0};
    float m_fMinWaveNo = 0.0f;
    float m_fMaxWaveNo = 4.0f;
    float m_fWaveNo = 1.57f;
    float m_fRadius = 1.0f;
    double m_dAngle = 0.0;
    int m_nModel = 0;
    int m_nOutput = 1;
    QString m_strTitle = QStringLiteral("project");
    QString m_strDescription = QStringLiteral("Laminate(C0/G+45/G-45)");
    int m_nLayers = 0;
    int m_nMaterials = 0;
    QStringList m_strMaterials; ///< selected names; m_nMaterials counts the valid ones
    int m_nLayerCount = 0;
    int m_nTypeCount = 0;
    std::vector<CLayerConstant> m_layerList;
    /// The solver program Execute starts; empty: "kinesolv" next to the program, else on the
    /// search path.
    QString m_strSolverPath;

signals:
    /// The document changed in a way the views must redraw for.
    void viewsNeedUpdate();
    /// The project window's title changed.
    void titleChanged(const QString& title);

private:
    void ApplyDefaultColor(int j);
    /// Takes every project option into the members Options() reads.
    void SetOptions(const ProjectOptions& options);
    void ShowTableExisting(int display, const QString& initialName, const QString& suffix);
    /// Asks for a file matching `pattern` in the project's subfolder `folder`. Empty when the
    /// user cancels, or when the folder does not exist: the user is then told so, ending with
    /// `whyMissing`.
    QString ChooseFileIn(const QString& folder, const QString& whyMissing, const QString& pattern,
                         const QString& suffix) const;

    QString m_strWindowTitle;
    bool m_bSolverInputWritten = false;
};

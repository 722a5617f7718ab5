// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/MyRecordSet.h"
#include "core/ProjectText.h"
#include "core/PulsaraFiling.h"
#include "core/PulsaraParameters.h"
#include "core/PulsaraRecords.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class SolverRun;
/// Type of the line load (both projects).
enum class LoadType : int { Step = 1, Delta = 2, Harmonic = 3, AnyHistory = 4, Sine = 5 };
/// Direction of the load (both projects).
enum class LoadDirection : int { X = 1, Y = 2, Z = 3 };
/// Displacement component of a run's output and of a loaded curve.
enum class Component : int { U = 1, V = 2, W = 3 };
/// Structure model of both projects; note that the plate is 1 here.
enum class PlateModel : int { Shell = 0, Plate = 1 };
/// Which solver run the Computing menu offers.
enum class RunReady : int { None = -1, Composite = 0, Fgm = 1 };

/// The transient-response project: a composite laminate project and a graded-plate (FGM)
/// project side by side, the material set and layer count both share, and the one time history
/// the document's views draw. It is never saved through the framework and never marked
/// modified; a project lives in its own project files and the solvers' result files.
class CPulsaraDoc : public QObject {
    Q_OBJECT
public:
    explicit CPulsaraDoc(QObject* parent = nullptr);
    ~CPulsaraDoc() override;
    CPulsaraDoc(const CPulsaraDoc&) = delete;
    CPulsaraDoc& operator=(const CPulsaraDoc&) = delete;

    /// Records `workDir` (the current directory when empty) in full as the project's base
    /// directory. Also used for a document made from a file named on the command line or
    /// dropped on the main window, which loads nothing from that file.
    bool OnNewDocument(const QString& workDir = {});
    /// Asks every view of the document to redraw.
    void UpdateAllViews();

    /// "Execute composite" is offered exactly while the composite run is armed.
    bool CanExecuteComposite() const { return m_nRunReady == int(RunReady::Composite); }
    /// "Execute FGM" is offered exactly while the FGM run is armed.
    bool CanExecuteFgm() const { return m_nRunReady == int(RunReady::Fgm); }
    /// Arms one run; arming one disarms the other.
    void ArmRun(RunReady run) { m_nRunReady = int(run); }

    /// Material set: appends at the end (count and array stay in step).
    void AddSelMat(const CMateCon& material);
    /// Removes entry `index`; false, nothing changed, when there is no such entry.
    bool RemoveSelMat(int index);
    void ClearSelMat();
    /// Numbers the set 1, 2, 3, ... in set order (a confirmed material selection).
    void NumberSelMat();
    /// The first set entry named `name` exactly, or nullptr.
    const CMateCon* FindSelMat(const QString& name) const;

    /// Composite layer list, same rules as the material set.
    void AddComLayer(const CComLayer& layer);
    bool RemoveComLayer(int index);
    void ClearComLayers();

    /// FGM layer list, same rules.
    void AddFgmLayer(const CFgmLayer& layer);
    bool RemoveFgmLayer(int index);
    void ClearFgmLayers();

    /// Absolute path of a folder below the work directory ("bin", "input", ...).
    QString FolderPath(const QString& folder) const;

    /// The composite dialog's values from the document; the thickness offered is 1 / the
    /// layer count (0 without layers).
    ComParameters ComInput() const;
    /// Takes the composite dialog's values back (all but the thickness and sub-layer count).
    void SetComParameters(const ComParameters& parameters);
    /// The FGM dialog's values from the document, the thickness as for ComInput.
    FgmParameters FgmInput() const;
    /// Takes the FGM dialog's values back (all but the thickness).
    void SetFgmParameters(const FgmParameters& parameters);
    /// The composite project as its files hold it.
    ComProject ComProjectData() const;
    /// The FGM project as its files hold it.
    FgmProject FgmProjectData() const;

    /// What OK in the composite dialog does: refuses a title that cannot name a file (nothing
    /// changes), stores the values, arms the composite run, resolves the layers' material
    /// numbers and writes the project file and "input.d". Any failure is told to the user and
    /// leaves no run armed. True when both files were written.
    bool ApplyComParameters(const ComParameters& parameters);
    /// The same for the FGM dialog, its project file and "inputfgm.dat".
    bool ApplyFgmParameters(const FgmParameters& parameters);
    /// Sets each composite layer's material number to the 1-based position of its material
    /// in the set, the number the solver input refers to. A layer whose material is not in
    /// the set is told to the user and nothing changes; false then.
    bool ResolveComMaterials();
    /// Writes input/title.dat; 1 written, 0 (the user told why) when it cannot be.
    int WriteComProject();
    /// Writes bin/input.d; 1 written, 0 when it cannot be (the caller tells the user).
    int WriteComSolverInput();
    /// Writes inputFGM/title.dat; 1 written, 0 (the user told why) when it cannot be.
    int WriteFgmProject();
    /// Writes binFGM/inputfgm.dat; 1 written, 0 when it cannot be.
    int WriteFgmSolverInput();

    /// Reads a composite project file into the composite project, the material set and the
    /// layer count, all or nothing; the run arming is not changed and nothing is written.
    /// False, with the reason told and the document unchanged, when it cannot be read.
    bool OpenComProjectFile(const QString& path);
    /// The same for an FGM project file.
    bool OpenFgmProjectFile(const QString& path);
    /// "Open Composite File": choose a project file in "input" and open it.
    void OnOpenComposite();
    /// "Open FGM File": choose a project file in "inputFGM" and open it.
    void OnOpenFgm();

    /// Loads bin/result_u, _v or _w.dat by m_nReadComponent; 1 loaded, 0 failed (told).
    int ReadCurrentCom();
    /// Loads a result file the user picks in "output"; 1 loaded, 0 failed or cancelled.
    int ReadExistingCom();
    /// Loads binFGM/resultfgm_u, _v or _w.dat by m_nReadComponent.
    int ReadCurrentFgm();
    /// Loads a result file the user picks in "outputFGM".
    int ReadExistingFgm();
    /// Loads the time history at `path` into the curve fields and asks the views to redraw.
    /// A file that cannot be opened gets `openFailure`, a malformed one a message saying what
    /// is wrong; either way the curve, its window and its component label stay as they were.
    bool LoadCurve(const QString& path, const QString& openFailure);

    /// Shows a running solver to the user until it ends (the application's progress dialog).
    using SolverWait = std::function<void(SolverRun&)>;
    /// "Execute composite": runs the composite solver in "bin" and files its result under the
    /// output component's name in "bin" and in output/title. `wait` shows the run; without
    /// one the call waits in a local event loop. Nothing starts (and the run stays armed)
    /// when the title cannot name a folder, the solver input or, for "Any f(t)", the force
    /// history is missing, or the solver cannot be found. Once the solver ran the run is
    /// disarmed; a failed, crashed or cancelled run files nothing. Every failure is told;
    /// true when the result was filed.
    bool OnExecuteComposite(const SolverWait& wait = {});
    /// "Execute FGM": the same in "binFGM" with the FGM solver, filing under outputFGM/title.
    bool OnExecuteFgm(const SolverWait& wait = {});

    /// Checks the force history at `source` and copies it to bin/force.dat (composite) or
    /// binFGM/force.dat (FGM). False, with the reason told, when it is refused.
    bool ImportForceFile(const RunFiles& files, const QString& source);

    // Shared state and lists. Every list keeps its count beside it; the arrays hold exactly
    // the valid entries.
    int m_nRunReady = int(RunReady::None);
    QString m_szWorkDir;
    /// The material table with the fibre-angle column; lent to the material dialog.
    CMyRecordSet m_set{MaterialColumns::ConstantsAndAngle};
    int m_nLayers = 1;
    std::vector<CMateCon> m_aSelMat;
    int m_nSelMat = 0;
    std::vector<CComLayer> m_aComLayer;
    int m_nComLayer = 0;
    std::vector<CFgmLayer> m_aFgmLayer;
    int m_nFgmLayer = 0;

    // Composite project.
    QString m_strComTitle = QStringLiteral("COM_project");
    double m_dComDimless = 3.113646;
    double m_dComFrequency = 3.14;
    int m_nComLoadType = int(LoadType::Step);
    int m_nComLoadDir = int(LoadDirection::X);
    int m_nComOutput = int(Component::U);
    float m_fComTimeFrom = 0.0f;
    float m_fComTimeTo = 10.0f;
    float m_fComReceiveX = 2.0f;
    int m_nComPlate = int(PlateModel::Plate);
    float m_fComRadius = 1.0f;

    // FGM project.
    QString m_strFgmTitle = QStringLiteral("FGM_project");
    double m_dFgmFrequency = 3.14;
    int m_nFgmLoadType = int(LoadType::Step);
    int m_nFgmLoadDir = int(LoadDirection::X);
    int m_nFgmOutput = int(Component::U);
    float m_fFgmTimeFrom = 0.0f;
    float m_fFgmTimeTo = 10.0f;
    float m_fFgmReceiveX = 2.0f;
    float m_fFgmVolFrac = 0.1f;
    float m_fFgmLastVolFrac = 0.0f;
    int m_nFgmPlate = int(PlateModel::Plate);
    float m_fFgmRadius = 1.0f;

    // The loaded time history.
    std::vector<CCurvePoint> m_aPoints;
    int m_nPoints = 0;
    float m_fXMin = 0.0f, m_fXMax = 0.0f, m_fYMin = 0.0f, m_fYMax = 0.0f;
    float m_fFullXMin = 0.0f, m_fFullYMin = 0.0f, m_fFullXMax = 0.0f, m_fFullYMax = 0.0f;
    int m_bCurveLoaded = 0;
    int m_nReadComponent = 0;
    int m_nShowComponent = 0;

    /// The solver programs the Execute commands start; empty: found next to the program, else
    /// on the search path.
    QString m_strComSolverPath;
    QString m_strFgmSolverPath;

private:
    bool RunSolver(const RunFiles& files, const QString& title, int component, int loadType,
                   const QString& solverPath, const QString& dialogName, const SolverWait& wait);
    int ReadCurrent(const RunFiles& files);
    int ReadExisting(const RunFiles& files);
    /// Asks for a project or result file in `folder`; empty when cancelled or when the folder
    /// is missing (the user is then told so).
    QString ChooseFileIn(const QString& folder, const QString& whatIsMissing,
                         const QString& suffix, const QString& caption) const;

    /// The component the loaded curve shows, restored into m_nShowComponent after a failed
    /// load so the axis keeps labelling the curve that is drawn.
    int m_nLoadedComponent = 0;

signals:
    /// The document changed in a way the views must redraw for.
    void viewsNeedUpdate();
};

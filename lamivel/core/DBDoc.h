// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LayerConstant.h"
#include "core/MyRecordSet.h"
#include "core/WaveSurface.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

/// Lamivel's structure model.
enum class StructureModel : int { Plate = 0, Shell = 1 };
/// Lamivel's output option.
enum class OutputOption : int { WaveSurface = 0, Dispersion = 1 };
/// What the view draws.
enum class DisplayMode : int { Nothing = 0, Frequency = 1, WaveSurface = 2, GroupVelocity = 3,
                               SinglePanel = 4 };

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
    /// One type number per distinct material, counts of layers and types.
    void RenumberTypes();
    /// Asks every view of the document to redraw.
    void UpdateAllViews();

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
    CMyRecordSet m_set;
    std::vector<CCurveColumn> m_column = std::vector<CCurveColumn>(kTableColumns);
    int m_nSurfCurves = 0;
    int m_nSurfPoints = 0;
    std::array<std::vector<CWaveSurface>, kSurfaceBlocks> m_surface;
    double m_dSurfMax[kSurfaceBlocks] = {0, 0, 0, 0, 0, 0};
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

signals:
    /// The document changed in a way the views must redraw for.
    void viewsNeedUpdate();
    /// The project window's title changed.
    void titleChanged(const QString& title);

private:
    QString m_strWindowTitle;
};

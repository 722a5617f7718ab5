// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

/// Default capacities of the result tables; the containers grow past them when a file needs it.
inline constexpr int kTableColumns = 14;
inline constexpr int kTableRows = 120;
inline constexpr int kSurfaceCurves = 14;
inline constexpr int kSurfacePoints = 200;
inline constexpr int kSurfaceBlocks = 6;

/// One column of a frequency or group-velocity table.
struct CCurveColumn {
    std::vector<double> m_dValue = std::vector<double>(kTableRows, 0.0);
    float m_fColor[3] = {0.f, 0.f, 0.f};
    int m_bVisible = 0; ///< 1: drawn; 0: deleted by the user
    int m_bSolid = 0;   ///< 1: solid; 0: dashed
};

/// One curve record of a wave-surface block.
class CWaveSurface {
public:
    CWaveSurface() = default;
    virtual ~CWaveSurface() = default;
    CWaveSurface(const CWaveSurface&) = default;
    CWaveSurface& operator=(const CWaveSurface&) = default;

    std::vector<double> m_dAlpha = std::vector<double>(kSurfacePoints, 0.0);  ///< angles (blocks 4, 5)
    std::vector<double> m_dRadius = std::vector<double>(kSurfacePoints, 0.0); ///< raw file column
    std::vector<double> m_dX = std::vector<double>(kSurfacePoints, 0.0);      ///< r cos(angle)
    std::vector<double> m_dY = std::vector<double>(kSurfacePoints, 0.0);      ///< r sin(angle)
    float m_fColor[3] = {0.f, 0.f, 0.f};
    int m_bVisible = 0;
    int m_bSolid = 0;
};

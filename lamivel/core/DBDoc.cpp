// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DBDoc.h"

#include <QDir>

#include <algorithm>

CDBDoc::CDBDoc(QObject* parent) : QObject(parent)
{
    for (auto& block : m_surface)
        block.resize(kSurfaceCurves);
}

CDBDoc::~CDBDoc() = default;

bool CDBDoc::OnNewDocument(const QString& workDir)
{
    m_szWorkDir = workDir.isEmpty() ? QDir::currentPath() : QDir(workDir).absolutePath();
    return true;
}

void CDBDoc::DeleteContents()
{
    m_layerList.clear();
}

void CDBDoc::SetDefaultColor(int j)
{
    static constexpr float colours[kTableColumns][3] = {
        {1, 0, 0},     {0, 0, 1},       {1, 0, 0},       {0, 0, 1},     {0, 1, 0},
        {1, 0, 1},     {1, 0, 0},       {0, 1, 1},       {0.5f, 0.5f, 1}, {0.2f, 0.8f, 0.2f},
        {1, 0.1f, 0.5f}, {0.2f, 0.2f, 1}, {1, 0, 0},       {0.1f, 1, 0.6f}};
    if (j < 0 || j >= kTableColumns || j >= int(m_column.size()))
        return;
    std::copy(std::begin(colours[j]), std::end(colours[j]), m_column[j].m_fColor);
}

void CDBDoc::SetProjectTitle(const QString& title)
{
    m_strWindowTitle = title;
    emit titleChanged(title);
}

void CDBDoc::RenumberTypes()
{
    m_nLayerCount = int(m_layerList.size());
    std::vector<int> distinct;
    for (const CLayerConstant& layer : m_layerList)
        distinct.push_back(layer.m_nType);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    m_nTypeCount = int(distinct.size());
    for (CLayerConstant& layer : m_layerList)
        layer.m_nType =
            int(std::lower_bound(distinct.begin(), distinct.end(), layer.m_nType) - distinct.begin())
            + 1;
}

void CDBDoc::UpdateAllViews()
{
    emit viewsNeedUpdate();
}

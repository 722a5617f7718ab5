// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PulsaraDoc.h"

#include <QDir>

namespace {

/// Appends `record` to `list` and counts it.
template <typename Record>
void append(std::vector<Record>& list, int& count, const Record& record)
{
    list.push_back(record);
    // Recounting from the vector's size rather than incrementing keeps the count equal to the
    // array length after every append.
    count = int(list.size());
}

/// Removes entry `index` of `list`, shifting the later ones down.
template <typename Record>
bool removeAt(std::vector<Record>& list, int& count, int index)
{
    // Negative or past-the-end indexes are refused before erase, which could not take them; e.g.
    // index 3 on a three-entry list returns false and leaves count and array as they were.
    if (index < 0 || index >= int(list.size()))
        return false;
    list.erase(list.begin() + index);
    count = int(list.size());
    return true;
}

} // namespace

CPulsaraDoc::CPulsaraDoc(QObject* parent) : QObject(parent)
{
    // Reservations only: no list has an upper bound.
    m_aSelMat.reserve(20);
    m_aComLayer.reserve(100);
    m_aFgmLayer.reserve(100);
    m_aPoints.reserve(200);
}

CPulsaraDoc::~CPulsaraDoc() = default;

bool CPulsaraDoc::OnNewDocument(const QString& workDir)
{
    // An empty argument falls back to the process's current directory, and a relative one is
    // resolved against it now, so later FolderPath results do not move if the current directory
    // changes.
    m_szWorkDir = workDir.isEmpty() ? QDir::currentPath() : QDir(workDir).absolutePath();
    return true;
}

void CPulsaraDoc::UpdateAllViews()
{
    emit viewsNeedUpdate();
}

void CPulsaraDoc::AddSelMat(const CMateCon& material)
{
    append(m_aSelMat, m_nSelMat, material);
}

bool CPulsaraDoc::RemoveSelMat(int index)
{
    return removeAt(m_aSelMat, m_nSelMat, index);
}

void CPulsaraDoc::ClearSelMat()
{
    m_aSelMat.clear();
    m_nSelMat = 0;
}

void CPulsaraDoc::NumberSelMat()
{
    // Numbers are 1-based set positions, e.g. a three-entry set becomes 1, 2, 3; two entries with
    // the same name still get different numbers.
    for (int i = 0; i < int(m_aSelMat.size()); ++i)
        m_aSelMat[i].m_nNumber = i + 1;
}

const CMateCon* CPulsaraDoc::FindSelMat(const QString& name) const
{
    // Bounded by both the count and the array size, so neither can index past the other; the first
    // matching name wins.
    for (int i = 0; i < m_nSelMat && i < int(m_aSelMat.size()); ++i) {
        if (m_aSelMat[i].m_strName == name)
            return &m_aSelMat[i];
    }
    return nullptr;
}

void CPulsaraDoc::AddComLayer(const CComLayer& layer)
{
    append(m_aComLayer, m_nComLayer, layer);
}

bool CPulsaraDoc::RemoveComLayer(int index)
{
    return removeAt(m_aComLayer, m_nComLayer, index);
}

void CPulsaraDoc::ClearComLayers()
{
    m_aComLayer.clear();
    m_nComLayer = 0;
}

void CPulsaraDoc::AddFgmLayer(const CFgmLayer& layer)
{
    append(m_aFgmLayer, m_nFgmLayer, layer);
}

bool CPulsaraDoc::RemoveFgmLayer(int index)
{
    return removeAt(m_aFgmLayer, m_nFgmLayer, index);
}

void CPulsaraDoc::ClearFgmLayers()
{
    m_aFgmLayer.clear();
    m_nFgmLayer = 0;
}

QString CPulsaraDoc::FolderPath(const QString& folder) const
{
    // The folder is joined to the stored work directory without being created or checked, e.g.
    // work directory /w and "bin" give /w/bin.
    return QDir(m_szWorkDir).filePath(folder);
}

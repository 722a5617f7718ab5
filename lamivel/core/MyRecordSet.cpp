// SPDX-License-Identifier: GPL-3.0-or-later
// Placeholder until the table access lands: every open fails with a clear text.
#include "core/MyRecordSet.h"

namespace {
// One value for the whole program: setSource on any instance changes what source() returns for
// every other instance.
MaterialSource g_source;
}

CMyRecordSet::CMyRecordSet() = default;
CMyRecordSet::~CMyRecordSet() = default;
QString CMyRecordSet::GetDefaultConnect() { return QStringLiteral("ODBC;DSN=Material"); }
QString CMyRecordSet::GetDefaultSQL() { return QStringLiteral("[material]"); }
bool CMyRecordSet::IsOpen() const { return m_open; }
// Open fails on every call and leaves m_open untouched. The message it stores is what error()
// returns, so Reopen also returns false with that text.
bool CMyRecordSet::Open() { m_error = QStringLiteral("The material table is not available."); return false; }
// Setting the cursor to -1 with the rows cleared makes both IsBOF and IsEOF report true
// afterwards.
void CMyRecordSet::Close() { m_open = false; m_rows.clear(); m_current = -1; }
bool CMyRecordSet::IsBOF() const { return m_rows.isEmpty() || m_current < 0; }
bool CMyRecordSet::IsEOF() const { return m_rows.isEmpty() || m_current >= m_rows.size(); }
void CMyRecordSet::MoveFirst() { m_current = 0; }
// MoveNext does no bounds check. IsEOF becomes true once the cursor reaches the row count.
void CMyRecordSet::MoveNext() { ++m_current; }
bool CMyRecordSet::AddNew() { return false; }
bool CMyRecordSet::Update() { return false; }
bool CMyRecordSet::Delete() { return false; }
bool CMyRecordSet::Requery() { return false; }
bool CMyRecordSet::CanUpdate() const { return false; }
QString CMyRecordSet::error() const { return m_error; }
bool CMyRecordSet::Reopen() { Close(); return Open(); }
bool CMyRecordSet::FindByName(const QString&) { return false; }
QStringList CMyRecordSet::ListNames() { return {}; }
bool CMyRecordSet::AddMaterial() { return false; }
bool CMyRecordSet::ReplaceCurrent() { return false; }
bool CMyRecordSet::DeleteCurrent() { return false; }
void CMyRecordSet::setSource(const MaterialSource& source) { g_source = source; }
MaterialSource CMyRecordSet::source() { return g_source; }
QString CMyRecordSet::defaultSqlitePath() { return {}; }
void CMyRecordSet::load(const Row&) {}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MyRecordSet.h"

#include "core/MaterialDatabase.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>

namespace {

// Shared by every record set: setSource changes the table that later Open calls use, while a
// record set that is already open keeps its connection until it opens again.
MaterialSource g_source;
// Gives each Open a distinct connection name, so two record sets, or one reopened, never share a
// Qt connection; being atomic, two opens at the same moment cannot draw the same number.
std::atomic<int> g_connectionCounter{0};

// Neither statement names [ID], so the table numbers the new row itself; the placeholders, seven
// or eight, match the values insertBound binds.
QString insertStatement(bool withAngle)
{
    return withAngle ? QStringLiteral("INSERT INTO [material] ([Material],[E1(GPa)],[E2(GPa)],"
                                      "[G12(GPa)],[v12],[v23],[p],[Angle]) "
                                      "VALUES (?,?,?,?,?,?,?,?)")
                     : QStringLiteral("INSERT INTO [material] ([Material],[E1(GPa)],[E2(GPa)],"
                                      "[G12(GPa)],[v12],[v23],[p]) VALUES (?,?,?,?,?,?,?)");
}

// Keeps messages from ending on an empty line when the driver reports a failure without any text.
QString sqlText(const QSqlError& error)
{
    QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("(the driver gave no reason)") : text;
}

} // namespace

CMyRecordSet::CMyRecordSet(MaterialColumns columns) : m_columns(columns) {}

// The eight are [ID], the name and the six constants, in the order of selectStatement; [Angle]
// adds the ninth.
int CMyRecordSet::GetFieldCount() const
{
    return bindsAngle() ? 9 : 8;
}

// Closing removes this record set's named connection from Qt's registry.
CMyRecordSet::~CMyRecordSet()
{
    Close();
}

QString CMyRecordSet::GetDefaultConnect()
{
    return QStringLiteral("ODBC;DSN=Material");
}

QString CMyRecordSet::GetDefaultSQL()
{
    return QStringLiteral("[material]");
}

void CMyRecordSet::setSource(const MaterialSource& source)
{
    g_source = source;
}

MaterialSource CMyRecordSet::source()
{
    return g_source;
}

QString CMyRecordSet::defaultSqlitePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Zavinor/material.db");
}

bool CMyRecordSet::IsOpen() const
{
    return m_open;
}

bool CMyRecordSet::Open()
{
    // Closing first removes the previous named connection, so a record set holds at most one at a
    // time.
    if (m_open)
        Close();
    m_error.clear();

    // A copy, so resolving Automatic here leaves the shared choice untouched: each open asks
    // again, and a data source defined later is picked up by later opens.
    MaterialSource source = g_source;
    if (source.kind == MaterialSource::Kind::Automatic) {
        source.kind = MaterialDatabase::odbcSourceDefined(source.odbcDsn)
                          ? MaterialSource::Kind::Odbc
                          : MaterialSource::Kind::Sqlite;
    }

    QString driver;
    QString databaseName;
    QString where;
    if (source.kind == MaterialSource::Kind::Odbc) {
        driver = QStringLiteral("QODBC");
        databaseName = source.odbcDsn;
        where = QStringLiteral("the data source \"%1\"").arg(source.odbcDsn);
    } else {
        driver = QStringLiteral("QSQLITE");
        databaseName = source.sqlitePath.isEmpty() ? defaultSqlitePath() : source.sqlitePath;
        where = QStringLiteral("the file \"%1\"").arg(databaseName);
        // Only a missing file is created; an existing file is opened as it is, and a table missing
        // from it shows up as fetch's read error.
        if (!QFileInfo::exists(databaseName)) {
            QString error;
            if (!MaterialDatabase::createDatabase(databaseName, source.seedWhenCreated, error)) {
                m_error = error;
                return false;
            }
        }
    }
    // Checked before addDatabase, so an uninstalled driver never enters the connection registry
    // and the message names the driver.
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        m_error = QStringLiteral("Cannot open the material table: the database driver %1 is not "
                                 "installed.")
                      .arg(driver);
        return false;
    }

    // For example, the third open in the process gets the connection name "CMyRecordSet-3".
    m_connectionName = QStringLiteral("CMyRecordSet-%1").arg(++g_connectionCounter);
    {
        // The handle lives in its own block so no copy survives to removeDatabase below; Qt warns
        // when a connection is removed while such handles still exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_connectionName);
        db.setDatabaseName(databaseName);
        // A busy timeout of 5000 ms lets a statement wait for another connection's lock instead of
        // failing at once.
        if (driver == QLatin1String("QSQLITE"))
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            m_error = QStringLiteral("Cannot connect to %1:\n%2").arg(where, sqlText(db.lastError()));
        }
    }
    // m_error was cleared at the start, so a non-empty text here can only come from the failed
    // open.
    if (!m_error.isEmpty()) {
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        return false;
    }
    m_open = true;
    // fetch names m_where in its messages, so it is set before the first read.
    m_where = where;
    // A failed first read leaves no half-open record set: the connection is removed and error()
    // still returns the read's message.
    if (!fetch()) {
        const QString error = m_error;
        Close();
        m_error = error;
        return false;
    }
    return true;
}

// The whole table is read into m_rows at once; the cursor then moves over that copy without
// touching the connection, and a forward-only query suffices because each row is read once.
bool CMyRecordSet::fetch()
{
    m_rows.clear();
    m_current = -1;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.exec(MaterialDatabase::selectStatement(bindsAngle()))) {
        const QString driverText = sqlText(query.lastError());
        // Releases the failed statement before missingAngleMessage runs its probe on the same
        // connection.
        query.finish();
        // With the angle bound and the eight-column select working, the message names the missing
        // [Angle]; otherwise it is the general message with the driver's text.
        m_error = missingAngleMessage(driverText);
        if (m_error.isEmpty())
            m_error = QStringLiteral("Cannot read the table \"material\" of %1:\n%2")
                          .arg(m_where, driverText);
        return false;
    }
    while (query.next()) {
        Row row;
        // A null [ID] would read as 0 through toInt, so hasId tells such rows from a real ID 0;
        // currentRowValid refuses them.
        row.hasId = !query.isNull(0);
        row.id = query.value(0).toInt();
        row.material = query.value(1).toString();
        row.e1 = query.value(2).toDouble();
        row.e2 = query.value(3).toDouble();
        row.g12 = query.value(4).toDouble();
        row.v12 = query.value(5).toDouble();
        row.v23 = query.value(6).toDouble();
        row.p = query.value(7).toDouble();
        // An empty angle (a row added without one) reads as 0.
        if (bindsAngle())
            row.angle = query.value(8).toDouble();
        m_rows << row;
    }
    query.finish();
    // On an empty table m_current is 0 and the size is 0, so IsBOF and IsEOF are both true and the
    // bound members keep their earlier values.
    m_current = 0;
    if (!m_rows.isEmpty())
        load(m_rows.first());
    return true;
}

// Can be called repeatedly: without a connection name only the cursor state is reset. m_error is
// left alone, so a message set before Close survives it.
void CMyRecordSet::Close()
{
    if (!m_connectionName.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
    }
    m_open = false;
    m_adding = false;
    m_rows.clear();
    m_current = -1;
}

// After a fetch m_current is 0, so an open, non-empty table is never at BOF.
bool CMyRecordSet::IsBOF() const
{
    return m_rows.isEmpty() || m_current < 0;
}

bool CMyRecordSet::IsEOF() const
{
    return m_rows.isEmpty() || m_current >= m_rows.size();
}

void CMyRecordSet::MoveFirst()
{
    if (m_rows.isEmpty())
        return;
    m_current = 0;
    load(m_rows.first());
}

// Stops one past the end, where nothing is loaded and the bound members keep the last row's
// values; with 3 rows, moving from index 2 gives 3, and a further call returns at once.
void CMyRecordSet::MoveNext()
{
    if (m_current >= m_rows.size())
        return;
    ++m_current;
    if (m_current >= 0 && m_current < m_rows.size())
        load(m_rows.at(m_current));
}

// Only sets the flag: the bound members are not cleared, so whatever they hold when Update runs is
// what gets stored.
bool CMyRecordSet::AddNew()
{
    if (!m_open) {
        m_error = QStringLiteral("The material table is not open.");
        return false;
    }
    m_adding = true;
    return true;
}

bool CMyRecordSet::insertBound()
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.prepare(insertStatement(bindsAngle()))) {
        m_error = QStringLiteral("Cannot add the material \"%1\":\n%2")
                      .arg(m_Material, sqlText(query.lastError()));
        return false;
    }
    // Bound by position, in the column order of insertStatement, with [Angle] last when it is
    // bound.
    for (const QVariant& v : {QVariant(m_Material), QVariant(m_E1), QVariant(m_E2), QVariant(m_G12),
                              QVariant(m_v12), QVariant(m_v23), QVariant(m_p)})
        query.addBindValue(v);
    if (bindsAngle())
        query.addBindValue(m_Angle);
    if (!query.exec()) {
        m_error = QStringLiteral("Cannot add the material \"%1\":\n%2")
                      .arg(m_Material, sqlText(query.lastError()));
        return false;
    }
    return true;
}

// The flag is cleared before inserting, so after a failed insert another Update needs a new
// AddNew.
bool CMyRecordSet::Update()
{
    if (!m_adding) {
        m_error = QStringLiteral("There is no new record to store.");
        return false;
    }
    m_adding = false;
    return insertBound();
}

bool CMyRecordSet::currentRowValid()
{
    if (!m_open) {
        m_error = QStringLiteral("The material table is not open.");
        return false;
    }
    if (m_current < 0 || m_current >= m_rows.size()) {
        m_error = QStringLiteral("There is no current record: choose a material first.");
        return false;
    }
    // The delete targets a row by [ID], so a row read without one is refused before any SQL runs.
    if (!m_rows.at(m_current).hasId) {
        m_error = QStringLiteral("The material \"%1\" has no [ID] and cannot be changed here.")
                      .arg(m_rows.at(m_current).material);
        return false;
    }
    return true;
}

bool CMyRecordSet::deleteRow(const Row& row)
{
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    if (!query.prepare(QStringLiteral("DELETE FROM [material] WHERE [ID]=?"))) {
        m_error = QStringLiteral("Cannot delete the material \"%1\":\n%2")
                      .arg(row.material, sqlText(query.lastError()));
        return false;
    }
    query.addBindValue(row.id);
    if (!query.exec()) {
        m_error = QStringLiteral("Cannot delete the material \"%1\":\n%2")
                      .arg(row.material, sqlText(query.lastError()));
        return false;
    }
    // 0 means the row went away since the last read; more than 1 returns false so that the
    // caller's rollback undoes the delete when a transaction was started.
    const int affected = query.numRowsAffected();
    if (affected == 0) {
        m_error = QStringLiteral("The material \"%1\" is no longer in the table.").arg(row.material);
        return false;
    }
    if (affected > 1) {
        m_error = QStringLiteral("The table holds several records with the [ID] of \"%1\"; "
                                 "none was changed.")
                      .arg(row.material);
        return false;
    }
    return true;
}

bool CMyRecordSet::Delete()
{
    if (!currentRowValid())
        return false;
    const Row row = m_rows.at(m_current);
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // The transaction is used only when the driver starts one; without it a successful delete
    // stands at once.
    const bool transaction = db.transaction();
    if (!deleteRow(row)) {
        if (transaction)
            db.rollback();
        return false;
    }
    if (transaction && !db.commit()) {
        m_error = QStringLiteral("Cannot delete the material \"%1\":\n%2")
                      .arg(row.material, sqlText(db.lastError()));
        db.rollback();
        return false;
    }
    // The local list drops the row and the cursor keeps its index, which now holds the next row:
    // deleting index 1 of 3 loads the former index 2, and deleting the last row leaves the cursor
    // past the end.
    m_rows.removeAt(m_current);
    if (m_current < m_rows.size())
        load(m_rows.at(m_current));
    return true;
}

bool CMyRecordSet::Requery()
{
    if (!m_open) {
        m_error = QStringLiteral("The material table is not open.");
        return false;
    }
    // A pending AddNew is discarded by the reread.
    m_adding = false;
    return fetch();
}

bool CMyRecordSet::CanUpdate() const
{
    // Reports only whether the table is open; a data source that refuses writes shows up only when
    // a write fails.
    return m_open;
}

QString CMyRecordSet::error() const
{
    return m_error;
}

bool CMyRecordSet::Reopen()
{
    if (IsOpen())
        Close();
    // Open reads the shared source again, so a setSource made since the last open takes effect
    // here.
    return Open();
}

// A linear scan through MoveFirst and MoveNext, so the bound members end on the match; with no
// match the cursor ends past the end, still holding the last row's values.
bool CMyRecordSet::FindByName(const QString& name)
{
    if (IsBOF())
        return false;
    MoveFirst();
    while (!IsEOF()) {
        if (m_Material == name)
            return true;
        MoveNext();
    }
    return false;
}

// Moves the cursor, so a caller that needs a particular row afterwards has to find it again.
QStringList CMyRecordSet::ListNames()
{
    QStringList names;
    if (IsBOF())
        return names;
    MoveFirst();
    while (!IsEOF()) {
        names << m_Material;
        MoveNext();
    }
    return names;
}

bool CMyRecordSet::requeryKeepingError(bool ok)
{
    // A refused change leaves the table as it was, so the cursor stays where it stood.
    return ok && Requery();
}

// CanUpdate follows m_open just as AddNew does, so Update runs whenever AddNew succeeded; m_adding
// is cleared regardless, so a failed Update does not stay in add mode.
bool CMyRecordSet::AddMaterial()
{
    if (!AddNew())
        return false;
    bool ok = true;
    if (CanUpdate())
        ok = Update();
    m_adding = false;
    return requeryKeepingError(ok);
}

bool CMyRecordSet::ReplaceCurrent()
{
    if (!currentRowValid())
        return false;
    const Row row = m_rows.at(m_current);
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    bool ok = true;
    if (db.transaction()) {
        // The insert runs only after the delete succeeded; the new row gets a fresh [ID] from the
        // table, not the old one.
        ok = deleteRow(row) && insertBound();
        if (ok && !db.commit()) {
            m_error = QStringLiteral("Cannot replace the material \"%1\":\n%2")
                          .arg(row.material, sqlText(db.lastError()));
            ok = false;
        }
        if (!ok)
            db.rollback();
    } else {
        // Without transactions the new row goes in first, so a refused insert loses nothing.
        ok = insertBound() && deleteRow(row);
    }
    return requeryKeepingError(ok);
}

bool CMyRecordSet::DeleteCurrent()
{
    const bool ok = Delete();
    // After success Requery stands on the first row, replacing the neighbour that Delete had
    // loaded.
    return requeryKeepingError(ok);
}

void CMyRecordSet::load(const Row& row)
{
    m_ID = row.id;
    m_Material = row.material;
    m_E1 = row.e1;
    m_E2 = row.e2;
    m_G12 = row.g12;
    m_v12 = row.v12;
    m_v23 = row.v23;
    m_p = row.p;
    // Without the angle bound, row.angle stays 0, so m_Angle is reset to 0 on every move.
    m_Angle = row.angle;
}

QString CMyRecordSet::missingAngleMessage(const QString& driverText)
{
    if (!bindsAngle())
        return {};
    // The same select without the angle tells a missing column from any other failure.
    QSqlQuery probe(QSqlDatabase::database(m_connectionName, false));
    probe.setForwardOnly(true);
    // If the eight-column select fails as well, the angle is not the cause, and the caller falls
    // back to the general message.
    if (!probe.exec(MaterialDatabase::selectStatement(false)))
        return {};
    probe.finish();
    return QStringLiteral("The table \"material\" of %1 has no column [Angle], which holds each "
                          "material's fibre angle: add it (a number column named Angle) or use a "
                          "material table that has it.\n%2")
        .arg(m_where, driverText);
}

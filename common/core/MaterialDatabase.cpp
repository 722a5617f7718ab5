// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MaterialDatabase.h"

#include "core/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sql.h>
#include <sqlext.h>

#include <dlfcn.h>

#include <cmath>

namespace MaterialDatabase {

QString tableDefinition()
{
    // The insert in createDatabase gives no Angle, so starter rows get its default 0.
    return QStringLiteral(
        "CREATE TABLE [material] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, "
        "[Material] VARCHAR(255) NOT NULL, [E1(GPa)] REAL, [E2(GPa)] REAL, [G12(GPa)] REAL, "
        "[v12] REAL, [v23] REAL, [p] REAL, [Angle] REAL DEFAULT 0)");
}

QString selectStatement(bool withAngle)
{
    // The columns follow the table definition, so ID comes first and Angle, when asked for, comes
    // ninth.
    return withAngle ? QStringLiteral("SELECT [ID],[Material],[E1(GPa)],[E2(GPa)],[G12(GPa)],"
                                      "[v12],[v23],[p],[Angle] FROM [material]")
                     : QStringLiteral("SELECT [ID],[Material],[E1(GPa)],[E2(GPa)],[G12(GPa)],"
                                      "[v12],[v23],[p] FROM [material]");
}

// Asks the ODBC driver manager for its data source names and compares each with `dsn`, ignoring
// letter case; the first match ends the scan.
bool odbcSourceDefined(const QString& dsn)
{
    // unixODBC loads its installer library for each environment and unloads it afterwards,
    // leaving what it read of odbcinst.ini behind every time: kept loaded, it reads it once.
    static void* const installer = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    Q_UNUSED(installer);
    SQLHENV env = SQL_NULL_HENV;
    // A failed environment reads as "not defined".
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    // ODBC needs the version set before the environment is used.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // The first call fetches the first source and later ones the next; the loop ends when the list
    // runs out or a call fails.
    while (!found
           && SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength,
                                           description, sizeof description, &descriptionLength))) {
        direction = SQL_FETCH_NEXT;
        found = QString::fromLocal8Bit(reinterpret_cast<const char*>(name))
                    .compare(dsn, Qt::CaseInsensitive) == 0;
    }
    // Freed after the scan, found or not.
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

QString seedText()
{
    // Read from the program's resources; a failed open gives an empty text, which parseSeed
    // reports as having no header.
    QFile file(QStringLiteral(":/material/materials.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

namespace {

/// Splits one CSV line; a quoted field may hold commas and doubled quotes.
bool splitCsv(const QString& line, QStringList& fields)
{
    // A quote opens a field only when nothing but blanks comes before it in that field; inside it,
    // "" is one quote. Unquoted fields are trimmed, quoted ones kept exactly, and only blanks may
    // follow a closing quote: ` "a,b" , c` gives "a,b" and "c".
    fields.clear();
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && field.trimmed().isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == u',') {
            fields << (wasQuoted ? field : field.trimmed());
            field.clear();
            wasQuoted = false;
        } else if (!wasQuoted) {
            field += c;
        } else if (!c.isSpace()) {
            return false; // text after a closing quote
        }
    }
    // A quote still open at the line's end makes the line fail.
    if (quoted)
        return false;
    // The last field is added here, so an empty line gives one empty field.
    fields << (wasQuoted ? field : field.trimmed());
    return true;
}

QString connectionError(const QSqlError& error)
{
    return error.text().trimmed();
}

} // namespace

bool parseSeed(const QString& text, QVector<MaterialRow>& rows, QString& error)
{
    // Cleared first; on an error `rows` holds the rows read before the bad line.
    rows.clear();
    bool headerSeen = false;
    const QStringList lines = text.split(u'\n');
    // Line numbers in messages count every line, blank and comment lines included, from 1.
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
            continue;
        // The first line that is neither blank nor a comment is the header and is skipped unread.
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        QStringList fields;
        if (!splitCsv(line, fields) || fields.size() != 8) {
            error = QStringLiteral("Line %1: expected 8 comma-separated fields.").arg(n + 1);
            return false;
        }
        MaterialRow m;
        m.name = fields.at(0);
        m.source = fields.at(7);
        // Fields 1 to 6 map onto E1, E2, G12, v12, v23 and density in that order; field 7 is the
        // source.
        double* values[] = {&m.e1, &m.e2, &m.g12, &m.v12, &m.v23, &m.p};
        for (int k = 0; k < 6; ++k) {
            if (!Format::parseDouble(fields.at(k + 1), *values[k])) {
                error = QStringLiteral("Line %1: \"%2\" is not a number.").arg(n + 1).arg(fields.at(k + 1));
                return false;
            }
        }
        // An unquoted blank name was trimmed to empty, so it fails here too.
        if (m.name.isEmpty()) {
            error = QStringLiteral("Line %1: the material has no name.").arg(n + 1);
            return false;
        }
        rows << m;
    }
    // An empty or comment-only text has no header; a header alone gives true with no rows.
    if (!headerSeen) {
        error = QStringLiteral("The starter set has no header line.");
        return false;
    }
    return true;
}

bool createDatabase(const QString& path, bool seed, QString& error)
{
    const QFileInfo info(path);
    // An existing file is taken as it is; its contents are not checked.
    if (info.exists())
        return true;
    if (!QDir().mkpath(info.absolutePath())) {
        error = QStringLiteral("Cannot create the folder \"%1\".").arg(info.absolutePath());
        return false;
    }
    QVector<MaterialRow> rows;
    // Without `seed` the table is created empty.
    if (seed && !parseSeed(seedText(), rows, error)) {
        error = QStringLiteral("The starter materials cannot be read: %1").arg(error);
        return false;
    }

    // Built under a unique name beside the target and renamed at the end, so `path` never holds a
    // half-made database; the unique connection name keeps concurrent calls apart.
    const QString temporary =
        path + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString connection = QStringLiteral("material-create-") + QUuid::createUuid().toString();
    bool ok = true;
    {
        // Kept in an inner block so this handle is gone before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temporary);
        ok = db.open();
        if (!ok)
            error = connectionError(db.lastError());
        if (ok) {
            QSqlQuery query(db);
            // One transaction covers the table and every row, so they are committed together.
            ok = db.transaction() && query.exec(tableDefinition());
            if (ok) {
                ok = query.prepare(QStringLiteral(
                    "INSERT INTO [material] ([Material],[E1(GPa)],[E2(GPa)],[G12(GPa)],[v12],"
                    "[v23],[p]) VALUES (?,?,?,?,?,?,?)"));
            }
            for (int i = 0; ok && i < rows.size(); ++i) {
                const MaterialRow& m = rows.at(i);
                // Values are bound in the column order of the insert; the prepared query is reused
                // for each row.
                for (const QVariant& v : {QVariant(m.name), QVariant(m.e1), QVariant(m.e2),
                                          QVariant(m.g12), QVariant(m.v12), QVariant(m.v23),
                                          QVariant(m.p)})
                    query.addBindValue(v);
                ok = query.exec();
            }
            if (ok)
                ok = db.commit();
            if (!ok) {
                // The query's error when it has one, otherwise the connection's, such as a failed
                // commit.
                error = connectionError(query.lastError().isValid() ? query.lastError()
                                                                    : db.lastError());
                db.rollback();
            }
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);

    // QFile::rename does not overwrite, so it fails when `path` has appeared since the check
    // above.
    if (ok && !QFile::rename(temporary, path)) {
        // Another program may have created the file meanwhile; that one is as good as ours.
        ok = QFileInfo::exists(path);
        if (!ok)
            error = QStringLiteral("Cannot create the file \"%1\".").arg(path);
    }
    // Runs on every path; after a successful rename no temporary is left and this does nothing.
    QFile::remove(temporary);
    if (!ok)
        error = QStringLiteral("Cannot create the material database \"%1\": %2").arg(path, error);
    return ok;
}

// Returns the first problem found, in the order of the tests; an empty text means the constants
// are acceptable.
QString constantsProblem(const MaterialRow& m)
{
    // Finiteness is checked first, since comparisons with NaN are false and would let it pass the
    // tests below.
    for (double v : {m.e1, m.e2, m.g12, m.v12, m.v23, m.p}) {
        if (!std::isfinite(v))
            return QStringLiteral("The material constants must be finite numbers.");
    }
    if (m.e1 <= 0 || m.e2 <= 0 || m.g12 <= 0)
        return QStringLiteral("E1, E2 and G12 must be greater than zero.");
    if (m.p <= 0)
        return QStringLiteral("The density must be greater than zero.");
    // v23 must lie strictly between -1 and 1, which keeps the factor 1 + v23 positive and leaves
    // only the second factor to test.
    if (m.v23 <= -1 || m.v23 >= 1)
        return QStringLiteral("v23 must lie between -1 and 1.");
    // Positive definiteness of a transversely isotropic compliance: with G23 = E2/(2(1+v23))
    // the determinant is proportional to (1 + v23)(1 - v23 - 2 v12^2 E2/E1).
    if (1 - m.v23 - 2 * m.v12 * m.v12 * m.e2 / m.e1 <= 0)
        return QStringLiteral("v12 is too large for these moduli: 1 - v23 - 2 v12^2 E2/E1 must be "
                              "greater than zero.");
    return {};
}

} // namespace MaterialDatabase

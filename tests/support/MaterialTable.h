// SPDX-License-Identifier: GPL-3.0-or-later
// A small material table in an SQLite file, for tests that reach materials through a record set.
#pragma once

#include "support/TestFiles.h"

#include "core/MaterialDatabase.h"
#include "core/MyRecordSet.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QtTest>

#include <map>

/// The materials of the tests' examples, by name.
inline const std::map<QString, MaterialRow>& testMaterialRows()
{
    static const std::map<QString, MaterialRow> materials = [] {
        auto row = [](double e1, double e2, double g12, double v12, double v23, double p) {
            MaterialRow m;
            m.e1 = e1;
            m.e2 = e2;
            m.g12 = g12;
            m.v12 = v12;
            m.v23 = v23;
            m.p = p;
            return m;
        };
        std::map<QString, MaterialRow> rows = {
            {QStringLiteral("carbon"), row(181, 10.3, 7.17, 0.28, 0.4, 1600)},
            {QStringLiteral("glass"), row(38.6, 8.27, 4.14, 0.26, 0.35, 1800)},
            {QStringLiteral("epoxy"), row(3.5, 3.5, 1.3, 0.35, 0.35, 1200)},
            {QStringLiteral("Glass fibre / epoxy"), row(38.6, 8.27, 4.14, 0.26, 0.35, 1800)},
        };
        for (auto& [name, m] : rows)
            m.name = name;
        return rows;
    }();
    return materials;
}

/// Creates the table "material" in the SQLite file `path` holding `names` (from
/// testMaterialRows()), and makes every record set open that file. Returns the driver's error
/// text, empty on success.
inline QString makeMaterialTable(const QString& path, const QStringList& names)
{
    QString error;
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral(
                "CREATE TABLE [material] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [Material] TEXT, "
                "[E1(GPa)] REAL, [E2(GPa)] REAL, [G12(GPa)] REAL, [v12] REAL, [v23] REAL, [p] REAL, "
                "[Angle] REAL)")))
            error = query.lastError().text();
        for (const QString& name : names) {
            const MaterialRow& m = testMaterialRows().at(name);
            query.prepare(QStringLiteral("INSERT INTO [material] ([Material], [E1(GPa)], "
                                         "[E2(GPa)], [G12(GPa)], [v12], [v23], [p], [Angle]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
            for (const QVariant& value : {QVariant(name), QVariant(m.e1), QVariant(m.e2),
                                          QVariant(m.g12), QVariant(m.v12), QVariant(m.v23),
                                          QVariant(m.p)})
                query.addBindValue(value);
            if (error.isEmpty() && !query.exec())
                error = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    CMyRecordSet::setSource(MaterialSource{MaterialSource::Kind::Sqlite, {}, path, false});
    return error;
}

/// Runs one SQL statement on the SQLite file `path` behind the record set's back; the calling
/// test fails if it cannot.
inline void execSql(const QString& path, const QString& statement)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(connection);
}


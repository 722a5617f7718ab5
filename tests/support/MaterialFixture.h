// SPDX-License-Identifier: GPL-3.0-or-later
// A small material table in an SQLite file, for tests that look materials up through the
// document's record set.
#pragma once

#include "support/TestFiles.h"

#include "core/MyRecordSet.h"
#include "core/SolverInput.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

#include <map>

/// The constants used by the tests' examples.
inline const std::map<QString, MaterialConstants>& testMaterials()
{
    static const std::map<QString, MaterialConstants> materials = {
        {QStringLiteral("carbon"), {181, 10.3, 7.17, 0.28, 0.4, 1600}},
        {QStringLiteral("glass"), {38.6, 8.27, 4.14, 0.26, 0.35, 1800}},
        {QStringLiteral("epoxy"), {3.5, 3.5, 1.3, 0.35, 0.35, 1200}},
        {QStringLiteral("Glass fibre / epoxy"), {38.6, 8.27, 4.14, 0.26, 0.35, 1800}},
    };
    return materials;
}

/// A lookup over testMaterials(), for the pure formatting functions.
inline MaterialLookup testLookup()
{
    return [](const QString& name) -> std::optional<MaterialConstants> {
        const auto it = testMaterials().find(name);
        if (it == testMaterials().end())
            return std::nullopt;
        return it->second;
    };
}

/// Creates the table "material" in the SQLite file `path` holding `names` (from
/// testMaterials()), and makes every record set open that file. Returns the driver's error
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
            const MaterialConstants& m = testMaterials().at(name);
            query.prepare(QStringLiteral("INSERT INTO [material] ([Material], [E1(GPa)], "
                                         "[E2(GPa)], [G12(GPa)], [v12], [v23], [p], [Angle]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
            for (const QVariant& value : {QVariant(name), QVariant(m.E1), QVariant(m.E2),
                                          QVariant(m.G12), QVariant(m.v12), QVariant(m.v23),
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

/// Compares two texts and names the first line that differs.
inline QString firstDifference(const QByteArray& got, const QByteArray& expected)
{
    if (got == expected)
        return {};
    const QList<QByteArray> a = got.split('\n');
    const QList<QByteArray> b = expected.split('\n');
    for (int i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i) || (i >= a.size()) != (i >= b.size()))
            return QStringLiteral("line %1: got \"%2\", expected \"%3\"")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(b.value(i)));
    }
    return QStringLiteral("the texts differ");
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A driver manager set-up of the test's own: the SQLite ODBC driver and a data source
// "Material" on one SQLite file, so record sets can be tested through unixODBC.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

/// Writes odbcinst.ini and odbc.ini into `folder`, defining the data source "Material" on the
/// SQLite file `database`, and points unixODBC at them for the rest of the test process. The
/// calling test fails if a file cannot be written.
inline void defineOdbcMaterialSource(const QString& folder, const QString& database)
{
    QFile inst(QDir(folder).filePath(QStringLiteral("odbcinst.ini")));
    QVERIFY(inst.open(QIODevice::WriteOnly));
    inst.write("[SQLite3]\nDescription=SQLite3 ODBC Driver\n"
               "Driver=libsqlite3odbc.so\n");
    inst.close();
    QFile ini(QDir(folder).filePath(QStringLiteral("odbc.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Material]\nDriver=SQLite3\nDatabase=%1\n").arg(database).toUtf8());
    ini.close();
    qputenv("ODBCSYSINI", QFile::encodeName(folder));
    qputenv("ODBCINI", QFile::encodeName(QDir(folder).filePath(QStringLiteral("odbc.ini"))));
}

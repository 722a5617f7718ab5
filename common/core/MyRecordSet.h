// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

/// Where the material table lives: the ODBC data source "Material" when one is defined,
/// otherwise the embedded SQLite file in the user's data folder (created and seeded on first use).
struct MaterialSource {
    enum class Kind { Automatic, Odbc, Sqlite };
    Kind kind = Kind::Automatic;
    QString odbcDsn = QStringLiteral("Material"); ///< data source name for Kind::Odbc
    QString sqlitePath;                           ///< database file for Kind::Sqlite
    bool seedWhenCreated = true;                  ///< seed a new SQLite file with the starter set
};

/// Which columns of the table "material" a record set binds: the name and the six constants
/// (eight columns with "[ID]"), or those followed by the fibre angle "[Angle]" (nine).
enum class MaterialColumns { Constants, ConstantsAndAngle };

/// The program's window onto the table "material": eight or nine bound columns, a cursor over
/// the rows of the last open, and the fixed sequences the dialogs and the file writers use.
/// Failures never throw: each operation returns false and error() holds the driver's own text.
class CMyRecordSet {
public:
    explicit CMyRecordSet(MaterialColumns columns = MaterialColumns::Constants);
    ~CMyRecordSet();
    CMyRecordSet(const CMyRecordSet&) = delete;
    CMyRecordSet& operator=(const CMyRecordSet&) = delete;

    // Bound columns, in binding order.
    int m_ID = 0;
    QString m_Material;
    double m_E1 = 0.0;
    double m_E2 = 0.0;
    double m_G12 = 0.0;
    double m_v12 = 0.0;
    double m_v23 = 0.0;
    double m_p = 0.0;
    /// "[Angle]", bound only with MaterialColumns::ConstantsAndAngle; a row whose angle is
    /// empty reads as 0.
    double m_Angle = 0.0;

    /// 8, or 9 with the angle.
    int GetFieldCount() const;
    bool bindsAngle() const { return m_columns == MaterialColumns::ConstantsAndAngle; }

    static QString GetDefaultConnect(); ///< "ODBC;DSN=Material"
    static QString GetDefaultSQL();     ///< "[material]"

    bool IsOpen() const;
    /// Opens a connection of its own and reads the table's rows. False on failure (error()).
    [[nodiscard]] bool Open();
    void Close();
    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveNext();
    /// Starts add mode; the bound members are then written by Update().
    [[nodiscard]] bool AddNew();
    /// Stores the row begun by AddNew() (without [ID]).
    [[nodiscard]] bool Update();
    /// Deletes the current row. False with no current row.
    [[nodiscard]] bool Delete();
    /// Reads the rows again and stands on the first.
    [[nodiscard]] bool Requery();
    bool CanUpdate() const;

    /// The last failure in words, the driver's own text included.
    QString error() const;

    // The fixed sequences.
    /// Close if open, then open again.
    [[nodiscard]] bool Reopen();
    /// Moves to the first row whose name equals `name` exactly (case-sensitive).
    bool FindByName(const QString& name);
    /// All names in the data source's order; the cursor ends past the last row.
    QStringList ListNames();
    // After a change that succeeded the record set is requeried and stands on its first row;
    // a refused change leaves the table and the cursor as they were, error() says why.
    /// Adds a row from the bound members (never [ID]), then requeries.
    [[nodiscard]] bool AddMaterial();
    /// Replaces the current row by a new one carrying the bound members, in one transaction:
    /// when the insert fails the old row stays.
    [[nodiscard]] bool ReplaceCurrent();
    /// Deletes the current row, then requeries.
    [[nodiscard]] bool DeleteCurrent();

    /// Which table all record sets open from now on (tests, and the program's start-up).
    static void setSource(const MaterialSource& source);
    static MaterialSource source();
    /// The embedded database file used when no ODBC data source "Material" is defined.
    static QString defaultSqlitePath();

private:
    struct Row {
        int id = 0;
        bool hasId = false; ///< false when the row's [ID] is null
        QString material;
        double e1 = 0, e2 = 0, g12 = 0, v12 = 0, v23 = 0, p = 0, angle = 0;
    };
    void load(const Row& row);
    /// Reads the rows into m_rows and stands on the first.
    bool fetch();
    /// Inserts the bound members as a new row (no [ID]).
    bool insertBound();
    /// Deletes one row by its [ID]; refuses when that matches no row or several.
    bool deleteRow(const Row& row);
    /// True when the cursor stands on a row that can be changed; otherwise sets m_error.
    bool currentRowValid();
    /// Requery after a change that succeeded; a refused one keeps its message and the cursor.
    bool requeryKeepingError(bool ok);

    /// Names the missing "[Angle]" when the select of nine columns fails for want of it.
    QString missingAngleMessage(const QString& driverText);

    MaterialColumns m_columns;
    QString m_connectionName;
    QVector<Row> m_rows;
    int m_current = -1; ///< index into m_rows; m_rows.size() is past the end
    bool m_open = false;
    bool m_adding = false;
    QString m_error;
    QString m_where; ///< the open table's place, for messages
};

#pragma once

#include "db/connection.h"

#include <QStringList>

// What a SQLite file holds, as text the tests compare: columns with their
// declared types, rows with each value's storage class, index names.
namespace lumora::jetimport::testing {

using namespace Qt::StringLiterals;

inline QString ident(const QString& name) {
    return u'"' + name + u'"';
}

// "name TYPE" per column, " PK" added for the key.
inline QStringList schemaOf(db::Connection& con, const QString& table) {
    QStringList cols;
    auto rs = con.query(u"select name, type, pk from pragma_table_info(?)"_s, {table});
    for (; rs && !rs->eof(); rs->moveNext())
        cols << rs->text(0) + u' ' + rs->text(1) + (rs->number(2) ? u" PK"_s : QString());
    return cols;
}

// Each row as "integer:12", "text:...", "real:21.35", "blob:<bytes>" or
// "null", in rowid order.
inline std::vector<QStringList> rowsOf(db::Connection& con, const QString& table) {
    QStringList select;
    for (const QString& c : con.columnNames(table))
        select << u"typeof(%1)"_s.arg(ident(c)) << ident(c);
    std::vector<QStringList> rows;
    auto rs = con.query(u"select "_s + select.join(u", "_s) + u" from "_s + ident(table) +
                        u" order by rowid"_s);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int i = 0; i < rs->fieldCount(); i += 2) {
            const QString type = rs->text(i);
            row << (type == u"null" ? type
                    : type == u"blob"
                        ? type + u':' + QString::number(rs->field(i + 1).toByteArray().size())
                        : type + u':' + rs->text(i + 1));
        }
        rows.push_back(row);
    }
    return rows;
}

inline QStringList indexesOf(db::Connection& con, const QString& table) {
    QStringList names;
    auto rs = con.query(
        u"select name from sqlite_master where type='index' and tbl_name=? and sql is not null "
        "order by name"_s,
        {table});
    for (; rs && !rs->eof(); rs->moveNext()) names << rs->text(0);
    return names;
}

}  // namespace lumora::jetimport::testing

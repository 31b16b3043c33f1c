#pragma once

#include "jetimport/tablereader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumora::jetimport {

// What a source database is, judged by its tables.
enum class JetKind { Library, Notes };

// One table to copy: its name in our format, its name in the source, and
// the source's columns in their order (a column without a name gets
// "Alan<position>").
struct TablePlan {
    QString name;
    QString source;
    std::vector<Column> columns;
    // The column that becomes the database-numbered key, or empty: the
    // format's own (notes' NotID, the special words' KelimeKontID) or else
    // the source's autonumber column.
    QString key;
    // Indexes for the lookups the programs make, each a list of columns.
    QList<QStringList> indexes;
};

struct ImportPlan {
    JetKind kind = JetKind::Library;
    std::vector<TablePlan> tables;
    QStringList skipped;  // source tables the format does not use
};

// Decides what the source is: a library when it holds the library's six
// tables, notes when it holds tbl_Notlar, else an error in Turkish. Checks
// that the columns the programs read by position or by name are there.
Result<ImportPlan> planImport(TableReader& source);

// Where a kind lives in a program folder: kitaplar.nd or Notlar/notlar.nd.
QString defaultTarget(JetKind kind, const QString& programFolder);

// "kitaplık" or "not dosyası", for messages.
QString kindName(JetKind kind);

}  // namespace lumora::jetimport

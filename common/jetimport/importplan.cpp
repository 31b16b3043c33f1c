/*
 * Compares the tables of a source with fixed rules and turns the matching ones into a copy plan.
 * planImport picks the kind from table names alone; planTable then checks the columns of each
 * chosen table and picks its key and indexes. The first table that does not fit ends the planning
 * with an error, and no rows are read. Names match without regard to case, so a plan keeps both
 * spellings: the rule's for writing and the source's for reading.
 */
#include "jetimport/importplan.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace lumora::jetimport {

namespace {

// What the programs need of one table of the format.
struct TableRule {
    QString name;
    QStringList atPosition;  // column names the programs read by position ("" = any)
    QStringList named;       // columns they read by name, at any position
    // Unless exactColumns is set, this must not be less than the size of atPosition: planTable
    // indexes the columns by position with no other bounds check.
    int minColumns = 0;
    bool exactColumns = false;  // exactly `atPosition`, nothing more
    QString key;                // numbered by the database when new rows are added
    QList<QStringList> indexes;
};

// The list is static because planImport keeps pointers to its elements while planning. The order
// of the rules is also the order in which the tables are planned and then copied.
const std::vector<TableRule>& libraryRules() {
    static const std::vector<TableRule> rules = {
        {u"tbl_Yazar"_s, {u"YazarID"_s, u"Yazar"_s}, {}, 2, false, {}, {{u"YazarID"_s}}},
        {u"tbl_Kitaplar"_s,
         {u"KitapID"_s, u"KitapAdi"_s},
         {u"YazarID"_s, u"KitapSiraID"_s},
         2,
         false,
         {},
         {{u"KitapID"_s}, {u"YazarID"_s, u"KitapSiraID"_s}}},
        {u"tbl_KonuBaslik"_s,
         {u"KonuID"_s, u"KitapID"_s, u"KonuBaslik"_s},
         {u"Konu_Sira"_s},
         3,
         false,
         {},
         {{u"KonuID"_s}, {u"KitapID"_s, u"Konu_Sira"_s}}},
        {u"tbl_Konu"_s,
         {{}, u"KonuID"_s, u"Konu"_s, {}},
         {u"Konu_Show"_s},
         4,
         false,
         {},
         {{u"KonuID"_s}}},
        {u"tbl_scripts"_s, {{}, {}}, {}, 2, false, {}, {}},
        {u"tbl_KelimeKont"_s,
         {},
         {u"KelimeKontID"_s, u"KelimeKontYazili"_s, u"KelimeKontAra"_s},
         0,
         false,
         u"KelimeKontID"_s,
         {}},
    };
    return rules;
}

const TableRule& notesRule() {
    static const TableRule rule{u"tbl_Notlar"_s,
                                {u"NotID"_s, u"NotTarihi"_s, u"NotBaslik"_s, u"NotIcerik"_s},
                                {},
                                4,
                                true,
                                u"NotID"_s,
                                {}};
    return rule;
}

// Returns the source's own spelling of the name, or an empty string when the table is absent;
// callers use the empty result as the test for presence.
QString sourceName(const QStringList& tables, const QString& name) {
    for (const QString& t : tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return t;
    return {};
}

int indexOf(const std::vector<Column>& cols, const QString& name) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString names(const std::vector<Column>& cols) {
    QStringList list;
    for (const Column& c : cols) list << c.name;
    return list.join(u", "_s);
}

Result<TablePlan> planTable(TableReader& source, const QString& srcName, const TableRule& rule) {
    auto read = source.columns(srcName);
    if (!read) return read.error();
    std::vector<Column> cols = *read;
    // Done before the checks, so that error messages can list each column and no later step meets
    // a blank name. If the third column has only spaces for a name, it becomes Alan3.
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.trimmed().isEmpty()) cols[i].name = u"Alan%1"_s.arg(i + 1);

    const int count = int(cols.size());
    if (rule.exactColumns && count != rule.atPosition.size())
        return Error{u"%1 tablosunun sütunları beklenen biçimde değil (%2): %3 sütun olmalı."_s.arg(
            rule.name, names(cols), QString::number(rule.atPosition.size()))};
    if (count < rule.minColumns)
        return Error{
            u"%1 tablosunun sütunları beklenen biçimde değil (%2): en az %3 sütun olmalı."_s.arg(
                rule.name, names(cols), QString::number(rule.minColumns))};
    // The count checks above make cols[i] valid for each position. An empty entry accepts whatever
    // name is there: tbl_Konu needs KonuID second and Konu third, while its first and fourth
    // columns may have other names.
    for (int i = 0; i < rule.atPosition.size(); ++i) {
        const QString& want = rule.atPosition.at(i);
        if (!want.isEmpty() && cols[size_t(i)].name.compare(want, Qt::CaseInsensitive) != 0)
            return Error{u"%1 tablosunun %2. sütunu %3 olmalı; %4 bulundu."_s.arg(
                rule.name, QString::number(i + 1), want, cols[size_t(i)].name)};
    }
    for (const QString& want : rule.named)
        if (indexOf(cols, want) < 0)
            return Error{u"%1 tablosunda %2 sütunu yok."_s.arg(rule.name, want)};

    TablePlan plan{rule.name, srcName, cols, {}, rule.indexes};
    // The format's key when it holds whole numbers, else the source's own
    // autonumber column (Jet allows one).
    const int key = indexOf(cols, rule.key);
    // A rule without a key gets -1 here, because blank column names were replaced above. A key
    // column of another type, such as a KelimeKontID held as text, is also passed over, since the
    // importer declares the key as INTEGER PRIMARY KEY.
    if (key >= 0 && cols[size_t(key)].type == ColumnType::Integer) {
        plan.key = cols[size_t(key)].name;
    } else {
        // An autonumber column that is not a whole number, such as a GUID, does not qualify; if
        // nothing does, plan.key stays empty and the table gets no numbered key.
        for (const Column& c : cols)
            if (c.autoNumber && c.type == ColumnType::Integer) {
                plan.key = c.name;
                break;
            }
    }
    return plan;
}

}  // namespace

Result<ImportPlan> planImport(TableReader& source) {
    const QStringList tables = source.tables();
    QStringList present, missing;
    for (const TableRule& rule : libraryRules())
        (sourceName(tables, rule.name).isEmpty() ? missing : present) << rule.name;
    const bool hasNotes = !sourceName(tables, notesRule().name).isEmpty();

    ImportPlan plan;
    std::vector<const TableRule*> rules;
    // A complete library wins over notes: a source with all the library tables and tbl_Notlar is
    // planned as a library, and tbl_Notlar ends up in skipped.
    if (missing.isEmpty()) {
        plan.kind = JetKind::Library;
        for (const TableRule& rule : libraryRules()) rules.push_back(&rule);
    } else if (hasNotes) {
        plan.kind = JetKind::Notes;
        rules.push_back(&notesRule());
    } else if (!present.isEmpty()) {
        return Error{
            u"Kitaplık dosyası eksik; bulunamayan tablolar: %1."_s.arg(missing.join(u", "_s))};
    } else {
        QStringList library;
        for (const TableRule& rule : libraryRules()) library << rule.name;
        return Error{
            u"Bu dosya ne bir kitaplık (kitaplar.nd) ne de bir not dosyası "
            "(notlar.nd): içinde kitaplığın tabloları (%1) ya da tbl_Notlar "
            "tablosu yok."_s.arg(library.join(u", "_s))};
    }

    // Holds names in the source's spelling, so the case-sensitive contains() below matches them
    // exactly.
    QStringList used;
    for (const TableRule* rule : rules) {
        const QString src = sourceName(tables, rule->name);
        auto table = planTable(source, src, *rule);
        if (!table) return table.error();
        plan.tables.push_back(*table);
        used << src;
    }
    for (const QString& t : tables)
        if (!used.contains(t)) plan.skipped << t;
    return plan;
}

// Only composes the path and creates nothing; JetImporter::writeTo makes the folder when it is
// missing.
QString defaultTarget(JetKind kind, const QString& programFolder) {
    const QDir folder(programFolder);
    return kind == JetKind::Library ? folder.filePath(u"kitaplar.nd"_s)
                                    : folder.filePath(u"Notlar/notlar.nd"_s);
}

QString kindName(JetKind kind) {
    return kind == JetKind::Library ? u"kitaplık"_s : u"not dosyası"_s;
}

}  // namespace lumora::jetimport

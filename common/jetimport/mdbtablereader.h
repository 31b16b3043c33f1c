#pragma once

#include "jetimport/tablereader.h"

#include <memory>

namespace lumora::jetimport {

// A Jet 3/4 database file read through libmdb (MDB Tools), read-only.
// Texts come as Unicode; a Jet 3 file's single-byte texts are read as
// Windows-1254 unless MDB_JET3_CHARSET names another code page. Memo fields
// come whole: one too long to read whole is an error, never a cut text.
class MdbTableReader final : public TableReader {
  public:
    // A missing file, one that is not a Jet database, or one libmdb cannot
    // open gives a Turkish message. `firstMemoBuffer` sets the bytes a memo
    // value is first read into (tests of the regrowth; 0 for the default).
    static Result<std::unique_ptr<MdbTableReader>> open(const QString& path,
                                                        qsizetype firstMemoBuffer = 0);
    ~MdbTableReader() override;
    MdbTableReader(const MdbTableReader&) = delete;
    MdbTableReader& operator=(const MdbTableReader&) = delete;

    QStringList tables() const override;
    Result<std::vector<Column>> columns(const QString& table) override;
    Result<qint64> rowCount(const QString& table) override;
    Result<qint64> readRows(const QString& table, const RowSink& sink) override;

  private:
    struct Impl;
    explicit MdbTableReader(std::unique_ptr<Impl> d);
    std::unique_ptr<Impl> d_;
};

}  // namespace lumora::jetimport

#pragma once

#include "connection.h"
#include "topictext.h"
#include "topictextloader.h"

#include <QString>
#include <memory>
#include <vector>

namespace lumora::search {

// Reads the topics of a search: first the ordered keys with title and book
// (small, held whole like a keyset cursor), then each text by row id in that
// order. Both go through a connection of the reader's own to the same file
// that maps it into memory (far fewer system calls for long texts); when the
// file cannot be opened again, through the shared connection.
class TopicReader {
  public:
    struct Row {
        qint64 rowid = 0;
        qint64 konuId = 0;
        QString konuBaslik;
        qint64 titleKitapId = 0;  // tbl_KonuBaslik.KitapID
        bool hasBook = false;     // a tbl_Kitaplar row was joined
        qint64 kitapId = 0;
        QString kitapAdi;
    };
    using Load = TopicTextLoader::Load;

    explicit TopicReader(db::Connection& con);

    // `sql` selects: tbl_Konu.rowid, KonuID, KonuBaslik, tbl_KonuBaslik.KitapID,
    // tbl_Kitaplar.KitapID, KitapAdi.
    Result<std::vector<Row>> keys(const QString& sql);
    // The text of one topic into `out`; a stored UTF-8 text that `wanted`
    // turns down is not decoded.
    Load load(const Row& row, TopicText& out, const TopicTextLoader::Filter& wanted);
    // Ends the current read slice, so writers elsewhere need not wait.
    void release();

  private:
    db::ConnectionPtr own_;
    db::Connection& con_;  // the reader's own connection, else the shared one
    TopicTextLoader texts_;
};

}  // namespace lumora::search

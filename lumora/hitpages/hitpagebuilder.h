#pragma once

#include "db/connection.h"
#include "db/result.h"
#include "hitpages/hithighlighter.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace lumora::hitpages {

// A topic page with every hit coloured, ready to be written.
struct HitPage {
    QString html;
    QString caption;  // "İçerik Penceresi", + " - " + title when there is one
    int hitCount = 0;
    bool topicFound = false;  // tbl_Konu had a row for the topic
    // The library could not be read (a damaged file, an I/O error): no
    // page, for one without its text would pass for a topic without hits.
    std::optional<Error> error;

    // Status panel 3: "Seçili başlıkta bulunan kelime sayısı: " + count.
    QString statusText() const;
};

// Builds the hit page of one topic in the topic page format, with no page
// colour, the title (line breaks as spaces) as window title and heading, the
// book's display form in the book cell and the highlighted text (without
// "<html>", never as a numbered list) after the script block.
class HitPageBuilder {
  public:
    HitPageBuilder(db::Connection& con, QString programFolder);

    void setProgress(HighlightProgress progress) { progress_ = std::move(progress); }

    // words: the prepared list (HitWords::prepare).
    HitPage build(qint64 konuId, const QStringList& words, int comparisonMode, bool chk_TMK) const;

    // Builds the page and writes it to the page file. An error when the
    // library cannot be read (dbCode set) or the page file cannot be written
    // (dbCode 0); the old file then stays whole.
    Result<HitPage> write(qint64 konuId, const QStringList& words, int comparisonMode,
                          bool chk_TMK) const;

  private:
    db::Connection& con_;
    QString folder_;
    HighlightProgress progress_;
};

}  // namespace lumora::hitpages

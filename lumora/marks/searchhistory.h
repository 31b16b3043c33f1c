#pragma once

#include "search/searchoptions.h"

#include <QList>
#include <QString>

namespace lumora {

namespace reg {
class reg_api;
}

namespace marks {

// A search as it was made: the search box's text and the five options.
struct PastSearch {
    QString text;
    search::SearchOptions options;
};

// The last searches, most recent first, in the registry store under
// SOFTWARE\Lumora\AramaGecmisi. A text searched again moves to the top with
// the options of its latest run; the oldest beyond the limit are dropped.
class SearchHistory {
  public:
    static constexpr int kLimit = 20;

    explicit SearchHistory(reg::reg_api& api);

    QList<PastSearch> entries() const;
    // An empty (or only blank) text is not kept.
    void record(const QString& text, const search::SearchOptions& options);
    void clear();

    // What the history's list shows of an entry: the text, then the options
    // that are on, as their check boxes name them.
    static QString label(const PastSearch& entry);

  private:
    void write(const QList<PastSearch>& list);

    reg::reg_api& api_;
};

}  // namespace marks
}  // namespace lumora

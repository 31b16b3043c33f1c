#pragma once

#include "db/connection.h"

#include <QString>
#include <vector>

namespace lumora::search {

// Rebuilds tbl_KelimeKont from the topic texts: every word holding a
// circumflexed letter is stored once as searched (as written) with the form
// a reader types (plain letters, no apostrophes or quotes).
class KelimeKontBuilder {
  public:
    struct Form {
        QString yazili;  // KelimeKontYazili: the typed form
        QString ara;     // KelimeKontAra: the searched form
        bool operator==(const Form&) const = default;
    };

    // The forms of one topic text in the order met (repeats included): all
    // words with "â" first, then "û", and so on.
    static std::vector<Form> forms(const QString& konu);

    // Empties and refills the table in one transaction; on any failure the
    // old rows stay and the error says why. Returns the number of rows.
    static Result<int> rebuild(db::Connection& con);
};

}  // namespace lumora::search

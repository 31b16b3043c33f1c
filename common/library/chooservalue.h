#pragma once

#include <QString>
#include <optional>

// Item values of the book chooser: decimal YazarID, "999", decimal KitapID.
namespace lumora::library {

// 0 stands for all books.
constexpr int kAllBooks = 0;

// Value of an author entry (bookId empty) or a book entry; nullopt when the
// joined digits do not fit a 32-bit signed number.
std::optional<int> chooserValue(qint64 yazarId, std::optional<qint64> kitapId = std::nullopt);

// The value read back as text: the author is everything before the first
// "999"; the book everything after it, trimmed (empty for a whole author).
struct ChooserScope {
    QString yazar;
    QString kitap;
};
ChooserScope chooserScope(int value);

}  // namespace lumora::library

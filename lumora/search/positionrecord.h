#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace lumora::search {

// The position record of a run: "$" before each author's part, in it "#" +
// topic id and ";" + 1-based position per hit (ASCII only, so bytes). It
// is kept in blocks that are filled and never moved, so a record of
// megabytes grows without being copied again and again.
class PositionRecord {
  public:
    PositionRecord() = default;
    explicit PositionRecord(QByteArrayView text);

    // Writes the "$" that starts the next author's part.
    void startAuthor();
    void append(QByteArrayView piece);

    qsizetype size() const { return size_; }
    QByteArray text() const { return slice(0, size_); }
    // The part of author `index` (0-based, its "$" left out); none when the
    // record has no such part.
    std::optional<QByteArray> authorPart(int index) const;

  private:
    static constexpr qsizetype kFirstBlock = 4 * 1024;
    static constexpr qsizetype kLargestBlock = 1024 * 1024;
    QByteArray slice(qsizetype from, qsizetype to) const;

    std::vector<QByteArray> blocks_;  // each filled up to its capacity
    qsizetype size_ = 0;
    std::vector<qsizetype> authorStarts_;  // offset just past each "$"
};

}  // namespace lumora::search

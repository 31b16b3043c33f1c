#pragma once

#include "search/positionwriter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace lumora::search {

// The position record of a run: "$" before each author's part, in it "#" +
// topic id and ";" + 1-based position per hit. It is kept compact (a few
// bytes a hit) in blocks that are filled and never moved, and its text is
// made only when asked for.
class PositionRecord {
  public:
    PositionRecord() = default;
    // Any text, kept as it is.
    explicit PositionRecord(QByteArrayView text);

    // Writes one topic's piece in the record's own form, to be added with
    // append(); a piece holds one or more topics.
    class PieceWriter final : public PositionSink {
      public:
        explicit PieceWriter(QByteArray& piece) : piece_(piece) {}
        ~PieceWriter() override { flush(); }
        PieceWriter(const PieceWriter&) = delete;
        PieceWriter& operator=(const PieceWriter&) = delete;
        void topic(qint64 konuId, QByteArrayView id) override;
        void position(qint64 p) override;
        void flush() override;

      private:
        void put(quint64 v);
        QByteArray& piece_;
        qint64 last_ = 0;
        // Gathered here and added to the piece in runs.
        static constexpr int kSize = 512;
        char pending_[kSize];
        int size_ = 0;
    };

    // Starts the next author's part (the "$").
    void startAuthor() { authorStarts_.push_back(size_); }
    void append(QByteArrayView piece);

    QByteArray text() const;
    // The part of author `index` (0-based, its "$" left out); none when the
    // record has no such part.
    std::optional<QByteArray> authorPart(int index) const;

  private:
    static constexpr qsizetype kFirstBlock = 4 * 1024;
    static constexpr qsizetype kLargestBlock = 1024 * 1024;
    void appendText(QByteArrayView text);
    // The text of the bytes [from, to), which begin a piece.
    QByteArray textOf(qsizetype from, qsizetype to) const;

    std::vector<QByteArray> blocks_;  // each filled up to its capacity
    qsizetype size_ = 0;
    std::vector<qsizetype> authorStarts_;  // where each author's part begins
};

}  // namespace lumora::search

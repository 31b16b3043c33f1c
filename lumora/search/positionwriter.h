#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace lumora::search {

// Writes the position record's pieces ("#" + topic id, then ";" + position
// of every hit) to its bytes. Positions are gathered in a buffer, so the
// record grows in runs rather than a few characters at a time.
class PositionWriter {
  public:
    explicit PositionWriter(QByteArray& to) : to_(to) {}
    ~PositionWriter() { flush(); }
    PositionWriter(const PositionWriter&) = delete;
    PositionWriter& operator=(const PositionWriter&) = delete;

    void header(QByteArrayView id) {
        flush();
        to_ += '#';
        to_ += id;
    }
    void position(qint64 p) {
        if (size_ + 24 > kSize) flush();
        char digits[24];
        int n = 0;
        do {
            digits[23 - n++] = char('0' + p % 10);
            p /= 10;
        } while (p > 0);
        pending_[size_++] = ';';
        for (int k = 24 - n; k < 24; ++k) pending_[size_++] = digits[k];
    }
    // Everything written so far is in the string.
    void flush() {
        to_.append(pending_, size_);
        size_ = 0;
    }

  private:
    static constexpr int kSize = 1024;
    QByteArray& to_;
    char pending_[kSize];
    int size_ = 0;
};

}  // namespace lumora::search

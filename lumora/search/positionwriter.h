#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace lumora::search {

// Where a count puts the pieces of the position record: the counted
// topic's "#" + id, then ";" + position of every hit.
class PositionSink {
  public:
    virtual ~PositionSink() = default;
    virtual void topic(qint64 konuId, QByteArrayView id) = 0;
    virtual void position(qint64 p) = 0;
    // Everything written so far is where it goes.
    virtual void flush() {}
};

// Writes the pieces as text. Positions are gathered in a buffer, so the
// text grows in runs rather than a few characters at a time.
class PositionTextWriter final : public PositionSink {
  public:
    explicit PositionTextWriter(QByteArray& to) : to_(to) {}
    ~PositionTextWriter() override { flush(); }
    PositionTextWriter(const PositionTextWriter&) = delete;
    PositionTextWriter& operator=(const PositionTextWriter&) = delete;

    void topic(qint64, QByteArrayView id) override {
        flush();
        to_ += '#';
        to_ += id;
    }
    void position(qint64 p) override {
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
    void flush() override {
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

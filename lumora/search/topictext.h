#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace lumora::search {

// One topic text as the engine matches it. Stored UTF-8 is kept as it is,
// once checked to be well-formed (the engine matches it directly); the
// byte form of bytescan.h (the text itself when letter case must match, its
// Turkish-folded copy when case is ignored, every UTF-16 unit a unit) is
// made from it only when asked for, and is what a UTF-16 text is given as.
// Buffers are reused from topic to topic.
class TopicText {
  public:
    explicit TopicText(bool caseSensitive = false) : caseSensitive_(caseSensitive) {}

    void setCaseSensitive(bool on) { caseSensitive_ = on; }
    void set(QStringView text);
    // From stored UTF-8; false (and nothing set) when it is malformed.
    bool setUtf8(const char* data, qsizetype size);
    // The same in two steps, for a reader that fills the buffer itself:
    // room for `size` bytes, then the check of what was written there.
    char* utf8Buffer(qsizetype size);
    bool acceptUtf8();

    // The well-formed stored UTF-8, when the text was given so.
    bool hasUtf8() const { return hasUtf8_; }
    QByteArrayView utf8() const { return utf8_; }
    // What words are matched against in the byte form (folded when case
    // is ignored).
    QByteArrayView searchable();
    // The folded byte form, made on first use when case must match.
    QByteArrayView folded();

  private:
    bool caseSensitive_;
    bool hasUtf8_ = false;
    QByteArray utf8_;
    QByteArray text_;
    bool textValid_ = false;
    QByteArray folded_;
    bool foldedValid_ = false;
};

}  // namespace lumora::search

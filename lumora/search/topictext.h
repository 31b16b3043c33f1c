#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace lumora::search {

// One topic text as the engine matches it, in the byte form of bytescan.h:
// the text itself when letter case must match, its Turkish-folded copy when
// case is ignored (the fold keeps every UTF-16 unit a unit, so positions
// carry over). Buffers are reused from topic to topic.
class TopicText {
  public:
    explicit TopicText(bool caseSensitive = false) : caseSensitive_(caseSensitive) {}

    void setCaseSensitive(bool on) { caseSensitive_ = on; }
    void set(QStringView text);
    // From stored UTF-8; false (and nothing set) when it is malformed.
    bool setUtf8(const char* data, qsizetype size);

    // What words are matched against (folded when case is ignored).
    QByteArrayView searchable() const { return text_; }
    // The folded text, made on first use when case must match.
    QByteArrayView folded();

  private:
    bool caseSensitive_;
    QByteArray text_;
    QByteArray folded_;
    bool foldedValid_ = false;
};

}  // namespace lumora::search

#pragma once

#include <QString>
#include <QStringView>

namespace lumora::search {

// One topic text as the engine matches it: the text itself when letter case
// must match, its Turkish-folded copy when case is ignored (same length, so
// positions carry over). Buffers are reused from topic to topic.
class TopicText {
  public:
    explicit TopicText(bool caseSensitive = false) : caseSensitive_(caseSensitive) {}

    void setCaseSensitive(bool on) { caseSensitive_ = on; }
    void set(QStringView text);
    // From stored UTF-8; false (and nothing set) when it is malformed.
    bool setUtf8(const char* data, qsizetype size);

    // What words are matched against (folded when case is ignored).
    QStringView searchable() const { return text_; }
    // The folded text, made on first use when case must match.
    QStringView folded();
    qsizetype size() const { return text_.size(); }

  private:
    bool caseSensitive_;
    QString text_;
    QString folded_;
    bool foldedValid_ = false;
};

}  // namespace lumora::search

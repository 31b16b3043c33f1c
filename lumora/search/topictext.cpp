#include "topictext.h"

#include "textscan.h"

namespace lumora::search {

void TopicText::set(QStringView text) {
    if (caseSensitive_)
        text_ = text.toString();
    else
        scan::foldInto(text, text_);
    foldedValid_ = !caseSensitive_;
}

bool TopicText::setUtf8(const char* data, qsizetype size) {
    const bool ok = scan::decodeUtf8(data, size, text_, !caseSensitive_);
    if (!ok) text_.clear();
    foldedValid_ = !caseSensitive_;
    return ok;
}

QStringView TopicText::folded() {
    if (!caseSensitive_) return text_;
    if (!foldedValid_) {
        scan::foldInto(text_, folded_);
        foldedValid_ = true;
    }
    return folded_;
}

}  // namespace lumora::search

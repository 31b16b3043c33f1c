#include "topictext.h"

#include "bytescan.h"

namespace lumora::search {

void TopicText::set(QStringView text) {
    bytes::fromUtf16(text, text_, !caseSensitive_);
    foldedValid_ = !caseSensitive_;
}

bool TopicText::setUtf8(const char* data, qsizetype size) {
    const bool ok = bytes::fromUtf8(data, size, text_, !caseSensitive_);
    if (!ok) text_.clear();
    foldedValid_ = !caseSensitive_;
    return ok;
}

QByteArrayView TopicText::folded() {
    if (!caseSensitive_) return text_;
    if (!foldedValid_) {
        bytes::foldInto(text_, folded_);
        foldedValid_ = true;
    }
    return folded_;
}

}  // namespace lumora::search

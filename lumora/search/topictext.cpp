/*
 * Holds one topic text in several buffers and converts between them only when asked, with flags
 * telling which are current. UTF-8 input passes through utf8Buffer and then acceptUtf8; the byte
 * form follows at the first searchable or folded call. The views handed out point into these
 * buffers, so they end with the next text given.
 */
#include "search/topictext.h"

#include "search/bytescan.h"

#include <cstring>

namespace lumora::search {

void TopicText::set(QStringView text) {
    hasUtf8_ = false;
    utf8_.clear();
    bytes::fromUtf16(text, text_, !caseSensitive_);
    textValid_ = true;
    foldedValid_ = !caseSensitive_;
}

bool TopicText::setUtf8(const char* data, qsizetype size) {
    char* to = utf8Buffer(size);
    if (size > 0) std::memcpy(to, data, size_t(size));
    return acceptUtf8();
}

char* TopicText::utf8Buffer(qsizetype size) {
    hasUtf8_ = textValid_ = foldedValid_ = false;  // nothing until checked
    text_.clear();
    utf8_.resize(size);
    return utf8_.data();
}

bool TopicText::acceptUtf8() {
    hasUtf8_ = bytes::isValidUtf8(utf8_.constData(), utf8_.size());
    if (!hasUtf8_) {
        utf8_.clear();
        text_.clear();
    }
    textValid_ = false;
    foldedValid_ = false;
    return hasUtf8_;
}

QByteArrayView TopicText::searchable() {
    if (!textValid_) {
        // Stored UTF-8 already checked: the conversion cannot fail.
        bytes::fromUtf8(utf8_.constData(), utf8_.size(), text_, !caseSensitive_);
        textValid_ = true;
        foldedValid_ = !caseSensitive_;
    }
    return text_;
}

QByteArrayView TopicText::folded() {
    const QByteArrayView text = searchable();
    // text_ was folded during its conversion, so folded_ is filled only when letter case matters.
    if (!caseSensitive_) return text;
    if (!foldedValid_) {
        bytes::foldInto(text, folded_);
        foldedValid_ = true;
    }
    return folded_;
}

}  // namespace lumora::search

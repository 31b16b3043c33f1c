#include "positionrecord.h"

#include <algorithm>

namespace lumora::search {

PositionRecord::PositionRecord(QByteArrayView text) {
    for (qsizetype from = 0;;) {
        const qsizetype dollar = text.indexOf('$', from);
        append(text.sliced(from, (dollar < 0 ? text.size() : dollar) - from));
        if (dollar < 0) break;
        startAuthor();
        from = dollar + 1;
    }
}

void PositionRecord::startAuthor() {
    append("$");
    authorStarts_.push_back(size_);
}

void PositionRecord::append(QByteArrayView piece) {
    while (!piece.isEmpty()) {
        if (blocks_.empty() || blocks_.back().size() >= blocks_.back().capacity()) {
            const qsizetype room =
                blocks_.empty() ? kFirstBlock
                                : std::min(2 * blocks_.back().capacity(), kLargestBlock);
            blocks_.emplace_back().reserve(room);
        }
        QByteArray& block = blocks_.back();
        const qsizetype n = std::min(piece.size(), block.capacity() - block.size());
        block.append(piece.first(n));
        piece = piece.sliced(n);
        size_ += n;
    }
}

QByteArray PositionRecord::slice(qsizetype from, qsizetype to) const {
    QByteArray out;
    out.reserve(to - from);
    qsizetype start = 0;  // of the block in the record
    for (const QByteArray& block : blocks_) {
        const qsizetype end = start + block.size();
        if (end > from && start < to) {
            const qsizetype a = std::max(from, start), b = std::min(to, end);
            out.append(block.constData() + (a - start), b - a);
        }
        start = end;
    }
    return out;
}

std::optional<QByteArray> PositionRecord::authorPart(int index) const {
    if (index < 0 || size_t(index) >= authorStarts_.size()) return std::nullopt;
    const size_t i = size_t(index);
    const qsizetype end = i + 1 < authorStarts_.size() ? authorStarts_[i + 1] - 1 : size_;
    return slice(authorStarts_[i], end);
}

}  // namespace lumora::search

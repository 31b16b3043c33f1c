/*
 * Keeps topics, hits and raw text as compact bytes spread over growing blocks, and turns them back
 * into text on request. PieceWriter encodes topics and hits into a piece, append copies pieces
 * into the blocks, and textOf decodes a byte range. The offsets in authorStarts_ mark where author
 * parts begin, and text() and authorPart() cut the record there. Writer and reader both restart
 * the running position at 0 for each topic; the distances decode only while they agree on that.
 */
#include "search/positionrecord.h"

#include <algorithm>

namespace lumora::search {

// The compact form: a topic is 0 and its id, a hit its distance from the
// topic's hit before (from 0 for its first), zigzagged and raised by 2, and
// text kept as it is 1, its length and its bytes; numbers are written seven
// bits a byte, low bits first, the high bit telling that more follow.
namespace {

// The first byte of an item settles its kind: a number of 2 or more never starts with byte 0 or 1,
// since one with such low bits carries the high bit too. So 128 is written 0x80 0x01.
enum : char { kTopic = 0, kText = 1 };
constexpr quint64 kHitBase = 2;

// Writes `v` at `out` (room for 10 bytes); returns the bytes written.
int encodeNumber(quint64 v, char* out) {
    // For 300 the low seven bits go out as 0xAC, then the remaining 2 as 0x02. A 64-bit value
    // takes at most ten such bytes.
    int n = 0;
    while (v >= 0x80) {
        out[n++] = char(0x80 | (v & 0x7F));
        v >>= 7;
    }
    out[n++] = char(v);
    return n;
}

void putNumber(QByteArray& out, quint64 v) {
    char bytes[10];
    out.append(bytes, encodeNumber(v, bytes));
}

quint64 takeNumber(const QByteArray& in, qsizetype& at) {
    quint64 v = 0;
    for (int shift = 0; at < in.size() && shift < 64; shift += 7) {
        const auto b = uchar(in[at++]);
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return v;
}

}  // namespace

void PositionRecord::PieceWriter::put(quint64 v) {
    if (size_ + 10 > kSize) flush();
    size_ += encodeNumber(v, pending_ + size_);
}

void PositionRecord::PieceWriter::flush() {
    piece_.append(pending_, size_);
    size_ = 0;
}

void PositionRecord::PieceWriter::topic(qint64 konuId, QByteArrayView) {
    if (size_ + 1 > kSize) flush();
    pending_[size_++] = kTopic;
    put(quint64(konuId));
    last_ = 0;
}

void PositionRecord::PieceWriter::position(qint64 p) {
    const qint64 d = p - last_;
    last_ = p;
    // Zigzag keeps small steps back short as well. Hits at 10 and then 7 give distances 10 and -3,
    // zigzagged to 20 and 5 and written as 22 and 7.
    put((quint64(d) << 1 ^ quint64(d >> 63)) + kHitBase);
}

PositionRecord::PositionRecord(QByteArrayView text) {
    for (qsizetype from = 0;;) {
        const qsizetype dollar = text.indexOf('$', from);
        appendText(text.sliced(from, (dollar < 0 ? text.size() : dollar) - from));
        if (dollar < 0) break;
        // The '$' itself is not stored; text() writes it again before each author part.
        startAuthor();
        from = dollar + 1;
    }
}

void PositionRecord::appendText(QByteArrayView text) {
    if (text.isEmpty()) return;
    QByteArray piece(1, kText);
    putNumber(piece, quint64(text.size()));
    piece += text;
    append(piece);
}

void PositionRecord::append(QByteArrayView piece) {
    while (!piece.isEmpty()) {
        // A block is filled just to its capacity, so the append below needs no larger buffer for
        // it. A piece, even a single number, may be split between two blocks.
        if (blocks_.empty() || blocks_.back().size() >= blocks_.back().capacity()) {
            const qsizetype room = blocks_.empty()
                                       ? kFirstBlock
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

QByteArray PositionRecord::textOf(qsizetype from, qsizetype to) const {
    // The range is joined first, because an item may run across a block edge. It has to begin at
    // an item and not among a topic's hits, whose distances would then add up from 0.
    QByteArray bytes;
    bytes.reserve(to - from);
    qsizetype start = 0;  // of the block in the record
    for (const QByteArray& block : blocks_) {
        const qsizetype end = start + block.size();
        if (end > from && start < to) {
            const qsizetype a = std::max(from, start), b = std::min(to, end);
            bytes.append(block.constData() + (a - start), b - a);
        }
        start = end;
    }
    QByteArray out;
    out.reserve(3 * bytes.size());
    qint64 last = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const char kind = bytes[at];
        if (kind == kTopic) {
            ++at;
            out += '#';
            out += QByteArray::number(qint64(takeNumber(bytes, at)));
            last = 0;
        } else if (kind == kText) {
            ++at;
            const qsizetype n = qsizetype(takeNumber(bytes, at));
            out += bytes.mid(at, n);
            at += n;
        } else {
            const quint64 z = takeNumber(bytes, at) - kHitBase;
            // Undoes the zigzag: 20 gives 10 and 5 gives -3, so the hits written as 22 and 7 read
            // ";10;7".
            last += qint64(z >> 1) ^ -qint64(z & 1);
            out += ';';
            out += QByteArray::number(last);
        }
    }
    return out;
}

QByteArray PositionRecord::text() const {
    const qsizetype firstAuthor = authorStarts_.empty() ? size_ : authorStarts_.front();
    QByteArray out = textOf(0, firstAuthor);
    for (size_t i = 0; i < authorStarts_.size(); ++i) {
        out += '$';
        out += *authorPart(int(i));
    }
    return out;
}

std::optional<QByteArray> PositionRecord::authorPart(int index) const {
    if (index < 0 || size_t(index) >= authorStarts_.size()) return std::nullopt;
    const size_t i = size_t(index);
    const qsizetype end = i + 1 < authorStarts_.size() ? authorStarts_[i + 1] : size_;
    return textOf(authorStarts_[i], end);
}

}  // namespace lumora::search

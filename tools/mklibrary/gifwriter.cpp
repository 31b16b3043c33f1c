/*
 * Encodes an image as a GIF: quantize turns it into a palette and one index per pixel, lzw
 * compresses the indices, and encode writes the header, colour table and image block around them.
 * The palette size fixes the bits per index, which set both the table length and the starting code
 * width, so the two must stay in step. The image needs at least one pixel, and its sides must fit
 * in 16 bits.
 */
#include "mklibrary/gifwriter.h"

#include <QHash>
#include <QList>
#include <unordered_map>

namespace lumora::mklibrary {

namespace {

// Pixels as palette indices; colours keep the order they first appear in.
struct Indexed {
    QList<QRgb> palette;
    QByteArray pixels;
};

// Starts with the full colours and drops one more low bit per channel in each pass until 256
// colours are enough. Shift 3, for example, keeps the mask 0xF8. It ends at shift 6 at the latest,
// where two bits per channel leave at most 64 colours.
Indexed quantize(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    for (int shift = 0;; ++shift) {
        const int mask = (0xFF << shift) & 0xFF;
        Indexed out;
        QHash<QRgb, int> index;
        out.pixels.reserve(qsizetype(image.width()) * image.height());
        bool fits = true;
        for (int y = 0; y < image.height() && fits; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c =
                    qRgb(qRed(line[x]) & mask, qGreen(line[x]) & mask, qBlue(line[x]) & mask);
                auto it = index.constFind(c);
                if (it == index.constEnd()) {
                    // This leaves the inner loop only; fits ends the outer one, and the
                    // half-filled result is dropped with the pass.
                    if (out.palette.size() == 256) {
                        fits = false;
                        break;
                    }
                    // The size before the append is the position the colour is about to get, so
                    // index and palette agree.
                    it = index.insert(c, int(out.palette.size()));
                    out.palette.append(c);
                }
                out.pixels.append(char(*it));
            }
        }
        if (fits) return out;
    }
}

// Variable-width codes packed from the least significant bit, in sub-blocks
// of at most 255 bytes.
class CodeWriter {
  public:
    // At most 7 bits are left over between calls, so a 12-bit code still fits in the 32-bit
    // buffer. Code 4 and then 5, both 3 bits wide, give 4 + (5 << 3) = 44.
    void put(int code, int width) {
        bits_ |= quint32(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // The last byte is filled up with zero bits, and a block of length zero ends the data.
    QByteArray finish() {
        if (count_ > 0) bytes_.append(char(bits_ & 0xFF));
        QByteArray blocks;
        for (qsizetype i = 0; i < bytes_.size(); i += 255) {
            const QByteArray part = bytes_.mid(i, 255);
            blocks.append(char(part.size()));
            blocks.append(part);
        }
        blocks.append('\0');
        return blocks;
    }

  private:
    QByteArray bytes_;
    quint32 bits_ = 0;
    int count_ = 0;
};

// With minCodeSize 2, clear is 4, end is 5 and the first free code is 6. The pixels 0 0 0 give the
// codes 4, 0, 6, 5: the first pair is stored as 6, which then stands for the last two pixels.
QByteArray lzw(const QByteArray& pixels, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::unordered_map<quint32, int> table;
    int next = end + 1;
    int width = minCodeSize + 1;
    CodeWriter out;
    out.put(clear, width);
    // Holds the code of the longest run matched so far and not yet written.
    int prefix = quint8(pixels.at(0));
    for (qsizetype i = 1; i < pixels.size(); ++i) {
        const int c = quint8(pixels.at(i));
        // The next pixel takes the low 8 bits and the prefix those above, so two different pairs
        // never share a key.
        const quint32 key = (quint32(prefix) << 8) | quint32(c);
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        out.put(prefix, width);
        if (next < 4096) {
            table.emplace(key, next++);
            // The decoder adds its entries one code later, so it widens
            // once the code after the newest one no longer fits.
            if (next > (1 << width) && width < 12) ++width;
        } else {
            // Written at the old width, because the decoder returns to the short width only after
            // reading it.
            out.put(clear, width);
            table.clear();
            next = end + 1;
            width = minCodeSize + 1;
        }
        prefix = c;
    }
    out.put(prefix, width);
    out.put(end, width);
    return out.finish();
}

// Low byte first, as GIF stores its numbers: 300 becomes 2C 01.
void putWord(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

}  // namespace

QByteArray GifWriter::encode(const QImage& image) {
    const Indexed px = quantize(image);
    // The table length must be a power of two: 5 colours take 3 bits and so 8 entries.
    int bits = 1;
    while ((1 << bits) < px.palette.size()) ++bits;

    QByteArray gif("GIF89a");
    putWord(gif, image.width());
    putWord(gif, image.height());
    gif.append(char(0x80 | ((bits - 1) << 4) | (bits - 1)));  // global table, its size
    gif.append('\0');                                         // background colour
    gif.append('\0');                                         // square pixels
    // Entries beyond the palette are filled with black, so that the table has the length the
    // header declares.
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < px.palette.size() ? px.palette.at(i) : qRgb(0, 0, 0);
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    gif.append(',');
    putWord(gif, 0);
    putWord(gif, 0);
    putWord(gif, image.width());
    putWord(gif, image.height());
    gif.append('\0');  // no local table, not interlaced
    // GIF allows no code size below 2, even for an image of two colours.
    const int minCodeSize = qMax(2, bits);
    gif.append(char(minCodeSize));
    gif.append(lzw(px.pixels, minCodeSize));
    gif.append(';');
    return gif;
}

}  // namespace lumora::mklibrary

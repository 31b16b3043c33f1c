#pragma once

#include <QByteArray>
#include <QImage>

namespace lumora::mklibrary {

// A GIF89a file of one opaque image with a global colour table (Qt reads
// GIF but cannot write it). More than 256 colours are reduced first.
class GifWriter {
  public:
    static QByteArray encode(const QImage& image);
};

}  // namespace lumora::mklibrary

#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace lumora::hitpages {

// What a summary hears and asks while it gathers passages.
struct OzetSteps {
    std::function<void()> stepped;        // one passage step: the bar moves by one
    std::function<void()> yield;          // pending window events may run
    std::function<bool()> stopRequested;  // the stop button was pressed
};

// Gathers the passages around the hits of one coloured topic into the
// summary page: from the second "<P>" or "<br>" before a hit to just before
// the second "</P>" or "<br>" after it (a boundary more than 200 characters
// after the hit counts twice) once the hit's highlight has closed. A hit
// inside the previous passage makes that passage grow instead.
class OzetPassages {
  public:
    // One passage block with its header line.
    static QString block(const QString& kitapAdi, const QString& konuBaslik,
                         const QString& passage);

    // Appends the blocks of one topic to page. positions: the moved positions
    // of OzetColoured. Returns false when the stop button ended it.
    static bool gather(const QString& text, const std::vector<qint64>& positions,
                       const QString& kitapAdi, const QString& konuBaslik, QString& page,
                       const OzetSteps& steps);
};

}  // namespace lumora::hitpages

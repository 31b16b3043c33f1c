#pragma once

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace lumora::mklibrary {

// The pictures of the page folder, drawn in code so the build needs no
// image tools and no fonts.
class Pictures {
  public:
    // The print link's button, 67 × 17: a small printer and "Yazdır".
    static QImage printButton();
    // Ornaments that topic texts and the home page show from "duaimages":
    // file name and picture.
    static std::vector<std::pair<QString, QImage>> ornaments();
};

}  // namespace lumora::mklibrary

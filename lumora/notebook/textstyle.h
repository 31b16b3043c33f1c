#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <QTextCharFormat>
#include <optional>

namespace lumora::notebook {

// The character properties a note keeps, read from a character format the
// same way by the rich-text writer and by the format buttons.
class TextStyle {
  public:
    static bool bold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }
    static bool italic(const QTextCharFormat& f) { return f.fontItalic(); }
    static bool underline(const QTextCharFormat& f) { return f.fontUnderline(); }
    static bool strike(const QTextCharFormat& f) { return f.fontStrikeOut(); }

    // Text colour as 0xRRGGBB; text without a colour of its own is black.
    static QRgb colour(const QTextCharFormat& f);
    // Background colour as 0xRRGGBB, when the text has one.
    static std::optional<QRgb> background(const QTextCharFormat& f);

    // The font family the format sets, or "" when it follows the document.
    static QString family(const QTextCharFormat& f);
    // Size in points the format sets (points, pixels or an HTML size step
    // over `base`), or 0 when it follows the document.
    static qreal pointSize(const QTextCharFormat& f, const QFont& base);
};

}  // namespace lumora::notebook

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
    // A rich-text group the editor cannot show (a picture, an embedded
    // object) stands in the text as one object character carrying the
    // group's text unchanged, so writing the note gives it back as it was.
    static constexpr int keptObjectType = QTextFormat::UserObject + 1;
    static constexpr int keptRtfProperty = QTextFormat::UserProperty + 1;
    static constexpr int keptKindProperty = QTextFormat::UserProperty + 2;  // "Resim", "Nesne"
    // The size in points a run has in the note while the editor shows it
    // larger or smaller (the size popup); the note keeps this one.
    static constexpr int storedSizeProperty = QTextFormat::UserProperty + 3;

    // Only the object character itself: text typed beside it inherits the
    // group's properties, but not the object type.
    static bool isKept(const QTextCharFormat& f) {
        return f.objectType() == keptObjectType && f.hasProperty(keptRtfProperty);
    }
    static QString keptRtf(const QTextCharFormat& f) { return f.stringProperty(keptRtfProperty); }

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
    // Size in points the format sets (the stored size while the editor
    // shows another, else points, pixels or an HTML size step over `base`),
    // or 0 when it follows the document.
    static qreal pointSize(const QTextCharFormat& f, const QFont& base);
};

}  // namespace lumora::notebook

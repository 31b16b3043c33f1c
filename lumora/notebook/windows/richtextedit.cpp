/*
 * Shows a note larger or smaller than it is stored, and routes copy, paste and drop through
 * RichClipboard. A new base size changes the widget font, then applyShownSizes rewrites the run
 * formats; a paste ends in the same pass. Each run's own size travels in its format, so the pass
 * can be repeated at any base. Text that enters the document some other way needs a call to
 * applyShownSizes afterwards.
 */
#include "notebook/windows/richtextedit.h"

#include "notebook/richclipboard.h"
#include "notebook/textstyle.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextObjectInterface>
#include <vector>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

// A small run under a small base would otherwise reach zero or less: own size 4 at base 5 gives
// -1, shown as 1.
constexpr qreal smallestShownSize = 1;

// Draws a kept picture or object as its kind in a frame, in the run's font,
// so the reader sees where it stands and that it is there.
class KeptObjectView : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    using QObject::QObject;

    // Must measure with the same font and label that drawObject uses; the 8 extra leave 4 on
    // either side of the centred text.
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        const QFontMetricsF m(format.toCharFormat().font());
        return {m.horizontalAdvance(label(format)) + 8, m.height()};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        // The layout paints the surrounding text with this same painter, so pen and font must be
        // put back.
        painter->save();
        painter->setPen(QColor(0x80, 0x80, 0x80));
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        painter->setFont(format.toCharFormat().font());
        painter->drawText(rect, Qt::AlignCenter, label(format));
        painter->restore();
    }

  private:
    static QString label(const QTextFormat& format) {
        const QString kind = format.stringProperty(TextStyle::keptKindProperty);
        return kind.isEmpty() ? u"Nesne"_s : kind;
    }
};

}  // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent) {
    // The handler belongs to the layout of the current document; another document would need its
    // own registration. The layout does not own the handler, so the editor does, as its parent.
    document()->documentLayout()->registerHandler(TextStyle::keptObjectType,
                                                  new KeptObjectView(this));
}

void RichTextEdit::setBaseSize(qreal points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    applyShownSizes();
}

void RichTextEdit::applyShownSizes() {
    // At base 14 the shift is 4, so a run of 12 shows at 16.
    const qreal shift = baseSize() - normalSize;
    const QFont normal = [this] {
        QFont f = font();
        f.setPointSizeF(normalSize);
        return f;
    }();
    // Gathered first, by position: changing a format splits and merges the
    // fragments, though it moves no text.
    struct Change {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat f = fragment.charFormat();
            if (TextStyle::isKept(f)) continue;
            // This must yield the run's own size even when it now shows at another, or every pass
            // would add the shift again.
            const qreal own = TextStyle::pointSize(f, normal);
            if (own <= 0) continue;
            const qreal shown = qMax(smallestShownSize, own + shift);
            const bool marked = f.hasProperty(TextStyle::storedSizeProperty);
            if (shift == 0) {
                // An unmarked run with a point size already shows as stored. A marked one goes on
                // and gets its own size back, 16 to 12 in the example above.
                if (!marked && f.hasProperty(QTextFormat::FontPointSize)) continue;
                f.clearProperty(TextStyle::storedSizeProperty);
            } else {
                // Skipping runs that are already right makes a repeated call leave the document
                // untouched.
                if (marked && f.fontPointSize() == shown) continue;
                f.setProperty(TextStyle::storedSizeProperty, own);
            }
            // Either property would compete with the point size set next.
            f.clearProperty(QTextFormat::FontPixelSize);
            f.clearProperty(QTextFormat::FontSizeAdjustment);
            f.setFontPointSize(shown);
            changes.push_back({fragment.position(), fragment.position() + fragment.length(), f});
        }
    }
    if (changes.empty()) return;
    QTextCursor cursor(document());
    // One edit block makes all the changes a single undo step.
    cursor.beginEditBlock();
    for (const Change& c : changes) {
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        // Replaces the whole format, since a merge could not take away the properties cleared
        // above.
        cursor.setCharFormat(c.format);
    }
    cursor.endEditBlock();
}

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return RichClipboard::canInsert(source);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    // This is a copy, so the editor's own cursor moves only through setTextCursor.
    QTextCursor cursor = textCursor();
    if (RichClipboard::insert(cursor, source)) {
        setTextCursor(cursor);
        applyShownSizes();
        ensureCursorVisible();
    }
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const {
    // Qt takes ownership of the returned object.
    return RichClipboard::mimeFor(textCursor()).release();
}

}  // namespace lumora::notebook

#include "richtextedit.moc"

/*
 * Builds the RTF text in one pass over the document's blocks. Each fragment's format becomes a Run
 * of table indexes, codesOf() turns it into control words when it differs from the block's last
 * written run, and the text follows in escaped form. runOf() adds fonts and colours to the shared
 * Tables as it meets them, so the header that lists them is built after the body, though it stands
 * first in the result. Fragments marked as kept bypass this path and go out as their stored group.
 */
#include "notebook/rtfwriter.h"

#include "notebook/codepage.h"
#include "notebook/textstyle.h"

#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

// The character properties of one run of text, as table indexes.
struct Run {
    int font = 0;        // 0: the document's own font
    int halfPoints = 0;  // 0: the document's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;    // 0 normal, 1 raised, 2 lowered
    int colour = 0;      // 0: automatic (black)
    int background = 0;  // 0: none
    // write() leaves out the codes of a run equal to the one before, so a property added to the
    // output must also be a field here.
    bool operator==(const Run&) const = default;
};

// Font and colour tables of one output. Entries are only appended, so an index already written
// into the body stays valid.
class Tables {
  public:
    explicit Tables(const QString& baseFamily) : fonts_{baseFamily} {}

    int font(const QString& family) {
        if (family.isEmpty() || family.compare(fonts_.first(), Qt::CaseInsensitive) == 0) return 0;
        int i = fonts_.indexOf(family);
        if (i < 0) {
            fonts_.append(family);
            i = int(fonts_.size()) - 1;
        }
        return i;
    }

    int colour(QRgb rgb) {
        int i = int(colours_.indexOf(rgb));
        if (i < 0) {
            colours_.append(rgb);
            i = int(colours_.size()) - 1;
        }
        // Entry 0 is the empty one before the first ";" of \colortbl, so the first colour, at list
        // position 0, is \cf1.
        return i + 1;
    }

    QString header() const {
        QString s = u"{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1{\\fonttbl"_s;
        for (int i = 0; i < fonts_.size(); ++i)
            s += u"{\\f"_s + QString::number(i) + u"\\fnil\\fcharset162 "_s +
                 escaped(fonts_.at(i)) + u";}"_s;
        s += u"}\n"_s;
        if (!colours_.isEmpty()) {
            s += u"{\\colortbl ;"_s;
            for (QRgb c : colours_)
                s += u"\\red"_s + QString::number(qRed(c)) + u"\\green"_s +
                     QString::number(qGreen(c)) + u"\\blue"_s + QString::number(qBlue(c)) + u";"_s;
            s += u"}\n"_s;
        }
        return s;
    }

    static QString escaped(const QString& text) {
        QString out;
        out.reserve(text.size());
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += u'\\';
                out += c;
            } else if (u == '\t') {
                // The space ends the control word and is not text; without it a following letter
                // would join the name.
                out += u"\\tab "_s;
            } else if (u == QChar::LineSeparator) {
                out += u"\\line "_s;
            } else if (u == QChar::Nbsp) {
                out += u"\\~"_s;
            } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
                // Control characters and embedded objects are not note text.
            } else if (u < 0x80) {
                out += c;
            } else {
                out += u"\\u"_s + QString::number(u > 0x7FFF ? int(u) - 0x10000 : int(u));
                const int fallback = CodePage::turkishByte(c);
                if (fallback >= 0)
                    out += u"\\'"_s + QString::number(fallback, 16).rightJustified(2, u'0');
                else
                    out += u'?';
            }
        }
        return out;
    }

  private:
    QStringList fonts_;
    QList<QRgb> colours_;
};

Run runOf(const QTextCharFormat& f, const QFont& base, Tables& tables) {
    Run r;
    r.font = tables.font(TextStyle::family(f));
    const qreal points = TextStyle::pointSize(f, base);
    // RTF counts sizes in half points: 10.5 points gives \fs21. The lower bound of 1 keeps a tiny
    // size from rounding to 0, which means no size of its own.
    if (points > 0) r.halfPoints = qMax(1, qRound(points * 2));
    r.bold = TextStyle::bold(f);
    r.italic = TextStyle::italic(f);
    r.underline = TextStyle::underline(f);
    r.strike = TextStyle::strike(f);
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        r.vertical = 1;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        r.vertical = 2;
    // Black text needs no table entry, as 0 already means automatic. A black background does get
    // one, because the optional tells it from none.
    if (const QRgb c = TextStyle::colour(f); c != 0) r.colour = tables.colour(c);
    if (const auto bg = TextStyle::background(f)) r.background = tables.colour(*bg);
    return r;
}

// Every run starts from \plain, so a run never inherits from the one before.
QString codesOf(const Run& r) {
    QString s = u"\\plain"_s;
    if (r.font) s += u"\\f"_s + QString::number(r.font);
    if (r.halfPoints) s += u"\\fs"_s + QString::number(r.halfPoints);
    if (r.bold) s += u"\\b"_s;
    if (r.italic) s += u"\\i"_s;
    if (r.underline) s += u"\\ul"_s;
    if (r.strike) s += u"\\strike"_s;
    if (r.vertical == 1)
        s += u"\\super"_s;
    else if (r.vertical == 2)
        s += u"\\sub"_s;
    if (r.colour) s += u"\\cf"_s + QString::number(r.colour);
    if (r.background) s += u"\\highlight"_s + QString::number(r.background);
    // The space ends the last control word, so text starting with a digit is not read as its
    // number: \fs21 before "5" must not become \fs215.
    return s + u' ';
}

// Left alignment gives no code, since the \pard written just before has reset the paragraph to it.
QString alignmentOf(const QTextBlock& block) {
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return u"\\qc"_s;
    if (a & Qt::AlignJustify) return u"\\qj"_s;
    if (a & Qt::AlignRight) return u"\\qr"_s;
    return {};
}

// A list item keeps its marker as text: the notebook has no lists of its own.
QString listMarkerOf(const QTextBlock& block) {
    QTextList* list = block.textList();
    if (!list) return {};
    const QString item = list->itemText(block);
    return (item.isEmpty() ? u"\u2022"_s : item) + u' ';
}

}  // namespace

QString RtfWriter::write(const QTextDocument& doc) {
    if (doc.isEmpty()) return {};
    const QFont base = doc.defaultFont();
    Tables tables(base.family());
    QString body;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        body += u"\\pard"_s + alignmentOf(block);
        // Forces codes for the block's first run, even when it equals a default Run and the
        // comparison alone would skip it.
        bool first = true;
        Run current;
        QString marker = listMarkerOf(block);
        if (!marker.isEmpty()) {
            // The marker counts as the current run, so item text in the same format follows
            // without new codes.
            current = runOf(block.charFormat(), base, tables);
            body += codesOf(current) + Tables::escaped(marker);
            first = false;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (TextStyle::isKept(fragment.charFormat())) {
                // A kept group goes back as it came, once per object character.
                const QString group = TextStyle::keptRtf(fragment.charFormat());
                for (QChar c : fragment.text())
                    if (c == QChar::ObjectReplacementCharacter) body += group;
                // `current` and `first` stay as they are: properties set inside an RTF group end
                // with its brace, so the run before it still holds.
                continue;
            }
            const Run run = runOf(fragment.charFormat(), base, tables);
            if (first || !(run == current)) {
                body += codesOf(run);
                current = run;
                first = false;
            }
            body += Tables::escaped(fragment.text());
        }
        body += u"\\par\n"_s;
    }
    // The brace closes the group that header() opens.
    return tables.header() + body + u'}';
}

}  // namespace lumora::notebook

/*
 * Turns rich text into the contents of a QTextDocument, and plain text too when the input has no
 * RTF opening. The entry points share insertAny(), which replaces the selection and runs Parser
 * over the input once. Parser keeps a stack of states, one pushed for each open brace. Encoded
 * bytes wait in bytes_, decoded characters in text_, and flushText() inserts them with the format
 * in force. Both must therefore be flushed, bytes first, before a change of font, format or group.
 * Pictures and objects are not interpreted: their source is stored on a single placeholder
 * character.
 */
#include "notebook/rtfreader.h"

#include "notebook/codepage.h"
#include "notebook/textstyle.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

struct FontEntry {
    QString name;
    int codePage = 0;  // 0: the document's code page
};

// Character properties as rich text sets them: table numbers, not formats.
struct CharState {
    int font = 0;
    // In half points: 24 is 12 points. 0 means that no size was given, and format() then sets
    // none.
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0;  // 0 normal, 1 raised, 2 lowered
    // Index into the colour table, as is background. 0 and indexes outside the table set no
    // colour.
    int colour = 0;
    int background = 0;
};

// Where the characters of the current group go: into the document, into a font name, into the
// colour table (where only ";" counts), or nowhere.
enum class Dest { Text, FontTable, ColourTable, Skip };

// What a group inherits at its opening brace and gives back at its closing one. Settings that must
// outlive a group, such as the font table, the colours and the document's code page, are members
// of Parser instead.
struct State {
    CharState ch;
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1;
    Dest dest = Dest::Text;
};

enum class Word {
    Skip,
    FontTable,
    ColourTable,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    DefaultFont,
    Uc,
    Unicode,
    Bin,
    Plain,
    Bold,
    Italic,
    Underline,
    NoUnderline,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    Hidden,
    Font,
    FontSize,
    Colour,
    Background,
    Charset,
    FontCodePage,
    Red,
    Green,
    Blue,
    ParagraphDefault,
    Left,
    Center,
    Right,
    Justify,
    Paragraph,
    TableRow,
    LineBreak,
    Tab,
    Char
};

struct WordInfo {
    Word word;
    char16_t ch = 0;  // the character of a Char word
};

// Built once, on first use. A word missing here is ignored by word(), but the text of its group is
// still shown; a destination whose text must stay out of the note has to be listed as Skip.
const QHash<QString, WordInfo>& words() {
    static const QHash<QString, WordInfo> table = [] {
        QHash<QString, WordInfo> t;
        // Destinations that hold nothing the notebook shows.
        for (const char* name :
             {"info",       "stylesheet", "pict",         "object",    "header",
              "headerl",    "headerr",    "headerf",      "footer",    "footerl",
              "footerr",    "footerf",    "footnote",     "fldinst",   "nonshppict",
              "shp",        "xe",         "tc",           "txe",       "rxe",
              "annotation", "atnid",      "atnauthor",    "atntime",   "atnref",
              "ftnsep",     "ftnsepc",    "ftncn",        "aftnsep",   "aftnsepc",
              "aftncn",     "filetbl",    "revtbl",       "listtable", "listoverridetable",
              "rsidtbl",    "template",   "userprops",    "docvar",    "pn",
              "private",    "comment",    "datafield",    "objdata",   "background",
              "pgdsctbl",   "xmlnstbl",   "latentstyles", "themedata", "colorschememapping",
              "datastore",  "generator",  "bkmkstart",    "bkmkend"})
            t.insert(QString::fromLatin1(name), {Word::Skip});
        // Table words become ordinary text: "\cell" and "\nestcell" are tabs, and "\row" and
        // "\nestrow" end a paragraph. A row with the cells A and B thus reads A, tab, B, tab and a
        // paragraph end.
        const std::pair<const char*, Word> plain[] = {{"fonttbl", Word::FontTable},
                                                      {"colortbl", Word::ColourTable},
                                                      {"ansi", Word::Ansi},
                                                      {"mac", Word::Mac},
                                                      {"pc", Word::Pc},
                                                      {"pca", Word::Pca},
                                                      {"ansicpg", Word::AnsiCpg},
                                                      {"deff", Word::DefaultFont},
                                                      {"uc", Word::Uc},
                                                      {"u", Word::Unicode},
                                                      {"bin", Word::Bin},
                                                      {"plain", Word::Plain},
                                                      {"b", Word::Bold},
                                                      {"i", Word::Italic},
                                                      {"ul", Word::Underline},
                                                      {"ulnone", Word::NoUnderline},
                                                      {"strike", Word::Strike},
                                                      {"striked", Word::Strike},
                                                      {"super", Word::Super},
                                                      {"sub", Word::Sub},
                                                      {"nosupersub", Word::NoSuperSub},
                                                      {"v", Word::Hidden},
                                                      {"f", Word::Font},
                                                      {"fs", Word::FontSize},
                                                      {"cf", Word::Colour},
                                                      {"highlight", Word::Background},
                                                      {"cb", Word::Background},
                                                      {"chcbpat", Word::Background},
                                                      {"fcharset", Word::Charset},
                                                      {"cpg", Word::FontCodePage},
                                                      {"red", Word::Red},
                                                      {"green", Word::Green},
                                                      {"blue", Word::Blue},
                                                      {"pard", Word::ParagraphDefault},
                                                      {"ql", Word::Left},
                                                      {"qc", Word::Center},
                                                      {"qr", Word::Right},
                                                      {"qj", Word::Justify},
                                                      {"qd", Word::Justify},
                                                      {"par", Word::Paragraph},
                                                      {"sect", Word::Paragraph},
                                                      {"page", Word::Paragraph},
                                                      {"row", Word::Paragraph},
                                                      {"trowd", Word::TableRow},
                                                      {"nestrow", Word::Paragraph},
                                                      {"line", Word::LineBreak},
                                                      {"lbr", Word::LineBreak},
                                                      {"tab", Word::Tab},
                                                      {"cell", Word::Tab},
                                                      {"nestcell", Word::Tab}};
        for (const auto& [name, word] : plain) t.insert(QString::fromLatin1(name), {word});
        // Every kind of underline shows as underline.
        for (const char* name :
             {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.insert(QString::fromLatin1(name), {Word::Underline});
        const std::pair<const char*, char16_t> chars[] = {
            {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
            {"ltrmark", 0x200E}, {"rtlmark", 0x200F},   {"zwbo", 0x200B}};
        for (const auto& [name, ch] : chars) t.insert(QString::fromLatin1(name), {Word::Char, ch});
        return t;
    }();
    return table;
}

// Groups kept whole in the note although the editor cannot show them, with
// the word the reader sees in their place.
const char* keptKind(const QString& destination) {
    // "shppict" is not in words(), so this test is the only place that knows it.
    if (destination == u"pict" || destination == u"shppict" || destination == u"nonshppict")
        return "Resim";
    if (destination == u"object" || destination == u"shp") return "Nesne";
    return nullptr;
}

// The position of the brace that closes the group opened at `start`, or -1.
// Escaped braces and the data of \binN do not count.
qsizetype groupEnd(QStringView in, qsizetype start) {
    int depth = 0;
    for (qsizetype i = start; i < in.size(); ++i) {
        const QChar c = in.at(i);
        if (c == u'\\') {
            // A digit must follow directly, since "\bin" without a length has no data to jump
            // over.
            if (in.mid(i + 1, 3) == u"bin" && i + 4 < in.size() && in.at(i + 4).isDigit()) {
                qsizetype j = i + 4;
                qint64 n = 0;
                // The bound on n stops a long run of digits from overflowing. Once n reaches the
                // input's size, the jump below ends the search anyway, with -1.
                while (j < in.size() && in.at(j).isDigit() && n < in.size())
                    n = n * 10 + (in.at(j++).unicode() - '0');
                if (j < in.size() && in.at(j) == u' ') ++j;
                // Lands on the last data character, as the loop adds one more. For "\bin3 }}}x" at
                // position 0, j is 6 and i becomes 8, so the next character looked at is the x at
                // 9.
                i = j + n - 1;
            } else {
                // Steps over the character after the backslash, so "\{" and "\}" leave the depth
                // alone.
                ++i;
            }
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// A single pass over one input: construct it, call run() once, then ask sawTable(). It holds the
// cursor by reference and the input as a view, so both must outlive it.
class Parser {
  public:
    Parser(QTextCursor& cursor, QStringView in, bool rawBytes)
        : cursor_(cursor),
          in_(in),
          rawBytes_(rawBytes),
          baseFamily_(cursor.document() ? cursor.document()->defaultFont().family() : QString()) {}

    void run() {
        while (pos_ < in_.size()) {
            const QChar c = in_.at(pos_++);
            switch (c.unicode()) {
                case '{':
                    openGroup();
                    break;
                case '}':
                    if (!closeGroup()) pos_ = in_.size();  // the document's own group is closed
                    break;
                case '\\':
                    control();
                    break;
                case '\r':
                case '\n':
                case 0:
                    break;
                default:
                    // With raw bytes each input character is one byte of the source, and those
                    // from 0x80 up need a code page. Otherwise the input is already Unicode and is
                    // taken as it stands.
                    if (rawBytes_ && c.unicode() >= 0x80)
                        addByte(static_cast<char>(c.unicode()));
                    else
                        addChar(c);
            }
        }
        // Input that ends before its braces close still delivers the text read so far.
        flushBytes();
        flushText();
    }

    bool sawTable() const { return table_; }

  private:
    void openGroup() {
        // Text collected so far belongs to the outer group and must go in before the inner one can
        // change the format.
        flushBytes();
        flushText();
        stack_.append(st_);
        // run() has already moved past the brace, so this is the brace's own position. The next
        // word, or "\*" and a word, may then claim the whole group.
        groupStart_ = pos_ - 1;
    }

    // A picture or object group of the text, right after its opening brace
    // (and \*): it goes into the document whole, as one kept object.
    bool keepGroup(const QString& name) {
        const char* kind = keptKind(name);
        // The surrounding group's destination is tested, not the current one: "\*" has already set
        // the current one to Skip. A picture inside a skipped group is therefore not kept.
        if (!kind || groupStart_ < 0 || stack_.isEmpty() || stack_.last().dest != Dest::Text)
            return false;
        const qsizetype end = groupEnd(in_, groupStart_);
        // Without a closing brace there is no whole group to keep, and the word is handled in the
        // ordinary way.
        if (end < 0) return false;
        const QString group = in_.mid(groupStart_, end - groupStart_ + 1).toString();
        flushBytes();
        flushText();
        // Walks from the end of the last kept group over line ends. Reaching groupStart_ means
        // nothing else lay between the two groups in the input. While no group has been kept, gap
        // is -1 and cannot match.
        qsizetype gap = keptEnd_;
        while (gap >= 0 && gap < groupStart_ && (in_.at(gap) == u'\r' || in_.at(gap) == u'\n'))
            ++gap;
        if (name == u"nonshppict" && gap == groupStart_ && cursor_.position() == keptAt_) {
            // The plain rendition of the picture just kept ({\*\shppict}
            // {\nonshppict}): the same picture, one object.
            QTextCursor last(cursor_.document());
            // Selects exactly the placeholder character inserted for the previous group, so only
            // its format is changed. Its property then holds both groups, one after the other.
            last.setPosition(keptAt_ - 1);
            last.setPosition(keptAt_, QTextCursor::KeepAnchor);
            QTextCharFormat f = last.charFormat();
            f.setProperty(TextStyle::keptRtfProperty, QString(TextStyle::keptRtf(f) + group));
            last.setCharFormat(f);
        } else {
            // An object is content like text, so it opens the paragraph that a preceding mark left
            // pending.
            if (pendingParagraph_) {
                cursor_.insertBlock(QTextBlockFormat(), format());
                pendingParagraph_ = false;
            }
            QTextCharFormat f = format();
            f.setObjectType(TextStyle::keptObjectType);
            f.setProperty(TextStyle::keptRtfProperty, group);
            f.setProperty(TextStyle::keptKindProperty, QString::fromLatin1(kind));
            cursor_.insertText(QString(QChar::ObjectReplacementCharacter), f);
        }
        keptAt_ = cursor_.position();
        keptEnd_ = end + 1;
        pos_ = end + 1;
        // The jump passes over the closing brace, so closeGroup() never sees this group and its
        // state has to be taken off the stack here.
        st_ = stack_.takeLast();
        groupStart_ = -1;
        skip_ = 0;
        return true;
    }

    bool closeGroup() {
        // Bytes are decoded first, while this group's font and destination still hold. A font name
        // without its final ";" is stored next, and only then does the outer state return.
        flushBytes();
        if (st_.dest == Dest::FontTable) commitFont();
        flushText();
        skip_ = 0;
        groupStart_ = -1;
        if (stack_.isEmpty()) return false;
        st_ = stack_.takeLast();
        // False when the outermost group has just closed; run() then ignores whatever follows it.
        return !stack_.isEmpty();
    }

    void control() {
        if (pos_ >= in_.size()) return;
        const QChar c = in_.at(pos_);
        if (!isAsciiLetter(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isAsciiLetter(in_.at(pos_)) && pos_ - start < 32) ++pos_;
        const QString name = in_.mid(start, pos_ - start).toString();
        // A missing number differs from 0: "\b" turns bold on and "\b0" turns it off.
        std::optional<int> param;
        bool negative = false;
        if (pos_ < in_.size() && in_.at(pos_) == u'-') {
            negative = true;
            ++pos_;
        }
        qint64 value = 0;
        int digits = 0;
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value; the 0x80 test keeps them out.
        while (pos_ < in_.size() && in_.at(pos_).isDigit() && in_.at(pos_).unicode() < 0x80) {
            // Ten digits fit easily in 64 bits. Further ones are read past but not counted, and
            // the result is then clamped to the range of an int.
            if (digits < 10) value = value * 10 + (in_.at(pos_).unicode() - '0');
            ++digits;
            ++pos_;
        }
        if (digits)
            param = int(std::clamp<qint64>(negative ? -value : value, -2147483647, 2147483647));
        if (pos_ < in_.size() && in_.at(pos_) == u' ')
            ++pos_;  // the delimiter belongs to the control word
        word(name, param);
    }

    static bool isAsciiLetter(QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }

    void symbol(QChar c) {
        // Any symbol but "*" is content, so the group can no longer be kept as a whole.
        if (c != u'*') groupStart_ = -1;
        switch (c.unicode()) {
            case '\'': {
                const QString hex = in_.mid(pos_, 2).toString();
                bool ok = false;
                const int byte = hex.toInt(&ok, 16);
                // Two hexadecimal digits give one byte, not yet a character: "\'fe" is ş in code
                // page 1254. If the digits are malformed, pos_ stays and they are read as ordinary
                // text.
                if (hex.size() == 2 && ok) {
                    pos_ += 2;
                    addByte(static_cast<char>(byte));
                }
                return;
            }
            case '*':
                st_.dest = Dest::Skip;  // no starred destination is shown
                return;                 // a kept group may still follow: groupStart_ stays
            case '~':
                addChar(QChar::Nbsp);
                return;
            case '_':
                addChar(QChar(0x2011));
                return;
            case '-':
                addChar(QChar::SoftHyphen);
                return;
            case '\r':
            case '\n':
                // An escaped line end is an old form of \par.
                word(u"par"_s, std::nullopt);
                return;
            case '\\':
            case '{':
            case '}':
                addChar(c);
                return;
            default:
                return;  // \: \| and unknown symbols
        }
    }

    void word(const QString& name, std::optional<int> param) {
        if (groupStart_ >= 0 && keepGroup(name)) return;
        groupStart_ = -1;
        skip_ = 0;  // a control word ends the fallback of a \uN escape
        const auto found = words().constFind(name);
        if (found == words().constEnd()) return;
        const Word w = found->word;
        if (w == Word::Unicode) {
            if (param) {
                // RTF writes the number as a signed 16-bit value, so negative ones are shifted up:
                // -3913 becomes 61623. The two halves of a surrogate pair arrive as two escapes
                // and meet again in text_.
                addChar(QChar(char16_t(*param < 0 ? *param + 0x10000 : *param)));
                skip_ = st_.uc;
            }
            return;
        }
        if (w == Word::Char) {
            addChar(QChar(found->ch));
            return;
        }
        if (w == Word::Bin) {
            // Binary data may contain braces and backslashes, so it is jumped over in skipped
            // groups too. The jump stops at the end of the input, and a missing or negative length
            // moves nothing.
            pos_ = qMin(in_.size(), pos_ + qMax(0, param.value_or(0)));
            return;
        }
        flushBytes();
        // No word can bring a skipped group back to text; only its closing brace restores the
        // outer destination.
        if (st_.dest == Dest::Skip) return;
        if (st_.dest == Dest::FontTable) {
            fontTableWord(w, param);
            return;
        }
        if (st_.dest == Dest::ColourTable) {
            colourTableWord(w, param);
            return;
        }
        // These are characters, not changes of format, so they join the current run without a
        // flush. The line separator breaks the line inside the paragraph.
        if (w == Word::Tab || w == Word::LineBreak) {
            addChar(w == Word::Tab ? QChar(u'\t') : QChar(QChar::LineSeparator));
            return;
        }
        // Must precede textWord(): flushText() takes the format at the moment of insertion, and
        // the text before the word belongs to the old one.
        flushText();
        textWord(w, param);
    }

    void textWord(Word w, std::optional<int> param) {
        const bool on = param.value_or(1) != 0;
        CharState& ch = st_.ch;
        switch (w) {
            case Word::Skip:
                st_.dest = Dest::Skip;
                break;
            case Word::FontTable:
                st_.dest = Dest::FontTable;
                break;
            case Word::ColourTable:
                st_.dest = Dest::ColourTable;
                // A later table replaces the earlier one, so its indexes start from 0 again.
                colours_.clear();
                break;
            case Word::Ansi:
                // Without \ansicpgN the ANSI code page is the writing system's;
                // the notes come from Turkish systems.
                ansi_ = kTurkishAnsi;
                break;
            case Word::Mac:
                ansi_ = 10000;
                break;
            case Word::Pc:
                ansi_ = 437;
                break;
            case Word::Pca:
                ansi_ = 850;
                break;
            case Word::AnsiCpg:
                ansi_ = param.value_or(kTurkishAnsi);
                break;
            case Word::DefaultFont:
                deff_ = param.value_or(0);
                // Text that comes before any "\fN" then uses the default font, and with it that
                // font's code page.
                ch.font = deff_;
                break;
            case Word::Uc:
                st_.uc = qBound(0, param.value_or(1), 10);
                break;
            case Word::Plain:
                // Resets the character properties only, hidden text and colours included; the
                // alignment stays until "\pard" or an alignment word.
                ch = CharState();
                ch.font = deff_;
                break;
            case Word::Bold:
                ch.bold = on;
                break;
            case Word::Italic:
                ch.italic = on;
                break;
            case Word::Underline:
                ch.underline = on;
                break;
            case Word::NoUnderline:
                ch.underline = false;
                break;
            case Word::Strike:
                ch.strike = on;
                break;
            case Word::Super:
                ch.vertical = 1;
                break;
            case Word::Sub:
                ch.vertical = 2;
                break;
            case Word::NoSuperSub:
                ch.vertical = 0;
                break;
            case Word::Hidden:
                ch.hidden = on;
                break;
            case Word::Font:
                ch.font = param.value_or(deff_);
                break;
            case Word::FontSize:
                // Without a number the size is 12 points; the upper limit of 3276 is 1638 points.
                ch.halfPoints = qBound(0, param.value_or(24), 3276);
                break;
            case Word::Colour:
                ch.colour = param.value_or(0);
                break;
            case Word::Background:
                ch.background = param.value_or(0);
                break;
            case Word::ParagraphDefault:
                st_.align = Qt::AlignLeft;
                break;
            case Word::Left:
                st_.align = Qt::AlignLeft;
                break;
            case Word::Center:
                st_.align = Qt::AlignHCenter;
                break;
            case Word::Right:
                st_.align = Qt::AlignRight;
                break;
            case Word::Justify:
                st_.align = Qt::AlignJustify;
                break;
            case Word::Paragraph:
                paragraph();
                break;
            case Word::TableRow:
                table_ = true;  // its cells come as text and tabs; the layout is not kept
                break;
            default:
                break;
        }
    }

    void fontTableWord(Word w, std::optional<int> param) {
        switch (w) {
            case Word::Font:
                // Font entries may stand without groups or a final ";", so a new number also
                // closes the entry before it.
                commitFont();
                fontNumber_ = param.value_or(0);
                fontName_.clear();
                fontCodePage_ = 0;
                break;
            case Word::Charset:
                fontCodePage_ = CodePage::fromCharset(param.value_or(1), 0);
                break;
            case Word::FontCodePage:
                fontCodePage_ = param.value_or(0);
                break;
            case Word::Skip:
                st_.dest = Dest::Skip;
                break;
            default:
                break;
        }
    }

    // Called at ";", at the next "\fN" and at the end of a group. Clearing the name makes a
    // repeated call do nothing, and an entry without a number or a name is not stored.
    void commitFont() {
        const QString name = fontName_.trimmed();
        if (fontNumber_ >= 0 && !name.isEmpty()) fonts_.insert(fontNumber_, {name, fontCodePage_});
        fontName_.clear();
    }

    void colourTableWord(Word w, std::optional<int> param) {
        const int v = qBound(0, param.value_or(0), 255);
        switch (w) {
            case Word::Red:
                red_ = v;
                break;
            case Word::Green:
                green_ = v;
                break;
            case Word::Blue:
                blue_ = v;
                break;
            default:
                return;
        }
        // Tells a black entry, whose parts are all 0, from an empty one. In
        // "{\colortbl;\red255\green0\blue0;}" the first ";" adds an entry without a colour and the
        // second adds red, which "\cf1" then selects.
        colourSet_ = true;
    }

    void addByte(char b) {
        groupStart_ = -1;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        // Bytes are gathered instead of decoded one at a time, because in a multi-byte code page
        // one character takes several.
        if (st_.dest == Dest::Text || st_.dest == Dest::FontTable) bytes_ += b;
    }

    void flushBytes() {
        if (bytes_.isEmpty()) return;
        const QByteArray bytes = std::exchange(bytes_, {});
        // A name is decoded with its own entry's code page, or with the document's when the entry
        // has none.
        if (st_.dest == Dest::FontTable)
            fontName_ += CodePage::decode(bytes, fontCodePage_ ? fontCodePage_ : ansi_);
        else
            appendText(CodePage::decode(bytes, codePage()));
    }

    int codePage() const {
        // The current font's code page goes before the document's, so the same byte can give
        // different characters in two fonts.
        const auto f = fonts_.constFind(st_.ch.font);
        return f != fonts_.constEnd() && f->codePage ? f->codePage : ansi_;
    }

    void addChar(QChar c) {
        groupStart_ = -1;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        // Bytes waiting from before this character must be decoded first, or the two would change
        // places.
        flushBytes();
        switch (st_.dest) {
            case Dest::Text:
                appendText(QString(c));
                break;
            case Dest::FontTable:
                if (c == u';') {
                    commitFont();
                    // Closes the entry: text up to the next "\fN" has no number and is not stored.
                    fontNumber_ = -1;
                } else {
                    fontName_ += c;
                }
                break;
            case Dest::ColourTable:
                if (c == u';') {
                    colours_.append(colourSet_ ? std::optional<QRgb>(qRgb(red_, green_, blue_))
                                               : std::nullopt);
                    red_ = green_ = blue_ = 0;
                    colourSet_ = false;
                }
                break;
            case Dest::Skip:
                break;
        }
    }

    void appendText(const QString& s) {
        // Hidden text leaves before the pending paragraph is opened, so a paragraph mark followed
        // only by hidden text adds no empty line.
        if (st_.ch.hidden || s.isEmpty()) return;
        if (pendingParagraph_) {
            cursor_.insertBlock(QTextBlockFormat(), format());
            pendingParagraph_ = false;
        }
        text_ += s;
    }

    void flushText() {
        if (text_.isEmpty()) return;
        cursor_.insertText(std::exchange(text_, {}), format());
    }

    // A paragraph mark ends the paragraph with the alignment in force; the
    // next paragraph opens only when something follows.
    void paragraph() {
        flushText();
        // A second mark in a row makes an empty paragraph. "A\par\par B" gives three blocks: A, an
        // empty one and B, while a mark at the very end adds none.
        if (pendingParagraph_) cursor_.insertBlock(QTextBlockFormat(), format());
        QTextBlockFormat block = cursor_.blockFormat();
        block.setAlignment(st_.align);
        cursor_.setBlockFormat(block);
        pendingParagraph_ = true;
    }

    QTextCharFormat format() const {
        const CharState& ch = st_.ch;
        QTextCharFormat f;
        const auto font = fonts_.constFind(ch.font);
        // A font equal to the document's own is left unset, so that text follows the document's
        // default font.
        if (font != fonts_.constEnd() && font->name.compare(baseFamily_, Qt::CaseInsensitive) != 0)
            f.setFontFamilies({font->name});
        if (ch.halfPoints > 0) f.setFontPointSize(ch.halfPoints / 2.0);
        if (ch.bold) f.setFontWeight(QFont::Bold);
        if (ch.italic) f.setFontItalic(true);
        if (ch.underline) f.setFontUnderline(true);
        if (ch.strike) f.setFontStrikeOut(true);
        if (ch.vertical == 1)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (ch.vertical == 2)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (const auto c = colourAt(ch.colour)) f.setForeground(QColor::fromRgb(*c));
        if (const auto c = colourAt(ch.background)) f.setBackground(QColor::fromRgb(*c));
        return f;
    }

    // Empty both for an index outside the table and for an entry that was declared without a
    // colour.
    std::optional<QRgb> colourAt(int index) const {
        if (index <= 0 || index >= colours_.size()) return std::nullopt;
        return colours_.at(index);
    }

    QTextCursor& cursor_;
    QStringView in_;
    qsizetype pos_ = 0;
    bool rawBytes_;
    QString baseFamily_;

    State st_;
    QList<State> stack_;
    static constexpr int kTurkishAnsi = 1254;
    int ansi_ = kTurkishAnsi;
    int deff_ = 0;
    int skip_ = 0;
    QHash<int, FontEntry> fonts_;
    QList<std::optional<QRgb>> colours_;

    // The entry being read, or -1 between entries.
    int fontNumber_ = -1;
    QString fontName_;
    int fontCodePage_ = 0;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;

    // Holds input later than text_, which is why flushBytes() runs before flushText().
    QByteArray bytes_;
    QString text_;
    bool pendingParagraph_ = false;

    qsizetype groupStart_ = -1;  // the brace of a group nothing has followed yet
    qsizetype keptEnd_ = -1;     // just after the last kept group in the input
    int keptAt_ = -1;            // the document position just after its object
    bool table_ = false;
};

void insertPlain(QTextCursor& cursor, QString text) {
    // Pairs go first; the other way round, "\r\n" would turn into two line ends.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    cursor.insertText(text);
}

// True when the rich text held a table.
bool insertAny(QTextCursor& cursor, const QString& text, bool rawBytes) {
    bool table = false;
    // Groups the removal and all insertions into one undo step.
    cursor.beginEditBlock();
    // Happens before the text is examined, so blank input still deletes the selection. A caller
    // that wants to keep it must check beforehand.
    if (cursor.hasSelection()) cursor.removeSelectedText();
    if (RtfReader::isRtf(text)) {
        // isRtf() allows blanks before the brace, and they must not reach the parser as text.
        const qsizetype start = text.indexOf(u'{');
        Parser parser(cursor, QStringView(text).mid(start), rawBytes);
        parser.run();
        table = parser.sawTable();
    } else if (!text.trimmed().isEmpty()) {
        insertPlain(cursor, text);
    }
    cursor.endEditBlock();
    return table;
}

}  // namespace

bool RtfReader::isRtf(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    return QStringView(text).mid(i).startsWith(u"{\\rtf");
}

void RtfReader::insert(QTextCursor& cursor, const QString& rtf) {
    insertAny(cursor, rtf, false);
}

void RtfReader::insert(QTextCursor& cursor, const QByteArray& rtf) {
    // Latin-1 maps each byte to the character of the same value, so 0xFE arrives as U+00FE and the
    // parser can take it back as a byte for its code page.
    insertAny(cursor, QString::fromLatin1(rtf), true);
}

bool RtfReader::holdsTable(const QString& rtf) {
    // Runs the full parser into a throwaway document, so "\trowd" counts only where it would take
    // effect: one inside a skipped group is not a table. Plain text gives false.
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    return insertAny(cursor, rtf, false);
}

void RtfReader::setDocument(QTextDocument& doc, const QString& rtf) {
    // Cleared first, so a blank body leaves an empty document instead of the previous note's text.
    doc.clear();
    QTextCursor cursor(&doc);
    insert(cursor, rtf);
}

}  // namespace lumora::notebook

/*
 * Produces the strings that HitHighlighter inserts around a hit; the prefix combines a marker
 * number with a background colour, and the suffix is the same for every hit.
 */
#include "hitpages/hitmarkup.h"

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

QString hitColour(int index) {
    static const char16_t* const kColours[kHitColourCount] = {
        u"#00FF00", u"#00FFFF", u"#FFFF00", u"#FD7C57", u"#918BF8", u"#FB537D",
        u"#FFB366", u"#C1F0C8", u"#FDA2A2", u"#FECDA0", u"#FEE7A0", u"#DFFEA0",
        u"#BFFEA0", u"#A0FEB8", u"#A0FEE9", u"#FF9FA2"};
    // The added count brings a negative remainder into range: -1 gives 15, and 16 gives 0.
    const int i = ((index % kHitColourCount) + kHitColourCount) % kHitColourCount;
    return QString::fromUtf16(kColours[i]);
}

QString markerName(int number) {
    return u"ggggittt"_s + QString::number(number);
}

// HitHighlighter measures this once per word with number 0 and then adds the digits of each real
// number, so nothing but the number may change the length between hits of a word.
QString hitPrefix(bool firstOfWord, int number, int colour) {
    // The first occurrence of a word carries the anchor; later ones write the
    // colour after a space.
    const QString head = firstOfWord
                             ? u"<a name='ggggittt'></a><input type='submit' name='ggggittt"_s
                             : u"<input type='submit' name='ggggittt"_s;
    const QString style = firstOfWord ? u"' style='width:0px; height:0px;'><font color='#000080'>"
                                        u"<span style='background-color:"_s
                                      : u"' style='width:0px; height:0px;'><font color='#000080'>"
                                        u"<span style='background-color: "_s;
    return head + QString::number(number) + style + hitColour(colour) + u"'>"_s;
}

// The highlighter's whole-word test takes the last character of this to be ">"; a change here must
// keep that ending.
QString hitSuffix() {
    return u"</font></span>"_s;
}

}  // namespace lumora::hitpages

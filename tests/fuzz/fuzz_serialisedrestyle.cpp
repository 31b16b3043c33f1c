// The restyle fed with what the browser view hands back. The seeds are the
// view's own serialisation of real pages; a restyle, the view's handing
// back of the new head, and a restyle to the first size give the page back.
#include "fuzzinput.h"
#include "pages/pagerestyle.h"

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

// The head as the view serialises it after the restyle wrote it.
QString handedBack(const QString& restyled, int size) {
    QString rule = pages::styleRule(size);
    QString served = rule;
    served.replace(u"<style>"_s, u"<STYLE>"_s).replace(u"</style>"_s, u"</STYLE>"_s);
    return QString(restyled).replace(u"</TITLE>"_s + rule + u"</HEAD>"_s,
                                     u"</TITLE>\r\n"_s + served + u"\r\n</HEAD>"_s);
}

QString verdana(int size) {
    return u"<FONT face=Verdana size="_s + QString::number(size) + u">"_s;
}

// Which of the pieces the restyle looks for the page holds. The looking is
// done inside Qt, which the fuzzer does not see; these branches let it tell
// pages with the pieces from pages without them and keep them as seeds.
int piecesHeld(const QString& page) {
    int held = 0;
    if (page.contains(u"</TITLE></HEAD>"_s)) held |= 1;
    if (page.contains(u"</TITLE>\r\n<STYLE>"_s)) held |= 2;
    if (page.contains(u"</STYLE>\r\n</HEAD>"_s)) held |= 4;
    if (page.contains(u"<FONT face=Verdana size="_s)) held |= 8;
    if (page.contains(u"<STYLE>td {font-size: "_s)) held |= 16;
    if (page.contains(u"px;font-family: Arial;}"_s)) held |= 32;
    return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (piecesHeld(page) == 0) return 0;
    static const QString folder = u"/program"_s;
    constexpr int kSizes[][2] = {{16, 17}, {17, 15}, {16, 30}, {20, 16}};
    for (const auto& [from, to] : kSizes) {
        const QString first = handedBack(pages::restylePage(page, from, 16, folder, false), from);
        const QString second = handedBack(pages::restylePage(first, to, from, folder, false), to);
        const QString back = handedBack(pages::restylePage(second, from, to, folder, false), from);
        // Sizes that are already in the page before the steps make the way back ambiguous.
        const bool clean = !page.contains(verdana(to - 14)) && !page.contains(verdana(from - 14)) &&
                           !page.contains(u"<STYLE>td {font-size"_s) &&
                           !page.contains(u"<style>td {font-size"_s);
        if (clean) FUZZ_CHECK(back == first);
    }
    return 0;
}

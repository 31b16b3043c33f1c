// The text-size restyle and the picture-path rewrites on markup made of the
// pieces they look for.
#include "fuzzinput.h"
#include "pages/pagepaths.h"
#include "pages/pagerestyle.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace lumora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The folder has a space and a letter outside ASCII, so the path rewrites are tried on a name
    // that is not plain.
    static const QString folder = u"/p q/Ş"_s;
    // Heads come whole and in halves: a title end followed by a head end forms the bare head that
    // the checks below look for, while other orders leave it broken.
    static const QStringList pieces = {u"<HEAD><TITLE>t</TITLE></HEAD>"_s,
                                       u"</TITLE>"_s,
                                       u"</HEAD>"_s,
                                       u"\r\n"_s,
                                       pages::styleRule(16),
                                       pages::styleRule(17),
                                       u"<STYLE>td {font-size: 16px;font-family: Arial;}</STYLE>"_s,
                                       u"<FONT face=Verdana size=2>"_s,
                                       u"<FONT face=Verdana size=3>"_s,
                                       u"src=\"print.gif\""_s,
                                       u"src=\"duaimages/d.gif\""_s,
                                       u"src=\"duaimages"_s,
                                       u"<DIV class=menuitems url=\""_s +
                                           pages::homePagePath(folder) +
                                           u"\">Giriş Sayfası</DIV>"_s,
                                       u"<HR>"_s,
                                       u"x"_s,
                                       u"<"_s,
                                       u">"_s,
                                       u"\""_s};
    FuzzedDataProvider in(data, size);
    // Both sizes may be zero or negative. Sizes 16 and 17 matter most, as the rules and Verdana
    // tags among the pieces are written for them.
    const int oldSize = in.ConsumeIntegralInRange(-20, 60);
    const int newSize = in.ConsumeIntegralInRange(-20, 60);
    const bool absolute = in.ConsumeBool();
    QString markup;
    const int n = in.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < n && in.remaining_bytes() > 0; ++i)
        markup += in.ConsumeBool()
                      ? pieces.at(in.ConsumeIntegralInRange<qsizetype>(0, pieces.size() - 1))
                      : fuzz::anyText(in, 4);

    // The new size comes before the old one here; both are plain integers, so swapping them would
    // compile.
    const QString restyled = pages::restylePage(markup, newSize, oldSize, folder, absolute);
    // With equal sizes the page must come back unchanged. A page with a bare head is left out
    // because it receives a style rule even then.
    if (oldSize == newSize && !absolute && !markup.contains(u"</TITLE></HEAD>"_s))
        FUZZ_CHECK(restyled == markup);

    // Where the restyle acts: no head is left without the new size's rule or
    // with the old size's as the view hands it back, and every summary
    // passage at the old size is at the new one.
    FUZZ_CHECK(!restyled.contains(u"</TITLE></HEAD>"_s));
    // Builds the old rule as the view returns it: the style tags in upper case, and the rule on a
    // line of its own between title end and head end.
    QString previous = pages::styleRule(oldSize);
    previous.replace(u"<style>"_s, u"<STYLE>"_s).replace(u"</style>"_s, u"</STYLE>"_s);
    FUZZ_CHECK(!restyled.contains(u"</TITLE>\r\n"_s + previous + u"\r\n</HEAD>"_s));
    const auto verdana = [](int n) -> QString {
        return u"<FONT face=Verdana size="_s + QString::number(n) + u">"_s;
    };
    // Equal sizes are left out because the old tags would then rightly remain, and the sum below
    // would count each tag twice.
    if (oldSize != newSize && !absolute) {
        // The Verdana size is the pixel size less 14, so 16 gives 2 and 17 gives 3.
        FUZZ_CHECK(restyled.count(verdana(oldSize - 14)) == 0);
        // No tag is lost or added. Going from 16 to 17, a page with two tags of size 2 and one of
        // size 3 must end with three of size 3.
        FUZZ_CHECK(restyled.count(verdana(newSize - 14)) ==
                   markup.count(verdana(oldSize - 14)) + markup.count(verdana(newSize - 14)));
    }

    // Making paths absolute twice changes nothing more.
    const QString once =
        pages::withAbsoluteImagePaths(pages::withAbsolutePrintPath(markup, folder), folder);
    // The second pass starts from the result of the first, in the same order: print picture, then
    // the other images.
    FUZZ_CHECK(pages::withAbsoluteImagePaths(pages::withAbsolutePrintPath(once, folder), folder) ==
               once);
    // The copy is made from the untouched markup, so removing the short print path is up to
    // pageForNewWindow itself.
    const QString copy = pages::pageForNewWindow(markup, folder);
    FUZZ_CHECK(!copy.contains(u"src=\"print.gif\""_s));
    return 0;
}

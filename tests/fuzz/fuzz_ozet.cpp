// The summary: colouring and passage gathering on random texts and hit
// positions, and the whole builder on random position records over a small
// library.
#include "fuzzinput.h"
#include "hitpages/ozetbuilder.h"
#include "hitpages/ozetcolourer.h"
#include "hitpages/ozetpassages.h"
#include "support/fixturelibrary.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::hitpages;

namespace {

// Characters are drawn from this one at a time, so a whole tag comes up by chance. Angle brackets
// occur three times each, which makes them likelier than most letters.
constexpr QStringView kTextAlphabet = u"nur ilm<P></P><br>x\r\n.";

// A library of three topics, built once per fuzzing process.
db::Connection& library() {
    // Declared before lib so that it is destroyed after it: the library is released while its
    // folder still exists.
    static QTemporaryDir dir;
    static std::unique_ptr<testsupport::FixtureLibrary> lib;
    if (!lib) {
        lib = std::make_unique<testsupport::FixtureLibrary>(dir.path());
        lib->author(1, u"Yazar"_s).book(10, 1, u"Kitap"_s);
        lib->topic(1, 10, u"Bir"_s, u"<P>bir nur</P><P>iki nur ilim</P><br>son nur"_s);
        lib->topic(2, 10, u"İki"_s, u"nur"_s);
        // The third topic gets a null text, so the builder can also meet a topic with nothing in
        // it.
        lib->topic(3, 10, u"Üç"_s, QString());
    }
    return lib->con();
}

// A position record from the pieces it is made of, some numbers wild.
QString positionRecord(FuzzedDataProvider& in) {
    QString r;
    const int n = in.ConsumeIntegralInRange(0, 24);
    // The check on remaining bytes matters: once the data is used up the provider returns the
    // lowest value of a range, so each further turn would add one more dollar sign.
    for (int i = 0; i < n && in.remaining_bytes() > 0; ++i) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0:
                r += u'$';
                break;
            case 1:
                // The range 0 to 4 takes in the numbers 1 to 3 of the topics above and one on each
                // side that no topic has.
                r += u'#' + QString::number(in.ConsumeIntegralInRange(0, 4));
                break;
            case 2:
                // Topic 1's text is 44 characters long, so -2 to 60 gives numbers before, inside
                // and past it.
                r += u';' + QString::number(in.ConsumeIntegralInRange(-2, 60));
                break;
            case 3:
                r += u';' + QString::number(in.ConsumeIntegral<qint64>());
                break;
            case 4:
                r += u';';
                break;
            default:
                r += fuzz::anyText(in, 2);
                break;
        }
    }
    return r;
}

}  // namespace

// libFuzzer calls this once before the first input; the static application then serves the whole
// process.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // The length is either absent or a number from -1 to 12, so a negative and a zero length are
    // tried as well.
    std::optional<int> phrase;
    if (in.ConsumeBool()) phrase = in.ConsumeIntegralInRange(-1, 12);
    const auto phraseLength = [&] { return phrase; };
    OzetSteps steps;
    int stepsTaken = 0;
    steps.stepped = [&] { ++stepsTaken; };
    // A stop is never asked for. The checks on gather and on the summary's stopped flag depend on
    // that.
    steps.stopRequested = [&] { return false; };

    // One bit chooses the target: the colourer and the gatherer on a free text, or the whole
    // builder over the fixture library.
    if (in.ConsumeBool()) {
        const QString text = fuzz::someText(in, kTextAlphabet, 120);
        std::vector<qint64> positions;
        const int n = in.ConsumeIntegralInRange(0, 8);
        for (int i = 0; i < n; ++i)
            positions.push_back(in.ConsumeBool()
                                    ? in.ConsumeIntegralInRange<qint64>(-1, text.size() + 2)
                                    : in.ConsumeIntegral<qint64>());
        // The positions were drawn in random order, and colour is given them ascending. Equal
        // positions stay in the list as duplicates.
        std::sort(positions.begin(), positions.end());
        const auto coloured = OzetColourer::colour(text, positions, phraseLength);
        // Any other outcome of colour is accepted as it is; the checks apply when it returns a
        // coloured text.
        if (const auto* c = std::get_if<OzetColoured>(&coloured)) {
            FUZZ_CHECK(c->positions.size() == positions.size());
            QString page;
            // Gathering works on the coloured text and the positions returned with it, not on the
            // drawn ones, which count in the uncoloured text.
            FUZZ_CHECK(OzetPassages::gather(c->text, c->positions, u"K"_s, u"B"_s, page, steps));
        }
        return 0;
    }

    search::RunRecord run;
    // The conversion to Latin-1 drops or replaces characters outside that set, so the record stays
    // one byte per character.
    run.positionRecord = search::PositionRecord(positionRecord(in).toLatin1());
    // The library holds author 1 alone; the other values ask for authors it does not have.
    const int author = in.ConsumeIntegralInRange(-1, 3);
    OzetBuilder builder(library());
    OzetBuilder::Callbacks cb;
    cb.steps = steps;
    cb.phraseLength = phraseLength;
    builder.setCallbacks(cb);
    const auto result = builder.build(&run, author);
    // An error is a valid answer to a wild record. A summary has to be a finished one.
    FUZZ_CHECK(std::holds_alternative<OzetError>(result) ||
               !std::get<OzetBuilder::Summary>(result).stopped);
    return 0;
}

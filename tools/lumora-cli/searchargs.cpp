/*
 * Turns the arguments of a search command into a search request and runs it. SearchArgs::parse
 * separates options from words and reports bad input itself. runSearchCall takes the parsed
 * options and the text, opens the library, settles the searches that end before they start, and
 * returns connection, records and outcome together. noPageExit then translates such a result into
 * an exit code for commands that write a page.
 */
#include "lumora-cli/searchargs.h"

#include "library/librarydb.h"
#include "search/searchtext.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::cli {

namespace {

// A value given as "--name VALUE" or "--name=VALUE".
struct Valued {
    // Keeps its leading dashes, as parse compares it with them.
    QString name;
    // Unset when there was no "=". "--scope=" gives a set but empty value, so parse does not go on
    // to take the next argument for it.
    std::optional<QString> value;
};

// Splits at the first "=", so a value may contain more of them. The name needs at least one
// character after the dashes: "--=x" stays whole and ends as an unknown option.
Valued splitValue(const QString& arg) {
    const qsizetype eq = arg.indexOf(u'=');
    if (arg.startsWith(u"--"_s) && eq > 2) return {arg.left(eq), arg.mid(eq + 1)};
    return {arg, std::nullopt};
}

}  // namespace

// Takes the same flag as parse, so --tree and --record are listed just where parse accepts them.
// An option added there needs its line here.
QString searchOptionsHelp(bool isSearch) {
    QString s =
        u"Arama seçenekleri:\n"
        "  --case              Büyük/küçük harf ayrımı gözetilir.\n"
        "  --whole             Yalnız tüm kelimeler aranır.\n"
        "  --all               Konuda kelimelerin hepsi bulunmalıdır.\n"
        "  --phrase            Metin bütün olarak, tek ifade aranır (--all ile olmaz).\n"
        "  --scope DEĞER       Kitap seçicisinin değeri: 0 bütün kitaplar (varsayılan),\n"
        "                      yazar ya da yazar+999+kitap numarası.\n"
        "  --order kitap|konu  Sıralama: kitaplara göre (varsayılan) ya da konu\n"
        "                      başlıklarına göre.\n"
        "  --one-letter ok|cancel\n"
        "                      Tek harf sorusunun cevabı: ok aramayı tüm kelime olarak\n"
        "                      sürdürür (varsayılan), cancel aramayı durdurur.\n"_s;
    if (isSearch) {
        s += u"  --tree              Sonuç ağacını girintili, sekmeyle ayrılmış satırlar\n"
             "                      olarak yazar (anahtar, metin, simge, etiket).\n"
             "  --record            --tree ile: arama kaydını (kelimeler, özel biçimler,\n"
             "                      yerler) ağacın ardından yazar.\n"_s;
    }
    s += u"  --                  Seçenekleri bitirir; ardından gelen metin \"-\" ile\n"
         "                      başlayabilir.\n"_s;
    return s;
}

// Options and words may be mixed in any order up to "--"; the words keep the order they were given
// in.
std::optional<SearchArgs> SearchArgs::parse(Context& ctx, bool isSearch) {
    SearchArgs s;
    search::SearchOptions& o = s.request.options;
    QStringList args = ctx.args;
    // Lets each error path be a single return. The number from usageError is dropped, so a caller
    // that gets nothing back has to supply the exit code itself.
    auto bad = [&ctx](const QString& message) -> std::optional<SearchArgs> {
        usageError(ctx, message);
        return std::nullopt;
    };
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--"_s) {
            s.words << args;
            break;
        }
        // An empty argument and a lone "-" are words, not options.
        if (a.size() < 2 || !a.startsWith(u'-')) {
            s.words << a;
            continue;
        }
        const Valued v = splitValue(a);
        const bool takesValue =
            v.name == u"--scope"_s || v.name == u"--order"_s || v.name == u"--one-letter"_s;
        // Refuses "--case=1" rather than silently ignoring the value.
        if (!takesValue && v.value) return bad(v.name + u" seçeneği değer almaz."_s);
        if (v.name == u"--case"_s)
            o.chk_BKD = true;
        else if (v.name == u"--whole"_s)
            o.chk_TMK = true;
        else if (v.name == u"--all"_s)
            o.chk_HPI = true;
        else if (v.name == u"--phrase"_s)
            o.chk_FindWith = true;
        else if (isSearch && v.name == u"--tree"_s)
            s.tree = true;
        else if (isSearch && v.name == u"--record"_s)
            s.record = true;
        else if (takesValue) {
            // A separate value is taken even if it starts with a dash, so "--scope -5" fails as an
            // invalid scope and not as an unknown option. Only "--" is never taken as a value.
            QString value;
            if (v.value)
                value = *v.value;
            else if (!args.isEmpty() && args.front() != u"--"_s)
                value = args.takeFirst();
            else
                return bad(v.name + u" için değer eksik."_s);
            if (v.name == u"--order"_s) {
                if (value.compare(u"kitap"_s, Qt::CaseInsensitive) == 0)
                    s.request.strSira = search::SearchOrder::Kitap;
                else if (value.compare(u"konu"_s, Qt::CaseInsensitive) == 0)
                    s.request.strSira = search::SearchOrder::Konu;
                else
                    return bad(u"Geçersiz sıralama: \""_s + value + u"\" (kitap ya da konu)."_s);
            } else if (v.name == u"--one-letter"_s) {
                // Compared exactly, unlike the --order values, where letter case is ignored.
                if (value == u"ok"_s)
                    s.oneLetterOk = true;
                else if (value == u"cancel"_s)
                    s.oneLetterOk = false;
                else
                    return bad(u"Geçersiz tek harf cevabı: \""_s + value +
                               u"\" (ok ya da cancel)."_s);
            } else {
                bool ok = false;
                // Author 12 with book 5 is given as 129995, and 0 stands for all books. toInt also
                // clears ok for an empty text and for a number beyond 32 bits. Whether the author
                // or book exists is not checked here.
                s.request.chooserValue = value.toInt(&ok);
                if (!ok || s.request.chooserValue < 0)
                    return bad(u"Geçersiz kapsam değeri: \""_s + value + u"\"."_s);
            }
        } else {
            return bad(u"Bilinmeyen seçenek: "_s + a);
        }
    }
    // Conflicts are checked after the loop, so the order in which the options were given does not
    // matter.
    if (o.chk_FindWith && o.chk_HPI) return bad(u"--phrase ile --all birlikte kullanılamaz."_s);
    if (s.record && !s.tree) return bad(u"--record yalnız --tree ile kullanılır."_s);
    return s;
}

// There is no default case, so a compiler can warn when a new way of ending is added without a
// name.
QString SearchCall::endedName() const {
    switch (ended) {
        case Ended::Empty:
            return u"empty"_s;
        case Ended::Cancelled:
            return u"cancelled"_s;
        case Ended::Refused:
            return u"refused"_s;
        case Ended::No:
            break;
    }
    return {};
}

// For Refused the text comes from the search itself, so outcome has to be stored before this is
// called.
QString SearchCall::endedMessage() const {
    switch (ended) {
        case Ended::Empty:
            return u"Aranacak kelime kalmadı."_s;
        case Ended::Cancelled:
            return u"Tek harf sorusu iptal edildi; arama yapılmadı."_s;
        case Ended::Refused:
            return outcome.message;
        case Ended::No:
            break;
    }
    return {};
}

// Empty and Cancelled can be set at two points: by the checks before the run and from what the run
// reports. A failed run is neither; it leaves ended at No and shows only in outcome.end.
std::optional<SearchCall> runSearchCall(Context& ctx, const SearchArgs& args, const QString& text) {
    auto con = library::openLibrary(ctx.folder);
    if (!con) {
        ctx.err << con.error().message << Qt::endl;
        return std::nullopt;
    }
    SearchCall call{*con, std::make_unique<search::RunRecords>(), {}};
    const bool phrase = args.request.options.chk_FindWith;
    // These words serve the checks below only; the run receives the text as it was given.
    const QStringList words = search::splitSearchText(search::cleanSearchText(text), phrase);
    if (text::trimSpaces(text).isEmpty() || search::onlyBlank(words)) {
        call.ended = SearchCall::Ended::Empty;
        return call;
    }
    // Cancel at the one-letter question stops the run before anything is
    // searched, as in the window; the question comes before the word limit.
    if (!args.oneLetterOk) {
        for (const QString& w : words) {
            // With the answer cancel, one such word is enough: "ev a su" stops at "a".
            if (text::trimSpaces(w).size() == 1) {
                call.ended = SearchCall::Ended::Cancelled;
                return call;
            }
        }
    }
    // args is const and carries no search text, so a copy of its request is filled in.
    search::SearchRequest request = args.request;
    request.strBul = text;
    request.searchBoxText = text;
    search::SearchRun run(*call.con, *call.records);
    search::SearchRunCallbacks cb;
    bool cancelled = false;
    // Captures run, cancelled and args by reference, so these must live until listele has
    // returned. It is also why run is created before the callbacks are set.
    cb.askOneLetter = [&] {
        if (args.oneLetterOk) return true;
        cancelled = true;
        run.requestStop();
        return false;
    };
    run.setCallbacks(cb);
    call.outcome = run.listele(request);
    // The flag is tested first, so a cancelled question is reported as such whatever end the
    // stopped run gives.
    if (cancelled)
        call.ended = SearchCall::Ended::Cancelled;
    else if (call.outcome.end == search::SearchOutcome::End::NoWords)
        call.ended = SearchCall::Ended::Empty;
    else if (call.outcome.end == search::SearchOutcome::End::Refused)
        call.ended = SearchCall::Ended::Refused;
    return call;
}

// Failure needs its own test because ended is still No in that case. It gives 2, an unsearched
// ending gives 1, and an empty result tells the command to go on and write its page.
std::optional<int> noPageExit(Context& ctx, const SearchCall& call) {
    if (call.outcome.end == search::SearchOutcome::End::Failed) {
        ctx.err << call.outcome.message << Qt::endl;
        return 2;
    }
    if (call.ended != SearchCall::Ended::No) {
        ctx.err << call.endedMessage() << u" Sayfa yazılmadı."_s << Qt::endl;
        return 1;
    }
    return std::nullopt;
}

}  // namespace lumora::cli

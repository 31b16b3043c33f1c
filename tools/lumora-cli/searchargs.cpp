/*
 * Turns the arguments of the searching commands into a request and runs it. parse fills in the
 * options and collects the words; runSearchCall takes the final text, opens the library, runs the
 * search and returns connection, records and outcome together. Both report trouble on ctx.err and
 * return nullopt, which leaves the caller only the exit code to choose.
 */
#include "searchargs.h"

#include "librarydb.h"

using namespace Qt::StringLiterals;

namespace lumora::cli {

std::optional<SearchArgs> SearchArgs::parse(Context& ctx, bool takesRecord) {
    SearchArgs s;
    // A reference into s, so options set through it end up in the returned request.
    search::SearchOptions& o = s.request.options;
    QStringList args = ctx.args;
    auto bad = [&ctx](const QString& message) {
        ctx.err << message << Qt::endl;
        return std::nullopt;
    };
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // All that follows a bare "--" is words: "-- --hepsi" searches for "--hepsi" instead of
        // setting the option.
        if (a == u"--"_s) {
            s.words << args;
            break;
        }
        if (a == u"--buyuk-kucuk"_s)
            o.chk_BKD = true;
        else if (a == u"--tum-kelime"_s)
            o.chk_TMK = true;
        else if (a == u"--hepsi"_s)
            o.chk_HPI = true;
        else if (a == u"--birlikte"_s)
            o.chk_FindWith = true;
        else if (takesRecord && a == u"--kayit"_s)
            s.record = true;
        else if (a == u"--tek-harf-iptal"_s)
            s.oneLetterOk = false;
        else if (a == u"--kapsam"_s || a == u"--sira"_s) {
            if (args.isEmpty()) return bad(a + u" için değer eksik."_s);
            const QString v = args.takeFirst();
            if (a == u"--sira"_s) {
                const auto order = search::siralamaTuru(v);
                if (!order) return bad(u"Geçersiz sıralama: "_s + v + u" (Kitap ya da Konu)"_s);
                s.request.strSira = *order;
            } else {
                // toInt takes the whole string or fails: "3" passes, while "3a", an empty value
                // and "-1" are refused.
                bool ok = false;
                s.request.chooserValue = v.toInt(&ok);
                if (!ok || s.request.chooserValue < 0)
                    return bad(u"Geçersiz kapsam değeri: "_s + v);
            }
        } else if (a.startsWith(u"--"_s)) {
            return bad(u"Bilinmeyen seçenek: "_s + a);
        } else {
            s.words << a;
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (o.chk_FindWith && o.chk_HPI) return bad(u"--birlikte ile --hepsi birlikte kullanılamaz."_s);
    return s;
}

std::optional<SearchCall> runSearchCall(Context& ctx, SearchArgs args, const QString& text) {
    if (text.isEmpty()) {
        ctx.err << u"Aranacak kelime girmediniz!"_s << Qt::endl;
        return std::nullopt;
    }
    auto con = library::openLibrary(ctx.folder);
    if (!con) {
        ctx.err << con.error().message << Qt::endl;
        return std::nullopt;
    }
    // Being on the heap, the records keep their address when the call is moved to the caller.
    SearchCall call{*con, std::make_unique<search::RunRecords>(), {}};
    // The text is set here and not in parse, as some commands first take a trailing number off the
    // words.
    args.request.strBul = text;
    args.request.searchBoxText = text;
    search::SearchRun run(*call.con, *call.records);
    search::SearchRunCallbacks cb;
    // The answer is fixed beforehand by the arguments: --tek-harf-iptal makes it no.
    cb.askOneLetter = [ok = args.oneLetterOk] { return ok; };
    run.setCallbacks(cb);
    call.outcome = run.listele(args.request);
    // Only these two endings give no call. Any other one is returned as it is, so a caller that
    // cares must look at outcome.end itself.
    switch (call.outcome.end) {
        case search::SearchOutcome::End::NoWords:
            ctx.err << u"Aranacak kelime kalmadı."_s << Qt::endl;
            return std::nullopt;
        case search::SearchOutcome::End::Refused:
            ctx.err << call.outcome.message << Qt::endl;
            return std::nullopt;
        default:
            return call;
    }
}

}  // namespace lumora::cli

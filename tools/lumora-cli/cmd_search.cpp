#include "clicommand.h"
#include "librarydb.h"
#include "searchrun.h"

using namespace Qt::StringLiterals;

namespace {

using lumora::search::ResultNode;
using lumora::search::SearchOutcome;

int depthOf(ResultNode::Kind kind, bool byBook) {
    switch (kind) {
        case ResultNode::Kind::Run:
            return 0;
        case ResultNode::Kind::Author:
            return 1;
        case ResultNode::Kind::Summary:
        case ResultNode::Kind::Book:
            return 2;
        case ResultNode::Kind::Topic:
            return byBook ? 3 : 2;
    }
    return 0;
}

// A search run as the search tab makes it; the result tree is printed one
// node a line, two spaces per level: key, text, image key and tag, by tabs.
int runSearch(lumora::cli::Context& ctx) {
    lumora::search::SearchRequest request;
    lumora::search::SearchOptions& o = request.options;
    bool record = false, askNo = false;
    QStringList words;
    QStringList args = ctx.args;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--"_s) {
            words << args;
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
        else if (a == u"--kayit"_s)
            record = true;
        else if (a == u"--tek-harf-iptal"_s)
            askNo = true;
        else if (a == u"--kapsam"_s || a == u"--sira"_s) {
            if (args.isEmpty()) {
                ctx.err << a << u" için değer eksik."_s << Qt::endl;
                return 2;
            }
            const QString v = args.takeFirst();
            if (a == u"--sira"_s) {
                const auto order = lumora::search::siralamaTuru(v);
                if (!order) {
                    ctx.err << u"Geçersiz sıralama: "_s << v << u" (Kitap ya da Konu)"_s
                            << Qt::endl;
                    return 2;
                }
                request.strSira = *order;
            } else {
                bool ok = false;
                request.chooserValue = v.toInt(&ok);
                if (!ok || request.chooserValue < 0) {
                    ctx.err << u"Geçersiz kapsam değeri: "_s << v << Qt::endl;
                    return 2;
                }
            }
        } else if (a.startsWith(u"--"_s)) {
            ctx.err << u"Bilinmeyen seçenek: "_s << a << Qt::endl;
            return 2;
        } else {
            words << a;
        }
    }
    if (o.chk_FindWith && o.chk_HPI) {
        ctx.err << u"--birlikte ile --hepsi birlikte kullanılamaz."_s << Qt::endl;
        return 2;
    }
    const QString text = words.join(u' ').trimmed();
    if (text.isEmpty()) {
        ctx.err << u"Aranacak kelime girmediniz!"_s << Qt::endl;
        return 2;
    }
    auto con = lumora::library::openLibrary(ctx.folder);
    if (!con) {
        ctx.err << con.error().message << Qt::endl;
        return 2;
    }
    request.strBul = text;
    request.searchBoxText = text;
    lumora::search::RunRecords records;
    lumora::search::SearchRun run(**con, records);
    lumora::search::SearchRunCallbacks cb;
    cb.askOneLetter = [askNo] { return !askNo; };
    run.setCallbacks(cb);
    const SearchOutcome out = run.listele(request);

    switch (out.end) {
        case SearchOutcome::End::NoWords:
            ctx.err << u"Aranacak kelime kalmadı."_s << Qt::endl;
            return 2;
        case SearchOutcome::End::Refused:
            ctx.err << out.message << Qt::endl;
            return 2;
        default:
            break;
    }
    const bool byBook = request.strSira == lumora::search::SearchOrder::Kitap;
    for (const ResultNode& n : out.nodes) {
        ctx.out << QString(depthOf(n.kind, byBook) * 2, u' ') << n.key << u'\t' << n.text << u'\t'
                << n.image;
        if (!n.tag.isEmpty()) ctx.out << u'\t' << n.tag;
        ctx.out << u'\n';
    }
    ctx.out << out.statusText << u'\n';
    if (record) {
        if (const auto* r = records.find(out.runNumber)) {
            ctx.out << u"Kelimeler:\t"_s << r->words.join(u'|') << u'\n' << u"Özel biçimler:\t"_s
                    << r->specialForms.join(u'|') << u'\n' << u"Yerler:\t"_s << r->positionRecord
                    << u'\n';
        }
    }
    ctx.out.flush();
    return out.end == SearchOutcome::End::Listed ? 0 : 1;
}

}  // namespace

LUMORA_CLI_COMMAND(search,
                   "[--buyuk-kucuk] [--tum-kelime] [--hepsi] [--birlikte] [--kapsam DEĞER] "
                   "[--sira Kitap|Konu] [--tek-harf-iptal] [--kayit] KELİMELER...",
                   runSearch);

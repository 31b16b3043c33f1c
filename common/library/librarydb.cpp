#include "library/librarydb.h"

#include "db/failuretext.h"
#include "library/displayform.h"
#include "text/casefold.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace lumora::library {

QString libraryPath(const QString& programFolder) {
    return QDir(programFolder).filePath(u"kitaplar.nd"_s);
}

QString libraryFileSubject() {
    return u"Kitaplık dosyası"_s;
}

QString pageFolder(const QString& programFolder) {
    return QDir(programFolder).filePath(u"OKU"_s);
}

Result<db::ConnectionPtr> openLibrary(const QString& programFolder) {
    const QString path = libraryPath(programFolder);
    if (!QFileInfo(path).isFile())
        return Error{u"kitaplar.nd dosyası bulunamadı. Kitaplar okunamıyor..."_s};
    auto con = db::Connection::open(path, db::OpenMode::ExistingOnly, libraryFileSubject());
    const QString invalid =
        u"kitaplar.nd geçerli bir kitaplık dosyası değil. Kitaplar okunamıyor..."_s;
    if (!con) {
        // Garbage and a cut or damaged start are no library; any other cause
        // (access, a lock, the disk) is said as it is.
        const Error& e = con.error();
        if (db::isDamage(e.dbCode)) return Error{db::withDetailOf(invalid, e.message), e.dbCode};
        return db::withSentence(e, u"Kitaplar okunamıyor..."_s);
    }
    for (const QString& table : {u"tbl_Yazar"_s, u"tbl_Kitaplar"_s, u"tbl_KonuBaslik"_s,
                                 u"tbl_Konu"_s, u"tbl_scripts"_s}) {
        if (!(*con)->tableExists(table)) return Error{invalid};
    }
    return con;
}

std::optional<BookRef> findBookByName(db::Connection& con, const QString& name) {
    auto rs = con.query(u"select * from tbl_Kitaplar where KitapAdi = ? COLLATE TURKCE"_s, {name},
                        db::CursorKind::ForwardOnly);
    if (rs && !rs->eof()) return BookRef{rs->number(0), rs->number(u"YazarID"_s)};

    // A stored name with inline tags differs from its display form in more
    // than letter case; without this its topics could not be opened at all.
    if (name.isEmpty()) return std::nullopt;
    auto tagged = con.query(u"select * from tbl_Kitaplar where KitapAdi like '%<%'"_s, {},
                            db::CursorKind::ForwardOnly);
    const QString wanted = text::turkishFold(name.trimmed());
    for (; tagged && !tagged->eof(); tagged->moveNext()) {
        if (text::turkishFold(ConvertBaslik(tagged->text(1)).trimmed()) == wanted)
            return BookRef{tagged->number(0), tagged->number(u"YazarID"_s)};
    }
    return std::nullopt;
}

std::optional<QString> bookName(db::Connection& con, qint64 kitapId) {
    auto v = con.scalar(u"select KitapAdi from tbl_Kitaplar where KitapID=?"_s, {kitapId});
    if (!v || !v->isValid()) return std::nullopt;
    return v->toString();
}

}  // namespace lumora::library

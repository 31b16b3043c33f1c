// Builds a large library file for search benchmarks from a source of text:
// an existing library (its topic texts) or a folder of plain-text files.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

#include "db/connection.h"
#include "mklibrary/libraryschema.h"

using namespace Qt::StringLiterals;

namespace {

// Paragraphs of a plain-text file: blocks separated by blank lines, each
// block's lines joined by line-break tags.
QStringList paragraphsOfText(const QString& text) {
    QStringList out;
    // Two newlines in a row end a block; a line of spaces does not, and is dropped after trimming.
    const QStringList blocks = text.split(u"\n\n"_s, Qt::SkipEmptyParts);
    for (const QString& block : blocks) {
        QStringList lines = block.split(u'\n', Qt::SkipEmptyParts);
        // Escaped before the lines are joined, so a < in the source stays text while the added
        // break tags stay markup.
        for (QString& line : lines) line = line.trimmed().toHtmlEscaped();
        lines.removeAll(QString());
        if (!lines.isEmpty()) out << lines.join(u"<br>"_s);
    }
    return out;
}

// Paragraphs of a stored topic: the pieces between paragraph tags.
QStringList paragraphsOfTopic(const QString& html) {
    QStringList out;
    // Closing tags become opening ones so that one split cuts at both; the empty pieces this
    // leaves between paragraphs are dropped. The match is case-sensitive, so a lower-case tag
    // stays inside its piece.
    const QStringList pieces = QString(html).replace(u"</P>"_s, u"<P>"_s).split(u"<P>"_s);
    for (const QString& p : pieces)
        if (!p.trimmed().isEmpty()) out << p.trimmed();
    return out;
}

// Adds to the pool what it finds under path. A folder without text files still counts as success;
// main catches an empty pool once all sources are read.
bool readSource(const QString& path, QStringList& pool, QTextStream& err) {
    const QFileInfo info(path);
    if (info.isDir()) {
        QDirIterator it(path, {u"*.txt"_s}, QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files << it.next();
        // The iterator promises no order. Sorting fixes which paragraph each random index picks
        // later, so the same files give the same library.
        files.sort();
        for (const QString& f : files) {
            QFile file(f);
            if (file.open(QIODevice::ReadOnly))
                pool << paragraphsOfText(QString::fromUtf8(file.readAll()));
        }
        return true;
    }
    auto con = lumora::db::Connection::open(path);
    if (!con) {
        err << con.error().message << Qt::endl;
        return false;
    }
    auto rs =
        (*con)->query(u"select Konu from tbl_Konu"_s, {}, lumora::db::CursorKind::ForwardOnly);
    if (!rs) {
        err << rs.error().message << Qt::endl;
        return false;
    }
    for (; !rs->eof(); rs->moveNext()) pool << paragraphsOfTopic(rs->text(0));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString out, topicsDir;
    QStringList sources;
    qint64 megabytes = 100;
    int pageSize = 0;  // 0: the library's own
    bool shortTopics = false;
    bool badOption = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--out"_s && !args.isEmpty())
            out = args.takeFirst();
        else if (a == u"--size"_s && !args.isEmpty())
            megabytes = args.takeFirst().toLongLong();
        else if (a == u"--topics"_s && !args.isEmpty())
            topicsDir = args.takeFirst();
        else if (a == u"--page-size"_s && !args.isEmpty()) {
            // SQLite takes powers of two from 512 to 65536.
            bool ok = false;
            pageSize = args.takeFirst().toInt(&ok);
            // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000
            // & 4999 is 4992 and is refused.
            if (!ok || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
                err << "Geçersiz sayfa boyutu (512 ile 65536 arası ikinin kuvveti olmalı)."
                    << Qt::endl;
                badOption = true;
            }
        } else if (a == u"--short-topics"_s)
            shortTopics = true;
        else
            sources << a;
    }
    // A --size that is not a number reads as 0 and is refused here too.
    if (out.isEmpty() || sources.isEmpty() || megabytes <= 0 || badOption) {
        err << "Kullanım: lumora-mkbenchlib --out DOSYA [--size MB] [--topics KLASÖR] "
               "[--page-size BAYT] [--short-topics] KAYNAK..."
            << Qt::endl
            << "  KAYNAK: bir kitaplık dosyası (kitaplar.nd) ya da .txt dosyaları içeren bir klasör"
            << Qt::endl
            << "  --page-size: veritabanı sayfa boyutu (öntanımlı: kitaplığın kendi boyutu)"
            << Qt::endl
            << "  --short-topics: 30 ile 170 paragraf yerine yaklaşık 3,5 KB'lık konular"
            << Qt::endl;
        return 2;
    }
    QStringList pool;
    for (const QString& s : sources)
        if (!readSource(s, pool, err)) return 2;
    if (pool.isEmpty()) {
        err << "Kaynakta metin bulunamadı." << Qt::endl;
        return 2;
    }

    if (!topicsDir.isEmpty() && !QDir().mkpath(topicsDir)) {
        err << "Klasör oluşturulamadı: " << topicsDir << Qt::endl;
        return 2;
    }
    // The library is built beside the target and takes its name only when complete, so a run that
    // fails while building leaves an earlier library as it was. A leftover temporary file goes
    // first, or its tables and rows would still be there.
    const QString tmp = out + u".tmp"_s;
    QFile::remove(tmp);
    auto opened = lumora::db::Connection::open(tmp, lumora::db::OpenMode::CreateIfMissing);
    if (!opened) {
        err << opened.error().message << Qt::endl;
        return 2;
    }
    auto& con = **opened;
    // No rollback journal and no waiting for the disk: a broken run costs just the temporary file.
    con.execute(u"PRAGMA journal_mode=OFF"_s);
    con.execute(u"PRAGMA synchronous=OFF"_s);
    // The library the build makes: same page size (unless asked for
    // another), tables, keys and indexes.
    const QString pageSql =
        pageSize ? u"PRAGMA page_size=%1"_s.arg(pageSize) : lumora::mklibrary::libraryPageSize();
    // The page size comes first because SQLite fixes it once the first table is written.
    for (const QString& sql : QStringList{pageSql} + lumora::mklibrary::librarySchema()) {
        if (auto r = con.execute(sql); !r) {
            err << r.error().message << Qt::endl;
            return 2;
        }
    }
    // One transaction around all rows spares a commit per insert.
    con.begin();
    con.execute(
        u"INSERT INTO tbl_Yazar VALUES (1, 'Nurdemli'), (2, 'İkinci Yazar'), "
        "(3, 'Üçüncü Yazar')"_s);
    con.execute(u"INSERT INTO tbl_scripts VALUES (1, '')"_s);
    con.execute(
        u"INSERT INTO tbl_KelimeKont (KelimeKontYazili, KelimeKontAra) VALUES "
        "('alem', 'âlem'), ('kainat', 'kâinat')"_s);

    // Topics of 30 to 170 paragraphs drawn from the pool, or (short ones)
    // paragraphs until the text passes 1,000 to 4,600 characters, about
    // 3.5 KB of UTF-8 on average whatever the source; 120 topics a book,
    // books spread over three authors. A rare word sits in one topic of 500.
    QRandomGenerator rng(20240601);
    // Megabytes are decimal and count the topics' UTF-8 text, not the file: 100 gives 100,000,000
    // bytes.
    const qint64 target = megabytes * 1000 * 1000;
    qint64 written = 0;
    int konuId = 0, kitapId = 0;
    const QString rare = u"Zümrüdüanka"_s;
    while (written < target) {
        ++kitapId;
        // Gives books 1, 2, 3, 4 the authors 1, 2, 3, 1, matching the three rows inserted above.
        const int yazarId = 1 + (kitapId - 1) % 3;
        con.execute(u"INSERT INTO tbl_Kitaplar VALUES (?, ?, ?, ?)"_s,
                    {kitapId, u"<B>KİTAP %1</B>"_s.arg(kitapId), yazarId, kitapId});
        // The size is tested before each topic, so the last one may pass the target and the last
        // book may have fewer than 120 topics.
        for (int sira = 1; sira <= 120 && written < target; ++sira) {
            ++konuId;
            QString text;
            if (shortTopics) {
                const qsizetype bytes = 1000 + qsizetype(rng.bounded(3601));
                // True for topics 7, 507, 1007 and so on; a library of fewer than seven topics
                // gets no rare word added.
                const bool withRare = konuId % 500 == 7;
                if (withRare) text += u"<P>"_s + rare + u" kuşu.</P>"_s;
                // UTF-16 length: close enough to the UTF-8 one for a size aim.
                while (text.size() < bytes)
                    text += u"<P>"_s + pool.at(int(rng.bounded(qint64(pool.size())))) + u"</P>"_s;
            } else {
                // bounded leaves out its upper limit, so n runs from 30 to 170. The rare paragraph
                // comes on top of the n, after the one at index n / 2.
                const int n = 30 + int(rng.bounded(141));
                for (int i = 0; i < n; ++i) {
                    text += u"<P>"_s + pool.at(int(rng.bounded(qint64(pool.size())))) + u"</P>"_s;
                    if (konuId % 500 == 7 && i == n / 2) text += u"<P>"_s + rare + u" kuşu.</P>"_s;
                }
            }
            con.execute(u"INSERT INTO tbl_KonuBaslik VALUES (?, ?, ?, ?)"_s,
                        {konuId, kitapId, u"KONU %1"_s.arg(konuId), sira});
            con.execute(u"INSERT INTO tbl_Konu (KonuNo, KonuID, Konu) VALUES (?, ?, ?)"_s,
                        {konuId, konuId, text});
            // Converted once for both uses: the byte count toward the target and the optional text
            // file, which holds the topic with its tags.
            const QByteArray utf8 = text.toUtf8();
            written += utf8.size();
            if (!topicsDir.isEmpty()) {
                QFile f(QDir(topicsDir).filePath(QString::number(konuId) + u".txt"_s));
                if (!f.open(QIODevice::WriteOnly) || f.write(utf8) != utf8.size()) {
                    err << "Dosya yazılamadı: " << f.fileName() << Qt::endl;
                    return 2;
                }
            }
        }
    }
    if (auto r = con.commit(); !r) {
        err << r.error().message << Qt::endl;
        return 2;
    }
    con.close();
    // QFile::rename does not replace an existing file, so the old library has to go first. If it
    // cannot be removed, the rename fails and the error is reported there.
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        err << "Dosya yazılamadı: " << out << Qt::endl;
        return 2;
    }
    QTextStream(stdout) << konuId << " konu, " << kitapId << " kitap, " << written
                        << " bayt metin: " << out << Qt::endl;
    return 0;
}

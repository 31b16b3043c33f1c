/*
 * Builds the Turkish messages for SQLite result codes and sorts the codes into kinds of failure. A
 * message is a sentence, optionally followed by a newline, a fixed marker and the engine's text;
 * withSentence() and withDetailOf() look for that newline and marker to take a finished message
 * apart again. The functions keep no state, but engineDetail() reads the handle's latest error, so
 * it has to run before another call on that handle.
 */
#include "db/failuretext.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace lumora::db {

namespace {
// Written by detailLine() and searched for by the functions that split messages, so both sides
// must keep using this one constant.
const QString kDetail = u"Ayrıntı: "_s;
}  // namespace

// The full code is tried first, then its low byte. SQLITE_IOERR_SHORT_READ is 522 and has its own
// sentence; SQLITE_BUSY_SNAPSHOT is 517, finds none, and 517 & 0xff = 5 leads to SQLITE_BUSY.
QString failureSentence(int resultCode, const QString& subject) {
    QString s;
    switch (resultCode) {
        // Extended codes with a cause of their own; the rest go by their primary code.
        case SQLITE_IOERR_SHORT_READ:
            s = u"%1 beklenenden kısa; dosya yarıda kesilmiş olabilir."_s;
            break;
        // By its primary code this would be reported as a disk error, though memory ran out.
        case SQLITE_IOERR_NOMEM:
            s = u"%1 işlenirken bellek yetmedi."_s;
            break;
        case SQLITE_READONLY_DIRECTORY:
            s = u"%1 yazılamıyor: bulunduğu klasör salt okunur."_s;
            break;
        case SQLITE_CANTOPEN_ISDIR:
            s = u"%1 açılamıyor: bu adda bir klasör var."_s;
            break;
        default:
            break;
    }
    if (s.isEmpty()) {
        switch (resultCode & 0xff) {
            case SQLITE_CORRUPT:
                s = u"%1 bozuk; bazı bölümleri okunamıyor."_s;
                break;
            case SQLITE_NOTADB:
                s = u"%1 geçerli bir veritabanı değil: başı bozuk ya da başka türden bir dosya."_s;
                break;
            case SQLITE_FULL:
                s = u"%1 yazılamıyor: disk dolu ya da dosya en büyük boyutuna ulaştı."_s;
                break;
            case SQLITE_READONLY:
                s = u"%1 salt okunur; değişiklik yazılamıyor."_s;
                break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
            case SQLITE_PROTOCOL:
                s = u"%1 başka bir program tarafından kullanılıyor (kilitli); biraz sonra "
                    "yeniden deneyin."_s;
                break;
            case SQLITE_IOERR:
                s = u"%1 okunurken ya da yazılırken disk hatası oluştu."_s;
                break;
            case SQLITE_CANTOPEN:
                s = u"%1 açılamıyor: dosya ya da bulunduğu klasör yok, ya da erişim izni yok."_s;
                break;
            case SQLITE_PERM:
            case SQLITE_AUTH:
                s = u"%1 için erişim izni yok."_s;
                break;
            case SQLITE_NOMEM:
                s = u"%1 işlenirken bellek yetmedi."_s;
                break;
            case SQLITE_CONSTRAINT:
                s = u"%1 değiştirilemedi: değişiklik veritabanının kurallarına uymuyor."_s;
                break;
            case SQLITE_TOOBIG:
                s = u"%1 değiştirilemedi: kayıt veritabanının sınırı için çok büyük."_s;
                break;
            case SQLITE_INTERRUPT:
            case SQLITE_ABORT:
                s = u"%1 üzerindeki işlem yarıda kesildi."_s;
                break;
            case SQLITE_SCHEMA:
                s = u"%1 başka bir program tarafından değiştirildi; işlemi yeniden deneyin."_s;
                break;
            // Plain SQL errors land here too, so there is a sentence for every code.
            default:
                s = u"%1 kullanılırken bir veritabanı hatası oluştu."_s;
                break;
        }
    }
    return s.arg(subject);
}

QString detailLine(const QString& detail) {
    return kDetail + detail;
}

QString failureMessage(int resultCode, const QString& subject, const QString& detail) {
    const QString sentence = failureSentence(resultCode, subject);
    return detail.isEmpty() ? sentence : sentence + u'\n' + detailLine(detail);
}

Error failure(int resultCode, const QString& subject, const QString& detail) {
    // The code is kept whole, since isDamage() needs the extended part.
    return Error{failureMessage(resultCode, subject, detail), resultCode};
}

QString engineDetail(sqlite3* db, int resultCode) {
    // Without a handle there is just the general text for the code.
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    return QString::fromUtf8(text) + u" (SQLite kodu "_s + QString::number(resultCode) + u')';
}

// Adding "B." to "A.\nAyrıntı: x" gives "A. B.\nAyrıntı: x". Without a detail line the sentence
// goes to the end, and an empty message becomes the sentence alone.
QString withSentence(const QString& message, const QString& sentence) {
    const qsizetype at = message.lastIndexOf(u'\n' + kDetail);
    if (at < 0) return message.isEmpty() ? sentence : message + u' ' + sentence;
    return message.left(at) + u' ' + sentence + message.mid(at);
}

Error withSentence(Error error, const QString& sentence) {
    error.message = withSentence(error.message, sentence);
    return error;
}

QString withDetailOf(const QString& message, const QString& from) {
    const qsizetype at = from.lastIndexOf(u'\n' + kDetail);
    // The part taken from the other message starts at its newline, so none is added.
    return at < 0 ? message : message + from.mid(at);
}

// The short read is compared by full code, because its primary code SQLITE_IOERR also covers
// failures that say nothing about the content.
bool isDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
           resultCode == SQLITE_IOERR_SHORT_READ;
}

// Lists the codes that are not the file's fault; a code not named here counts as a file failure.
// Connection::readFailure() notes a read by this answer, and a noted read keeps a Transaction from
// committing.
bool isFileFailure(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
        case SQLITE_ERROR:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_MISUSE:
        case SQLITE_RANGE:
        case SQLITE_TOOBIG:
            return false;
        default:
            return true;
    }
}

}  // namespace lumora::db

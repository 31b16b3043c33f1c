/*
 * Chooses a Turkish sentence for a failed file operation in two stages, first by the system's
 * error number and then by Qt's error kind. The message function puts the technical detail on a
 * second line under that sentence.
 */
#include "pages/filefailuretext.h"

#include "db/failuretext.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace lumora::pages {

QString fileFailureSentence(QFileDevice::FileError error, int systemError) {
    // The system's number wins when it is listed: ENOSPC together with WriteError gives the
    // sentence about the full disk, not the general one about writing.
    switch (systemError) {
        case ENOSPC:
        // A used-up disk quota is told in the same words as a full disk.
        case EDQUOT:
            return u"Diskte yer kalmadı."_s;
        case EFBIG:
            return u"Dosya, izin verilen en büyük boyutu aşıyor."_s;
        case EROFS:
            return u"Disk salt okunur; üzerine yazılamıyor."_s;
        case EACCES:
        case EPERM:
            return u"Yazma izni yok: klasörün ve dosyanın yazılabilir olduğunu denetleyin."_s;
        case EIO:
            return u"Disk okunurken ya da yazılırken bir giriş/çıkış hatası oluştu."_s;
        case ENOENT:
        case ENOTDIR:
            return u"Dosya ya da bulunduğu klasör yok."_s;
        case EISDIR:
            return u"Bu adda bir klasör var."_s;
        case EMFILE:
        case ENFILE:
            return u"Açık dosya sınırına ulaşıldı; başka programları kapatıp yeniden deneyin."_s;
        // Zero, meaning no system error was recorded, and numbers not listed above leave this
        // switch without a sentence and go on to Qt's kind.
        default:
            break;
    }
    switch (error) {
        case QFileDevice::OpenError:
            return u"Dosya açılamadı."_s;
        case QFileDevice::WriteError:
            return u"Dosyaya yazılamadı."_s;
        case QFileDevice::ReadError:
            return u"Dosya okunamadı."_s;
        case QFileDevice::PermissionsError:
            return u"Erişim izni yok."_s;
        case QFileDevice::ResizeError:
            return u"Dosyanın boyutu değiştirilemedi."_s;
        case QFileDevice::RenameError:
        case QFileDevice::CopyError:
            return u"Yeni dosya eskisinin yerine konamadı."_s;
        case QFileDevice::RemoveError:
            return u"Dosya silinemedi."_s;
        // Catches the remaining kinds, NoError among them, so the caller gets a sentence for every
        // combination.
        default:
            return u"Dosya işlemi tamamlanamadı."_s;
    }
}

QString fileFailureMessage(QFileDevice::FileError error, int systemError, const QString& detail) {
    const QString sentence = fileFailureSentence(error, systemError);
    return detail.isEmpty() ? sentence : sentence + u'\n' + db::detailLine(detail);
}

}  // namespace lumora::pages

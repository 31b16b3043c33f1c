#include "programfolder/programfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace lumora::programfolder {

namespace {

const QString libraryName = u"kitaplar.nd"_s;
const QString pagesName = u"OKU"_s;
const QString notesName = u"Notlar/notlar.nd"_s;
// Hashes of the shipped files as last copied; its presence marks a complete folder.
const QString stampName = u".kurulum"_s;

using Stamp = QMap<QString, QByteArray>;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool hasLibrary(const QString& folder) {
    return QFileInfo(folder + u'/' + libraryName).isFile();
}

bool isUnder(const QString& path, const QStringList& prefixes) {
    QString p = QFileInfo(path).canonicalFilePath();
    if (p.isEmpty()) p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& prefix : prefixes) {
        QString c = QFileInfo(prefix).canonicalFilePath();
        if (c.isEmpty()) c = QDir::cleanPath(prefix);
        if (p == c || p.startsWith(c.endsWith(u'/') ? c : c + u'/')) return true;
    }
    return false;
}

// The files an install ships and each user gets a copy of: the library and
// the page folder. The notes file is only ever added, never replaced.
QStringList shippedFiles(const QString& installed) {
    QStringList files;
    if (hasLibrary(installed)) files << libraryName;
    const QDir root(installed);
    QDirIterator it(installed + u'/' + pagesName, QDir::Files, QDirIterator::Subdirectories);
    QStringList pages;
    while (it.hasNext()) pages << root.relativeFilePath(it.next());
    pages.sort();
    return files + pages;
}

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return {};
    return hash.result().toHex();
}

Stamp readStamp(const QString& folder) {
    Stamp stamp;
    QFile f(folder + u'/' + stampName);
    if (!f.open(QIODevice::ReadOnly)) return stamp;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0) stamp.insert(QString::fromUtf8(line.mid(space + 1)), line.left(space));
    }
    return stamp;
}

bool writeStamp(const QString& folder, const Stamp& stamp) {
    QSaveFile f(folder + u'/' + stampName);
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (auto it = stamp.cbegin(); it != stamp.cend(); ++it)
        f.write(it.value() + ' ' + it.key().toUtf8() + '\n');
    return f.commit();
}

// Copies src to dst through a temporary file beside dst, so dst is either
// the old file or the whole new one. With replace false an existing dst
// (one made meanwhile by another program) is kept.
bool copyFile(const QString& src, const QString& dst, bool replace) {
    if (!QDir().mkpath(QFileInfo(dst).absolutePath())) return false;
    const QString temp = dst + u".yeni"_s;
    QFile::remove(temp);
    if (!QFile::copy(src, temp)) return false;
    // The user's copy is the user's to write, whatever the installed mode.
    QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    bool placed = false;
    if (replace)
        placed = std::rename(QFile::encodeName(temp).constData(),
                             QFile::encodeName(dst).constData()) == 0;
    else
        placed = QFile::rename(temp, dst) || QFileInfo::exists(dst);
    QFile::remove(temp);
    return placed;
}

QString copyFailure(const QString& src, const QString& folder) {
    return u"%1 dosyası %2 klasörüne kopyalanamadı."_s.arg(native(src), native(folder));
}

// Brings a per-user folder up to date with the installed one: missing files
// copied, shipped files that changed in the install replaced, the notes file
// added when missing. Returns an error message, or an empty string. Sets
// libraryReplaced when a library copied earlier gave way to a newer one.
QString refresh(const QString& folder, const QString& installed, bool& libraryReplaced) {
    const Stamp old = readStamp(folder);
    Stamp stamp = old;
    for (const QString& rel : shippedFiles(installed)) {
        const QString src = installed + u'/' + rel;
        const QString dst = folder + u'/' + rel;
        const QByteArray hash = hashOf(src);
        if (hash.isEmpty()) return u"%1 okunamadı."_s.arg(native(src));
        stamp.insert(rel, hash);
        const bool present = QFileInfo::exists(dst);
        if (present && old.value(rel) == hash) continue;
        if (present && !old.contains(rel) && hashOf(dst) == hash) continue;
        if (rel == libraryName) {
            // A journal of the old library must not be played into the new one.
            for (const QString& leftover : {u"-journal"_s, u"-wal"_s, u"-shm"_s})
                QFile::remove(dst + leftover);
        }
        if (!copyFile(src, dst, true)) return copyFailure(src, QFileInfo(dst).absolutePath());
        if (rel == libraryName && present && old.contains(rel)) libraryReplaced = true;
    }
    if (!QDir().mkpath(folder + u"/Notlar"_s))
        return u"%1 klasörü oluşturulamadı."_s.arg(native(folder + u"/Notlar"_s));
    // The installed empty notes file, where the user has none; without one
    // the notebook makes the file when it first opens it.
    const QString notesTemplate = installed + u'/' + notesName;
    const QString notes = folder + u'/' + notesName;
    if (QFileInfo::exists(notesTemplate) && !QFileInfo::exists(notes) &&
        !QFileInfo(notes).isSymLink() && !copyFile(notesTemplate, notes, false))
        return copyFailure(notesTemplate, folder + u"/Notlar"_s);
    if ((stamp != old || !QFileInfo::exists(folder + u'/' + stampName)) &&
        !writeStamp(folder, stamp))
        return u"%1 yazılamadı."_s.arg(native(folder + u'/' + stampName));
    return {};
}

QString dataHomeOf(const Options& options) {
    if (!options.dataHome.isEmpty()) return options.dataHome;
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(env)) return env;
    return QDir::homePath() + u"/.local/share"_s;
}

Choice failed(const QString& folder, const QString& why) {
    Choice c;
    c.error = u"Kişisel program klasörü hazırlanamadı:\n%1\n%2"_s.arg(native(folder), why);
    return c;
}

}  // namespace

QString installedFolder(const QString& exeDir) {
    if (hasLibrary(exeDir)) return exeDir;
    // PREFIX/lib/lumora holds the executables, PREFIX/share/lumora the rest.
    const QDir exe(exeDir);
    const QString shared = QDir::cleanPath(exe.absoluteFilePath(u"../../share/lumora"_s));
    if (QFileInfo(exe.absolutePath()).fileName() == u"lumora"_s && hasLibrary(shared))
        return shared;
    return exeDir;
}

QString userFolder(const Options& options) {
    return QDir::cleanPath(dataHomeOf(options) + u"/lumora"_s);
}

bool usesInstalledFolder(const QString& exeDir, const Options& options) {
    const QString installed = installedFolder(exeDir);
    // Without a library there is nothing to copy; the programs report it there.
    if (!hasLibrary(installed)) return true;
    return QFileInfo(installed).isWritable() && !isUnder(installed, options.systemPrefixes);
}

QString folderFor(const QString& exeDir, const Options& options) {
    return usesInstalledFolder(exeDir, options) ? installedFolder(exeDir) : userFolder(options);
}

Choice prepare(const QString& exeDir, const Options& options) {
    const QString installed = installedFolder(exeDir);
    if (usesInstalledFolder(exeDir, options)) return Choice{installed, {}, {}};

    const QString dataHome = QDir::cleanPath(dataHomeOf(options));
    const QString folder = userFolder(options);
    if (!QDir().mkpath(dataHome) || !QFileInfo(dataHome).isDir())
        return failed(folder, u"%1 klasörü oluşturulamadı."_s.arg(native(dataHome)));
    // One program at a time makes or refreshes the folder; the others then
    // find it done (and give no second notice).
    QLockFile lock(dataHome + u"/.lumora.lock"_s);
    lock.setStaleLockTime(120000);
    if (!lock.tryLock(60000))
        return failed(folder, u"Klasör başka bir program tarafından hazırlanıyor."_s);

    if (!QFileInfo::exists(folder)) {
        // Made whole in a temporary folder and then put in place, so a cut
        // short first start leaves nothing that would be taken as complete.
        QTemporaryDir temp(dataHome + u"/.lumora-XXXXXX"_s);
        if (!temp.isValid())
            return failed(folder, u"%1 klasörüne yazılamıyor."_s.arg(native(dataHome)));
        bool replaced = false;
        const QString why = refresh(temp.path(), installed, replaced);
        if (!why.isEmpty()) return failed(folder, why);
        if (std::rename(QFile::encodeName(temp.path()).constData(),
                        QFile::encodeName(folder).constData()) != 0)
            return failed(folder, u"Klasör yerine konamadı."_s);
        temp.setAutoRemove(false);
        return Choice{folder, {}, {}};
    }
    if (!QFileInfo(folder).isDir())
        return failed(folder, u"Bu adda bir dosya var; klasör oluşturulamıyor."_s);

    bool replaced = false;
    const QString why = refresh(folder, installed, replaced);
    if (!why.isEmpty()) return failed(folder, why);
    Choice c{folder, {}, {}};
    if (replaced)
        c.notice =
            u"Kitaplık güncellendi: programla gelen yeni kitaplık kişisel program klasörünüze "
            "kopyalandı.\nNotlarınız olduğu gibi korundu; LumoraTek'in gösterim sayıları "
            "yeniden başlar.\n%1"_s.arg(native(folder));
    return c;
}

}  // namespace lumora::programfolder

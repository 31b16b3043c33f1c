/*
 * Checks the two ways a finished temporary file gets its final name: replaceFile overwrites an
 * existing target, while placeFileIfMissing leaves one alone. The tests write short marker texts
 * into a fresh QTemporaryDir and read the target back to see which text won. The temporary has to
 * be gone afterwards even when its content was not used.
 */
#include "files/filereplace.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora::files;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

}  // namespace

TEST(FileReplace, ReplacesTheTargetOrKeepsItAndDropsTheTemporary) {
    QTemporaryDir dir;
    const QString temp = dir.filePath(u"a.yeni"_s), target = dir.filePath(u"a"_s);
    writeFile(target, "old");
    writeFile(temp, "new");
    EXPECT_TRUE(replaceFile(temp, target).ok());
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(QFile::exists(temp));

    // A directory in the way cannot be replaced by a file.
    const QString busy = dir.filePath(u"klasör"_s);
    ASSERT_TRUE(QDir().mkpath(busy + u"/iç"_s));
    writeFile(temp, "new");
    const auto failed = replaceFile(temp, busy);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(
        failed.error().message.startsWith(QDir::toNativeSeparators(busy) + u" yerine konamadı: "_s))
        << failed.error().message.toStdString();
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(QFileInfo(busy).isDir());
}

TEST(FileReplace, PlacesOnlyWhereNothingIs) {
    QTemporaryDir dir;
    const QString temp = dir.filePath(u"n.yeni"_s), target = dir.filePath(u"n"_s);
    writeFile(temp, "first");
    auto placed = placeFileIfMissing(temp, target);
    ASSERT_TRUE(placed.ok());
    EXPECT_TRUE(*placed);
    writeFile(temp, "second");
    placed = placeFileIfMissing(temp, target);
    ASSERT_TRUE(placed.ok());
    // An occupied name is no error: the result is ok but holds false, the target keeps "first" and
    // the temporary with "second" is dropped.
    EXPECT_FALSE(*placed);
    EXPECT_EQ(readFile(target), "first");
    EXPECT_FALSE(QFile::exists(temp));
}

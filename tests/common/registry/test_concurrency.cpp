/*
 * Starts this same test program twice in writer mode on one database and then reads the results in
 * the parent. Each writer uses its own prefix, a0 to a149 and b0 to b149, so a missing number
 * means a lost write.
 */
#include "registryfixture.h"

#include <QCoreApplication>
#include <QProcess>

using namespace Qt::StringLiterals;
using namespace lumora::reg;

// Two processes write into one key at the same time; every write survives.
TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kCount = 150;
    const QStringList prefixes{u"a"_s, u"b"_s};
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString& prefix : prefixes) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {u"--writer"_s, dir.path(), prefix, QString::number(kCount)});
        ASSERT_TRUE(p->waitForStarted());
        writers.push_back(std::move(p));
    }
    // Waiting for one writer doesn't hold up the other; both are already running.
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }

    const QString path = u"software\\lumora\\YARIŞ"_s;
    for (const QString& prefix : prefixes)
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(api->AnahtarDegerOku(path, prefix + QString::number(i)), QVariant(i))
                << prefix.toStdString() << i;
    // Both writers set this one value, so either prefix may be last.
    EXPECT_TRUE(prefixes.contains(api->AnahtarDegerOku(path, u"Son"_s).toString()));
}

// lumora-cli config against a registry store in a temporary configuration
// folder: a round trip of the update settings, what the program then reads,
// and the command lines it refuses.
#include "registry/reg_api.h"
#include "registry/registrystore.h"
#include "support/programrun.h"
#include "update/updatesettings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

struct Step {
    QStringList args;  // after "config"
    int exitCode;
    QString out;
};

class CliConfig : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Exit code, stdout and stderr of lumora-cli config ARGS with
    // XDG_CONFIG_HOME set to configHome.
    std::tuple<int, QString, QString> config(const QStringList& args, const QString& configHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, configHome);
        auto r = lumora::testsupport::runCli(QStringList{u"config"_s} + args, env);
        return {r.exitCode, r.out, r.err};
    }

    QTemporaryDir dir;
};

TEST_F(CliConfig, SetGetUnsetRoundTrip) {
    const Step steps[] = {
        {{u"get"_s, u"update.server"_s}, 1, {}},
        {{u"set"_s, u"update.server"_s, u"http://guncelleme.example"_s}, 0, {}},
        {{u"set"_s, u"update.website"_s, u"www.ornek.example"_s}, 0, {}},
        {{u"get"_s, u"update.server"_s}, 0, u"http://guncelleme.example\n"_s},
        {{u"get"_s, u"--"_s, u"update.website"_s}, 0, u"www.ornek.example\n"_s},
        {{u"set"_s, u"update.server"_s, u"guncelleme2.example"_s}, 0, {}},
        {{u"get"_s, u"update.server"_s}, 0, u"guncelleme2.example\n"_s},
        {{u"unset"_s, u"update.server"_s}, 0, {}},
        {{u"get"_s, u"update.server"_s}, 1, {}},
        {{u"unset"_s, u"update.server"_s}, 0, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(qPrintable(s.args.join(u' ')));
        const auto [code, out, err] = config(s.args, dir.path());
        EXPECT_EQ(code, s.exitCode) << qPrintable(err);
        EXPECT_EQ(out, s.out);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
    }
    // What the update check of the program reads from the same store.
    lumora::reg::RegistryStore store(dir.path() + u"/lumora/registry.db"_s,
                                     dir.path() + u"/autostart"_s);
    lumora::reg::reg_api api(store);
    const auto settings = lumora::update::UpdateSettings::fromRegistry(api);
    EXPECT_TRUE(settings.server.isEmpty());
    EXPECT_EQ(settings.webSite, u"www.ornek.example"_s);
}

TEST_F(CliConfig, RefusedCommandLines) {
    const QStringList cases[] = {
        {},
        {u"get"_s},
        {u"read"_s, u"update.server"_s},
        {u"get"_s, u"update.sunucu"_s},
        {u"get"_s, u"SOFTWARE\\Lumora\\LumoraKey"_s},
        {u"set"_s, u"update.server"_s},
        {u"set"_s, u"update.server"_s, u"  "_s},
        {u"get"_s, u"update.server"_s, u"fazla"_s},
        {u"get"_s, u"--bogus"_s, u"update.server"_s},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(qPrintable(args.join(u' ')));
        const auto [code, out, err] = config(args, dir.path());
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(out.isEmpty());
        EXPECT_TRUE(err.contains(u"Kullanım: lumora-cli"_s)) << qPrintable(err);
    }
    // A configuration folder that is a file: the store does not open.
    const QString notAFolder = dir.path() + u"/dosya"_s;
    QFile f(notAFolder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const auto [code, out, err] =
        config({u"set"_s, u"update.server"_s, u"http://g.example"_s}, notAFolder);
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(err.isEmpty());
}

}  // namespace

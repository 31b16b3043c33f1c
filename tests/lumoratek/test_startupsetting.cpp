#include "lumoratek/core/startupsetting.h"
#include "tekenv.h"

#include <gtest/gtest.h>
#include <QFile>

using lumora::reg::RegistryStore;
using lumora::reg::RegValue;
using lumora::tek::StartupSetting;
using RunChange = StartupSetting::RunChange;
using namespace Qt::StringLiterals;

namespace {

class StartupSettingTest : public ::testing::Test {
  protected:
    // The value as stored, with its kind, so a rewrite of the same text shows.
    RegValue stored(const QString& keyPath, const QString& name) {
        lumora::reg::RegKey key;
        RegValue value;
        env.store->openKey(lumora::reg::HKEY_CURRENT_USER, keyPath, &key);
        env.store->queryValue(key, name, &value);
        return value;
    }
    RegValue startUp() { return stored(StartupSetting::paramKey(), u"StartUp"_s); }
    QString runValue() {
        return env.api->AnahtarDegerOku(RegistryStore::runKeyPath(), u"LumoraTek"_s).toString();
    }
    void setStartUp(const QVariant& value, int kind) {
        env.api->AnahtarOlustur(StartupSetting::paramKey(), lumora::reg::HKEY_CURRENT_USER);
        env.api->AnahtarDegerYaz(StartupSetting::paramKey(), u"StartUp"_s, value, kind);
    }
    void setRunValue(const QString& path) {
        env.api->AnahtarDegerYaz(RegistryStore::runKeyPath(), u"LumoraTek"_s, path, 1);
    }

    TekEnv env;
};

TEST_F(StartupSettingTest, FirstRunTicksWritesStartUpAndEntersTheProgram) {
    StartupSetting setting(*env.api, env.programPath());
    EXPECT_TRUE(setting.load());
    EXPECT_EQ(startUp().kind, 1);
    EXPECT_EQ(startUp().data.toString(), u"1"_s);
    EXPECT_EQ(runValue(), env.programPath());

    // The desktop starts the program at the next logon.
    QFile entry(env.autostartFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(u"Exec="_s + env.programPath())) << text.toStdString();
    EXPECT_FALSE(setting.unload());
}

TEST_F(StartupSettingTest, StartUpZeroLeavesTheRunValueAlone) {
    setStartUp(u"0"_s, 1);
    setRunValue(u"/elsewhere/lumoratek"_s);
    StartupSetting setting(*env.api, env.programPath());
    EXPECT_FALSE(setting.load());
    EXPECT_EQ(runValue(), u"/elsewhere/lumoratek"_s);
    EXPECT_FALSE(setting.unload());
    EXPECT_EQ(startUp().data.toString(), u"0"_s);
}

TEST_F(StartupSettingTest, StoredValueGivesTheTick) {
    const struct {
        QVariant value;
        int kind;
        bool ticked;
    } cases[] = {
        {u"1"_s, 1, true},     {u"0"_s, 1, false}, {u" 2"_s, 1, true}, {u"00"_s, 1, false},
        {u"evet"_s, 1, false}, {1, 4, true},       {0, 4, false},
    };
    for (const auto& c : cases) {
        setStartUp(c.value, c.kind);
        StartupSetting setting(*env.api, env.programPath());
        EXPECT_EQ(setting.load(), c.ticked) << c.value.toString().toStdString();
        EXPECT_FALSE(QFile::exists(env.autostartFile()));
    }
}

TEST_F(StartupSettingTest, TogglingTwiceWritesNothingAtTheEnd) {
    // A number value: a rewrite would turn it into the text "1".
    setStartUp(1, 4);
    setRunValue(env.programPath());
    StartupSetting setting(*env.api, env.programPath());
    ASSERT_TRUE(setting.load());

    EXPECT_EQ(setting.toggle(), RunChange::Deleted);
    EXPECT_FALSE(QFile::exists(env.autostartFile()));
    EXPECT_EQ(setting.toggle(), RunChange::Written);
    EXPECT_TRUE(QFile::exists(env.autostartFile()));

    EXPECT_FALSE(setting.unload());
    EXPECT_EQ(startUp().kind, 4);
}

TEST_F(StartupSettingTest, UntickingIsRememberedAtUnload) {
    setStartUp(u"1"_s, 1);
    {
        StartupSetting setting(*env.api, env.programPath());
        ASSERT_TRUE(setting.load());
        // No Run value exists (removed by another tool): nothing to delete.
        EXPECT_EQ(setting.toggle(), RunChange::None);
        EXPECT_TRUE(setting.unload());
    }
    EXPECT_EQ(startUp().data.toString(), u"0"_s);
    StartupSetting next(*env.api, env.programPath());
    EXPECT_FALSE(next.load());
    EXPECT_FALSE(QFile::exists(env.autostartFile()));
}

TEST_F(StartupSettingTest, RunValueFollowsTheProgramPath) {
    setStartUp(u"1"_s, 1);
    StartupSetting setting(*env.api, env.programPath());
    setting.load();

    // Already entered with this path: nothing written.
    setRunValue(env.programPath());
    EXPECT_EQ(setting.CreateRunAtOnce(true), RunChange::None);
    // The program moved: the value gets the new path.
    setRunValue(u"/old/folder/lumoratek"_s);
    EXPECT_EQ(setting.CreateRunAtOnce(true), RunChange::Written);
    EXPECT_EQ(runValue(), env.programPath());
    // Unticking removes a value even when it names another folder.
    setRunValue(u"/old/folder/lumoratek"_s);
    EXPECT_EQ(setting.CreateRunAtOnce(false), RunChange::Deleted);
    EXPECT_TRUE(runValue().isEmpty());
    EXPECT_FALSE(QFile::exists(env.autostartFile()));
}

TEST_F(StartupSettingTest, MissingStartUpAtUnloadIsWritten) {
    // Removed while running: the unticked state is kept, so the next start is
    // not taken for a first run that would enter the program again.
    setStartUp(u"1"_s, 1);
    StartupSetting setting(*env.api, env.programPath());
    setting.load();
    setting.toggle();
    env.api->DegerSil(lumora::reg::HKEY_CURRENT_USER, StartupSetting::paramKey(), u"StartUp"_s);
    EXPECT_TRUE(setting.unload());
    EXPECT_EQ(startUp().data.toString(), u"0"_s);
}

}  // namespace

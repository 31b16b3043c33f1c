/*
 * Checks the night mode switch: it is off by default, shared through the store file, and on only
 * for a stored 1.
 */
#include "registry/nightmodesetting.h"
#include "registryfixture.h"

using namespace Qt::StringLiterals;
using namespace lumora::reg;

TEST_F(RegistryTest, NightModeIsOffUntilSwitchedOnAndKeepsTheLastChoice) {
    EXPECT_FALSE(readNightMode(*api));
    writeNightMode(*api, true);
    EXPECT_TRUE(readNightMode(*api));
    // Another program's connection to the same store sees it.
    RegistryStore other;
    reg_api otherApi(other);
    EXPECT_TRUE(readNightMode(otherApi));
    writeNightMode(*api, false);
    EXPECT_FALSE(readNightMode(otherApi));
}

// Text is trimmed and then has to be exactly 1: " 1 " is on, "11" is off. The number 1 counts as
// well.
TEST_F(RegistryTest, NightModeReadsOnlyAOneAsOn) {
    const QString key = u"SOFTWARE\\Lumora\\Settings"_s;
    struct Case {
        QVariant stored;
        int kind;
        bool on;
    } const cases[] = {
        {u"1"_s, 1, true}, {u" 1 "_s, 1, true}, {1, 4, true},          {u"0"_s, 1, false},
        {u""_s, 1, false}, {u"11"_s, 1, false}, {u"evet"_s, 1, false},
    };
    api->AnahtarOlustur(key, HKEY_CURRENT_USER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // The rows reuse one value name, so each write replaces the former value and its kind.
        api->AnahtarDegerYaz(key, u"GeceModu"_s, c.stored, c.kind);
        EXPECT_EQ(readNightMode(*api), c.on);
    }
}

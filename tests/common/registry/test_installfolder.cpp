/*
 * Checks when a start writes the install folder into the registry: paths are compared with outer
 * spaces ignored, but a new one is stored exactly as given.
 */
#include "registry/installfolderrecord.h"
#include "registryfixture.h"

using namespace Qt::StringLiterals;
using namespace lumora::reg;

// Each row gets a database of its own, so no row sees another's value. "/eski/yer" against
// "/opt/lumora" writes, while "  /opt/lumora  " against "/opt/lumora" does not and keeps its
// stored spaces.
TEST_F(RegistryTest, InstallFolderIsRecordedWhenItDiffers) {
    const QString key = u"SOFTWARE\\Lumora\\LumoraKey"_s;
    struct Case {
        const char* what;
        QVariant stored;  // invalid: no value yet
        QString folder;
        bool writes;
        QString after;
    } const cases[] = {
        {"first start", {}, u"/opt/lumora"_s, true, u"/opt/lumora"_s},
        {"first start, untrimmed", {}, u" /opt/lumora "_s, true, u" /opt/lumora "_s},
        {"same folder", u"/opt/lumora"_s, u"/opt/lumora"_s, false, u"/opt/lumora"_s},
        {"same, spaces stored", u"  /opt/lumora  "_s, u"/opt/lumora"_s, false,
         u"  /opt/lumora  "_s},
        {"same, spaces given", u"/opt/lumora"_s, u" /opt/lumora "_s, false, u"/opt/lumora"_s},
        {"moved", u"/eski/yer"_s, u"/opt/lumora"_s, true, u"/opt/lumora"_s},
        {"moved, number stored", 7, u"/opt/lumora"_s, true, u"/opt/lumora"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegistryStore fresh(dir.path() + u"/"_s + QString::fromUtf8(c.what) + u".db"_s,
                            dir.path() + u"/autostart"_s);
        reg_api regs(fresh);
        // Rows without a stored value also start without the key, so recording has to create it.
        if (c.stored.isValid()) {
            regs.AnahtarOlustur(key, HKEY_CURRENT_USER);
            // Kind 4 stores a number and kind 1 a text.
            regs.AnahtarDegerYaz(key, u"LumoraKey"_s, c.stored,
                                 c.stored.typeId() == QMetaType::Int ? 4 : 1);
        }
        EXPECT_EQ(recordInstallFolder(regs, c.folder), c.writes);
        EXPECT_EQ(regs.AnahtarDegerOku(key, u"LumoraKey"_s), QVariant(c.after));
    }
}

TEST_F(RegistryTest, InstallFolderRecordSurvivesARefusingStore) {
    // No folder can be made under /proc, not even by root, so the store stays closed.
    RegistryStore broken(u"/proc/lumora-yok/registry.db"_s, dir.path() + u"/autostart"_s);
    ASSERT_FALSE(broken.isOpen());
    reg_api regs(broken);
    // The call only has to return without harm; the read below shows that nothing was kept.
    recordInstallFolder(regs, u"/opt/lumora"_s);
    EXPECT_FALSE(regs.AnahtarDegerOku(u"SOFTWARE\\Lumora\\LumoraKey"_s, u"LumoraKey"_s).isValid());
}

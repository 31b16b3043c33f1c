/*
 * Checks the saved reading position, window places and font size, from an empty store through a
 * reopened one to values that do not parse. The readers answer with an empty optional where
 * nothing usable is stored; resume alone has a default.
 */
#include "registry/readerstate.h"
#include "registryfixture.h"

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using lumora::reg::ReaderState;

TEST_F(RegistryTest, ReaderStateIsEmptyUntilWritten) {
    const ReaderState state(*api);
    // Resuming is on until it is switched off; the other settings start out empty.
    EXPECT_TRUE(state.resume());
    EXPECT_FALSE(state.fontSize());
    EXPECT_FALSE(state.windowPlace(u"KitaplarMDI"_s));
    EXPECT_FALSE(state.openTopic());
}

TEST_F(RegistryTest, ReaderStateRoundTrips) {
    {
        ReaderState state(*api);
        state.setResume(false);
        state.setFontSize(20);
        // A negative left edge is valid, as on a screen left of the main one, and must survive
        // being stored as text.
        state.setWindowPlace(u"KitaplarMDI"_s, {QRect(-10, 20, 800, 600), u"HDMI-1"_s, true});
        state.setWindowPlace(u"frm_Arama"_s, {QRect(0, 0, 300, 500), QString(), false});
        state.setOpenTopic({u"İslâm Düşüncesi "_s, u"42"_s, 1234});
    }
    // Read back through a store opened again on the same file.
    api.reset();
    // The API object on the old store is already gone at this point. Values found from here on can
    // only come from the file.
    store = std::make_unique<lumora::reg::RegistryStore>();
    api = std::make_unique<lumora::reg::reg_api>(*store);
    ReaderState state(*api);
    EXPECT_FALSE(state.resume());
    EXPECT_EQ(state.fontSize(), 20);
    EXPECT_EQ(state.windowPlace(u"KitaplarMDI"_s),
              ReaderState::WindowPlace({QRect(-10, 20, 800, 600), u"HDMI-1"_s, true}));
    EXPECT_EQ(state.windowPlace(u"frm_Arama"_s),
              ReaderState::WindowPlace({QRect(0, 0, 300, 500), QString(), false}));
    // A window that was never saved stays empty even though others have places.
    EXPECT_FALSE(state.windowPlace(u"frm_IcerikCopy"_s));
    EXPECT_EQ(state.openTopic(), ReaderState::OpenTopic({u"İslâm Düşüncesi "_s, u"42"_s, 1234}));

    state.clearOpenTopic();
    EXPECT_FALSE(state.openTopic());
    state.setResume(true);
    EXPECT_TRUE(state.resume());
}

TEST_F(RegistryTest, ReaderStateIgnoresDamagedValues) {
    ReaderState state(*api);
    api->AnahtarOlustur(ReaderState::key(), lumora::reg::HKEY_CURRENT_USER);
    // In turn: too few fields, letters, a zero where a size belongs, and one field too many. Each
    // makes the whole place empty, with no partial result.
    for (const QString& bad : {u"1 2 3"_s, u"a b c d 0"_s, u"1 2 0 5 0"_s, u"1 2 3 4 5 6"_s}) {
        api->AnahtarDegerYaz(ReaderState::key(), u"KitaplarMDIPlace"_s, bad, 1);
        EXPECT_FALSE(state.windowPlace(u"KitaplarMDI"_s)) << bad.toStdString();
    }
    // A font size has to be a number above zero.
    for (const QString& bad : {u""_s, u"büyük"_s, u"-3"_s, u"0"_s}) {
        api->AnahtarDegerYaz(ReaderState::key(), u"FontSize"_s, bad, 1);
        EXPECT_FALSE(state.fontSize()) << bad.toStdString();
    }
}

#pragma once

// A program folder with a small library, and a main window on it that
// records its messages instead of showing them. Shared by the window tests.

#include "frm_arama.h"
#include "kitaplarmdi.h"
#include "reg_api.h"
#include "registrystore.h"
#include "samplelibrary.h"

#include <QList>
#include <QTemporaryDir>
#include <memory>

namespace lumora::testwindows {

using namespace Qt::StringLiterals;

// Messages the window would have shown.
struct Recorded {
    QList<Messenger::Message> messages;
};

class MainFixture {
  public:
    // withLibrary false: an empty program folder.
    explicit MainFixture(bool withLibrary = true) {
        folder = dir.path() + u"/Program Klasörü"_s;
        QDir().mkpath(folder);
        if (withLibrary) {
            testsupport::FixtureLibrary lib(folder);
            fillLibrary(lib);
        }
        store = std::make_unique<reg::RegistryStore>(dir.path() + u"/registry.db"_s,
                                                     dir.path() + u"/autostart"_s);
        api = std::make_unique<reg::reg_api>(*store);
        mdi =
            std::make_unique<KitaplarMDI>(folder, [](KitaplarMDI& m) { return new frm_Arama(m); });
        mdi->setRegistry(api.get());
        mdi->messenger().setHandler([this](QWidget*, const Messenger::Message& m) {
            recorded.messages.append(m);
            return QMessageBox::Ok;
        });
    }
    ~MainFixture() { mdi.reset(); }

    frm_Arama* arama() const { return static_cast<frm_Arama*>(mdi->browserWindow()); }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<reg::RegistryStore> store;
    std::unique_ptr<reg::reg_api> api;
    std::unique_ptr<KitaplarMDI> mdi;
    Recorded recorded;
};

}  // namespace lumora::testwindows

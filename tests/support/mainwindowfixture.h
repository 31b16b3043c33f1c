#pragma once

// The main window as the window tests open it: on a program folder, with a
// settings store of its own and its messages recorded instead of shown.
// Header only: the tests that use it link the window libraries themselves.

#include "browser/frm_arama.h"
#include "mainwindow/kitaplarmdi.h"
#include "registry/reg_api.h"
#include "registry/registrystore.h"

#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace lumora::testsupport {

// A temporary folder holding <name>, a program folder that `make` fills.
struct TemporaryProgramFolder {
    explicit TemporaryProgramFolder(const std::function<void(const QString& folder)>& make,
                                    const QString& name = QStringLiteral("Program"))
        : folder(dir.path() + u'/' + name) {
        make(folder);
    }

    QTemporaryDir dir;
    QString folder;
};

class RecordingMainWindow {
  public:
    // A main window on `folder`, its settings store in `storeFolder` (in a
    // temporary folder of its own when empty).
    explicit RecordingMainWindow(const QString& folder, const QString& storeFolder = {})
        : store(storePath(storeFolder) + QStringLiteral("/registry.db"),
                storePath(storeFolder) + QStringLiteral("/autostart")),
          api(store) {
        mdi =
            std::make_unique<KitaplarMDI>(folder, [](KitaplarMDI& k) { return new frm_Arama(k); });
        mdi->setRegistry(&api);
        mdi->messenger().setHandler([this](QWidget*, const Messenger::Message& m) {
            messages.append(m);
            return m.buttons.testFlag(QMessageBox::Cancel) ? answer : QMessageBox::Ok;
        });
    }
    // The window goes first: closing, it may still record a message.
    ~RecordingMainWindow() { mdi.reset(); }

    frm_Arama* arama() const { return static_cast<frm_Arama*>(mdi->browserWindow()); }

  private:
    QString storePath(const QString& storeFolder) const {
        return storeFolder.isEmpty() ? ownStoreFolder_.path() : storeFolder;
    }
    QTemporaryDir ownStoreFolder_;  // before the store, which it may hold

  public:
    reg::RegistryStore store;
    reg::reg_api api;
    std::unique_ptr<KitaplarMDI> mdi;
    QList<Messenger::Message> messages;
    // The answer to a question that can be cancelled; every other message is answered Ok.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

}  // namespace lumora::testsupport

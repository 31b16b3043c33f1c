#pragma once

#include <QObject>

class QUrl;

namespace lumora {

class KitaplarMDI;

namespace update {
class VersionChecker;
}

// The update check on the main window: its timer tmrVersion drives the
// checker, and a newer version is told in a message box, then its installer
// is handed to the content window's home view, which offers the download.
class UpdateNotice : public QObject {
    Q_OBJECT
  public:
    // Settings from the main window's registry. Make before load(), which
    // starts the timer.
    explicit UpdateNotice(KitaplarMDI& mdi);
    ~UpdateNotice() override;

    update::VersionChecker& checker() { return *checker_; }

  private:
    void announce(const QString& title, const QString& message, const QUrl& installer);

    KitaplarMDI& mdi_;
    update::VersionChecker* checker_;
};

}  // namespace lumora

#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <functional>

class QLabel;

namespace lumora {

// The splash window: logo, product name and two progress labels that the
// books tree fills while it is built. It stays current through explicit
// repaints, since the event loop does not run during the build.
class frmGiris : public QFrame {
    Q_OBJECT
  public:
    // onLoad runs in the load, after frmGirisYuk is set (the install-folder record).
    explicit frmGiris(std::function<void()> onLoad = {}, QWidget* parent = nullptr);
    ~frmGiris() override;

    // Load: sets frmGirisYuk, runs onLoad; shows the window (not modal),
    // centred on the screen, and paints it.
    void Form_Load();
    // Unload: clears frmGirisYuk and closes the window.
    void Form_Unload();

    // Label1 or Label2 with a new text, repainted at once.
    void setLabel1(const QString& text);
    // Label2 follows the topics; it changes at most once per frame (16 ms),
    // so a large library does not spend its start-up painting.
    void setLabel2(const QString& text);

    bool frmGirisYuk = false;
    QLabel* Label1;
    QLabel* Label2;

  private:
    std::function<void()> onLoad_;
    QElapsedTimer sinceRepaint_;
};

}  // namespace lumora

#pragma once

#include <QDialog>

class QLabel;

namespace lumora {

// The about window: the logo, "Nurdemli`nin", "Lumora" and the version.
// It has no commands; the reader closes it with its close box.
class frmHakkinda : public QDialog {
    Q_OBJECT
  public:
    explicit frmHakkinda(QWidget* parent = nullptr);

    // The "&Hakkında" menu command: shows the about window modally over
    // parent and unloads it once closed.
    static void showAbout(QWidget* parent);

    QLabel* imgLogo;
    QLabel* lblYazar;     // "Nurdemli`nin"
    QLabel* lblUrun;      // "Lumora"
    QLabel* lblVersiyon;  // "  Versiyon: " and the major.minor version
};

}  // namespace lumora

#pragma once

#include <QFrame>

class QPushButton;

namespace lumora {

// The stop panel fraStopper of the search tab, shown while a summary is
// built, with its button cmd_Stop "Özet Alma İşlemini Durdur".
class OzetStopper : public QFrame {
    Q_OBJECT
  public:
    explicit OzetStopper(QWidget* parent = nullptr);

    QPushButton* cmd_Stop;
    // Set by the button; cleared when the summary's page is written.
    bool OzetStop = false;
};

}  // namespace lumora

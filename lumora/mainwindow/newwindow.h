#pragma once

#include <QWidget>

namespace lumora {

// An extra content window as the main window's list of them sees it. The
// extra windows are made through KitaplarMDI::newWindowFactory. Closing one
// removes it: it empties its slot and deletes itself once its own work has
// ended, so nobody else deletes it.
class NewWindow : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    // Fills the window from the content window's page and shows it; slot is
    // its place in the main window's list (its tag).
    virtual void makeFrom(int slot) = 0;
    // Lays out its views from its own size.
    virtual void layoutViews() = 0;
};

}  // namespace lumora

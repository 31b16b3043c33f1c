#pragma once

#include <QStatusBar>

class QLabel;

namespace lumora {

// StatusBar1: three panels (1 names the active child window, 2 and 3 belong
// to the search) and a simple text, shown at the right.
class StatusPanels : public QStatusBar {
    Q_OBJECT
  public:
    explicit StatusPanels(QWidget* parent = nullptr);

    // n from 1 to 3; nullptr otherwise.
    QLabel* panel(int n) const;
    void setPanelText(int n, const QString& text);
    QString panelText(int n) const;
    void setPanelVisible(int n, bool visible);
    bool isPanelVisible(int n) const;

    void setSimpleText(const QString& text);
    QString simpleText() const;

  private:
    QLabel* panels_[3];
    QLabel* simple_;
};

}  // namespace lumora

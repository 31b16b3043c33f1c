#pragma once

#include "help/helptexts.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace lumora {

// The help window: three buttons (books, search, notebook) and one short
// text for each, on the tooltip-yellow background. Shown modally at the top
// right of the main window; the books and search buttons also switch the
// browser window to the matching tab.
class frm_yardim : public QDialog {
    Q_OBJECT
  public:
    // Selects a tab of the browser window: 0 books, 1 search.
    using TabSelector = std::function<void(int tab)>;

    // mainWindow: the window it is modal to and placed over. yardimFlag, when
    // given, mirrors `yardim` for the windows that read it. selectTab, when
    // given, switches the browser window's tab.
    explicit frm_yardim(QWidget* mainWindow, bool* yardimFlag = nullptr,
                        TabSelector selectTab = {});
    ~frm_yardim() override;

    // The "&Yardım" menu command: loads the help window, shows it modally
    // over mainWindow, unloads it once closed and then lets pending events run.
    static void showHelp(QWidget* mainWindow, bool* yardimFlag, TabSelector selectTab);

    // What a topic's button does, browser tab aside: heading and text shown,
    // the other texts hidden.
    void showTopic(HelpTopic topic);

    // True from the window's load until its unload.
    bool yardim = false;

    QLabel* lblBaslik;
    QPushButton* cmdKitap;
    QPushButton* cmdArama;
    QPushButton* cmdNot;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lblKBaslik;
    QLabel* lblIcerik;
    QLabel* lblKitaplar;
    QLabel* lblArama;
    QLabel* lblNotlar;

  public Q_SLOTS:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void placeOverMain();
    void setYardim(bool on);
    void buttonPressed(HelpTopic topic);

    bool* flag_;
    TabSelector selectTab_;
    QScrollArea* textArea_;
};

}  // namespace lumora

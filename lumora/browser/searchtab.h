#pragma once

#include "browser/resulttreefeed.h"
#include "search/pacer.h"
#include "search/runrecords.h"
#include "search/searchsession.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

namespace lumora {

class frm_Arama;
class KitaplarMDI;

class HitPageClick;
class OzetStopper;

// The controls of the search tab and what they do: Find and Stop, the
// options, the result tree's branches, re-ordering from the tree's popup
// menu (and the main window's hidden ordering menu), a click on a result,
// and the hidden rebuild of the special-word table. The controls sit on the
// browser window's panel pnl_Arama; the search itself is SearchSession's.
class SearchTab : public QObject {
    Q_OBJECT
  public:
    explicit SearchTab(frm_Arama& arama);
    ~SearchTab() override;

    // Controls, named as the window's designer named them.
    QPushButton* cmd_Bul;
    QPushButton* cmdDur;
    QGroupBox* Frame1;
    QCheckBox* chk_BKD;
    QCheckBox* chk_TMK;
    QCheckBox* chk_HPI;
    QCheckBox* chk_FindWith;
    QCheckBox* chk_ClearResult;
    QPushButton* cmd_KelimeKontOlustur;  // hidden
    OzetStopper* fraStopper;
    QMenu* mnu_Sonuc;  // popup of the result tree: the two orders
    // The last searches, from the arrow at the search box's right end (shown
    // once there is a search to list) or the Down key in the box.
    QMenu* mnu_Gecmis;
    QAction* act_Gecmis;

    // The Find command (button and Enter).
    void cmd_Bul_Click();
    // The Stop button.
    void cmdDur_Click();
    // Runs the last search again by "Kitap" or "Konu"; anything else does nothing.
    void mnu_Sirala_Click(const QString& strSiralaTur);
    // A click on a node of the result tree.
    void tvw_Kitaplar_Bul_NodeClick(QTreeWidgetItem* node);
    // Removes every node of the result tree, last first; run records stay.
    void SonuclariTemizle();
    // Empties and refills tbl_KelimeKont.
    void cmd_KelimeKontOlustur_Click();

    // Places the controls in pnl_Arama (it has no layout manager).
    void layout();

    // Null until the library connection is open.
    search::SearchSession* session() { return session_.get(); }
    const search::RunRecords& runRecords() const { return records_; }
    // How often a run serves the event loop and shows what it gathered
    // (8 ms and 100 ms); tests that watch a run closely make both 0.
    void setRunPacing(std::chrono::milliseconds serve, std::chrono::milliseconds show) {
        servePacer_ = search::Pacer(serve);
        showPacer_ = search::Pacer(show);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ensureSession();
    search::SearchRunCallbacks callbacks();
    void lock(int runNumber);
    void unlock();
    void showStop(bool running);
    void finishRun(const search::SearchOutcome& out);
    // Serves the event loop while a run goes on: a few times a frame, and
    // shows the nodes, counts and progress gathered meanwhile less often.
    void serveDuringRun();
    void showGathered();
    void removeRun(const QString& runKey);
    void removeOneLetterWords();
    search::SearchOptions options() const;
    void fillHistoryMenu();
    void showHistory();

    frm_Arama& arama_;
    KitaplarMDI& mdi_;
    search::RunRecords records_;
    std::unique_ptr<search::SearchSession> session_;
    std::unique_ptr<HitPageClick> click_;
    std::unique_ptr<ResultTreeFeed> feed_;  // the result tree's nodes by key, and those to come
    search::Pacer servePacer_{std::chrono::milliseconds(8)};
    search::Pacer showPacer_{std::chrono::milliseconds(100)};
    std::pair<int, int> progress_{-1, 0};  // value and maximum not yet shown (value -1: none)
    bool cancelled_ = false;               // one-letter question answered Cancel
};

}  // namespace lumora

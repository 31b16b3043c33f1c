#pragma once

#include "db/connection.h"
#include "lumoratek/core/topicrotation.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QStackedWidget;
class QToolBar;

namespace lumora {
class WebView;
}

namespace lumora::tek {

// The tray reader's reading window: one topic of the rotation in a browser
// view, with buttons to step to the previous and next topic and to change
// the text size. Deleted when closed; a new one picks a new topic.
class frm_IcerikN : public QMainWindow {
    Q_OBJECT
  public:
    // Tells the reader something (title, text); default: a message box.
    using Notify = std::function<void(const QString& title, const QString& text)>;

    frm_IcerikN(db::Connection& con, const QString& programFolder, TopicRotation::Clock clock = {},
                QWidget* parent = nullptr);
    ~frm_IcerikN() override;

    void setNotify(Notify notify) { notify_ = std::move(notify); }
    // Load: chooses, counts and shows a topic.
    void load();

    // The toolbar button with this key ("left", "buyult", "kucult", "right").
    QAction* button(const QString& key) const;
    const TopicRotation& rotation() const { return rotation_; }
    const QString& pageFile() const { return pageFile_; }
    bool showsEmptyMessage() const;
    // Night reading on the view, as kept in the registry store; the reader
    // switches it with mn_GeceModu (Ctrl+G), which says so by nightModeChosen.
    void setNightMode(bool on);

    WebView* wb_Icerik = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QAction* mn_GeceModu = nullptr;

  Q_SIGNALS:
    // The window unloaded (closed by the reader or by the program).
    void unloaded();
    void nightModeChosen(bool on);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void KonuGoster(QChar direction);
    void YaziBoyutla(int step);
    void apply(const ViewUpdate& update);
    void addButton(const QString& key, const QString& tip, std::function<void()> action);

    QString pageFile_;
    TopicRotation rotation_;
    Notify notify_;
    QStackedWidget* stack_ = nullptr;
    QLabel* lbl_Bos_ = nullptr;
    bool busy_ = false;
    bool unloaded_ = false;
};

}  // namespace lumora::tek

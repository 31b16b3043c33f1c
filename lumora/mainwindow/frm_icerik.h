#pragma once

#include <QWidget>

namespace lumora {

class WebView;

// The content window: the topic view wb_Icerik lies above the home view
// wb_Icerik2 at the same place, so showing the topic view covers the home
// page and hiding it uncovers it. Its frame is a child window of the main
// window; KitaplarMDI loads, places and unloads it.
class frm_Icerik : public QWidget {
    Q_OBJECT
  public:
    explicit frm_Icerik(const QString& programFolder, QWidget* parent = nullptr);

    // Both views at the place the content window's size in twips gives them,
    // kept inside the window.
    void layoutViews(int contentWidthTwips, int contentHeightTwips);

    void showTopicView(bool visible);
    bool topicViewShown() const;
    // The home view on the home page.
    void navigateHome();

    WebView* wb_Icerik;   // topic view
    WebView* wb_Icerik2;  // home view

  Q_SIGNALS:
    void topicViewFocused();
    // The right mouse button on the window's own surface, outside its views.
    void popupRequested(const QPoint& globalPos);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QString folder_;
};

}  // namespace lumora

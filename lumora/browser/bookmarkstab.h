#pragma once

#include "marks/bookmarks.h"

#include <QObject>
#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace lumora {

class frm_Arama;
class KitaplarMDI;

// The browser window's third tab "Yer İmleri": the reader's bookmarks in
// Turkish alphabetical order, with open, rename and delete, and the command
// that marks the topic on view. The marks themselves are BookmarkStore's.
class BookmarksTab : public QObject {
    Q_OBJECT
  public:
    BookmarksTab(frm_Arama& arama, QWidget* page);

    // The topic the content window shows, as the books tree opened it.
    struct OpenTopic {
        QString book;   // the parent node's text
        QString tag;    // the topic node's tag (KonuID)
        QString title;  // the topic node's text
    };
    void setOpenTopic(std::optional<OpenTopic> topic) { open_ = std::move(topic); }
    const std::optional<OpenTopic>& openTopic() const { return open_; }

    // Asks for a name and a note and marks the topic on view at its scroll
    // position; says so when no topic is on view.
    void markOpenTopic();
    // Opens the selected mark's topic at its place; a mark of a topic that
    // is gone says so.
    void openSelected();
    void renameSelected();
    void deleteSelected();
    // Reads the marks again and fills the list.
    void refresh();

    // The name and note asked when marking, given the title; nothing on
    // Cancel. The name asked when renaming, given the old one. Both are
    // dialogs unless set otherwise.
    std::function<std::optional<std::pair<QString, QString>>(const QString& title)> askMark;
    std::function<std::optional<QString>(const QString& name)> askName;

    QTreeWidget* tvw_YerImleri;
    QPushButton* cmd_Ekle;
    QPushButton* cmd_Ac;
    QPushButton* cmd_Adlandir;
    QPushButton* cmd_Sil;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<marks::Bookmark> selected() const;
    QTreeWidgetItem* topicNode(const marks::Bookmark& mark) const;
    void updateButtons();

    frm_Arama& arama_;
    KitaplarMDI& mdi_;
    std::optional<OpenTopic> open_;
};

}  // namespace lumora

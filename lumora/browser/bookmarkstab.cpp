/*
 * Shows the stored bookmarks as rows of a tree and runs the commands on them. The rows carry only
 * a bookmark's id; each command looks the mark up again in a fresh BookmarkStore, changes the
 * store and then calls refresh, so the list follows the store and is not edited by itself. Opening
 * a mark goes through the books tree of frm_Arama, as if its node had been clicked. That click
 * also sets open_, which markOpenTopic needs for a new mark.
 */
#include "browser/bookmarkstab.h"

#include "browser/frm_arama.h"
#include "browser/treeitems.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "webview/webview.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
// Column 0 of a row holds the bookmark's id under this role; selected and markOpenTopic read it
// back.
constexpr int kIdRole = Qt::UserRole;
constexpr int kNoteLength = 200;

// Runs a modal dialog and gives the name and note as typed, or nothing when it is cancelled or
// closed. The title, trimmed, is the suggested name.
std::optional<std::pair<QString, QString>> markDialog(QWidget* parent, const QString& title) {
    QDialog d(parent);
    d.setWindowTitle(u"Yer İmi Ekle"_s);
    auto* name = new QLineEdit(title.trimmed(), &d);
    auto* note = new QLineEdit(&d);
    note->setMaxLength(kNoteLength);
    auto* form = new QFormLayout(&d);
    form->addRow(u"Ad:"_s, name);
    form->addRow(u"Not (isteğe bağlı):"_s, note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(u"Tamam"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"İptal"_s);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(buttons);
    d.resize(420, d.sizeHint().height());
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return std::pair{name->text(), note->text()};
}
}  // namespace

// The object belongs to the browser window, while the widgets belong to the page. arama.mdi can be
// read here because the window binds it before its constructor body runs.
BookmarksTab::BookmarksTab(frm_Arama& arama, QWidget* page)
    : QObject(&arama), arama_(arama), mdi_(arama.mdi) {
    setObjectName(u"BookmarksTab"_s);
    tvw_YerImleri = new QTreeWidget(page);
    tvw_YerImleri->setObjectName(u"tvw_YerImleri"_s);
    tvw_YerImleri->setColumnCount(3);
    tvw_YerImleri->setHeaderLabels({u"Yer İmi"_s, u"Kitap"_s, u"Not"_s});
    tvw_YerImleri->setRootIsDecorated(false);
    tvw_YerImleri->setUniformRowHeights(true);
    // Sorting stays off so that the rows keep the order in which the store lists them.
    tvw_YerImleri->setSortingEnabled(false);
    tvw_YerImleri->header()->setSectionResizeMode(QHeaderView::Interactive);
    tvw_YerImleri->installEventFilter(this);  // Enter opens, Delete deletes

    cmd_Ekle = new QPushButton(u"Açık Konuyu &İşaretle..."_s, page);
    cmd_Ekle->setObjectName(u"cmd_Ekle"_s);
    cmd_Ac = new QPushButton(u"&Aç"_s, page);
    cmd_Ac->setObjectName(u"cmd_Ac"_s);
    cmd_Adlandir = new QPushButton(u"&Yeniden Adlandır..."_s, page);
    cmd_Adlandir->setObjectName(u"cmd_Adlandir"_s);
    cmd_Sil = new QPushButton(u"&Sil"_s, page);
    cmd_Sil->setObjectName(u"cmd_Sil"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_Ekle);
    buttons->addStretch(1);
    for (QPushButton* b : {cmd_Ac, cmd_Adlandir, cmd_Sil}) buttons->addWidget(b);
    // This page has a Qt layout of its own, which is why frm_Arama::layoutPage places nothing on
    // it.
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(tvw_YerImleri, 1);
    column->addLayout(buttons);

    connect(cmd_Ekle, &QPushButton::clicked, this, &BookmarksTab::markOpenTopic);
    connect(cmd_Ac, &QPushButton::clicked, this, &BookmarksTab::openSelected);
    connect(cmd_Adlandir, &QPushButton::clicked, this, &BookmarksTab::renameSelected);
    connect(cmd_Sil, &QPushButton::clicked, this, &BookmarksTab::deleteSelected);
    connect(tvw_YerImleri, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });
    connect(tvw_YerImleri, &QTreeWidget::itemSelectionChanged, this, &BookmarksTab::updateButtons);

    askMark = [this](const QString& title) { return markDialog(&arama_, title); };
    // getText gives an empty string on Cancel as well, so the ok flag is what tells a cancelled
    // dialog from an emptied name.
    askName = [this](const QString& name) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(&arama_, u"Yeniden Adlandır"_s, u"Yer iminin yeni adı:"_s,
                                  QLineEdit::Normal, name, &ok);
        if (!ok) return std::nullopt;
        return text;
    };
    // Comes last because refresh fills the tree and sets the state of the buttons, which must all
    // exist by then.
    refresh();
}

void BookmarksTab::refresh() {
    // The selection is remembered by id, since clear() deletes the items. A mark already removed
    // from the store gives 0 here.
    const int keep = selected() ? selected()->id : 0;
    tvw_YerImleri->clear();
    marks::BookmarkStore store(mdi_.registry());
    QTreeWidgetItem* current = nullptr;
    for (const marks::Bookmark& m : store.list()) {
        auto* item = new QTreeWidgetItem(tvw_YerImleri);
        item->setData(0, kIdRole, m.id);
        item->setText(1, m.book.trimmed());
        item->setText(2, m.note);
        // There are three outcomes: the topic exists, it does not (also assumed without a
        // connection), or the library could not be read. The last two grey the row and put the
        // reason in brackets after the name, but the mark stays in the list and can still be
        // deleted.
        const auto exists =
            mdi_.connection() ? marks::topicExists(*mdi_.connection(), m) : Result<bool>(false);
        if (!exists || !*exists) {
            item->setText(0, m.name + u" ("_s +
                                 (exists ? marks::goneText(m)
                                         : u"Kitaplık okunamadı: "_s + exists.error().message) +
                                 u')');
            for (int c = 0; c < 3; ++c) item->setForeground(c, QBrush(Qt::gray));
        } else {
            item->setText(0, m.name);
        }
        item->setToolTip(0, item->text(0));
        if (m.id == keep) current = item;
    }
    for (int c = 0; c < 3; ++c) tvw_YerImleri->resizeColumnToContents(c);
    if (current) tvw_YerImleri->setCurrentItem(current);
    updateButtons();
}

void BookmarksTab::updateButtons() {
    const bool any = !tvw_YerImleri->selectedItems().isEmpty();
    for (QPushButton* b : {cmd_Ac, cmd_Adlandir, cmd_Sil}) b->setEnabled(any);
}

// Gives a copy read from the store now, not the values shown in the row. The result is empty when
// no row is selected or the mark is no longer stored.
std::optional<marks::Bookmark> BookmarksTab::selected() const {
    const QList<QTreeWidgetItem*> items = tvw_YerImleri->selectedItems();
    if (items.isEmpty()) return std::nullopt;
    const int id = items.first()->data(0, kIdRole).toInt();
    for (const marks::Bookmark& m : marks::BookmarkStore(mdi_.registry()).list())
        if (m.id == id) return m;
    return std::nullopt;
}

void BookmarksTab::markOpenTopic() {
    frm_Icerik* c = mdi_.contentWindow();
    // All three are needed: a topic remembered from the books tree, a content window, and that
    // window showing its topic view rather than the home page.
    if (!open_ || !c || !c->topicViewShown()) {
        mdi_.messenger().show(&arama_, QMessageBox::Information, u"Yer İmi"_s,
                              u"Yer imi eklemek için önce Kitaplar listesinden bir konu açın."_s);
        return;
    }
    // The topic is copied and the scroll position read before the dialog opens, because its event
    // loop could let the open topic change meanwhile. A page that gives no answer counts as
    // position 0.
    const OpenTopic topic = *open_;
    const int scroll = c->wb_Icerik->scrollTop().value_or(0);
    const auto answer = askMark(topic.title);
    if (!answer) return;
    marks::Bookmark mark;
    mark.name = answer->first;
    mark.note = answer->second;
    mark.book = topic.book;
    mark.topicId = topic.tag;
    mark.title = topic.title;
    mark.scrollTop = scroll;
    const int id = marks::BookmarkStore(mdi_.registry()).add(mark);
    refresh();
    // refresh has just restored the earlier selection; this moves it to the new mark, found by the
    // id that add returned.
    for (int i = 0; i < tvw_YerImleri->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tvw_YerImleri->topLevelItem(i);
        if (item->data(0, kIdRole).toInt() == id) tvw_YerImleri->setCurrentItem(item);
    }
}

// Finds the mark's node in the books tree, or null. Only a childless node below a parent counts,
// and both its tag and the parent's text must agree with the mark.
QTreeWidgetItem* BookmarksTab::topicNode(const marks::Bookmark& mark) const {
    for (QTreeWidgetItemIterator it(arama_.tvw_Kitaplar); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (node->parent() && node->childCount() == 0 && TreeItems::tag(node) == mark.topicId &&
            node->parent()->text(0) == mark.book)
            return node;
    }
    return nullptr;
}

void BookmarksTab::openSelected() {
    const std::optional<marks::Bookmark> mark = selected();
    if (!mark) return;
    const auto exists =
        mdi_.connection() ? marks::topicExists(*mdi_.connection(), *mark) : Result<bool>(false);
    // A failed read says nothing about whether the topic is there, so the error is shown and the
    // reader is not told to delete the mark.
    if (!exists) {
        mdi_.messenger().show(&arama_, QMessageBox::Critical, u"Okuma Hatası"_s,
                              exists.error().message);
        return;
    }
    // A topic missing from the library and one that has no node in the books tree are handled
    // alike.
    QTreeWidgetItem* node = *exists ? topicNode(*mark) : nullptr;
    if (!node) {
        mdi_.messenger().show(&arama_, QMessageBox::Information, u"Yer İmi"_s,
                              marks::goneText(*mark) + u" Bu yer imini silebilirsiniz."_s);
        refresh();
        return;
    }
    // Selected as a click would select it, so the text-size items reopen it.
    arama_.tvw_Kitaplar->clearSelection();
    arama_.tvw_Kitaplar->setCurrentItem(node);
    arama_.tvw_Kitaplar->scrollToItem(node);
    arama_.tvw_Kitaplar_NodeClick(node);
    // Fetched only after the node click, which is what loads the content window when needed.
    frm_Icerik* c = mdi_.contentWindow();
    // navigate returns at once, so the position is set only after the page's first frame is shown.
    // Position 0 needs no wait, and after a timeout the page is left where it is.
    if (c && c->topicViewShown() && mark->scrollTop > 0 && c->wb_Icerik->waitUntilShown())
        c->wb_Icerik->setScrollTop(mark->scrollTop);
}

void BookmarksTab::renameSelected() {
    const std::optional<marks::Bookmark> mark = selected();
    if (!mark) return;
    const std::optional<QString> name = askName(mark->name);
    // Cancel and a name of nothing but spaces both leave the mark unchanged.
    if (!name || name->trimmed().isEmpty()) return;
    marks::BookmarkStore(mdi_.registry()).rename(mark->id, *name);
    refresh();
}

void BookmarksTab::deleteSelected() {
    const std::optional<marks::Bookmark> mark = selected();
    if (!mark) return;
    const auto button = mdi_.messenger().show(&arama_, QMessageBox::Question, u"Yer İmi"_s,
                                              u"\""_s + mark->name + u"\" yer imi silinsin mi?"_s,
                                              QMessageBox::Ok | QMessageBox::Cancel);
    if (button != QMessageBox::Ok) return;
    marks::BookmarkStore(mdi_.registry()).remove(mark->id);
    // The removed mark is no longer found by selected, so no row is chosen again and the buttons
    // for a selected mark are disabled.
    refresh();
}

bool BookmarksTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvw_YerImleri && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openSelected();
            // Returning true keeps the key from the tree, which would otherwise handle it too.
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumora

/*
 * Puts a run's gathered nodes, texts and selection into the result tree in one pass. flush() makes
 * the items and joins them to their parents first, because expanding, setting texts and selecting
 * need items that are in the tree and in the index. The index items_ holds plain pointers to items
 * the tree owns, so a deletion here must also take them out of the index.
 */
#include "browser/resulttreefeed.h"

#include "browser/treeitems.h"

#include <QTreeWidget>
#include <algorithm>

namespace lumora {

namespace {
// Nodes that keep themselves expanded as children arrive (run and author nodes).
constexpr int kExpandRole = Qt::UserRole + 10;

QTreeWidgetItem* makeItem(const search::ResultNode& node) {
    QTreeWidgetItem* item = TreeItems::make(node.key, node.text, node.image, node.tag);
    if (node.bold) {
        QFont f = item->font(0);
        f.setBold(true);
        item->setFont(0, f);
    }
    if (node.green) item->setBackground(0, QColor(0, 255, 0));
    // Only noted here; flush() expands the item once it is in the tree.
    item->setData(0, kExpandRole, node.expanded);
    return item;
}
}  // namespace

void ResultTreeFeed::flush() {
    if (!hasPending()) return;
    // The earlier state is put back at the end, so a caller's own suspension of updates holds.
    const bool updates = tree_->updatesEnabled();
    tree_->setUpdatesEnabled(false);

    // New nodes are first joined to their new parents outside the tree;
    // then each node already in the tree takes its new children at once.
    QList<QTreeWidgetItem*> newTop;
    // Grouped in order of arrival: nodes for the parents A, A, B, A make three groups A, B, A,
    // which keeps the order of A's children.
    std::vector<std::pair<QTreeWidgetItem*, QList<QTreeWidgetItem*>>> byOldParent;
    std::vector<QTreeWidgetItem*> made;
    made.reserve(pending_.size());
    QHash<QString, QTreeWidgetItem*> fresh;
    for (const search::ResultNode& node : pending_) {
        QTreeWidgetItem* item = makeItem(node);
        made.push_back(item);
        // Looked up before items_, which holds this batch's items as well and would treat their
        // children as additions to an old parent.
        if (QTreeWidgetItem* parent = fresh.value(node.parentKey)) {
            parent->addChild(item);
        } else if (QTreeWidgetItem* old = items_.value(node.parentKey)) {
            if (byOldParent.empty() || byOldParent.back().first != old)
                byOldParent.push_back({old, {}});
            byOldParent.back().second.append(item);
        } else {
            // A parent key not known yet ends here too, so a parent must be added before its
            // children.
            newTop.append(item);
        }
        fresh.insert(node.key, item);
        items_.insert(node.key, item);
    }
    pending_.clear();
    for (auto& [parent, children] : byOldParent) parent->addChildren(children);
    if (!newTop.isEmpty()) tree_->addTopLevelItems(newTop);
    // Expansion holds only in the tree, and for a node with children.
    for (QTreeWidgetItem* item : made) {
        if (item->data(0, kExpandRole).toBool()) item->setExpanded(true);
        // A parent that came without children could not expand then; its first child makes up for
        // it.
        if (QTreeWidgetItem* parent = item->parent();
            parent && parent->data(0, kExpandRole).toBool())
            parent->setExpanded(true);
    }

    // Comes after the insertion so that a text for a node of the same batch finds its item; a text
    // for an unknown key is dropped.
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
        if (QTreeWidgetItem* item = items_.value(it.key())) item->setText(0, it.value());
    texts_.clear();
    if (!selected_.isEmpty()) {
        if (QTreeWidgetItem* item = items_.value(selected_)) {
            tree_->setCurrentItem(item);
            tree_->scrollToItem(item);
        }
        selected_.clear();
    }
    tree_->setUpdatesEnabled(updates);
}

void ResultTreeFeed::dropPending() {
    pending_.clear();
    texts_.clear();
    selected_.clear();
}

// The index entries go first, since their keys are read from items that the delete destroys along
// with the node. Children still pending would later come in at the top level, so flush or drop
// them before.
void ResultTreeFeed::remove(const QString& key) {
    QTreeWidgetItem* top = items_.value(key);
    if (!top) return;
    for (QTreeWidgetItem* item : TreeItems::withDescendants(top))
        items_.remove(TreeItems::key(item));
    delete top;
}

void ResultTreeFeed::clear() {
    dropPending();
    for (int i = tree_->topLevelItemCount() - 1; i >= 0; --i) delete tree_->takeTopLevelItem(i);
    items_.clear();
}

}  // namespace lumora

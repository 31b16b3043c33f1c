#pragma once

#include "search/resultnode.h"

#include <QHash>
#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

// Brings a run's nodes into the result tree in batches: nodes, text changes
// and the selection are held until flush(), which inserts them with the
// tree's updates suspended, a parent's new children at once. The tree ends
// up exactly as if each node had been added as it came. Also the index of
// the tree's result nodes by key.
class ResultTreeFeed {
  public:
    explicit ResultTreeFeed(QTreeWidget* tree) : tree_(tree) {}

    void add(const search::ResultNode& node) { pending_.push_back(node); }
    void setText(const QString& key, const QString& text) { texts_.insert(key, text); }
    // The node to make current and scroll to at the next flush.
    void select(const QString& key) { selected_ = key; }
    bool hasPending() const {
        return !pending_.empty() || !texts_.isEmpty() || !selected_.isEmpty();
    }
    void flush();
    // Forgets what is held and not yet shown.
    void dropPending();

    QTreeWidgetItem* item(const QString& key) const { return items_.value(key); }
    // Removes a node (and its descendants) from the tree and the index.
    void remove(const QString& key);
    // Removes every node of the tree, last first.
    void clear();

  private:
    QTreeWidget* tree_;
    QHash<QString, QTreeWidgetItem*> items_;
    std::vector<search::ResultNode> pending_;
    QHash<QString, QString> texts_;
    QString selected_;
};

}  // namespace lumora

/*
 * Keeps a node's key, image key and tag as item data in column 0, so plain tree items carry all
 * three without a subclass. The setter for the image writes the key and the picture together,
 * which keeps image() true to what is drawn. The two walks list nodes parent first.
 */
#include "browser/treeitems.h"

#include "ui/icons.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace lumora {

namespace {
// Numbered from Qt::UserRole up, the range Qt leaves to applications, so they never overwrite text
// or icon data.
enum Role { KeyRole = Qt::UserRole, ImageRole, TagRole };
}

QIcon TreeItems::Image1(QStringView image) {
    // One shared icon per key, so a large tree holds no copies.
    static QHash<QString, QIcon> cache;
    const QString k = image.toString();
    auto it = cache.find(k);
    if (it == cache.end()) it = cache.insert(k, Icons::icon(image));
    return *it;
}

QTreeWidgetItem* TreeItems::make(const QString& key, const QString& text, QStringView image,
                                 const QString& tag) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    // An unset tag reads back as an invalid QVariant, whose toString() is empty too, so tag()
    // gives the same answer either way.
    if (!tag.isEmpty()) item->setData(0, TagRole, tag);
    setImage(item, image);
    return item;
}

QString TreeItems::key(const QTreeWidgetItem* item) {
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString TreeItems::image(const QTreeWidgetItem* item) {
    return item ? item->data(0, ImageRole).toString() : QString();
}

void TreeItems::setImage(QTreeWidgetItem* item, QStringView image) {
    item->setData(0, ImageRole, image.toString());
    item->setIcon(0, Image1(image));
}

QString TreeItems::tag(const QTreeWidgetItem* item) {
    return item ? item->data(0, TagRole).toString() : QString();
}

void TreeItems::setTag(QTreeWidgetItem* item, const QString& tag) {
    item->setData(0, TagRole, tag);
}

QList<QTreeWidgetItem*> TreeItems::withDescendants(QTreeWidgetItem* item) {
    QList<QTreeWidgetItem*> out, stack{item};
    while (!stack.isEmpty()) {
        QTreeWidgetItem* next = stack.takeLast();
        out.append(next);
        // Pushed last to first because takeLast() pops the end: children A, B go on as B, A, so A
        // and its whole subtree come out before B.
        for (int i = next->childCount() - 1; i >= 0; --i) stack.append(next->child(i));
    }
    return out;
}

QList<QTreeWidgetItem*> TreeItems::all(const QTreeWidget* tree) {
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out += withDescendants(tree->topLevelItem(i));
    return out;
}

}  // namespace lumora

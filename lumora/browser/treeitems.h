#pragma once

#include <QString>
#include <QStringView>

#include <QList>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

// Nodes of the browser window's trees: each item carries its key, the key
// of its image in the image list Image1, and its tag.
class TreeItems {
  public:
    static QTreeWidgetItem* make(const QString& key, const QString& text, QStringView image,
                                 const QString& tag = {});
    static QString key(const QTreeWidgetItem* item);
    static QString image(const QTreeWidgetItem* item);
    static void setImage(QTreeWidgetItem* item, QStringView image);
    static QString tag(const QTreeWidgetItem* item);
    static void setTag(QTreeWidgetItem* item, const QString& tag);
    // A node and all below it, each before its children, in the tree's order.
    static QList<QTreeWidgetItem*> withDescendants(QTreeWidgetItem* item);
    // Every node of a tree in the same order.
    static QList<QTreeWidgetItem*> all(const QTreeWidget* tree);
    // The picture of an image key (Image1: "Lumoraap", "Ac", "Acik", "Incele", "nd", "Bul").
    static QIcon Image1(QStringView image);
};

}  // namespace lumora

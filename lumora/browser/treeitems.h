#pragma once

#include <QString>
#include <QStringView>

class QIcon;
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
    // The picture of an image key (Image1: "Lumoraap", "Ac", "Acik", "Incele", "nd", "Bul").
    static QIcon Image1(QStringView image);
};

}  // namespace lumora

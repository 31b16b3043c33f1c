#pragma once

#include <QIcon>
#include <QString>

namespace lumora::notebook {

// The notebook toolbar's pictures, drawn so that they need no icon theme.
class ToolbarIcons {
  public:
    static QIcon forKey(const QString& key);
};

}  // namespace lumora::notebook

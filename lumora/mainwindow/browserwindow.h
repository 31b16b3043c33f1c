#pragma once

#include <QWidget>

namespace lumora {

// What the main window asks of the browser window (books tree and search
// tabs). The browser window itself lives in lumora_browser; the main window
// makes one through the factory it is given, again after it was closed.
class BrowserWindow : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    // Load: builds the books tree, reporting on the splash while it is up;
    // at the end closes the splash and shows the main window.
    virtual void load() = 0;
    // Tab 0: books tree shown, result tree and search box hidden; tab 1 the
    // other way round. Selects the tab and runs its tab switching.
    virtual void showTab(int tab) = 0;
    virtual int currentTab() const = 0;
    // Opens the books tree's selected node again (text-size popup items).
    virtual void reopenSelectedNode() = 0;
    // Selects and opens the books tree's topic of this book label and node
    // tag, as a click on it would; false when the tree holds no such topic.
    virtual bool openTopic(const QString& bookLabel, const QString& nodeTag) {
        Q_UNUSED(bookLabel);
        Q_UNUSED(nodeTag);
        return false;
    }
};

}  // namespace lumora

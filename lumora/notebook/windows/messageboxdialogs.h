#pragma once

#include "notebook/notedialogs.h"

#include <QPointer>
#include <QWidget>

namespace lumora::notebook {

// The notebook's questions as message and input boxes over `parent`, with
// Turkish buttons whatever translation is loaded.
class MessageBoxDialogs : public NoteDialogs {
  public:
    explicit MessageBoxDialogs(QWidget* parent);

    bool askYesNo(Icon icon, const QString& title, const QString& text) override;
    void tell(Icon icon, const QString& title, const QString& text) override;
    // The input box stands 500 twips right of and 1000 twips below the
    // parent's top left corner.
    QString askText(const QString& title, const QString& prompt,
                    const QString& defaultAnswer) override;
    // File boxes with Turkish buttons, starting in the home folder.
    QString askSaveFile(const QString& title, const QString& suggestedName,
                        const QStringList& filters) override;
    QString askOpenFile(const QString& title, const QString& filter) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace lumora::notebook

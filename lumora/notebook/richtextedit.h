#pragma once

#include <QTextEdit>

namespace lumora::notebook {

// The notebook's editor: copies carry rich text, pastes and drops go through
// the notebook's rich clipboard, so what the editor holds is always what a
// note stores.
class RichTextEdit : public QTextEdit {
    Q_OBJECT
  public:
    using QTextEdit::QTextEdit;

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace lumora::notebook

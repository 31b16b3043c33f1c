#pragma once

#include <QTextEdit>

namespace lumora::notebook {

// The notebook's editor: copies carry rich text, pastes and drops go through
// the notebook's rich clipboard, so what the editor holds is always what a
// note stores. Kept pictures and objects show as a small labelled box.
//
// The base size (the size popup) changes how large the note shows, not the
// note: text without a size of its own takes the base size, and every run
// with a size of its own shows larger or smaller by as much as the base
// differs from the normal size, never below 1 point. The run keeps its own
// size for the note (TextStyle::storedSizeProperty).
class RichTextEdit : public QTextEdit {
    Q_OBJECT
  public:
    static constexpr qreal normalSize = 10;

    explicit RichTextEdit(QWidget* parent = nullptr);

    qreal baseSize() const { return font().pointSizeF(); }
    void setBaseSize(qreal points);
    // Brings runs that came in since (an opened note, a paste) to the size
    // they show at under the current base size.
    void applyShownSizes();

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace lumora::notebook

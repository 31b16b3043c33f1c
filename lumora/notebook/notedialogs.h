#pragma once

#include <QString>

namespace lumora::notebook {

// The questions and messages of the notebook and its list. The windows show
// them as message and input boxes; tests answer them.
class NoteDialogs {
  public:
    enum class Icon { None, Question, Error, Information };

    virtual ~NoteDialogs() = default;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(Icon icon, const QString& title, const QString& text) = 0;
    virtual void tell(Icon icon, const QString& title, const QString& text) = 0;
    // An input box with a default answer; "" when cancelled.
    virtual QString askText(const QString& title, const QString& prompt,
                            const QString& defaultAnswer) = 0;
};

}  // namespace lumora::notebook

#pragma once

#include <QString>
#include <QStringList>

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
    // A file to write, offered under `suggestedName`, with "Name (*.ext)"
    // filters; the name gets the chosen filter's extension when it has
    // none. "" when cancelled (and where no file box is shown).
    virtual QString askSaveFile(const QString& title, const QString& suggestedName,
                                const QStringList& filters) {
        (void)title, (void)suggestedName, (void)filters;
        return {};
    }
    // A file to read; "" when cancelled.
    virtual QString askOpenFile(const QString& title, const QString& filter) {
        (void)title, (void)filter;
        return {};
    }
};

}  // namespace lumora::notebook

#pragma once

#include "notebook/notedialogs.h"
#include "support/qstringprinter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

// Answers the notebook's questions from a script and records every dialog
// as "title|text" (questions and input boxes prefixed with "?"). A dialog
// the script has no answer for is recorded with "!" and answered No or "",
// so comparing `shown` catches it.
class ScriptedDialogs : public lumora::notebook::NoteDialogs {
  public:
    std::deque<bool> yesNo;
    std::deque<QString> texts;
    std::deque<QString> files;  // answers of the file boxes
    QStringList shown;
    QList<Icon> icons;

    bool askYesNo(Icon icon, const QString& title, const QString& text) override {
        record(icon, QStringLiteral("?") + title + QStringLiteral("|") + text);
        if (yesNo.empty()) {
            shown.last().prepend(u'!');
            return false;
        }
        const bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }

    void tell(Icon icon, const QString& title, const QString& text) override {
        record(icon, title + QStringLiteral("|") + text);
    }

    QString askText(const QString& title, const QString& prompt,
                    const QString& defaultAnswer) override {
        record(Icon::None, QStringLiteral("?") + title + QStringLiteral("|") + prompt +
                               QStringLiteral("|") + defaultAnswer);
        if (texts.empty()) {
            shown.last().prepend(u'!');
            return {};
        }
        const QString answer = texts.front();
        texts.pop_front();
        return answer;
    }

    QString askSaveFile(const QString& title, const QString& suggestedName,
                        const QStringList& filters) override {
        return fileAnswer(QStringLiteral("?") + title + QStringLiteral("|") + suggestedName +
                          QStringLiteral("|") + filters.join(QStringLiteral(";")));
    }

    QString askOpenFile(const QString& title, const QString& filter) override {
        return fileAnswer(QStringLiteral("?") + title + QStringLiteral("|") + filter);
    }

    // Every dialog shown since the last call, and forget them.
    QStringList take() {
        icons.clear();
        return std::exchange(shown, {});
    }

  private:
    QString fileAnswer(const QString& line) {
        record(Icon::None, line);
        if (files.empty()) {
            shown.last().prepend(u'!');
            return {};
        }
        const QString answer = files.front();
        files.pop_front();
        return answer;
    }

    void record(Icon icon, const QString& line) {
        shown << line;
        icons << icon;
    }
};

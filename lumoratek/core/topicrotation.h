#pragma once

#include "db/connection.h"
#include "lumoratek/core/traypage.h"

#include <QString>
#include <QTime>
#include <functional>
#include <optional>

namespace lumora::tek {

// What the viewer window is to do after an operation of the rotation.
struct ViewUpdate {
    enum class Kind {
        Stay,      // page and caption stay as they are
        Navigate,  // the page file was written: set the caption, show the page
        Empty,     // no topic to show
        Failed,    // nothing changed; tell the reader the message
    };
    Kind kind = Kind::Stay;
    QString caption;
    // A clear Turkish text for Empty and Failed; with Navigate, a warning
    // shown beside the page (the showing could not be counted).
    QString message;
};

// The tray reader's topic rotation, without any window: the topic list of
// author 1 least shown first, the clock's choice among the first sixty, the
// show counter, stepping through the list and the text size.
class TopicRotation {
  public:
    // The time of day whose seconds choose the topic; the system clock by default.
    using Clock = std::function<QTime()>;

    static const QString& topicListQuery();
    static QString emptyMessage();

    TopicRotation(db::Connection& con, QString pageFile, Clock clock = {});

    // Load of the viewer: size 16, open the list, choose, count one showing
    // and write the page.
    ViewUpdate load();
    // Steps to the next ("N") or previous ("P") topic. Outside the list the
    // step goes to the first topic; a step off either end stays.
    ViewUpdate KonuGoster(QChar direction);
    // Changes the size by step and restyles the page now shown (its markup as
    // the view hands it back). Markup that could not be read changes nothing.
    ViewUpdate YaziBoyutla(int step, const QString& shownMarkup);
    // Unload of the viewer: the list is closed.
    void unload();

    int YaziBoyu() const { return yaziBoyu_; }
    bool isEmpty() const { return !rsKonu_ || rsKonu_->recordCount() <= 0; }
    // The row the cursor stands on; nothing outside the list.
    std::optional<TrayTopic> current() const;
    // 0-based row of the cursor, -1 before the first, the count after the last.
    int position() const { return rsKonu_ ? rsKonu_->position() : -1; }

  private:
    ViewUpdate showCurrent();

    db::Connection& con_;
    QString pageFile_;
    Clock clock_;
    std::optional<db::RowSet> rsKonu_;
    int yaziBoyu_ = 16;
    QString shownTitle_;  // caption of the page on view
};

}  // namespace lumora::tek

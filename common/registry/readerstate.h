#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace lumora::reg {

class reg_api;

// What the reader leaves behind for the next start, kept under the program's
// key: the text size, the windows' places, the topic on view and whether to
// go back to it. Nothing is there until the reader changed it, so a first
// start is as it always was.
class ReaderState {
  public:
    // A window's place: its frame on the screen named `screen`.
    struct WindowPlace {
        QRect geometry;
        QString screen;
        bool maximized = false;
        bool operator==(const WindowPlace&) const = default;
    };
    // A topic of the books tree: its book as the tree shows it, its node's
    // tag and how far down it was read, in pixels.
    struct OpenTopic {
        QString bookLabel;
        QString nodeTag;
        int scrollTop = 0;
        bool operator==(const OpenTopic&) const = default;
    };

    explicit ReaderState(reg_api& api) : api_(api) {}

    static const QString& key();  // SOFTWARE\Lumora\Settings

    // "Kaldığım Yerden Devam Et": on unless switched off.
    bool resume() const;
    void setResume(bool on);

    std::optional<int> fontSize() const;
    void setFontSize(int size);

    // `window` names the window ("KitaplarMDI", "frm_Arama", ...).
    std::optional<WindowPlace> windowPlace(const QString& window) const;
    void setWindowPlace(const QString& window, const WindowPlace& place);

    std::optional<OpenTopic> openTopic() const;
    void setOpenTopic(const OpenTopic& topic);
    void clearOpenTopic();

  private:
    QString text(const QString& name) const;
    void write(const QString& name, const QString& value);

    reg_api& api_;
};

}  // namespace lumora::reg

#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace lumora {

// The programs' message boxes: every box is shown through a Messenger, so a
// test can answer (and record) instead of a box that waits for a click.
class Messenger {
  public:
    struct Message {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        // Captions for some of the buttons, whatever translation is loaded.
        QList<std::pair<QMessageBox::StandardButton, QString>> captions = {};
        // The button Enter and Escape press; NoButton: the box's own choice.
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    };
    using Handler = std::function<QMessageBox::StandardButton(QWidget* parent, const Message&)>;

    // Shows the message modally and gives the button pressed.
    QMessageBox::StandardButton show(QWidget* parent, const Message& message);
    QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                     const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
        return show(parent, Message{icon, title, text, buttons});
    }

    // Replaces the box; an empty handler restores it.
    void setHandler(Handler handler) { handler_ = std::move(handler); }

  private:
    Handler handler_;
};

}  // namespace lumora

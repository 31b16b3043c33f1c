/*
 * An installed handler answers at once; only without one does a modal box open and block the
 * caller.
 */
#include "messenger.h"

namespace lumora {

QMessageBox::StandardButton Messenger::show(QWidget* parent, const Message& message) {
    if (handler_) return handler_(parent, message);
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace lumora

/*
 * Passes a message to the installed handler or, without one, builds a modal box from it.
 */
#include "ui/messenger.h"

#include <QAbstractButton>

namespace lumora {

QMessageBox::StandardButton Messenger::show(QWidget* parent, const Message& message) {
    if (handler_) return handler_(parent, message);
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    for (const auto& [button, caption] : message.captions)
        if (QAbstractButton* b = box.button(button)) b->setText(caption);
    if (message.defaultButton != QMessageBox::NoButton) box.setDefaultButton(message.defaultButton);
    if (message.escapeButton != QMessageBox::NoButton) box.setEscapeButton(message.escapeButton);
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace lumora

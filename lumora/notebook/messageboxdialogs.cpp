/*
 * Shows the notebook's questions and messages as boxes with Turkish button captions. askYesNo()
 * and tell() fill a message and pass it to Messenger, while askText() runs a Qt input dialog of
 * its own.
 */
#include "notebook/messageboxdialogs.h"

#include "ui/messenger.h"
#include "ui/twips.h"

#include <QInputDialog>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

QMessageBox::Icon boxIcon(NoteDialogs::Icon icon) {
    switch (icon) {
        case NoteDialogs::Icon::Question:
            return QMessageBox::Question;
        case NoteDialogs::Icon::Error:
            return QMessageBox::Critical;
        case NoteDialogs::Icon::Information:
            return QMessageBox::Information;
        case NoteDialogs::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageBoxDialogs::MessageBoxDialogs(QWidget* parent) : parent_(parent) {}

bool MessageBoxDialogs::askYesNo(Icon icon, const QString& title, const QString& text) {
    Messenger::Message m{boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No};
    m.captions = {{QMessageBox::Yes, u"&Evet"_s}, {QMessageBox::No, u"&Hayır"_s}};
    m.defaultButton = QMessageBox::Yes;
    // Escape is set to No, so leaving the question without choosing is no consent, although Yes is
    // the default button.
    m.escapeButton = QMessageBox::No;
    return Messenger().show(parent_, m) == QMessageBox::Yes;
}

void MessageBoxDialogs::tell(Icon icon, const QString& title, const QString& text) {
    Messenger::Message m{boxIcon(icon), title, text, QMessageBox::Ok};
    m.captions = {{QMessageBox::Ok, u"Tamam"_s}};
    Messenger().show(parent_, m);
}

QString MessageBoxDialogs::askText(const QString& title, const QString& prompt,
                                   const QString& defaultAnswer) {
    QInputDialog box(parent_);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultAnswer);
    box.setOkButtonText(u"Tamam"_s);
    box.setCancelButtonText(u"İptal"_s);
    // Without a parent there is no corner to measure from and no DPI to ask for, so the box is
    // left where Qt puts it.
    if (parent_) {
        // At 96 DPI the box stands 33 pixels right (500 × 96 / 1440 = 33.3) and 67 down (66.7)
        // from the corner of the parent's frame.
        box.move(parent_->frameGeometry().topLeft() +
                 QPoint(ui::twipsToPixels(500, parent_->logicalDpiX()),
                        ui::twipsToPixels(1000, parent_->logicalDpiY())));
    }
    // Cancel and OK on an empty field both give a string for which isEmpty() holds.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace lumora::notebook

#include "messageboxdialogs.h"

#include "twips.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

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
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(u"&Evet"_s);
    box.button(QMessageBox::No)->setText(u"&Hayır"_s);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::tell(Icon icon, const QString& title, const QString& text) {
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(u"Tamam"_s);
    box.exec();
}

QString MessageBoxDialogs::askText(const QString& title, const QString& prompt,
                                   const QString& defaultAnswer) {
    QInputDialog box(parent_);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultAnswer);
    box.setOkButtonText(u"Tamam"_s);
    box.setCancelButtonText(u"İptal"_s);
    if (parent_) {
        box.move(parent_->frameGeometry().topLeft() +
                 QPoint(ui::twipsToPixels(500, parent_->logicalDpiX()),
                        ui::twipsToPixels(1000, parent_->logicalDpiY())));
    }
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace lumora::notebook

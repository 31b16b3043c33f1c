/*
 * Puts the notebook's questions, messages and file choices on screen with Turkish button texts.
 * Yes/no questions and messages go through the shared messenger, while text and file questions use
 * Qt's own dialogs, built on the stack and run until answered. A cancelled text or file question
 * comes back as an empty string, and a cancelled yes/no question as false. The parent may be null.
 */
#include "notebook/windows/messageboxdialogs.h"

#include "ui/messenger.h"
#include "ui/twips.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

// The switch has no default, so a compiler can warn when a new icon is added without a case. None
// falls through to the plain box.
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
    // Escape counts as No while Enter takes the default Yes, so leaving the box without an answer
    // gives false.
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
    // Placed from the parent's top left corner, at 96 dpi about 33 pixels right and 67 down.
    // Without a parent Qt chooses the place.
    if (parent_) {
        box.move(parent_->frameGeometry().topLeft() +
                 QPoint(ui::twipsToPixels(500, parent_->logicalDpiX()),
                        ui::twipsToPixels(1000, parent_->logicalDpiY())));
    }
    // An accepted empty answer looks the same to isEmpty() as a cancelled one.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

namespace {

// The extension a filter "Name (*.ext)" asks for, without the dot.
QString filterSuffix(const QString& filter) {
    // Takes the first pattern only: "Metin (*.txt *.rtf)" gives "txt", and "(*)" gives an empty
    // string because no dot follows the star. The expression is static, so it is compiled once.
    static const QRegularExpression ext(u"\\*\\.(\\w+)"_s);
    const auto match = ext.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void turkishButtons(QFileDialog& box, const QString& accept) {
    // A native dialog may not take the label texts set below, so Qt's own is used.
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setLabelText(QFileDialog::LookIn, u"Klasör:"_s);
    box.setLabelText(QFileDialog::FileName, u"Dosya adı:"_s);
    box.setLabelText(QFileDialog::FileType, u"Dosya türü:"_s);
    box.setLabelText(QFileDialog::Accept, accept);
    box.setLabelText(QFileDialog::Reject, u"İptal"_s);
}

}  // namespace

QString MessageBoxDialogs::askSaveFile(const QString& title, const QString& suggestedName,
                                       const QStringList& filters) {
    QFileDialog box(parent_, title, QDir::homePath());
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setNameFilters(filters);
    turkishButtons(box, u"Kaydet"_s);
    // value(0) gives an empty string for an empty filter list, where first() would be invalid, and
    // then no suffix is added.
    box.setDefaultSuffix(filterSuffix(filters.value(0)));
    box.selectFile(suggestedName);
    QObject::connect(&box, &QFileDialog::filterSelected, &box, [&box](const QString& filter) {
        const QString suffix = filterSuffix(filter);
        // Set for each chosen type, so a name typed without an extension gets the one now
        // selected.
        box.setDefaultSuffix(suffix);
        // The offered name follows the chosen type.
        const QStringList chosen = box.selectedFiles();
        if (!chosen.isEmpty() && !suffix.isEmpty()) {
            const QFileInfo file(chosen.first());
            // completeBaseName() drops only the last extension: "notlar.v2.rtf" becomes
            // "notlar.v2.txt" when the type changes to txt. A type without an extension leaves the
            // name alone.
            box.selectFile(file.completeBaseName() + u'.' + suffix);
        }
    });
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
    return box.selectedFiles().first();
}

QString MessageBoxDialogs::askOpenFile(const QString& title, const QString& filter) {
    QFileDialog box(parent_, title, QDir::homePath());
    box.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that exists can be accepted, so a mistyped name keeps the dialog open.
    box.setFileMode(QFileDialog::ExistingFile);
    // The caller's filter comes first and is thus the one in force when the dialog opens.
    box.setNameFilters({filter, u"Tüm dosyalar (*)"_s});
    turkishButtons(box, u"Aç"_s);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
    return box.selectedFiles().first();
}

}  // namespace lumora::notebook

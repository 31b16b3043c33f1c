/*
 * Builds a fixed-size about dialog from measures in twips and runs it modally. The constructor
 * turns the twips into pixels, creates the logo and three bold labels, and sets them in one row
 * with the text column centred beside the logo. showAbout holds the dialog only while exec runs
 * and deletes it afterwards.
 */
#include "help/frmhakkinda.h"

#include "help/helpplacement.h"
#include "ui/lumoralogo.h"
#include "ui/twips.h"
#include "version/lumoraversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
constexpr int kWidthTwips = 5730;
constexpr int kHeightTwips = 2790;
constexpr int kLogoTwips = 1920;

QLabel* arialLabel(const QString& name, const QString& text, int points, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Keeps QLabel from guessing the format, so text that looks like tags would still show as
    // written.
    label->setTextFormat(Qt::PlainText);
    QFont f(u"Arial"_s, points);
    f.setBold(true);
    label->setFont(f);
    return label;
}
}  // namespace

frmHakkinda::frmHakkinda(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"frmHakkinda"_s);
    setWindowTitle(u"Hakkında"_s);
    setModal(true);
    // The parent's dpi decides the size; without a parent the dialog uses its own.
    const double dpi = parent ? parent->logicalDpiX() : logicalDpiX();

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(u"imgLogo"_s);
    const int logoSize = ui::twipsToPixels(kLogoTwips, dpi);
    imgLogo->setPixmap(LumoraLogo::logo(logoSize, devicePixelRatioF()));
    imgLogo->setFixedSize(logoSize, logoSize);

    lblYazar = arialLabel(u"lblYazar"_s, u"Nurdemli`nin"_s, 20, this);
    lblUrun = arialLabel(u"lblUrun"_s, u"Lumora"_s, 20, this);
    lblVersiyon =
        arialLabel(u"lblVersiyon"_s, QStringLiteral("  Versiyon: " LUMORA_VERSION), 9, this);

    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addStretch(1);
    names->addWidget(lblYazar);
    names->addWidget(lblUrun);
    names->addSpacing(10);
    names->addWidget(lblVersiyon);
    names->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(20);
    layout->addWidget(imgLogo, 0, Qt::AlignVCenter);
    layout->addLayout(names, 1);

    // A twip is 1/1440 inch, so at 96 dpi this gives 382 × 186 pixels, with a logo of 128.
    setFixedSize(ui::twipsToPixels(kWidthTwips, dpi), ui::twipsToPixels(kHeightTwips, dpi));
}

void frmHakkinda::showAbout(QWidget* parent) {
    // The pointer turns null if the parent destroys the dialog during exec; the delete then does
    // nothing instead of freeing it twice.
    QPointer<frmHakkinda> about = new frmHakkinda(parent);
    about->exec();
    delete about;
}

}  // namespace lumora

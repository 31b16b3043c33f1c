/*
 * Shows the modal help window: a button picks a topic, the main window may switch to the matching
 * tab, and one of four stacked texts becomes visible. showHelp() runs the whole life of the
 * dialog, from construction through its event loop to deletion. The caller's flag is true from the
 * end of the constructor until done() or the destructor clears it, so the bool behind it must
 * outlive the dialog.
 */
#include "help/frm_yardim.h"

#include "help/helpplacement.h"
#include "help/helpresources.h"
#include "ui/svgpicture.h"
#include "ui/twips.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
constexpr int kWidthTwips = 4575;
constexpr int kHeightTwips = 7470;

QFont boldFont(const QFont& base, double points) {
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// Plain text keeps characters such as "<" in a help text from being read as markup.
QLabel* textLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}
}  // namespace

// The main window, the flag and the tab selector may each be missing: without them the dialog is
// not positioned, reports no state or switches no tab.
frm_yardim::frm_yardim(QWidget* mainWindow, bool* yardimFlag, TabSelector selectTab)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      flag_(yardimFlag),
      selectTab_(std::move(selectTab)) {
    setObjectName(u"frm_yardim"_s);
    setWindowTitle(u"Yardım"_s);
    setModal(true);

    // The window and its labels take the system's tooltip colours.
    const QPalette tip = QToolTip::palette();
    QPalette pal = palette();
    for (auto role : {QPalette::Window, QPalette::Base})
        pal.setColor(role, tip.color(QPalette::ToolTipBase));
    for (auto role : {QPalette::WindowText, QPalette::Text})
        pal.setColor(role, tip.color(QPalette::ToolTipText));
    setPalette(pal);
    setAutoFillBackground(true);

    lblBaslik = new QLabel(u"Yardım Konuları"_s, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    lblBaslik->setFont(boldFont(font(), 18));
    lblBaslik->setAlignment(Qt::AlignCenter);

    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(12);
    buttons->setVerticalSpacing(6);
    // The first two fields are references to the dialog's members, so assigning through a row in
    // the loop fills cmdKitap, Label1 and the others. The order here is also the order from top to
    // bottom.
    const struct {
        QPushButton*& button;
        QLabel*& label;
        QString name, labelName, picture;
        HelpTopic topic;
    } rows[] = {
        {cmdKitap, Label1, u"cmdKitap"_s, u"Label1"_s, u"kitap.svg"_s, HelpTopic::Kitaplar},
        {cmdArama, Label2, u"cmdArama"_s, u"Label2"_s, u"arama.svg"_s, HelpTopic::Arama},
        {cmdNot, Label3, u"cmdNot"_s, u"Label3"_s, u"notdefteri.svg"_s, HelpTopic::NotDefteri},
    };
    // Has to come before the loop, which loads its icons from ":/lumora/help/" paths.
    ensureHelpResources();
    int row = 0;
    for (const auto& r : rows) {
        r.button = new QPushButton(this);
        r.button->setObjectName(r.name);
        r.button->setIcon(SvgPicture::icon(u":/lumora/help/"_s + r.picture, {32, 64}));
        r.button->setIconSize(QSize(32, 32));
        r.button->setFixedSize(44, 44);
        r.button->setToolTip(HelpTexts::heading(r.topic));
        r.label = new QLabel(HelpTexts::heading(r.topic), this);
        r.label->setObjectName(r.labelName);
        r.label->setFont(boldFont(font(), 12));
        buttons->addWidget(r.button, row, 0);
        buttons->addWidget(r.label, row, 1);
        // Copied because the rows are local to the constructor, while the click handler runs long
        // after it has returned.
        const HelpTopic topic = r.topic;
        connect(r.button, &QPushButton::clicked, this, [this, topic] { buttonPressed(topic); });
        ++row;
    }
    auto* buttonRow = new QHBoxLayout;
    // Spare width is split 1 to 2, so with 90 pixels left over the buttons start 30 from the left
    // edge.
    buttonRow->addStretch(1);
    buttonRow->addLayout(buttons);
    buttonRow->addStretch(2);

    lblKBaslik = new QLabel(this);
    lblKBaslik->setObjectName(u"lblKBaslik"_s);
    lblKBaslik->setFont(boldFont(font(), 9.75));
    lblKBaslik->hide();

    // The four texts lie at one place, one shown at a time; a text longer
    // than the window scrolls.
    textArea_ = new QScrollArea(this);
    textArea_->setFrameShape(QFrame::NoFrame);
    // Lets the column of labels follow the width of the view; with no horizontal scroll bar, long
    // lines must wrap to stay readable.
    textArea_->setWidgetResizable(true);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* texts = new QWidget;
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 4, 0);
    lblIcerik = textLabel(u"lblIcerik"_s, HelpTexts::prompt(), texts);
    lblKitaplar = textLabel(u"lblKitaplar"_s, HelpTexts::text(HelpTopic::Kitaplar), texts);
    lblArama = textLabel(u"lblArama"_s, HelpTexts::text(HelpTopic::Arama), texts);
    lblNotlar = textLabel(u"lblNotlar"_s, HelpTexts::text(HelpTopic::NotDefteri), texts);
    for (QLabel* label : {lblIcerik, lblKitaplar, lblArama, lblNotlar})
        textLayout->addWidget(label);
    // Takes the spare height, so a short text stays at the top.
    textLayout->addStretch(1);
    // Leaves only the prompt in lblIcerik visible until a topic is chosen.
    for (QLabel* label : {lblKitaplar, lblArama, lblNotlar}) label->hide();
    // The scroll area takes ownership of the container, which was created without a parent.
    textArea_->setWidget(texts);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(6);
    layout->addWidget(lblBaslik);
    layout->addSpacing(4);
    layout->addLayout(buttonRow);
    layout->addSpacing(8);
    layout->addWidget(lblKBaslik);
    layout->addWidget(textArea_, 1);

    const double dpi = mainWindow ? mainWindow->logicalDpiX() : logicalDpiX();
    // A twip is 1/1440 inch, so at 96 dpi the window is 4575 / 15 = 305 by 7470 / 15 = 498 pixels.
    setFixedSize(ui::twipsToPixels(kWidthTwips, dpi), ui::twipsToPixels(kHeightTwips, dpi));
    placeOverMain();
    cmdKitap->setFocus();
    setYardim(true);
}

// Covers a dialog destroyed without passing through done(), for instance along with its parent.
frm_yardim::~frm_yardim() {
    setYardim(false);
}

void frm_yardim::showHelp(QWidget* mainWindow, bool* yardimFlag, TabSelector selectTab) {
    // exec() runs a nested event loop in which the parent could delete the dialog. The QPointer
    // would then be null, and the delete below does nothing instead of freeing it twice.
    QPointer<frm_yardim> help = new frm_yardim(mainWindow, yardimFlag, std::move(selectTab));
    help->exec();
    delete help;
    QCoreApplication::processEvents();
}

void frm_yardim::showTopic(HelpTopic topic) {
    // Any topic other than Kitaplar and Arama falls through to lblNotlar.
    QLabel* shown = topic == HelpTopic::Kitaplar ? lblKitaplar
                    : topic == HelpTopic::Arama  ? lblArama
                                                 : lblNotlar;
    lblKBaslik->setText(HelpTexts::heading(topic));
    lblKBaslik->show();
    for (QLabel* label : {lblIcerik, lblKitaplar, lblArama, lblNotlar})
        label->setVisible(label == shown);
    // All texts share one scroll bar, so without this a new text would open at the offset where
    // the last one was left.
    textArea_->verticalScrollBar()->setValue(0);
}

void frm_yardim::showEvent(QShowEvent* event) {
    // The frame's width is known once the window exists: place it again.
    placeOverMain();
    QDialog::showEvent(event);
}

void frm_yardim::placeOverMain() {
    // The parent may be a widget inside a window, so its top-level window is what counts. With no
    // parent the position is left alone.
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main) return;
    move(HelpPlacement::topLeft(main->frameGeometry(), frameGeometry().width(),
                                main->logicalDpiX()));
}

// Accepting, rejecting and closing a visible dialog all end here. The flag is cleared first, so
// code reacting to the dialog's finished signal already sees it false.
void frm_yardim::done(int result) {
    setYardim(false);
    QDialog::done(result);
}

// Keeps the dialog's own yardim and the caller's flag equal; change them only through here.
void frm_yardim::setYardim(bool on) {
    yardim = on;
    if (flag_) *flag_ = on;
}

// Kitaplar selects tab 0 and Arama tab 1, while NotDefteri changes only the text shown here.
void frm_yardim::buttonPressed(HelpTopic topic) {
    // The browser window's tab first; `yardim` is set, so its tab switching
    // leaves the focus here.
    if (selectTab_ && topic != HelpTopic::NotDefteri)
        selectTab_(topic == HelpTopic::Kitaplar ? 0 : 1);
    showTopic(topic);
}

}  // namespace lumora

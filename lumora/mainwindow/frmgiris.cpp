/*
 * Shows a splash window and keeps its two text lines current by painting them directly. Form_Load
 * sets the loaded flag, runs the callback, centres and paints the window, and starts the clock
 * that setLabel2 reads to limit its own painting. Form_Unload clears the flag and closes the
 * window but leaves deleting it to the owner.
 */
#include "mainwindow/frmgiris.h"

#include "ui/lumoralogo.h"
#include "ui/twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
// In twips, 1440 to the inch: at 96 dpi the window is 401 by 195 pixels.
constexpr int kWidthTwips = 6015;
constexpr int kHeightTwips = 2925;
constexpr int kFrameMs = 16;

QFont arial(int points, bool bold) {
    QFont f(u"Arial"_s, points);
    f.setBold(bold);
    return f;
}
}  // namespace

frmGiris::frmGiris(std::function<void()> onLoad, QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      onLoad_(std::move(onLoad)) {
    setObjectName(u"frmGiris"_s);
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    const double dpi = logicalDpiX();
    setFixedSize(ui::twipsToPixels(kWidthTwips, dpi), ui::twipsToPixels(kHeightTwips, dpi));

    auto* logo = new QLabel(this);
    logo->setPixmap(LumoraLogo::iconPicture(96, devicePixelRatioF()));
    auto* name1 = new QLabel(u"Nurdemli`nin"_s, this);
    auto* name2 = new QLabel(u"Lumora"_s, this);
    for (QLabel* l : {name1, name2}) l->setFont(arial(20, true));
    name2->setStyleSheet(u"color: #1D3F6E"_s);

    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    for (QLabel* l : {Label1, Label2}) {
        l->setObjectName(l == Label1 ? u"Label1"_s : u"Label2"_s);
        l->setFont(arial(8, true));
        // Plain text, so a title with angle brackets is not read as markup.
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(1);
        // The label's own width hint is ignored, so a long text is cut off and does not press on
        // the layout of the fixed-size window.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    auto* names = new QVBoxLayout;
    names->addStretch();
    names->addWidget(name1);
    names->addWidget(name2);
    names->addStretch();
    auto* top = new QHBoxLayout;
    top->addSpacing(12);
    top->addWidget(logo);
    top->addSpacing(18);
    top->addLayout(names, 1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(14, 12, 14, 12);
    box->addLayout(top, 1);
    box->addWidget(Label1);
    box->addWidget(Label2);
}

frmGiris::~frmGiris() {
    frmGirisYuk = false;
}

void frmGiris::Form_Load() {
    frmGirisYuk = true;
    if (onLoad_) onLoad_();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        move(r.center() - rect().center());
    }
    show();
    // A new window is painted only once the window system has mapped it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    sinceRepaint_.start();
}

void frmGiris::Form_Unload() {
    frmGirisYuk = false;
    close();
}

// Not held to the frame limit, and the clock for Label2 runs on unchanged.
void frmGiris::setLabel1(const QString& text) {
    Label1->setText(text);
    Label1->repaint();
}

// A text that comes too soon is dropped, not kept for later: after a repaint at 0 ms, one at 10 ms
// is lost and one at 16 ms is shown. While the clock has not been started nothing is held back.
void frmGiris::setLabel2(const QString& text) {
    // Within a frame of the last repaint the text would not be seen.
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < kFrameMs) return;
    Label2->setText(text);
    Label2->repaint();
    sinceRepaint_.restart();
}

}  // namespace lumora

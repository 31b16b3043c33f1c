/*
 * Drives the toolbar's label, bar and pointer during long work. The calls repaint the changed
 * widget at once, because the work may not return to the event loop for a while; start and end
 * belong in pairs.
 */
#include "mainprogress.h"

#include "kitaplarmdi.h"

#include <QLabel>
#include <QProgressBar>

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

void MainProgress::start(KitaplarMDI& mdi, const QString& text) {
    mdi.setCursor(Qt::WaitCursor);
    mdi.lbl_tool->setText(text);
    mdi.showProgress(true);
    // Keeps the maximum left by the last use, but at least 1, so that value 1 fits.
    range(mdi, 1, std::max(1, mdi.prg_gosterge->maximum()));
    mdi.lbl_tool->repaint();
}

void MainProgress::label(KitaplarMDI& mdi, const QString& text) {
    mdi.lbl_tool->setText(text);
    mdi.lbl_tool->repaint();
}

void MainProgress::range(KitaplarMDI& mdi, int value, int maximum) {
    // The bar ignores a value outside its range: the range first.
    mdi.prg_gosterge->setRange(0, std::max(maximum, value));
    mdi.prg_gosterge->setValue(value);
    mdi.prg_gosterge->repaint();
}

void MainProgress::end(KitaplarMDI& mdi) {
    mdi.prg_gosterge->setValue(std::min(1, mdi.prg_gosterge->maximum()));
    mdi.showProgress(false);
    mdi.lbl_tool->setText(u"Araştırılıyor..."_s);
    mdi.unsetCursor();
}

}  // namespace lumora::hitpages

/*
 * Sets up three panels and a separate text label on the status bar, then reads and writes them by
 * number. Panel numbers start at 1 and all go through panel(), so a number out of range is ignored
 * by the setters and reads as empty text or not visible.
 */
#include "mainwindow/statuspanels.h"

#include <QLabel>

namespace lumora {

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(i == 0 ? 100 : 60);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
        // Stretch 2, 1 and 1: panel 1 takes twice the share of spare width.
        addWidget(panels_[i], i == 0 ? 2 : 1);
    }
    simple_ = new QLabel(this);
    simple_->setObjectName(QStringLiteral("SimpleText"));
    simple_->setContentsMargins(4, 0, 4, 0);
    // As a permanent widget it sits at the right and is not covered by temporary messages.
    addPermanentWidget(simple_);
    setPanelVisible(2, false);
    setPanelVisible(3, false);
}

QLabel* StatusPanels::panel(int n) const {
    return n >= 1 && n <= 3 ? panels_[n - 1] : nullptr;
}

void StatusPanels::setPanelText(int n, const QString& text) {
    if (auto* p = panel(n)) p->setText(text);
}

QString StatusPanels::panelText(int n) const {
    auto* p = panel(n);
    return p ? p->text() : QString();
}

void StatusPanels::setPanelVisible(int n, bool visible) {
    if (auto* p = panel(n)) p->setVisible(visible);
}

bool StatusPanels::isPanelVisible(int n) const {
    auto* p = panel(n);
    // Tests the panel's own hidden flag, so the answer does not depend on whether the status bar
    // is on screen yet.
    return p && !p->isHidden();
}

void StatusPanels::setSimpleText(const QString& text) {
    simple_->setText(text);
}

QString StatusPanels::simpleText() const {
    return simple_->text();
}

}  // namespace lumora

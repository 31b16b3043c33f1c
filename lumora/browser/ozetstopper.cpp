/*
 * Builds the stop panel, hidden at first; a click on its button only sets OzetStop, which the
 * summary's callback polls, so the work ends at its next test.
 */
#include "browser/ozetstopper.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lumora {

OzetStopper::OzetStopper(QWidget* parent) : QFrame(parent) {
    setObjectName(u"fraStopper"_s);
    setFrameShape(QFrame::StyledPanel);
    cmd_Stop = new QPushButton(u"Özet Alma İşlemini Durdur"_s, this);
    cmd_Stop->setObjectName(u"cmd_Stop"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmd_Stop);
    connect(cmd_Stop, &QPushButton::clicked, this, [this] { OzetStop = true; });
    hide();
}

}  // namespace lumora

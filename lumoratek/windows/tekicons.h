#pragma once

#include <QIcon>
#include <QString>

namespace lumora::tek {

// The tray reader's pictures, drawn from its SVG resources at the sizes the
// tray, the title bar and the toolbar ask for: "lumoratek" (the program),
// "left", "right", "buyult", "kucult" (the viewer's buttons).
QIcon tekIcon(const QString& name);

}  // namespace lumora::tek

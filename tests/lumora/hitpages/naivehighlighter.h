#pragma once

#include "hitpages/hithighlighter.h"

#include <QString>
#include <QStringList>

// The hit page's colouring done the plain way: the whole text is rebuilt for
// every coloured occurrence and every search starts over on the grown text.
// Slow, but a direct reading of the rules; the fast highlighter must give the
// same text and count.
lumora::hitpages::Highlighted naiveHighlight(QString text, const QStringList& words, int mode,
                                             bool tmk);

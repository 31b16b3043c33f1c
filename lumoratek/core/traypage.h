#pragma once

#include <QString>

namespace lumora::tek {

// One row of the tray reader's topic list, fields as stored.
struct TrayTopic {
    qint64 konuId = 0;
    QString yazar;
    QString kitapAdi;
    QString konuBaslik;
    QString konu;
};

// The topic page in the tray reader's form: book name and title as stored,
// the wider cell always for the book, and the text exactly as stored (no
// script block, nothing removed, no list layout).
QString trayPage(const TrayTopic& topic);

}  // namespace lumora::tek

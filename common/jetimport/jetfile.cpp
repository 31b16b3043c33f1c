/*
 * Recognizes a Jet or ACE database by its leading bytes; an unreadable or shorter file counts as
 * no match.
 */
#include "jetimport/jetfile.h"

#include <QFile>

namespace lumora::jetimport {

bool isJetFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(32);
    if (head.size() < 32 || head.at(0) != 0 || head.at(1) != 1) return false;
    // Each literal is 15 characters plus its written-out zero byte, hence 16.
    const QByteArray engine = head.mid(4, 16);
    return engine == QByteArrayLiteral("Standard Jet DB\0") ||
           engine == QByteArrayLiteral("Standard ACE DB\0");
}

}  // namespace lumora::jetimport

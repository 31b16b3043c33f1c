#include "update/versiondocument.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>

using namespace Qt::StringLiterals;

namespace lumora::update {

std::optional<VersionParts> VersionDocument::parse(const QByteArray& xml) {
    VersionParts parts{};
    QXmlStreamReader reader(xml);
    int depth = 0;
    bool firstChildSeen = false;
    bool inFirstChild = false;
    int index = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            // The root has depth 1, so its children are at 2 and the parts at 3. If the first
            // child holds two elements reading 5 and 1, the result is 5, 1, 0, 0.
            if (depth == 2 && !firstChildSeen) {
                firstChildSeen = inFirstChild = true;
            } else if (depth == 3 && inFirstChild && index < 4) {
                const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                parts[index++] = leadingNumber(text);
                --depth;  // the element's end has been read with its text
            }
        } else if (reader.isEndElement()) {
            if (depth == 2) inFirstChild = false;
            --depth;
        }
    }
    // Asked after the loop, so damage behind the four parts also rejects the document.
    if (reader.hasError()) return std::nullopt;
    return parts;
}

double VersionDocument::leadingNumber(QStringView text) {
    QString number;
    bool point = false;
    for (const QChar c : text) {
        // Blanks between digits are passed over too: "1 2" reads as 12.
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') continue;
        if (c >= u'0' && c <= u'9') {
            number += c;
        } else if (c == u'.' && !point) {
            point = true;
            number += c;
        } else if ((c == u'-' || c == u'+') && number.isEmpty()) {
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    // A lone sign or point does not convert and gives 0, like an empty text.
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

VersionParts VersionDocument::fromText(QStringView text) {
    VersionParts parts{};
    const auto pieces = text.split(u'.');
    for (qsizetype i = 0; i < pieces.size() && i < 4; ++i) parts[i] = leadingNumber(pieces.at(i));
    return parts;
}

QString VersionDocument::toText(const VersionParts& parts) {
    QStringList texts;
    for (const double part : parts) {
        // The size limit keeps huge values away from the cast, which qint64 could not hold.
        if (part == std::trunc(part) && std::abs(part) < 1e15)
            texts << QString::number(qint64(part));
        else
            texts << QString::number(part, 'g', 15);
    }
    return texts.join(u'.');
}

bool VersionDocument::isNewer(const VersionParts& candidate, const VersionParts& current) {
    // The arrays compare from the left and the first difference decides; equal versions are not
    // newer.
    return candidate > current;
}

}  // namespace lumora::update

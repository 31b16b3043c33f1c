#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace lumora::update {

// Major, minor, third and fourth part of a version.
using VersionParts = std::array<double, 4>;

// Reading and comparing versions of the version document.
class VersionDocument {
  public:
    // The texts of the first four child elements of the root's first child
    // element, by position, names unread; parts that are missing stay 0.
    // Nothing when the bytes are not a well-formed XML document.
    static std::optional<VersionParts> parse(const QByteArray& xml);

    // The number a text starts with: blanks are skipped, "." is the decimal
    // point, reading stops at the first character that cannot belong to the
    // number; 0 when there is none. "05" reads as 5.
    static double leadingNumber(QStringView text);
    // Parts of a dotted text such as "5.1.1.5".
    static VersionParts fromText(QStringView text);
    // The parts joined with "."; whole numbers without a fraction.
    static QString toText(const VersionParts& parts);
    // Part by part as numbers, so 5.1.1.10 is newer than 5.1.1.5.
    static bool isNewer(const VersionParts& candidate, const VersionParts& current);
};

}  // namespace lumora::update

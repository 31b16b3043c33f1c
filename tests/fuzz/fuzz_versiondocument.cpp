// The version document parser and the version comparison.
#include "fuzzinput.h"
#include "update/versiondocument.h"

#include <cmath>

using namespace lumora::update;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<VersionParts> parsed = VersionDocument::parse(bytes);

    const QString text = QString::fromUtf8(bytes);
    const VersionParts parts = VersionDocument::fromText(text);
    (void)VersionDocument::leadingNumber(text);
    const QString shown = VersionDocument::toText(parts);

    // Newer is a strict order: never both ways, never against itself.
    FUZZ_CHECK(!VersionDocument::isNewer(parts, parts));
    if (parsed) {
        FUZZ_CHECK(!(VersionDocument::isNewer(*parsed, parts) &&
                     VersionDocument::isNewer(parts, *parsed)));
    }
    // A version of whole numbers shown as text reads back as the same version.
    bool whole = true;
    for (double p : parts) whole = whole && p >= 0 && p < 1e15 && p == std::trunc(p);
    if (whole)
        FUZZ_CHECK(!VersionDocument::isNewer(VersionDocument::fromText(shown), parts) &&
                   !VersionDocument::isNewer(parts, VersionDocument::fromText(shown)));
    return 0;
}

// The rich-text reader on any bytes and texts; what it reads, written back
// and read again, keeps its plain text.
#include "fuzzinput.h"
#include "notebook/rtfreader.h"
#include "notebook/rtfwriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

using namespace lumora::notebook;

namespace {

// The note text the writer keeps: control characters and embedded objects
// are not note text and are left out on purpose.
QString noteText(const QTextDocument& doc) {
    QString text = doc.toPlainText();
    text.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n') ||
               c == QChar::ObjectReplacementCharacter;
    });
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text documents need fonts; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    QTextDocument fromBytes;
    QTextCursor cursor(&fromBytes);
    RtfReader::insert(cursor, bytes);

    QTextDocument fromText;
    RtfReader::setDocument(fromText, QString::fromLatin1(bytes));

    const QString written = RtfWriter::write(fromText);
    FUZZ_CHECK(fromText.isEmpty() || RtfReader::isRtf(written));
    QTextDocument again;
    RtfReader::setDocument(again, written);
    if (noteText(again) != noteText(fromText)) {
        std::fprintf(stderr, "read:  %s\nagain: %s\nwritten: %s\n",
                     noteText(fromText).toUtf8().toPercentEncoding(" ").constData(),
                     noteText(again).toUtf8().toPercentEncoding(" ").constData(),
                     written.toUtf8().constData());
        FUZZ_CHECK(noteText(again) == noteText(fromText));
    }
    return 0;
}

// Writes the Turkish fold of every UTF-16 unit, and the units grouped by
// their fold, as C++ arrays: the search then starts with its tables ready
// instead of working them out in every process.
//
//   lumora-foldtable OUTPUT.cpp

#include "text/casefold.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

bool isSurrogate(int u) {
    return u >= 0xD800 && u <= 0xDFFF;
}

template <typename T>
void writeArray(QTextStream& out, const char* type, const char* name,
                const std::vector<T>& values) {
    out << "extern const " << type << ' ' << name << '[' << values.size() << "] = {";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i % 16 == 0) out << "\n   ";
        out << ' ' << quint64(values[i]) << ',';
    }
    out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Kullanım: lumora-foldtable ÇIKTI.cpp\n", stderr);
        return 2;
    }
    std::vector<char16_t> fold(0x10000);
    for (int u = 0; u < 0x10000; ++u)
        fold[size_t(u)] = lumora::text::turkishFold(QChar(char16_t(u))).unicode();
    // Units folding to f are units[start[f]] up to units[start[f + 1]].
    std::vector<quint32> start(0x10001, 0);
    for (int u = 0; u < 0x10000; ++u)
        if (!isSurrogate(u)) ++start[size_t(fold[size_t(u)]) + 1];
    for (size_t f = 1; f <= 0x10000; ++f) start[f] += start[f - 1];
    std::vector<char16_t> units(start[0x10000]);
    std::vector<quint32> next(start.begin(), start.end() - 1);
    for (int u = 0; u < 0x10000; ++u)
        if (!isSurrogate(u)) units[next[fold[size_t(u)]]++] = char16_t(u);

    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile file(path + QStringLiteral(".tmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s yazılamadı\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by lumora-foldtable from lumora::text::turkishFold.\n"
           "#include <cstdint>\n\n"
           "namespace lumora::search::scan::tables {\n\n";
    writeArray(out, "char16_t", "kFold", fold);
    writeArray(out, "std::uint32_t", "kGroupStart", start);
    writeArray(out, "char16_t", "kGroupUnits", units);
    out << "\n}  // namespace lumora::search::scan::tables\n";
    out.flush();
    file.close();
    QFile::remove(path);
    if (file.error() != QFile::NoError || !file.rename(path)) {
        std::fprintf(stderr, "%s yazılamadı\n", argv[1]);
        return 1;
    }
    return 0;
}

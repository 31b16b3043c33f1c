#pragma once

// What every fuzz target shares: texts drawn from the fuzzer's bytes, and a
// check that reports a broken promise as a crash the fuzzer keeps.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace lumora::fuzz {

// A text of up to maxLen characters from a small alphabet, so that words and
// markup meet often.
inline QString text(FuzzedDataProvider& in, QStringView alphabet, size_t maxLen) {
    const size_t n = in.ConsumeIntegralInRange<size_t>(0, maxLen);
    QString s;
    s.reserve(qsizetype(n));
    for (size_t i = 0; i < n && in.remaining_bytes() > 0; ++i)
        s += alphabet.at(in.ConsumeIntegralInRange<qsizetype>(0, alphabet.size() - 1));
    return s;
}

// Any UTF-16 code units, lone surrogates included.
inline QString anyText(FuzzedDataProvider& in, size_t maxLen) {
    const std::string bytes = in.ConsumeRandomLengthString(maxLen * 2);
    return QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
}

// Half the time from the alphabet, half the time any units.
inline QString someText(FuzzedDataProvider& in, QStringView alphabet, size_t maxLen) {
    return in.ConsumeBool() ? text(in, alphabet, maxLen) : anyText(in, maxLen);
}

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace lumora::fuzz

#define FUZZ_CHECK(cond)                                              \
    do {                                                              \
        if (!(cond)) ::lumora::fuzz::fail(#cond, __FILE__, __LINE__); \
    } while (0)

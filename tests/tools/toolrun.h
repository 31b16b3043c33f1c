#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Runs the built mklibrary and collects what it said.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};
ToolRun runMklibrary(const QStringList& args);

// The built program folder and the library in it.
QString programFolder();
QString programFile(const QString& relative);

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

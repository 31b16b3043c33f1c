/*
 * Ties the tests to the build through two compile-time paths: the mklibrary executable and the
 * folder programFile() resolves names against.
 */
#include "toolrun.h"

#include <QDir>

using namespace Qt::StringLiterals;

lumora::testsupport::ProgramRun runMklibrary(const QStringList& args) {
    return lumora::testsupport::runProgram(QStringLiteral(MKLIBRARY_EXE), args, {}, 120000);
}

QString programFolder() {
    return QStringLiteral(LUMORA_PROGRAM_DIR);
}

QString programFile(const QString& relative) {
    return QDir(programFolder()).filePath(relative);
}

/*
 * Starts the built mklibrary for the tests, waits for its end and decodes both output streams as
 * UTF-8.
 */
#include "toolrun.h"

#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

ToolRun runMklibrary(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(MKLIBRARY_EXE), args);
    ToolRun run;
    // A run that fails to start or takes longer than 120000 ms returns code -1 with both texts
    // empty.
    if (!process.waitForFinished(120000)) return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString programFolder() {
    return QStringLiteral(LUMORA_PROGRAM_DIR);
}

QString programFile(const QString& relative) {
    return QDir(programFolder()).filePath(relative);
}

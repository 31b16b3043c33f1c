/*
 * Runs a program as a child process and turns its end into an exit code and two texts; runCli()
 * does the same with the path from cliProgram().
 */
#include "support/programrun.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace lumora::testsupport {

ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env, int timeoutMs, const QString& workDir) {
    QProcess p;
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    p.start(program, args);
    // This is also false when the program could not be started; errorString() tells that from a
    // timeout.
    if (!p.waitForFinished(timeoutMs)) return {-1, {}, u"did not end: "_s + p.errorString()};
    if (p.exitStatus() != QProcess::NormalExit) return {-1, {}, u"crashed"_s};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString cliProgram() {
    return QStringLiteral(LUMORA_PROGRAM_DIR "/lumora-cli");
}

ProgramRun runCli(const QStringList& args, const QProcessEnvironment& env, int timeoutMs) {
    return runProgram(cliProgram(), args, env, timeoutMs);
}

}  // namespace lumora::testsupport

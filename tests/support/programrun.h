#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Running a built program from a test and collecting what it said.
namespace lumora::testsupport {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not end by itself
    QString out;
    QString err;  // says so when the program did not end by itself
};

// Runs `program` to its end, for `timeoutMs` at the most. An empty `env`
// or `workDir` is the test's own.
ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env = {}, int timeoutMs = 60000,
                      const QString& workDir = {});

// The lumora-cli of the build's program folder.
QString cliProgram();
// Runs that lumora-cli.
ProgramRun runCli(const QStringList& args, const QProcessEnvironment& env = {},
                  int timeoutMs = 60000);

}  // namespace lumora::testsupport

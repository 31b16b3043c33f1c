#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// Commands of lumora-cli. Each command file registers itself with
// LUMORA_CLI_COMMAND; main() picks one by name.
namespace lumora::cli {

struct Command;

struct Context {
    QString folder;    // the program folder
    QStringList args;  // arguments after the command name
    QTextStream& out;
    QTextStream& err;
    const Command* command = nullptr;  // the command being run, for its usage
};

// Exit codes: 0 done, 1 nothing found or nothing written, 2 usage or library error.
using CommandFn = std::function<int(Context&)>;

struct Command {
    QString name;
    QString usage;    // what follows the command name in the synopsis
    QString summary;  // one line for the command list
    QString help;     // the command's own help: description and options
    CommandFn run;
};

bool registerCommand(Command command);
const QList<Command>& commands();

// The program's synopsis line.
QString programUsage();
// "lumora-cli [--folder KLASÖR] NAME USAGE".
QString commandUsage(const Command& command);

// Bad input: the message, then the command's usage, on ctx.err. Returns 2.
int usageError(Context& ctx, const QString& message);

}  // namespace lumora::cli

#define LUMORA_CLI_COMMAND(id, name, usage, summary, help, fn)                     \
    static const bool lumora_cli_registered_##id = ::lumora::cli::registerCommand( \
        {QStringLiteral(name), QStringLiteral(usage), QStringLiteral(summary), help, fn})

#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

// Commands of lumora-cli. Each command file registers itself with
// LUMORA_CLI_COMMAND; main() picks one by name.
namespace lumora::cli {

struct Context {
    QString folder;     // the program folder
    QStringList args;   // arguments after the command name
    QTextStream& out;
    QTextStream& err;
};

// Exit codes: 0 done, 1 nothing done (as the command defines), 2 bad input.
using CommandFn = std::function<int(Context&)>;

struct Command {
    QString name;
    QString usage;
    CommandFn run;
};

bool registerCommand(Command command);
const QList<Command>& commands();

}  // namespace lumora::cli

#define LUMORA_CLI_COMMAND(id, usage, fn)                                                       \
    static const bool lumora_cli_registered_##id =                                           \
        ::lumora::cli::registerCommand({QStringLiteral(#id), QStringLiteral(usage), fn})

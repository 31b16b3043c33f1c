/*
 * Keeps the list of commands and hands the command line to one of them. Command files add
 * themselves through registerCommand during static initialization; main then looks up the first
 * argument by name, passes on the rest and returns the command's exit code. Without a match it
 * prints the usage of the registered commands and returns 2.
 */
#include "clicommand.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace lumora::cli {

static QList<Command>& registry()
{
    // Built on first use, so registration works in whatever order the files' static initializers
    // run.
    static QList<Command> list;
    return list;
}

bool registerCommand(Command command)
{
    registry().append(std::move(command));
    return true;
}

const QList<Command>& commands() { return registry(); }

}  // namespace lumora::cli

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString folder = QCoreApplication::applicationDirPath();
    // Counts only in first place and with a value after it; elsewhere --folder is left to the
    // command or taken as its name.
    if (args.size() >= 2 && args.front() == u"--folder"_s) {
        folder = QDir(args.at(1)).absolutePath();
        args = args.mid(2);
    }
    if (!args.isEmpty()) {
        const QString name = args.takeFirst();
        for (const auto& command : lumora::cli::commands()) {
            if (command.name == name) {
                lumora::cli::Context ctx{folder, args, out, err};
                return command.run(ctx);
            }
        }
        err << u"Bilinmeyen komut: "_s << name << Qt::endl;
    }
    err << u"Kullanım: lumora-cli [--folder KLASÖR] KOMUT ..."_s << Qt::endl;
    for (const auto& command : lumora::cli::commands())
        err << u"  "_s << command.name << u' ' << command.usage << Qt::endl;
    return 2;
}

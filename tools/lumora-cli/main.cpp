/*
 * Reads the options in front of the command name, finds the command in a process-wide list and
 * hands it the remaining arguments in a Context. Commands get into that list through
 * registerCommand, which must have happened before main searches it. Help is answered before the
 * program folder is prepared, so asking for it touches no library. Bad usage found here ends in
 * usageError, whose result becomes the exit code.
 */
#include "lumora-cli/clicommand.h"
#include "programfolder/programfolder.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace lumora::cli {

// The list is built on first use, so registerCommand can be called from static initialisers of
// other source files, whatever order those run in.
static QList<Command>& registry() {
    static QList<Command> list;
    return list;
}

// The constant result lets a call serve as the initialiser of a static variable. Names are not
// compared; main runs the first match.
bool registerCommand(Command command) {
    registry().append(std::move(command));
    return true;
}

const QList<Command>& commands() {
    return registry();
}

QString programUsage() {
    return u"Kullanım: lumora-cli [--folder KLASÖR] KOMUT [SEÇENEKLER] ..."_s;
}

QString commandUsage(const Command& command) {
    QString s = u"Kullanım: lumora-cli [--folder KLASÖR] "_s + command.name;
    if (!command.usage.isEmpty()) s += u' ' + command.usage;
    return s;
}

// A context without a command gets the general usage line, one with a command gets that command's
// own. The result is 2 so that a caller can return it directly as the exit code.
int usageError(Context& ctx, const QString& message) {
    ctx.err << message << u'\n';
    if (ctx.command)
        ctx.err << commandUsage(*ctx.command) << u'\n' << u"Ayrıntılar için: lumora-cli "_s
                << ctx.command->name << u" --help"_s << u'\n';
    else
        ctx.err << programUsage() << u'\n' << u"Ayrıntılar için: lumora-cli --help"_s << u'\n';
    ctx.err.flush();
    return 2;
}

}  // namespace lumora::cli

namespace {

using lumora::cli::Command;

bool isHelp(const QString& a) {
    return a == u"--help"_s || a == u"-h"_s;
}

void printHelp(QTextStream& out) {
    out << lumora::cli::programUsage() << u"\n\n"_s
        << u"Lumora kitaplığını komut satırından okur, arar ve sayfalarını yazar.\n\n"
           "Genel seçenekler:\n"
           "  --folder KLASÖR  Programın klasörü yerine bu klasördeki kitaplığı kullanır\n"
           "                   (komuttan önce verilir).\n"
           "  --help, -h       Bu yardımı yazar.\n\n"
           "Komutlar:\n"_s;
    // Names are padded to 23 characters so that the summaries line up; a longer name is not cut.
    for (const Command& c : lumora::cli::commands())
        out << u"  "_s << c.name.leftJustified(23) << c.summary << u'\n';
    out << u"\nBir komutun seçenekleri için: lumora-cli KOMUT --help\n\n"
           "Çıkış kodları: 0 tamam, 1 bir şey bulunamadı ya da sayfa yazılmadı,\n"
           "2 kullanım ya da kitaplık hatası.\n"_s;
    out.flush();
}

void printCommandHelp(QTextStream& out, const Command& c) {
    out << lumora::cli::commandUsage(c) << u"\n\n"_s << c.summary << u"\n"_s;
    if (!c.help.isEmpty()) out << u'\n' << c.help;
    out.flush();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    // The program folder: --folder names one, else the one both programs use.
    QString folder;
    // Serves usage errors only, while no command is known; the command gets its own context below,
    // with the final folder.
    lumora::cli::Context top{folder, {}, out, err};
    // Stops at the first argument without a leading dash, so options after the command name are
    // left to the command.
    while (!args.isEmpty() && args.front().startsWith(u'-')) {
        const QString a = args.takeFirst();
        if (isHelp(a)) {
            printHelp(out);
            return 0;
        }
        if (a == u"--folder"_s || a.startsWith(u"--folder="_s)) {
            // "--folder=" has nine characters, so "--folder=/x" gives "/x". The bare "--folder"
            // gives an empty text here and takes the next argument instead.
            QString dir = a.mid(9);
            if (a == u"--folder"_s) {
                if (args.isEmpty())
                    return lumora::cli::usageError(top, u"--folder için klasör eksik."_s);
                dir = args.takeFirst();
            }
            // An empty folder means further down that none was given, so an empty value must not
            // get through.
            if (dir.isEmpty()) return lumora::cli::usageError(top, u"--folder için klasör boş."_s);
            folder = QDir(dir).absolutePath();
            continue;
        }
        return lumora::cli::usageError(top, u"Bilinmeyen seçenek: "_s + a);
    }
    if (args.isEmpty()) return lumora::cli::usageError(top, u"Komut eksik."_s);
    const QString name = args.takeFirst();
    if (name == u"help"_s) {
        printHelp(out);
        return 0;
    }
    for (const Command& command : lumora::cli::commands()) {
        if (command.name != name) continue;
        // Stops at "--", so a "--help" after it stays plain text for the command.
        for (const QString& a : args) {
            if (a == u"--"_s) break;
            if (isHelp(a)) {
                printCommandHelp(out, command);
                return 0;
            }
        }
        // A folder given with --folder is used as it is, without prepare. An error from prepare
        // ends the program, while a notice is only shown.
        if (folder.isEmpty()) {
            // A read-only install runs from the user's own copy of its program folder.
            const lumora::programfolder::Choice chosen =
                lumora::programfolder::prepare(QCoreApplication::applicationDirPath());
            if (!chosen.error.isEmpty()) {
                err << chosen.error << u'\n';
                err.flush();
                return 2;
            }
            if (!chosen.notice.isEmpty()) {
                err << chosen.notice << u'\n';
                err.flush();
            }
            folder = chosen.folder;
        }
        // The context points into the command list, so nothing may be registered while the command
        // runs: an append can move the elements.
        lumora::cli::Context ctx{folder, args, out, err, &command};
        return command.run(ctx);
    }
    return lumora::cli::usageError(top, u"Bilinmeyen komut: "_s + name);
}

/*
 * Keeps named start-up commands as desktop-entry files in one directory, one file per name.
 * Writing turns the command into a quoted and escaped Exec value, places it in the program's entry
 * form or a minimal entry, and saves the whole file at once. Reading finds the Exec line again and
 * undoes the two layers in reverse order, so both directions must change together. Names are
 * lower-cased for the file name, so names differing only in letter case share one entry. An empty
 * path marks a name that cannot be used.
 */
#include "registry/autostartentries.h"

#include "registry/regtypes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace lumora::reg {

namespace {

// Escapes of a desktop-entry string value (applied before Exec quoting).
QString escapeString(const QString& s) {
    QString out;
    out.reserve(s.size() + 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\\')
            out += u"\\\\"_s;
        else if (c == u'\n')
            out += u"\\n"_s;
        else if (c == u'\t')
            out += u"\\t"_s;
        else if (c == u'\r')
            out += u"\\r"_s;
        else if (c == u' ' && i == 0)  // a leading blank would be trimmed by readers
            out += u"\\s"_s;
        else
            out += c;
    }
    return out;
}

// Undoes escapeString in one pass from left to right, so an escaped backslash followed by n gives
// a backslash and an n, not a line break. Unknown escapes and a lone backslash at the end are kept
// as they stand.
QString unescapeString(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c != u'\\' || i + 1 == s.size()) {
            out += c;
            continue;
        }
        const QChar n = s.at(++i);
        if (n == u's')
            out += u' ';
        else if (n == u'n')
            out += u'\n';
        else if (n == u't')
            out += u'\t';
        else if (n == u'r')
            out += u'\r';
        else if (n == u'\\')
            out += u'\\';
        else
            out += QString(c) + n;
    }
    return out;
}

// Characters that force an argument into quotes. The percent sign is not among them: execValue
// doubles it whether or not there are quotes.
bool isReserved(QChar c) {
    return c.isSpace() || QStringView(u"\"'\\><~|&;$*?#()`").contains(c);
}

// Splits an unescaped Exec value into arguments; nothing when quoting is broken.
std::optional<QStringList> splitArguments(const QString& s) {
    // Only blanks separate arguments, and quotes count only at the start of one. Inside quotes a
    // backslash makes the next character literal, so an escaped quote does not end the argument.
    QStringList args;
    qsizetype i = 0;
    while (i < s.size()) {
        if (s.at(i) == u' ') {
            ++i;
            continue;
        }
        QString arg;
        if (s.at(i) == u'"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                const QChar c = s.at(i++);
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\' && i < s.size())
                    arg += s.at(i++);
                else
                    arg += c;
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < s.size() && s.at(i) != u' ') arg += s.at(i++);
        }
        // Done after the quotes are resolved, as the counterpart of the doubling in execValue:
        // "50%%" becomes "50%".
        args << arg.replace(u"%%"_s, u"%"_s);
    }
    return args;
}

const QString autostartKey = u"X-GNOME-Autostart-enabled"_s;

// The entry of a value: the program's entry form when it carries one, with
// its Exec replaced and start at logon switched on; else a minimal entry.
QString entryText(const QString& name, const QString& exec) {
    QFile form(AutostartEntries::templatePath(name));
    if (form.fileName().isEmpty() || !form.open(QIODevice::ReadOnly))
        return u"[Desktop Entry]\nType=Application\nName="_s + escapeString(name) + u"\nExec="_s +
               exec + u"\n"_s + autostartKey + u"=true\n"_s;

    // Blank lines at the end are dropped so that the text built below ends in exactly one line
    // break.
    QStringList lines = QString::fromUtf8(form.readAll()).split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    QStringList out;
    bool inEntry = false;
    bool hasExec = false;
    // Completes the [Desktop Entry] group when the next group begins or the form ends. With the
    // header, one Name line and a blank line in out, Exec goes in at index 2 and the autostart key
    // at 3, leaving the blank line last. Clearing inEntry makes a second call do nothing.
    const auto closeEntry = [&] {
        if (!inEntry) return;
        // The keys go before the blank lines that end the group.
        qsizetype at = out.size();
        while (at > 0 && out.at(at - 1).trimmed().isEmpty()) --at;
        if (!hasExec) out.insert(at++, u"Exec="_s + exec);
        out.insert(at, autostartKey + u"=true"_s);
        inEntry = false;
    };
    for (QString line : std::as_const(lines)) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.startsWith(u'[')) {
            // Must run before inEntry is set for the new header; otherwise the missing keys could
            // not be added to the group just left.
            closeEntry();
            inEntry = line.trimmed() == u"[Desktop Entry]"_s;
        } else if (inEntry && !line.startsWith(u'#')) {
            const QString key = line.section(u'=', 0, 0).trimmed();
            if (key == u"Exec"_s) {
                line = u"Exec="_s + exec;
                hasExec = true;
            } else if (key == u"TryExec"_s || key == u"Hidden"_s || key == autostartKey) {
                // TryExec and Hidden could keep the entry from starting, so the form's lines are
                // dropped. The autostart key is dropped because closeEntry adds it back, which
                // leaves it in the group once.
                continue;
            }
        }
        out << line;
    }
    // The last group has no header after it to trigger this.
    closeEntry();
    return out.join(u'\n') + u'\n';
}

}  // namespace

QString AutostartEntries::templatePath(const QString& name) {
    const QString base = name.toLower();
    if (base.isEmpty() || base.contains(u'/')) return {};
    return u":/autostart/"_s + base + u".desktop"_s;
}

AutostartEntries::AutostartEntries(QString dir) : dir_(std::move(dir)) {}

QString AutostartEntries::filePath(const QString& name) const {
    // The name must stay a single file name inside dir_. The limit counts UTF-8 bytes, not
    // characters: 101 letters of two bytes each make 202 and are refused. With ".desktop" the
    // longest name has 208 bytes, below the usual limit of 255.
    const QString base = name.toLower();
    if (base.isEmpty() || base == u"."_s || base == u".."_s || base.contains(u'/') ||
        base.contains(QChar(0)) || base.toUtf8().size() > 200)
        return {};
    return dir_ + u'/' + base + u".desktop"_s;
}

// Takes the whole command as one argument, so a path with blanks survives. Quoting comes first and
// string escaping second: C:\a b becomes "C:\\a b" with its quotes, then "C:\\\\a b" in the file.
// An empty command is written as a pair of quotes.
QString AutostartEntries::execValue(const QString& command) {
    const bool quote = command.isEmpty() || std::any_of(command.begin(), command.end(), isReserved);
    QString arg;
    if (quote) arg += u'"';
    for (const QChar c : command) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\')) arg += u'\\';
        if (c == u'%') arg += u'%';
        arg += c;
    }
    if (quote) arg += u'"';
    return escapeString(arg);
}

QString AutostartEntries::commandFromExec(const QString& fileValue) {
    const QString line = unescapeString(fileValue);
    const auto args = splitArguments(line);
    // A single argument is what execValue writes, so it gives the command back. An Exec with
    // several arguments, or with a quote left open, is returned as the whole unescaped line,
    // quotes included.
    if (args && args->size() == 1) return args->first();
    return line;
}

std::optional<QString> AutostartEntries::read(const QString& name) const {
    const QString path = filePath(name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');

    bool inEntry = false;
    std::optional<QString> exec;
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.startsWith(u'[')) {
            inEntry = line.trimmed() == u"[Desktop Entry]"_s;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inEntry || line.startsWith(u'#') || eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // A switched-off entry reads like a missing one, even when its Exec line has already been
        // seen.
        if ((key == u"Hidden"_s && value == u"true"_s) ||
            (key == u"X-GNOME-Autostart-enabled"_s && value == u"false"_s))
            return std::nullopt;
        if (key == u"Exec"_s) exec = commandFromExec(value);
    }
    // An enabled entry without an Exec line gives an empty command, not nullopt. Of several Exec
    // lines the last one counts.
    return exec.value_or(QString());
}

long AutostartEntries::write(const QString& name, const QString& command) const {
    const QString path = filePath(name);
    // The name is checked first, so a refused name does not create the directory.
    if (path.isEmpty()) return RegCode::InvalidParameter;
    if (!QDir().mkpath(dir_)) return RegCode::AccessDenied;
    const QString text = entryText(name, execValue(command));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return RegCode::AccessDenied;
    const QByteArray bytes = text.toUtf8();
    // QSaveFile replaces the old entry only on commit, so a short write leaves the earlier file in
    // place.
    if (file.write(bytes) != bytes.size() || !file.commit()) return RegCode::IoFailed;
    return RegCode::Success;
}

long AutostartEntries::remove(const QString& name) const {
    const QString path = filePath(name);
    // Tells a missing entry apart from one that cannot be deleted. An entry that read() reports as
    // absent because it is switched off is still deleted here.
    if (path.isEmpty() || !QFile::exists(path)) return RegCode::FileNotFound;
    return QFile::remove(path) ? RegCode::Success : RegCode::AccessDenied;
}

}  // namespace lumora::reg

#pragma once

#include <QString>
#include <optional>

namespace lumora::reg {

// The user's XDG autostart entries seen as named values: value N is the file
// <dir>/<N in lower case>.desktop and its data is the entry's command.
// A program that carries its application entry as the resource
// templatePath(N) gets that entry's form (name, comment, icon) with the
// command as its Exec; otherwise the entry holds only a name and the command.
class AutostartEntries {
  public:
    explicit AutostartEntries(QString dir);

    QString dir() const { return dir_; }
    // The entry file of a value name; empty when the name cannot name a file.
    QString filePath(const QString& name) const;

    // The command of an entry; nothing when there is no entry, or the entry
    // is hidden or disabled (the desktop would not start it).
    std::optional<QString> read(const QString& name) const;
    // The resource holding the entry form of a value name.
    static QString templatePath(const QString& name);

    // Writes the entry atomically; returns a registry result code.
    long write(const QString& name, const QString& command) const;
    long remove(const QString& name) const;

    // The Exec value, as the file holds it, that runs one program path.
    static QString execValue(const QString& command);
    // The program path back from an Exec value as the file holds it; a
    // command line of several arguments comes back as it stands.
    static QString commandFromExec(const QString& fileValue);

  private:
    QString dir_;
};

}  // namespace lumora::reg

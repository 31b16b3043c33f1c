#pragma once

#include <QString>
#include <QStringList>

namespace lumora::programfolder {

// The program folder holds the library kitaplar.nd, the page folder OKU/ and
// the notes Notlar/. A build or a per-user install runs from its own folder.
// A read-only install (a system package) keeps the shipped content in a
// folder the programs may not write, so each user gets a copy of it under
// ${XDG_DATA_HOME:-~/.local/share}/lumora, made at the first start and brought
// up to date when the installed library changes. Notes are never overwritten.

struct Options {
    // Where the per-user folder goes; empty: $XDG_DATA_HOME when absolute,
    // else ~/.local/share.
    QString dataHome;
    // Folders under these are never written, even by a user who could.
    QStringList systemPrefixes{QStringLiteral("/usr")};
};

struct Choice {
    QString folder;  // the program folder to use
    QString notice;  // set once, after the user's library was replaced by a newer one
    QString error;   // set when there is no folder to use (Turkish, for the reader)
};

// The installed program folder content of the executables in exeDir: exeDir
// itself when it holds the library, else PREFIX/share/lumora for executables
// in PREFIX/lib/lumora when that holds it, else exeDir.
QString installedFolder(const QString& exeDir);

// The per-user program folder: DATAHOME/lumora.
QString userFolder(const Options& options = {});

// Whether the programs run from the installed folder itself.
bool usesInstalledFolder(const QString& exeDir, const Options& options = {});

// The folder the programs use, without making anything.
QString folderFor(const QString& exeDir, const Options& options = {});

// The folder the programs use, the per-user one made or refreshed first when
// needed. Safe to call from several programs at once.
Choice prepare(const QString& exeDir, const Options& options = {});

}  // namespace lumora::programfolder

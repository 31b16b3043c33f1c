#pragma once

#include "db/result.h"
#include "notebook/notestore.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QTextDocument;

namespace lumora::notebook {

// Notes taken out of the notebook into one file, and a rich-text file taken
// in as a new note.
class NoteExport {
  public:
    enum class Format { Html, Pdf, Odf };

    // Empties the document and fills it with the notes in the given order:
    // for each, a heading "<title> (<dd.MM.yyyy>)" and then the note's text
    // with its formatting.
    static void buildDocument(QTextDocument& doc, const std::vector<Note>& notes);

    // The format a file name asks for by its extension (.html/.htm, .pdf,
    // .odt); nullopt for any other.
    static std::optional<Format> formatOf(const QString& path);

    // Writes the notes as one file at `path`: through a temporary file in the
    // same folder, so a failed write leaves the earlier file, or none.
    static Result<void> write(const std::vector<Note>& notes, Format format, const QString& path);

    // The title a note taken from `path` gets: the file's name without its
    // extension.
    static QString importTitle(const QString& path);
    // The rich text of a file as the notebook stores it (read and written
    // again, so the note opens unchanged); an error when the file cannot be
    // read or holds no rich text.
    static Result<QString> readRtfFile(const QString& path);
};

}  // namespace lumora::notebook

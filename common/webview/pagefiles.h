#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumora {

// The files of the program folder as the pages see them. Names are matched without
// regard to letter case, as on the file system the pages were made for, and nothing
// outside the folder is ever handed out.
class PageFiles {
  public:
    explicit PageFiles(const QString& programFolder);

    const QString& programFolder() const { return root_; }

    // Whether an absolute path names something inside the program folder (letter case ignored).
    bool contains(const QString& absolutePath) const;

    // The file on disk for an absolute path inside the program folder, or nothing when
    // there is no such file or the path leads outside the folder.
    std::optional<QString> resolve(const QString& absolutePath) const;

    // The content type a file is served with; pages are labelled with their code page.
    static QByteArray contentType(const QString& fileName);

  private:
    QString root_;
};

}  // namespace lumora

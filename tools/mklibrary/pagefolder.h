#pragma once

#include "db/result.h"

#include <QString>

namespace lumora::mklibrary {

// The page folder the programs ship with: the home page ND.htm (kept in
// UTF-8 among the sources, written in the pages' code page), print.gif and
// the pictures of duaimages.
class PageFolder {
  public:
    static Result<void> write(const QString& sourceFolder, const QString& pageFolder);
};

}  // namespace lumora::mklibrary

#pragma once

#include <QString>
#include <optional>

namespace lumora::pages {

// Whether the program can write where it must: the page folder (every topic
// is shown through the page file) and the notes folder Notlar. nullopt when
// both can be written; otherwise the message start-up shows, naming the
// folder and what will not work. Each folder is probed with a real file, so
// a read-only mount or an access list counts as well as the file modes.
std::optional<QString> programFolderWriteProblem(const QString& programFolder);

}  // namespace lumora::pages

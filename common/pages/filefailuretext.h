#pragma once

#include <QFileDevice>
#include <QString>

// The one place where a file the programs write (the page file) fails and
// becomes what the reader is told: a Turkish sentence for the cause, then,
// on a line of its own and marked as technical, Qt's own words
// ("Ayrıntı: …").
namespace lumora::pages {

// The sentence for a failed file operation: by the system's error number
// (errno) when it names a cause of its own, else by Qt's error kind.
QString fileFailureSentence(QFileDevice::FileError error, int systemError);

// The sentence, then the detail line (left out when there is no detail).
QString fileFailureMessage(QFileDevice::FileError error, int systemError, const QString& detail);

}  // namespace lumora::pages

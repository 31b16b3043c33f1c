#pragma once

#include <QString>

namespace lumora::documentscripts {

// A JavaScript expression whose value is the markup inside the document's first element,
// in the fixed form the page rewrites match against: tag names in capitals, attribute
// values bare when they are only letters, digits, "-" or "_" and in double quotes
// otherwise, CR LF between the elements of the head, text with "&", "<", ">" and no-break
// spaces escaped and every line break written as CR LF, SCRIPT and STYLE contents as is.
QString serializeDocument();

// A JavaScript string literal holding text.
QString literal(const QString& text);

// Runs body with `e` bound to the element named name (by name, else by id), or gives null.
QString withElement(const QString& name, const QString& body);

}  // namespace lumora::documentscripts

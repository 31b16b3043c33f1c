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

// A JavaScript function of an element giving its vertical offset from the
// top of the document. A hit marker that is not laid out (see
// markerStyleScript) stands where the node after it begins.
QString offsetTopFunction();

// The style sheet the view adds to every document for the hit markers, as a
// script: a marker in the form the hit pages write is left out of the layout
// (ten thousand zero-size buttons cost a long page a third of its load), any
// other marker is drawn without a frame.
QString markerStyleScript();

// Adds (on) or takes away (off) the night reading style sheet on the
// document: light text on a dark background, on the screen only (a print
// keeps the page's own colours). An element carrying a background colour of
// its own, as the coloured hits and summary passages do, keeps it and gets
// dark text. Adopted like the marker sheet, so the document's markup stays as
// written; running it again replaces the sheet rather than adding a second.
QString nightStyleScript(bool on);

// Run as a document is created (in the application's world): once the page has
// loaded, the first frame after it sets `window.lumoraShown`. A page whose
// address carries visibleFirstQuery() also leaves the paragraphs off the
// screen out of that frame's layout (the page is on the screen sooner) and
// lays them out 50 ms after it, or as soon as `window.lumoraWholeLayout()`
// is called, whichever comes first.
QString firstFrameScript();
// The query that asks for the visible part first; the page scheme serves
// the file whatever the query.
QString visibleFirstQuery();

// The page the view shows when the engine's process that drew its page ended.
QString rendererEndedPage();

// Lays out the whole page now if it is still showing its visible part only.
QString wholeLayoutCall();

}  // namespace lumora::documentscripts

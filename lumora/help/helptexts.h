#pragma once

#include <QString>

namespace lumora {

// The three topics of the help window, in the order of its buttons.
enum class HelpTopic { Kitaplar, Arama, NotDefteri };

// The help window's texts. The topic texts are plain-text files in the
// library's resources (texts/*.txt), one paragraph a line, each paragraph
// starting with a run of spaces, so they can be edited without touching code.
class HelpTexts {
  public:
    // The prompt shown before a topic is chosen.
    static QString prompt();
    // The heading above a topic's text: "Kitaplar", "Arama", "Not Defteri".
    static QString heading(HelpTopic topic);
    // The topic's text; line breaks separate paragraphs, none at the end.
    static QString text(HelpTopic topic);
};

}  // namespace lumora

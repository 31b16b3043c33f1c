/*
 * Tells which clipboard and print commands change when a window is activated or a view gets the
 * focus. It touches no window: the caller gets a CommandStates in which unset members mean no
 * change.
 */
#include "mainwindow/commandstates.h"

using namespace Qt::StringLiterals;

namespace lumora::ui {

CommandStates commandStates(CommandEvent event, bool clipboardHasText) {
    // "text": on when the clipboard holds text, else unchanged.
    const std::optional<bool> text = clipboardHasText ? std::optional<bool>(true) : std::nullopt;
    CommandStates s;
    switch (event) {
        case CommandEvent::BrowserActivated:
            s.copy = s.paste = s.mnuKopyala = s.mnuYapistir = false;
            s.sep2Visible = false;
            s.panel1 = u"Arama Penceresi"_s;
            s.cut = s.print = s.mnuKes = false;
            s.mnuYazdirVisible = false;
            break;
        case CommandEvent::ContentActivated:
        case CommandEvent::ExtraActivated:
            // Activation turns paste on without regard to the clipboard; the focus events below do
            // consult it.
            s.paste = s.mnuYapistir = true;
            s.sep2Visible = true;
            s.panel1 = u"İçerik Penceresi"_s;
            s.print = true;
            break;
        case CommandEvent::ContentViewFocus:
            s.copy = s.mnuKopyala = true;
            // With no text on the clipboard this assigns nullopt, so paste keeps its state and is
            // not switched off.
            s.paste = s.mnuYapistir = text;
            s.cut = s.mnuKes = true;
            break;
        case CommandEvent::ExtraViewFocus:
            // The toolbar's copy stays unset here, unlike for the content view.
            s.mnuKopyala = true;
            s.paste = s.mnuYapistir = text;
            break;
    }
    return s;
}

}  // namespace lumora::ui

#pragma once

#include <QString>
#include <optional>

// The clipboard commands switched by window activation and view focus.
namespace lumora::ui {

enum class CommandEvent {
    BrowserActivated,  // the browser window became the active child
    ContentActivated,  // the content window became the active child
    ContentViewFocus,  // the content window's topic view got the focus
    ExtraActivated,    // an extra content window was activated
    ExtraViewFocus,    // an extra window's view got the focus
};

// What an event sets; nullopt leaves a state as it is.
struct CommandStates {
    std::optional<bool> copy;         // toolbar "copy" enabled
    std::optional<bool> paste;        // toolbar "paste" enabled
    std::optional<bool> mnuKopyala;   // "&Kopyala" enabled
    std::optional<bool> mnuYapistir;  // "&Yapıştır" enabled
    std::optional<bool> sep2Visible;  // menu separator before "&Yazdır..."
    std::optional<QString> panel1;    // status panel 1
    // Hidden commands switched along with their neighbours; never shown.
    std::optional<bool> cut;
    std::optional<bool> print;
    std::optional<bool> mnuKes;
    std::optional<bool> mnuYazdirVisible;
};

// clipboardHasText: the clipboard holds non-empty plain text, which turns
// paste on where the table says "text".
CommandStates commandStates(CommandEvent event, bool clipboardHasText);

}  // namespace lumora::ui

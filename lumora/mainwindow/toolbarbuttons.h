#pragma once

#include <QStringView>
#include <span>

// The buttons of the main toolbar, in order. Commands address them by key,
// the command states also by position.
namespace lumora::ui {

struct ToolButtonEntry {
    enum class Kind { Button, Separator, Placeholder };
    int pos;          // 1-based position
    QStringView key;  // empty for the unnamed separator
    QStringView tip;
    Kind kind;
    bool shown;    // after start-up
    bool enabled;  // after start-up
    bool hiddenForGood;
};

std::span<const ToolButtonEntry> mainToolbarButtons();
// The toolbar of an extra content window.
std::span<const ToolButtonEntry> extraToolbarButtons();

// Designed width of the placeholder "bosluk", in twips.
inline constexpr int kBoslukDesignWidth = 6000;
inline constexpr int kExtraBoslukDesignWidth = 6100;

}  // namespace lumora::ui

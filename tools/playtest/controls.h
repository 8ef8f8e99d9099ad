#pragma once

#include "engine/core/object.h"
#include "playtest/player.h"

#include <vector>

// The interface as a player sees it. A control is named by the text of a label on it, by its object's name, or by
// the end of its path ("Quit Dialog/Accept", which may skip objects in between). An immediate-mode
// control has one name: its text, with blanks for line breaks, or the name that its screen gives it.
namespace sixfold {

struct VisibleControl {
    /// Null for an immediate-mode control.
    Ref<Object> object;
    /// What the labels on it read.
    std::vector<std::string> texts;
    bool enabled = false;
    /// Where a press reaches it; none while it is covered or off the screen.
    std::optional<Vec2> point;
    Rect area;
    /// Of the list that it scrolls in.
    std::optional<Rect> view;

    std::string Name() const { return object ? object->name : texts.at(0); }
};

/// From back to front.
std::vector<VisibleControl> VisibleControls();
/// The plain text of every label that is on the screen.
std::vector<std::string> VisibleTexts();
/// Where the frontmost label on the screen that contains `text` is drawn, if one is.
std::optional<Rect> LabelArea(std::string_view text);
/// Whether some label on the screen contains `text`.
bool IsTextShown(std::string_view text);
/// A scene that only leads on to another, such as "Loading Scene" or "loadingToCampSite".
bool IsLoadingScene(std::string_view scene);

/// The frontmost control of that name that is enabled and can be reached now.
std::optional<VisibleControl> FindUsableControl(std::string_view name);
/// Waits until the control is usable and at rest, scrolling its list if need be. None when it never was.
std::optional<VisibleControl> AwaitControl(Player& player, std::string_view name, float seconds = Player::kPatience);
/// The same, but throws `PlayFailure` with the reason.
VisibleControl WaitForControl(Player& player, std::string_view name, float seconds = Player::kPatience);
void ClickControl(Player& player, std::string_view name, float seconds = Player::kPatience);

} // namespace sixfold

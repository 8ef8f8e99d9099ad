#pragma once

// Small steps that the battle screens share. Those that take a widget skip one that the layout left out.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/battle/battle_types.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

void SetShown(Ref<Object> object, bool shown);
void SetText(Ref<Label> label, std::string text);
void SetNumber(Ref<Label> label, int number);
void SetPicture(Ref<Sprite> sprite, const std::string& name);
void SetBar(Ref<Slider> bar, float fraction);
void PlayTween(Ref<Tween> tween, bool forward);
/// Shows the first `count` pips and hides the rest.
void LightPips(const std::vector<Ref<Sprite>>& pips, int count);

/// `part` / `full`, or 0 when `full` is not positive.
float Fraction(int part, int full);

/// The points of a finished battle on three lines: from kills, from winning, and the total before the battle.
std::string PointsBreakdown(int vicFactionID);

/// The hero's own name, or else the name of the unit's kind.
const std::string& ShownName(const UnitQN& unit);

/// Pins an interface object to where the active camera sees a point of the world. False without a camera or when the
/// point lies behind it.
bool PinToWorld(Ref<Object> object, Vec3 point, Vec2 offset = {});
/// The same, but the offset, and the widget's pivot with it, turn towards the middle of the screen, so that a box
/// beside a point near an edge lies clear of the interface along that edge.
bool PinTowardsMiddle(Ref<Object> object, Vec3 point, Vec2 offset);

/// Switches the camera's touch gestures off while the pointer rests on something with a tooltip, and on again.
void AllowCameraGestures(bool allowed);

/// Does nothing outside a battle, as on the team selection screen.
void SetMenuState(BattleMenuSelectState state);

std::string UpperCase(std::string text);

/// Saves the party's items. Before they have been loaded this keeps the stored ones.
void SaveInventory(std::string_view complaint = "Inventory manager on UIWidgets is Null!");

std::string CampOfThisCampaign();
/// Gives the battle up and leaves for the camp, or for the main menu from a battle outside the campaigns.
void Retreat(Ref<Object> fadeScreen);
/// Enters this battle's scene once more.
void ReloadBattle(Ref<Object> fadeScreen);

/// The slot no longer continues with this battle, but in `camp`.
void ForgetBattle(const std::string& camp = "CampSite");

} // namespace sixfold

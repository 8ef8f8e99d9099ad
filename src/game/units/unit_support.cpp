/*
 * Answers small questions about rules, chance and direction for the unit code, and passes its news
 * on to the battle interface. The functions keep no state of their own; they read the current game
 * control and interface objects, and those that need one check for it first.
 */
#include "game/units/unit_support.h"

#include <string_view>

#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "game/battle/game_control_qn.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"

namespace sixfold {

// Without a running game control the answer is no, so movement is then counted in tiles.
bool UsesActionPointRules() { return GameControlQN::instance && GameControlQN::instance->battleMode == 1; }

bool StartsWithFullActionPoints() { return GameControlQN::FullAPOnStart() || GameControlQN::FullAPOnNewRound(); }

// A roll can come out at exactly 0, so even a chance of 0 is a chance; every check draws, whatever its odds.
bool Chance(float probability) { return Random::Value() <= probability; }

bool IsResistible(const std::string& abilityName) {
    static constexpr std::string_view kNames[] = {
        "Demonic Possession", "Demonic Revenge", "Divine Punishment", "Miscast",
        "Berserk Fury",       "Intoxication",    "Power Overload"};
    return Contains(kNames, abilityName);
}

// The pool belongs to the interface, so a battle fought without one yields no loot.
Ref<CollectibleQN> RandomLoot() {
    if (!UIWidgets::instance || UIWidgets::instance->collectableList.empty()) return nullptr;
    return Random::Pick(UIWidgets::instance->collectableList);
}

Ref<Object> PlaceEffect(Ref<Object> effect, Vec3 position) {
    return effect ? Instantiate(effect, position, effect->Rotation()) : nullptr;
}

// Height is dropped before normalising, so a target on higher ground does not tilt the object. A
// direction straight up has no level part and keeps the present rotation.
Quat LevelLook(const Object& object, Vec3 direction) {
    const Vec3 level = Vec3{direction.x, 0, direction.z}.Normalized();
    return level == Vec3{} ? object.Rotation() : Quat::Looking(level);
}

// For a direction without a level part the angle is 0, so this is true and a turn towards it
// counts as finished.
bool Faces(const Object& object, Vec3 direction) {
    return AngleBetween(object.Rotation(), LevelLook(object, direction)) < kFacingTolerance;
}

namespace hud {

void ShowUndoMove(bool shown) {
    if (!UIWidgets::instance) return;
    if (shown) UIWidgets::instance->ShowUndoMoveButton();
    else UIWidgets::instance->HideUndoMoveButton();
}

void RefreshSummary(Ref<UnitQN> unit) {
    if (UIWidgets::instance) UIWidgets::instance->RefreshPlayerUnitHUDSummary(unit);
}

void RefreshReadOuts() {
    if (!UIWidgets::instance) return;
    UIWidgets::instance->RefreshEnemyStatButton();
    UIWidgets::instance->RefreshHoverUnitBox();
}

void RefreshTargetBox(Ref<UnitQN> unit) {
    // The overlay is tested separately because the interface can exist without it.
    if (UIWidgets::instance && UIWidgets::instance->overlay) UIWidgets::instance->overlay->RefreshTargetBoxInfo(unit);
}

void HideTargetBox() {
    if (UIWidgets::instance && UIWidgets::instance->overlay) UIWidgets::instance->overlay->OnHoverTileExit();
}

} // namespace hud

} // namespace sixfold

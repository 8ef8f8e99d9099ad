#pragma once

#include <string>

#include "engine/core/object.h"

// Small helpers that the files of the unit share.
namespace sixfold {

class CollectibleQN;
class UnitQN;

/// Abilities with an animation of their own; any further one is animated as an item.
inline constexpr int kAbilitySlots = 9;
inline constexpr int kItemAnimations = 3;
/// Degrees within which a turn counts as finished.
inline constexpr float kFacingTolerance = 1;

/// Battle mode 1: every step and attack costs action points.
bool UsesActionPointRules();
bool StartsWithFullActionPoints();

/// Rolls for something that happens with the given probability: a roll in [0, 1] at most `probability`.
bool Chance(float probability);

/// Abilities whose failure is good news, and is reported as resisted.
bool IsResistible(const std::string& abilityName);

/// One of the pick-ups that the battle hands out, or null if it has none.
Ref<CollectibleQN> RandomLoot();

/// Creates an effect with its template's own rotation. A missing template gives null.
Ref<Object> PlaceEffect(Ref<Object> effect, Vec3 position);

/// The level rotation that looks along `direction`, or the object's own when that points nowhere.
Quat LevelLook(const Object& object, Vec3 direction);
bool Faces(const Object& object, Vec3 direction);

/// What units tell the battle interface. A battle can be fought without one.
namespace hud {

void ShowUndoMove(bool shown);
void RefreshSummary(Ref<UnitQN> unit);
/// After any change to a unit's life or counter-attacks.
void RefreshReadOuts();
void RefreshTargetBox(Ref<UnitQN> unit);
void HideTargetBox();

} // namespace hud

} // namespace sixfold

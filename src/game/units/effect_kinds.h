#pragma once

#include <string>

#include "game/units/effect.h"

namespace sixfold {

enum class EffectStep { Apply = 1, Undo = -1 };

/// Makes or takes back the lasting change of one attribute. The immediate part of damage, healing and action points
/// is not done here.
void ChangeUnit(UnitQN& unit, const EffectAttr& attr, EffectStep step);

/// What an effect does, in the player's words: "+3 damage, -10% evasion for 2 rounds".
std::string EffectRulesText(const Effect& effect, bool onTiles);

} // namespace sixfold

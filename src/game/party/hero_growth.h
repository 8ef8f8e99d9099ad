#pragma once

#include <array>
#include <string_view>

// A hero's growth lives in the save slot: every battle makes its unit afresh and adds the saved sums again.
// All of this goes by the unit's `unitNum`.
namespace sixfold {

class UnitQN;

struct LevelGains {
    int life = 0;
    int actionPoints = 0;
    /// As the player reads them; empty for a draw that gave nothing.
    std::array<std::string_view, 3> boosts;
};

/// Draws what a hero wins on reaching `level`, and adds it to the unit and to the saved sums.
LevelGains LevelUpUnit(UnitQN& hero, int level);

/// Gives the boost that a draw from 0 to 9 means for a hero of this kind, and returns its text.
std::string_view GiveBoost(UnitQN& hero, int draw);

/// Gives a fresh unit its name, level, saved sums and the costs that rise with the level, and prepares its abilities.
void ApplySavedGrowth(UnitQN& hero);

/// `ApplySavedGrowth`, and full life.
void ReadyHeroForNewBattle(UnitQN& hero);

} // namespace sixfold

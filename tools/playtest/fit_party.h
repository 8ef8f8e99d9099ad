#pragma once

#include <string>
#include <vector>

namespace sixfold {

/// The classes of the ready-made party.
std::vector<std::string> QuickTeamClasses();

/// Begins a new game in the active slot with heroes of these classes, as a player would have them on reaching `level`:
/// the boosts of every level on the way, and the gear found and bought by then. For use before a battle scene loads.
void WriteFitParty(int level, const std::vector<std::string>& classes = QuickTeamClasses());

} // namespace sixfold

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/campaign/slot_keys.h"

namespace sixfold {

class UnitQN;

/// A hero's party position, 0 to 5, is its `unitNum` and the number in its save keys.
constexpr bool IsPartyPosition(int position) { return position >= 0 && position < kPartySize; }

/// The class string saved for a party position without a hero.
inline constexpr std::string_view kNoHeroClass = "None";

struct QuickTeamHero {
    std::string_view heroClass;
    std::string_view heroName;
};

/// The ready-made party, by party position.
inline constexpr std::array<QuickTeamHero, kPartySize> kQuickTeam{{
    {"Breacher Female", "Brenna Holt"},
    {"Flamethrower Male", "Osric Vane"},
    {"Grenadier Male", "Tobin Marsh"},
    {"Observer Male", "Ilan Roake"},
    {"Officer Female", "Maren Ashby"},
    {"Psychic Female", "Isolde Wren"},
}};

/// The warbands that party creation offers, in the order of their screens.
inline constexpr std::array<std::string_view, 4> kWarbandNames{"The Iron Vanguard", "The Quiet Company",
                                                               "The Cinder Hounds", "The Stormcallers"};

/// The slot keys that say that a party was made, and which hero the tavern is replacing.
inline constexpr std::string_view kOccupiedKey = " Occupy Status";
inline constexpr std::string_view kHeroToSwapKey = " Character to Change";

/// Where a slot loader's list of unit templates is expected to hold the class; nothing for a class without a place.
/// Two rosters share the positions, so the caller must check the name of the template that it finds there.
std::optional<int> RosterPosition(std::string_view heroClass);

/// The template of a saved class; null for a name that is no hero's, such as "None", an enemy's or a damaged one.
Ref<UnitQN> HeroTemplateOf(std::string_view heroClass);

/// "Recon Male" gives "Recon ": the blank before the gender word stays.
std::string WithoutGenderWord(std::string heroClass);

} // namespace sixfold

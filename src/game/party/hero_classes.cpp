/*
 * Translates saved class strings into roster positions, unit templates and names for display. The
 * strings must match exactly, including case and the gender word.
 */
#include "game/party/hero_classes.h"

#include "engine/core/scenes.h"
#include "game/units/unit_qn.h"

#include <algorithm>
#include <span>

namespace sixfold {
namespace {

// The index is the result of `RosterPosition`, so inserting or sorting entries moves the classes
// behind them.
constexpr std::string_view kWarbandRoster[] = {
    "Bastion Female",       "Bastion Male",       "Chem Trooper Female", "Chem Trooper Male",   "Combat Droid Female",
    "Combat Droid Male",    "Devastator Female",  "Devastator Male",     "Nano Surgeon Female", "Nano Surgeon Male",
    "Recon Female",         "Recon Male",         "Sniper Female",       "Sniper Male",         "Suppressor Female",
    "Suppressor Male",      "Tactical Female",    "Tactical Male",       "Technomancer Female", "Technomancer Male",
    "Tesla Trooper Female", "Tesla Trooper Male",
};

// Not in the order of `kQuickTeam`: the Breacher is last here and first there.
constexpr std::string_view kQuickTeamRoster[] = {
    "Flamethrower Male", "Grenadier Male", "Observer Male", "Officer Female", "Psychic Female", "Breacher Female",
};

std::optional<int> PositionIn(std::span<const std::string_view> roster, std::string_view heroClass) {
    const auto found = std::find(roster.begin(), roster.end(), heroClass);
    if (found == roster.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - roster.begin());
}

} // namespace

// No class stands in both rosters, but positions repeat: "Combat Droid Female" and "Psychic
// Female" both give 4.
std::optional<int> RosterPosition(std::string_view heroClass) {
    const auto position = PositionIn(kWarbandRoster, heroClass);
    return position ? position : PositionIn(kQuickTeamRoster, heroClass);
}

Ref<UnitQN> HeroTemplateOf(std::string_view heroClass) {
    const Ref<UnitQN> found = Templates::Find<UnitQN>("Units/" + std::string(heroClass));
    // A template alone is not enough: a unit that is neither fighter, shooter nor wizard is no
    // hero.
    return found && (found->isFighter || found->isShooter || found->isWizard) ? found : nullptr;
}

std::string WithoutGenderWord(std::string heroClass) {
    // The search minds case, so "Female" does not count as containing "Male".
    const std::string_view word = heroClass.find("Male") != std::string::npos ? "Male" : "Female";
    // Searches on from the cut, so repeated words go too. A name without either word comes back
    // unchanged.
    for (auto at = heroClass.find(word); at != std::string::npos; at = heroClass.find(word, at)) {
        heroClass.erase(at, word.size());
    }
    return heroClass;
}

} // namespace sixfold

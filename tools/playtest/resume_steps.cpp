// The script steps that hold a continued battle against the one that was left.
#include "engine/core/lists.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/equipment_manager.h"
#include "game/battle/game_control_qn.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_qn.h"
#include "playtest/script.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

using Lines = std::vector<std::string>;

/// Long enough for the turns of a large enemy side.
constexpr float kLongestRound = 300;

/// Passive effects begin their count afresh, which nobody could tell.
constexpr int kWholeBattle = 50;

/// Outlives the game, which is the point of it.
Lines remembered;

// The parts are sorted before they are joined, so that the order in which a unit holds its
// abilities and effects makes no difference.
std::string Conditions(const UnitQN& unit) {
    Lines parts;
    for (const auto* abilities : {&unit.unitAbilityList, &unit.unitItemAbilityList}) {
        for (const AbilityPtr& ability : *abilities) {
            parts.push_back(fmt::format("{} in {} used {}", ability->name, ability->cooldown, ability->useCount));
        }
    }
    for (const AbilityPtr& effect : unit.activeUnitAbilityEffectList) {
        parts.push_back("under " + effect->name);
        for (const EffectAttr& attr : effect->effectAttrs) {
            // Durations of 50 and more are left out: an effect with 3 and 50 adds only the 3 after
            // its name.
            if (attr.duration < kWholeBattle) parts.back() += fmt::format(" {}", attr.duration);
        }
    }
    std::ranges::sort(parts);
    return fmt::to_string(fmt::join(parts, ", "));
}

// This text must stay last in a unit's line. ExpectRememberedRound asks only that the new line
// begin with the old one, so an empty text here lets any figures follow after the resume.
std::string Figures(const UnitQN& unit) {
    // Effects of pick-ups do not outlast a resume, and neither does what they add.
    if (!unit.activeCollectibleAbilityEffectList.empty()) return "";
    return fmt::format(
        "full life {} full points {} costs {} {} damage {} {} skill {:.2f} {:.2f} evasion {:.2f} armour {} "
        "stun {}",
        unit.GetFullHP(), unit.GetFullAP(), unit.GetAPCostAttack(), unit.GetAPCostMove(), unit.GetMeleeDamageMax(),
        unit.GetRangeDamageMax(), unit.GetMeleeAttack(), unit.GetRangeAttack(), unit.GetDefend(), unit.GetDmgReduc(),
        unit.stun);
}

// Lines are compared by position, so their order matters: the round, the unlocked perks, then the
// tiles as the grid lists them. One line too many shifts those after it, and they can then differ
// as well.
Lines Board() {
    Lines lines{fmt::format("round {}", GameControlQN::roundCounter)};
    for (const PerkPtr& perk : PerkManagerQN::GetAllPerks()) {
        if (perk->unlocked) lines.push_back("perk " + perk->name);
    }
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        const std::string place = fmt::format("{},{}", tile->column, tile->row);
        if (tile->collectible) lines.push_back(place + " " + tile->collectible->collectibleName);
        for (const AbilityPtr& effect : tile->activeUnitAbilityEffectList) {
            lines.push_back(fmt::format("{} ground {} next {}", place, effect->name, effect->countTillNextTurn));
            // On the ground every duration is written, without the cut at 50 that effects on units
            // have.
            for (const EffectAttr& attr : effect->effectAttrs) lines.back() += fmt::format(" {}", attr.duration);
        }
        if (!tile->unit) continue;
        const UnitQN& unit = *tile->unit;
        lines.push_back(fmt::format("{} {} '{}' level {} side {} life {} courage {:.2f}; {}; {}", place, unit.unitName,
                                    unit.heroName, unit.levelNum, unit.factionID, unit.HP, unit.courage,
                                    Conditions(unit), Figures(unit)));
    }
    return lines;
}

// Both look just before the round's upkeep, whose dice need not fall alike.

void RememberNextRound(Player& player, const StepArguments& /*arguments*/) {
    const int round = GameControlQN::roundCounter;
    // Waits until the counter passes the value it had on entry, for at most 300 seconds of game
    // time, which are 9,000 frames.
    if (!player.WaitUntil([round] { return GameControlQN::roundCounter > round; }, kLongestRound)) {
        throw PlayFailure("no round follows");
    }
    remembered = Board();
}

void ExpectRememberedRound(Player& player, const StepArguments& /*arguments*/) {
    // The instance is tested first, so that `equipMgr` is not reached through an empty one.
    if (!player.WaitUntil([] { return GameControlQN::instance && GameControlQN::instance->equipMgr->partyReady; })) {
        throw PlayFailure("the battle does not begin");
    }
    const Lines now = Board();
    std::string differences;
    // Runs to the end of the longer list, and a line that one side lacks reads as "nothing". If no
    // round was remembered, the whole board is reported.
    for (int i = 0; i < std::max(Count(now), Count(remembered)); ++i) {
        const std::string was = HasIndex(remembered, i) ? remembered[i] : "nothing";
        const std::string is = HasIndex(now, i) ? now[i] : "nothing";
        // An old line that ends without figures accepts a new one with them, but not the other way
        // round.
        if (!is.starts_with(was)) differences += fmt::format("\nwas {}\n is {}", was, is);
    }
    if (!differences.empty()) throw PlayFailure("the board differs:" + differences);
}

// Building the array registers both steps. Their words are all in lower case, so neither takes
// arguments.
const ScriptStep steps[] = {
    {"remember next round", &RememberNextRound},
    {"expect remembered round", &ExpectRememberedRound},
};

} // namespace
} // namespace sixfold

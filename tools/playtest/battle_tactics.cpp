#include "playtest/battle_tactics.h"

#include "engine/core/lists.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

// What a step towards the goal is worth: to a runner, to a hero with nobody to attack, and to one that has.
constexpr float kRunnerStep = 8;
constexpr float kMarchStep = 2;
constexpr float kFightingStep = 0.05F;
constexpr float kArrival = 500;
// The share of the damage that a tile invites which counts against it.
constexpr float kBoldDanger = 0.12F;
constexpr float kWoundedDanger = 0.5F;
constexpr float kPreciousDanger = 1.5F;
constexpr float kPickUpValue = 3;
constexpr float kTrapValue = -12;
constexpr float kLeastAbilityValue = 2;
/// What standing beside the ally costs while it blocks the only way on: more than the steps that a walk can gain.
constexpr float kCrowdingTheAlly = 40;

/// Somebody has to get to one of these tiles.
struct Errand {
    Ref<UnitQN> runner;
    TileList goal;
};

UnitList Heroes() { return UnitControl::GetAllUnitsOfFaction(GameControlQN::GetPlayerFactionID()); }

template <class Test> TileList TilesWhere(Test passes) {
    TileList tiles;
    std::ranges::copy_if(GridManager::GetAllTiles(), std::back_inserter(tiles),
                         [&](Ref<Tile> tile) { return passes(*tile); });
    return tiles;
}

TileList EnemyTiles() {
    const auto holdsEnemy = [](const Tile& tile) {
        return tile.unit && !UnitControl::IsPlayerSide(tile.unit->factionID) &&
               (!tile.unit->isNonEssential || tile.unit->isEnemyToKill);
    };
    return TilesWhere(holdsEnemy);
}

template <class Test> Errand SendNearest(const TileList& goal, Test isFit) {
    UnitList heroes = Heroes();
    std::erase_if(heroes, [&](Ref<UnitQN> hero) { return !isFit(hero); });
    if (heroes.empty() || goal.empty()) return {};
    const StepMap steps(goal, StepMap::Over::WalkableTiles);
    return {std::ranges::min(heroes, {}, [&](Ref<UnitQN> hero) { return steps.To(hero->occupiedTile); }), goal};
}

bool IsExpendable(Ref<UnitQN> hero) { return !IsPrecious(*hero) && hero->baseMovementRange > 0; }

Errand Fetch(Ref<CollectibleQN> item) {
    const auto holdsItem = [=](const Tile& tile) {
        return tile.collectible && tile.collectible->collectibleName == item->collectibleName;
    };
    return SendNearest(TilesWhere(holdsItem),
                       [=](Ref<UnitQN> hero) { return IsExpendable(hero) && item->CanBeTakenBy(hero); });
}

/// The runner only has to come within reach of its ability.
Errand Convert(Ref<UnitQN> target) {
    for (const Ref<UnitQN> hero : Heroes()) {
        for (const AbilityPtr& ability : hero->unitAbilityList) {
            if (!target->occupiedTile || !CanConvert(*ability, *target)) continue;
            TileList inReach = GridManager::GetTilesWithinRange(target->occupiedTile, ability->range);
            std::erase_if(inReach, [&](Ref<Tile> tile) {
                return !tile->walkable || !GridManager::AbilityReaches(*ability, tile, target->occupiedTile);
            });
            return {hero, inReach};
        }
    }
    return {};
}

Errand ObjectiveErrand() {
    const Ref<ObjectiveManager> objective = ObjectiveManager::instance;
    if (!objective || !objective->hasSpecialObjective) return {};
    const TileList exit{objective->exitTile};
    switch (objective->winObj) {
    case WinObjective::escortToTile: return SendNearest(exit, [](Ref<UnitQN> hero) { return hero->isEscort; });
    case WinObjective::getToTile: return SendNearest(exit, IsExpendable);
    case WinObjective::pickUpItem: return Fetch(objective->itemToPickup);
    case WinObjective::retrieveItem: {
        const Errand homeward = SendNearest(exit, [](Ref<UnitQN> hero) { return hero->carryingObjectiveItem; });
        return homeward.runner ? homeward : Fetch(objective->itemToRetrieve);
    }
    case WinObjective::changeUnitFaction: return Convert(objective->targetToChangeFaction);
    default: return {};
    }
}

/// The lever comes first while a locked door stands between the party and its objective or its enemies.
Errand CurrentErrand() {
    Errand errand = ObjectiveErrand();
    const Ref<LeverManager> lever = GameControlQN::instance->leverManager;
    if (!lever || !lever->IsDoorLocked() || Heroes().empty()) return errand;

    const StepMap fromParty({Heroes().front()->occupiedTile}, StepMap::Over::WalkableTiles);
    const auto isCutOff = [&](Ref<Tile> tile) { return fromParty.To(tile) == StepMap::kNoWay; };
    const bool needsDoor =
        errand.runner ? std::ranges::all_of(errand.goal, isCutOff) : std::ranges::any_of(EnemyTiles(), isCutOff);
    return needsDoor ? SendNearest(lever->openTiles, IsExpendable) : errand;
}

/// Where a hero without an errand heads: for the enemy's leader when that wins the battle, else for the nearest enemy.
TileList FightingGoal(Ref<Tile> from) {
    const StepMap steps({from}, StepMap::Over::WalkableTiles);
    TileList goal = EnemyTiles();
    std::erase_if(goal, [](Ref<Tile> tile) { return tile->unit->isTargetToChangeFaction; });
    if (goal.empty()) goal = EnemyTiles();
    const auto isLeader = [&](Ref<Tile> tile) {
        return tile->unit->isEnemyToKill && steps.To(tile) != StepMap::kNoWay;
    };
    if (const auto leader = std::ranges::find_if(goal, isLeader); leader != goal.end()) return {*leader};
    return goal;
}

struct Way {
    StepMap steps;
    /// Only through the ally's tile.
    bool pastTheAlly = false;
};

/// Walking distance to the goal, round the ally where there is a way round; the direct one where there is no way to
/// walk.
Way StepsToGoal(const TileList& goal, Ref<Tile> from) {
    StepMap roundTheAlly(goal, StepMap::Over::PastAllies);
    if (roundTheAlly.To(from) != StepMap::kNoWay) return {roundTheAlly};
    StepMap walking(goal, StepMap::Over::WalkableTiles);
    if (walking.To(from) != StepMap::kNoWay) return {walking, true};
    return {StepMap(goal, StepMap::Over::AnyTile)};
}

/// The ally backs away from anyone beside it, friend or foe, and holds its tile when it finds no cover to back into:
/// in a doorway it has to be given room.
bool IsBesideTheAlly(Ref<Tile> tile) {
    return std::ranges::any_of(tile->neighbours, [](Ref<Tile> next) {
        return next->unit && next->unit->factionID == kAllyFactionID && !next->unit->IsDestroyed();
    });
}

} // namespace

Tactics::Tactics(Ref<UnitQN> hero, float caution) : hero_(hero), caution_(caution) {
    for (const Ref<UnitQN> unit : UnitControl::GetAllHostile(hero->factionID)) {
        if (unit->occupiedTile) foes_.push_back({unit, StepMap({unit->occupiedTile}, StepMap::Over::AnyTile)});
    }
}

Ref<UnitQN> Tactics::Runner() { return CurrentErrand().runner; }

int Tactics::AttacksWith(int actionPoints) const {
    if (hero_->GetAttackDisabled() > 0) return 0;
    if (GameControlQN::AttackAPCostRule() == AttackAPCostRule::None) return hero_->attacked ? 0 : hero_->attackRemain;
    return std::max(actionPoints, 0) / std::max(hero_->GetAPCostAttack(), 1);
}

int Tactics::AttacksAfterWalk(int steps) const {
    return AttacksWith(hero_->AP - steps * std::max(hero_->APCostMove, 1));
}

float Tactics::AttackValueFrom(Ref<Tile> tile, const Foe& foe, int attacks) const {
    const int steps = foe.steps.To(tile);
    if (attacks < 1 || !IsInAttackRange(*hero_, steps)) return 0;
    if (GameControlQN::EnableFogOfWar() && !GridManager::IsInLOS(tile, foe.unit->occupiedTile)) return 0;
    return AttackValue(*hero_, tile, *foe.unit, steps, attacks);
}

float Tactics::BestAttackValue(Ref<Tile> tile, int attacks) const {
    float best = 0;
    for (const Foe& foe : foes_) best = std::max(best, AttackValueFrom(tile, foe, attacks));
    return best;
}

/// The damage that the enemies could do to a hero here in their next turn, if each came for it.
float Tactics::Danger(Ref<Tile> tile) const {
    float damage = 0;
    for (const auto& [foe, stepMap] : foes_) {
        const int steps = stepMap.To(tile);
        const int range = foe->GetAttackRangeMax();
        if (foe->isContainer || foe->IsStunned() || steps > range + foe->GetMoveRange()) continue;
        const float nearness = steps <= range ? 1 : 0.7F;
        damage += nearness * ExpectedDamage(*foe, foe->occupiedTile, *hero_, tile, std::min(steps, range));
    }
    const bool wounded = hero_->HP * 3 <= hero_->GetFullHP();
    return damage * caution_ * (IsPrecious(*hero_) ? kPreciousDanger : wounded ? kWoundedDanger : kBoldDanger);
}

float Tactics::GroundValue(Ref<Tile> tile) const {
    auto value = static_cast<float>(tile->HPGainModifier);
    const Ref<CollectibleQN> item = tile->collectible;
    if (item && !item->isHidden && item->CanBeTakenBy(hero_)) value += item->isDamage ? kTrapValue : kPickUpValue;
    return value;
}

Ref<Tile> Tactics::BestTile() const {
    const Ref<Tile> here = hero_->occupiedTile;
    TileList choices = TilesWhere([](const Tile& tile) { return tile.walkableToSelected && !tile.unit; });
    choices.insert(choices.begin(), here);

    const StepMap walk({here}, StepMap::Over::FreeTiles);
    std::vector<float> attack;
    for (const Ref<Tile> tile : choices) attack.push_back(BestAttackValue(tile, AttacksAfterWalk(walk.To(tile))));

    const Errand errand = CurrentErrand();
    const bool runs = errand.runner == hero_;
    const Way way = StepsToGoal(runs ? errand.goal : FightingGoal(here), here);
    const StepMap& toGoal = way.steps;
    // Once nobody has landed a blow for long, the shots that a tile promises are not going to land: the hero goes in
    // closer, whatever it could aim at from where it stands.
    const bool standsOff = caution_ <= 0;
    if (standsOff) std::ranges::fill(attack, 0.0F);
    const bool holdsBack = std::ranges::max(attack) > 0 || (!standsOff && (hero_->attacked || IsPrecious(*hero_)));
    const float stepValue = runs ? kRunnerStep : holdsBack ? kFightingStep : kMarchStep;

    const auto score = [&](int choice) {
        const Ref<Tile> tile = choices[choice];
        float value =
            attack[choice] + GroundValue(tile) - Danger(tile) - stepValue * static_cast<float>(toGoal.To(tile));
        if (way.pastTheAlly && IsBesideTheAlly(tile)) value -= kCrowdingTheAlly;
        if (!Contains(errand.goal, tile)) return value;
        // Others keep off the runner's only tile.
        return runs ? value + kArrival : errand.goal.size() == 1 ? value - kArrival : value;
    };
    std::vector<float> scores;
    scores.reserve(choices.size());
    for (int choice = 0; choice < Count(choices); ++choice) scores.push_back(score(choice));
    return choices[std::ranges::max_element(scores) - scores.begin()];
}

Ref<Tile> Tactics::BestTarget() const {
    Ref<Tile> target;
    float best = 0;
    for (const Foe& foe : foes_) {
        const Ref<Tile> tile = foe.unit->occupiedTile;
        const float value =
            tile->attackableToSelected ? AttackValueFrom(hero_->occupiedTile, foe, AttacksWith(hero_->AP)) : 0;
        if (value <= best) continue;
        best = value;
        target = tile;
    }
    return target;
}

std::optional<AbilityOrder> Tactics::BestUse(const UnitAbility& ability) const {
    const Ref<Tile> here = hero_->occupiedTile;
    if (!ability.requireTargetSelection) {
        TileList area = GridManager::GetTilesWithinRange(here, ability.aoeRange);
        if (ability.includeCasterInEffect) area.push_back(here);
        return AbilityOrder{.value = AbilityValue(*hero_, ability, area)};
    }

    const bool wantsSpace = ability.targetType == AbilityTargetType::EmptyTile;
    TileList aims = GridManager::GetTilesWithinRange(here, ability.range);
    if (ability.targetArea == TargetArea::Default) aims.push_back(here);
    std::optional<AbilityOrder> best;
    for (const Ref<Tile> aim : aims) {
        const bool suits =
            wantsSpace ? aim->IsOpenGround() && !aim->collectible : aim->unit && aim->unit->IsVisibleToPlayer();
        if (!suits || !GridManager::AbilityReaches(ability, here, aim)) continue;
        const float value = AbilityValue(*hero_, ability, GridManager::AbilityArea(ability, here, aim));
        if (!best || value > best->value) best = AbilityOrder{.target = aim, .value = value};
    }
    return best;
}

float Tactics::ForgoneAttacks(const UnitAbility& ability) const {
    const bool endsTurn = !ability.includeCasterInEffect && !ability.enableAttackAfter;
    const Ref<Tile> here = hero_->occupiedTile;
    return BestAttackValue(here, AttacksWith(hero_->AP)) -
           BestAttackValue(here, endsTurn ? 0 : AttacksWith(hero_->AP - ability.cost));
}

std::optional<AbilityOrder> Tactics::BestAbility() const {
    std::optional<AbilityOrder> best;
    for (const bool fromItem : {false, true}) {
        const std::vector<AbilityPtr>& abilities = fromItem ? hero_->unitItemAbilityList : hero_->unitAbilityList;
        for (int slot = 0; slot < Count(abilities); ++slot) {
            if ((fromItem ? hero_->IsItemAbilityAvailable(slot) : hero_->IsAbilityAvailable(slot)) != kAbilityAvailable)
                continue;
            const std::optional<AbilityOrder> use = BestUse(*abilities[slot]);
            const float gain = use ? use->value - ForgoneAttacks(*abilities[slot]) : 0;
            if (gain >= kLeastAbilityValue && (!best || gain > best->value)) best = {fromItem, slot, use->target, gain};
        }
    }
    return best;
}

} // namespace sixfold

#include "game/campaign/unit_snapshot.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "game/battle/objective_manager.h"
#include "game/battle/unit_control.h"
#include "game/campaign/slot_keys.h"
#include "game/grid/tile.h"
#include "game/party/hero_classes.h"
#include "game/party/xp_manager.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

#include <cmath>

namespace sixfold {
namespace {

/// No unit carries this many; a larger count is a damaged save.
constexpr int kMostEffects = 64;
/// Far beyond any turn count, use or cooldown, and far from overflowing as they are counted on.
constexpr int kMostCount = 9999;
/// Courage is a share; this is far beyond any that boosts and spells can give.
constexpr float kMostCourage = 100;

int CountWithin(int saved) { return Clamp(saved, -kMostCount, kMostCount); }

/// A unit's part in the level's objectives. These flags are stored capitalised.
struct Role {
    std::string_view suffix;
    bool UnitQN::*flag;
    Ref<UnitQN> ObjectiveManager::*link;
};
constexpr Role kRoles[] = {
    {" Unit EnemyToKill Status", &UnitQN::isEnemyToKill, &ObjectiveManager::enemyToKill},
    {" Unit Escort Status", &UnitQN::isEscort, &ObjectiveManager::escort},
    {" Unit KeyUnit Status", &UnitQN::isKeyUnit, &ObjectiveManager::keyUnit},
    {" Unit TargetToChangeFaction Status", &UnitQN::isTargetToChangeFaction, &ObjectiveManager::targetToChangeFaction},
    {" Unit Carrying Objective Item", &UnitQN::carryingObjectiveItem, nullptr},
};

constexpr std::string_view kOverwatchSuffix = " Unit Overwatching";
constexpr std::string_view kDifficultySuffix = " Unit Adjusted For Difficulty";

constexpr std::pair<std::string_view, int UnitQN::*> kCounters[] = {
    {" Unit Cooldown Timer", &UnitQN::cooldownTimer},
    {" Unit Spawn Duration", &UnitQN::spawnedLastDuration},
    {" Unit Counter Attacks Left", &UnitQN::counterAttackRemain},
    {" Unit Nearest Approach", &UnitQN::nearestApproach},
    {" Unit Blood Lust Left", &UnitQN::remainingBloodLust},
};

constexpr std::pair<std::string_view, std::vector<AbilityPtr> UnitQN::*> kAbilityLists[] = {
    {" Unit Ability", &UnitQN::unitAbilityList},
    {" Unit Item Ability", &UnitQN::unitItemAbilityList},
};

constexpr std::pair<std::string_view, int UnitAbility::*> kAbilityCounters[] = {
    {"Use Count", &UnitAbility::useCount},
    {"Use Limit", &UnitAbility::useLimit},
    {"Cool Down", &UnitAbility::cooldown},
};

/// Calls `visit(suffix, value)` for each whole number that is saved and restored as it stands.
template <class Visit> void ForEachCounter(UnitQN& unit, const Visit& visit) {
    for (const auto& [suffix, counter] : kCounters) visit(suffix, unit.*counter);
    for (const auto& [listName, list] : kAbilityLists) {
        for (int i = 0; i < Count(unit.*list); ++i) {
            UnitAbility& ability = *(unit.*list)[i];
            for (const auto& [name, counter] : kAbilityCounters) {
                visit(fmt::format("{} {} {}", listName, i, name), ability.*counter);
            }
        }
    }
}

/// An effect loses its attributes as they run out, shortest first, and only the others were saved.
void DropExpired(std::vector<EffectAttr>& attributes, int remaining) {
    while (Count(attributes) > std::max(remaining, 0)) {
        attributes.erase(std::ranges::min_element(attributes, {}, &EffectAttr::duration));
    }
}

} // namespace

PrefStore& StoreOf(SnapshotForm form) { return form == SnapshotForm::Full ? FilePrefs() : Prefs(); }

UnitSnapshot::UnitSnapshot(int tileIndex, SnapshotForm form)
    : isFull_(form == SnapshotForm::Full), store_(StoreOf(form)), prefix_(SlotKey(fmt::format(" Tile {}", tileIndex))) {
}

int UnitSnapshot::Int(std::string_view suffix) const { return store_.GetInt(Key(suffix)); }

void UnitSnapshot::SetInt(std::string_view suffix, int value) const { store_.SetInt(Key(suffix), value); }

bool UnitSnapshot::IsOccupied() const { return Int(" Occupied Status") == 1; }

Ref<UnitQN> UnitSnapshot::FindTemplate() const {
    return Templates::Find<UnitQN>("Units/" + store_.GetString(Key(" Unit Name")));
}

void UnitSnapshot::Write(Ref<UnitQN> unit) const {
    const bool isOccupied = unit && !unit->IsDestroyed();
    SetInt(" Occupied Status", isOccupied ? 1 : 0);
    if (!isOccupied) return;

    store_.SetString(Key(" Unit Name"), unit->unitName);
    store_.SetFlag(Key(" Unit Spawn In Game"), unit->spawnedInGame);
    SetInt(" Unit Faction ID", unit->factionID);
    store_.SetFlag(Key(" Unit Faction Switched"), unit->factionSwitched);
    SetInt(" Unit Default Faction ID", unit->defaultFactionID);
    store_.SetFlag(Key(" Unit Mind Controlled"), unit->isMindControlled);
    store_.SetFloat(Key(" Unit Y Rotation"), unit->object().Rotation().EulerAngles().y);
    SetInt(" Unit HP", unit->HP - TruncateToInt(unit->bonusHP));
    SetInt(" Unit AP", unit->AP - TruncateToInt(unit->bonusAP));
    SetInt(" Unit Num", unit->unitNum);
    SetInt(" Unit Level", unit->levelNum);
    SetInt(" Unit Ability Disabled", unit->abilityDisabled);
    store_.SetFloat(Key(" Unit Courage"), unit->courage);
    ForEachCounter(*unit, [this](std::string_view suffix, int value) { SetInt(suffix, value); });
    for (const Role& role : kRoles) store_.SetString(Key(role.suffix), (*unit).*role.flag ? "True" : "False");
    store_.SetFlag(Key(kOverwatchSuffix), unit->overwatching);
    store_.SetFlag(Key(kDifficultySuffix), unit->statsAdjustedForDifficulty);
    WriteEffects(*unit);
}

void UnitSnapshot::WriteEffects(const UnitQN& unit) const {
    const auto writeDurations = [this](const std::string& name, const Effect& effect) {
        SetInt(name + " Effect Count", Count(effect.effectAttrs));
        for (int j = 0; j < Count(effect.effectAttrs); ++j) {
            SetInt(fmt::format("{} Effect {}", name, j), effect.effectAttrs[j].duration);
        }
    };
    SetInt(" Unit Active Ability Effect Count", Count(unit.activeUnitAbilityEffectList));
    for (int e = 0; e < Count(unit.activeUnitAbilityEffectList); ++e) {
        const UnitAbility& effect = *unit.activeUnitAbilityEffectList[e];
        const std::string name = fmt::format(" Unit Active Ability {}", e);
        SetInt(name + "ID", effect.ID);
        SetInt(name + " Count Till Next Turn", effect.countTillNextTurn);
        writeDurations(name, effect);
    }
    // Effects of pick-ups are part of the format but do not outlast a resume.
    SetInt(" Unit Collectible Effect Count", Count(unit.activeCollectibleAbilityEffectList));
    for (int e = 0; e < Count(unit.activeCollectibleAbilityEffectList); ++e) {
        const Effect& effect = *unit.activeCollectibleAbilityEffectList[e];
        SetInt(fmt::format(" Unit Collectible Effect{}ID", e), effect.ID);
        writeDurations(fmt::format(" Unit Collectible {}", e), effect);
    }
}

void UnitSnapshot::Rebuild(Ref<Tile> tile) const {
    Log::Debug(store_.GetString(Key(" Unit Name")));
    const Ref<UnitQN> original = FindTemplate();
    if (!original) {
        Log::Error("aUnit was null");
        return;
    }
    const float yaw = store_.GetFloat(Key(" Unit Y Rotation"));
    const Quat facing = Quat::Euler(0, std::isfinite(yaw) ? std::fmod(yaw, 360.0F) : 0, 0);
    const Ref<UnitQN> unit = Instantiate(original, tile->pos, facing);
    unit->occupiedTile = tile;
    tile->unit = unit;
    if (IsHero()) {
        RestoreHero(unit);
    } else {
        RestoreAllegiance(*unit);
        RestoreLevel(*unit);
        unit->attackRemain = unit->attackPerTurn;
    }
    UnitControl::RegisterUnit(unit);
    if (isFull_) RestoreRoles(unit);
}

bool UnitSnapshot::IsHero() const {
    return IsPartyPosition(store_.GetInt(Key(" Unit Num"), kNoHeroNumber)) &&
           (isFull_ || FactionID() == kHeroFactionID);
}

std::optional<int> UnitSnapshot::HeroNumber() const {
    return IsHero() ? std::optional(Int(" Unit Num")) : std::nullopt;
}

/// Only the party gets its gear and its experience, so even a hero under an enemy's spell begins as one of it.
void UnitSnapshot::RestoreHero(Ref<UnitQN> unit) const {
    unit->factionID = kHeroFactionID;
    unit->unitNum = Int(" Unit Num");
    unit->AssignUnitIndicatorColour();
    Log::Debug(fmt::format("Unit {}XP Bonuses applied", unit->unitNum));
    XPManager::LoadSavedStatsOnUnit(unit);
}

void UnitSnapshot::RestoreAllegiance(UnitQN& unit) const {
    unit.factionID = FactionID();
    unit.defaultFactionID = store_.GetInt(Key(" Unit Default Faction ID"), -1);
    unit.isMindControlled = store_.GetFlag(Key(" Unit Mind Controlled"));
    unit.AssignUnitIndicatorColour();
    if (!isFull_) return;
    unit.spawnedInGame = store_.GetFlag(Key(" Unit Spawn In Game"));
    unit.factionSwitched = store_.GetFlag(Key(" Unit Faction Switched"));
}

/// Before the unit starts, which grows its abilities with its level. A hero's comes with its growth. An older snapshot
/// says nothing, and a unit that was placed during the battle was of the newcomers' level.
void UnitSnapshot::RestoreLevel(UnitQN& unit) const {
    const int fallback = unit.spawnedInGame ? kLevelOfANewcomer : unit.levelNum;
    unit.levelNum = Clamp(store_.GetInt(Key(" Unit Level"), fallback), 0, kMostCount);
}

void UnitSnapshot::RestoreRoles(Ref<UnitQN> unit) const {
    // A watcher that has fired stays spent. An older snapshot says nothing, and the level's own word stands.
    if (store_.HasKey(Key(kOverwatchSuffix))) unit->overwatching = store_.GetFlag(Key(kOverwatchSuffix));
    for (const Role& role : kRoles) {
        if (store_.GetString(Key(role.suffix)) != "True") continue;
        (*unit).*role.flag = true;
        if (role.link && ObjectiveManager::instance) (*ObjectiveManager::instance).*role.link = unit;
    }
}

void UnitSnapshot::RestoreConditions(UnitQN& unit) const {
    // An enemy under a spell, or one that has come over for good, has started as the player's, whose units the
    // difficulty leaves alone.
    if (unit.defaultFactionID > kHeroFactionID || store_.GetFlag(Key(kDifficultySuffix)))
        unit.AdjustStatsForDifficulty();
    // A unit with a side to return to is proof against a change of sides, which must not be tried a second time.
    unit.defaultFactionID = unit.factionID;
    RestoreEffects(unit);
    RestoreAllegiance(unit);
    // A battle can go on in the middle of a round, in which the sides yet to move have their allowances.
    unit.RenewRoundAllowances();
    ForEachCounter(
        unit, [this](std::string_view suffix, int& value) { value = CountWithin(store_.GetInt(Key(suffix), value)); });
    unit.courage = Clamp(store_.GetFloat(Key(" Unit Courage")), -kMostCourage, kMostCourage);
    if (!isFull_) return;

    if (unit.objectiveItemIndicatorObj) unit.objectiveItemIndicatorObj->SetActive(unit.carryingObjectiveItem);
    const int fullHP = unit.GetFullHP();
    unit.HP = Clamp(Clamp(Int(" Unit HP"), -fullHP, fullHP) + TruncateToInt(unit.bonusHP), 1, fullHP);
    // A unit can overspend, and then owes the next round the difference.
    unit.AP = Clamp(Int(" Unit AP"), -unit.GetFullAP(), unit.GetFullAP());
}

void UnitSnapshot::RestoreEffects(UnitQN& unit) const {
    const int count = store_.GetCount(Key(" Unit Active Ability Effect Count"), kMostEffects);
    // Some passives have come back by themselves when the unit started. Other effects can lie on it several times.
    std::vector<int> present;
    present.reserve(unit.activeUnitAbilityEffectList.size());
    for (const AbilityPtr& effect : unit.activeUnitAbilityEffectList) present.push_back(effect->ID);
    bool wasAtLowHealth = false;
    for (int e = 0; e < count; ++e) {
        const std::string name = fmt::format(" Unit Active Ability {}", e);
        const AbilityPtr effect = AbilityManagerQN::GetUnitAbility(Int(name + "ID"));
        if (!effect || !effect->IsLasting() || RemoveFirst(present, effect->ID)) continue;
        wasAtLowHealth = wasAtLowHealth || effect->isLowHealthAbility;

        DropExpired(effect->effectAttrs, Int(name + " Effect Count"));
        unit.HP = unit.GetFullHP(); // What the effect takes on arrival was taken long ago and must not add up.
        unit.ApplyAbility(effect);
        effect->countTillNextTurn =
            CountWithin(store_.GetInt(Key(name + " Count Till Next Turn"), effect->countTillNextTurn));
        for (int j = 0; j < Count(effect->effectAttrs); ++j) {
            effect->effectAttrs[j].duration = CountWithin(Int(fmt::format("{} Effect {}", name, j)));
        }
    }
    // A poison that arrived meanwhile, at full life, has driven these off again.
    if (wasAtLowHealth) unit.ApplyLowHealthPassiveAbilities();
}

} // namespace sixfold

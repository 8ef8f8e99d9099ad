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

namespace sixfold {
namespace {

/// No unit carries this many; a larger count is a damaged save.
constexpr int kMostEffects = 64;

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

constexpr std::pair<std::string_view, int UnitQN::*> kCounters[] = {
    {" Unit Cooldown Timer", &UnitQN::cooldownTimer},
    {" Unit Spawn Duration", &UnitQN::spawnedLastDuration},
    {" Unit Default Faction ID", &UnitQN::defaultFactionID},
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

bool IsOwnHero(const UnitQN& unit) { return IsPartyPosition(unit.unitNum) && !unit.spawnedInGame; }

} // namespace

UnitSnapshot::UnitSnapshot(int tileIndex) : prefix_(SlotKey(fmt::format(" Tile {}", tileIndex))) {}

int UnitSnapshot::Int(std::string_view suffix) const { return FilePrefs().GetInt(Key(suffix)); }

void UnitSnapshot::SetInt(std::string_view suffix, int value) const { FilePrefs().SetInt(Key(suffix), value); }

bool UnitSnapshot::IsOccupied() const { return Int(" Occupied Status") == 1; }

Ref<UnitQN> UnitSnapshot::FindTemplate() const {
    return Templates::Find<UnitQN>("Units/" + FilePrefs().GetString(Key(" Unit Name")));
}

void UnitSnapshot::Write(Ref<UnitQN> unit) const {
    const bool isOccupied = unit && !unit->IsDestroyed();
    SetInt(" Occupied Status", isOccupied ? 1 : 0);
    if (!isOccupied) return;

    PrefStore& store = FilePrefs();
    store.SetString(Key(" Unit Name"), unit->unitName);
    store.SetFlag(Key(" Unit Spawn In Game"), unit->spawnedInGame);
    SetInt(" Unit Faction ID", unit->factionID);
    store.SetFlag(Key(" Unit Faction Switched"), unit->factionSwitched);
    store.SetFloat(Key(" Unit Y Rotation"), unit->object().Rotation().EulerAngles().y);
    SetInt(" Unit HP", unit->HP - TruncateToInt(unit->bonusHP));
    SetInt(" Unit AP", unit->AP - TruncateToInt(unit->bonusAP));
    SetInt(" Unit Num", IsOwnHero(*unit) ? unit->unitNum : kNoHeroNumber);
    SetInt(" Unit Ability Disabled", unit->abilityDisabled);
    store.SetFloat(Key(" Unit Courage"), unit->courage);
    ForEachCounter(*unit, [this](std::string_view suffix, int value) { SetInt(suffix, value); });
    for (const Role& role : kRoles) store.SetString(Key(role.suffix), (*unit).*role.flag ? "True" : "False");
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
    const Ref<UnitQN> original = FindTemplate();
    if (!original) {
        Log::Error("aUnit was null");
        return;
    }
    const Quat facing = Quat::Euler(0, FilePrefs().GetFloat(Key(" Unit Y Rotation")), 0);
    const Ref<UnitQN> unit = Instantiate(original, tile->pos, facing);
    unit->factionID = FactionID();
    unit->occupiedTile = tile;
    tile->unit = unit;
    unit->spawnedInGame = FilePrefs().GetFlag(Key(" Unit Spawn In Game"));
    unit->factionSwitched = FilePrefs().GetFlag(Key(" Unit Faction Switched"));
    UnitControl::RegisterUnit(unit);
    unit->AssignUnitIndicatorColour();
    RestoreHero(unit);
    RestoreRoles(unit);
}

void UnitSnapshot::RestoreHero(Ref<UnitQN> unit) const {
    unit->unitNum = Int(" Unit Num");
    if (IsOwnHero(*unit)) {
        XPManager::LoadSavedStatsOnUnit(unit);
        return;
    }
    unit->unitNum = kNoHeroNumber;
    unit->attackRemain = unit->attackPerTurn;
}

void UnitSnapshot::RestoreRoles(Ref<UnitQN> unit) const {
    for (const Role& role : kRoles) {
        if (FilePrefs().GetString(Key(role.suffix)) != "True") continue;
        (*unit).*role.flag = true;
        if (role.link && ObjectiveManager::instance) (*ObjectiveManager::instance).*role.link = unit;
    }
}

void UnitSnapshot::RestoreConditions(UnitQN& unit) const {
    RestoreEffects(unit);
    ForEachCounter(unit, [this](std::string_view suffix, int& value) { value = FilePrefs().GetInt(Key(suffix), value); });
    unit.courage = FilePrefs().GetFloat(Key(" Unit Courage"));
    if (unit.objectiveItemIndicatorObj) unit.objectiveItemIndicatorObj->SetActive(unit.carryingObjectiveItem);

    const int fullHP = unit.GetFullHP();
    unit.HP = Clamp(std::min(Int(" Unit HP"), fullHP) + TruncateToInt(unit.bonusHP), 1, fullHP);
    unit.AP = Clamp(Int(" Unit AP"), 0, unit.GetFullAP());
}

void UnitSnapshot::RestoreEffects(UnitQN& unit) const {
    const int count = std::min(Int(" Unit Active Ability Effect Count"), kMostEffects);
    for (int e = 0; e < count; ++e) {
        const std::string name = fmt::format(" Unit Active Ability {}", e);
        const AbilityPtr effect = AbilityManagerQN::GetUnitAbility(Int(name + "ID"));
        // A passive has come back by itself when the unit started.
        if (!effect || !effect->IsLasting() || unit.CheckForAbility(effect->name)) continue;

        unit.HP = unit.GetFullHP(); // What the effect takes on arrival was taken long ago and must not add up.
        unit.ApplyAbility(effect);
        effect->countTillNextTurn = FilePrefs().GetInt(Key(name + " Count Till Next Turn"), effect->countTillNextTurn);
        const int attributes = std::min(Int(name + " Effect Count"), Count(effect->effectAttrs));
        for (int j = 0; j < attributes; ++j) effect->effectAttrs[j].duration = Int(fmt::format("{} Effect {}", name, j));
    }
}

} // namespace sixfold

#pragma once

#include <memory>
#include <string_view>

#include "engine/data/asset.h"
#include "game/units/effect.h"
#include "game/units/unit_types.h"

namespace sixfold {

struct AudioClip;
class Object;

enum class AbilityTargetType { AllUnits, Friendly, Hostile, AllTile, EmptyTile };

enum class TargetArea { Default, Line, Cone };

enum class AbilityShootMode { None, ShootToCenter, ShootToAll };

/// The answers of `UnitQN::IsAbilityAvailable` and `UnitQN::ActivateAbility`.
enum AbilityAvailability : int {
    kAbilityAvailable = 0,
    kAbilityUsedUp = 1,
    kAbilityLacksActionPoints = 2,
    kAbilityOnCooldown = 3,
    kAbilityUserStunned = 4,
    kAbilitiesDisabled = 5,
    kAbilityTurnEnded = 6,
    kAbilityAwaitsTarget = 7,
};

/// An ability. The database holds the originals; every user and every receiver works on its own clone.
struct UnitAbility : Effect {
    static constexpr std::string_view kKind = "ability";
    static void Describe(Schema<UnitAbility>& schema);

    std::shared_ptr<UnitAbility> Clone() const;

    /// Whether the race and career filters let the ability act on this unit.
    bool Affects(const UnitQN& unit) const;
    /// Whether the target type picks this unit for a caster of the given faction. Tile types pick no unit.
    bool Targets(int casterFactionID, const UnitQN& unit) const;
    bool RollFailure() const;
    bool TargetsTiles() const {
        return targetType == AbilityTargetType::AllTile || targetType == AbilityTargetType::EmptyTile;
    }

    // When a passive ability holds.
    bool isAlwaysOnAbility = false;
    bool isNoMoveAbility = false;
    bool isLowMoveAbility = false;
    bool isHighMoveAbility = false;
    bool isLowHealthAbility = false;
    bool isManyEnemiesVisibleAbility = false;
    bool isAuraPassiveAbility = false;
    bool isOnEnemyKillAbility = false;

    // Whom it reaches.
    AbilityTargetType targetType = AbilityTargetType::AllUnits;
    TargetArea targetArea = TargetArea::Default;
    bool requireTargetSelection = true;
    int range = 3;
    int aoeRange = 1;
    bool canAffectNonLOS = false;
    bool includeCasterInEffect = true;
    bool hasTargetRace = false;
    UnitRace raceAffected = UnitRace::none;
    bool hasTargetCareer = false;
    UnitCareer careerAffected = UnitCareer::none;

    // What it costs.
    /// Action points paid.
    int cost = 2;
    /// Action points the unit must hold.
    int totalCost = 0;
    int cdDuration = 2;
    int cooldown = 0;
    /// Uses per battle; 0 or less is no limit.
    int useLimit = -1;
    int useCount = 0;
    bool enableAttackAfter = true;

    // Whether it works.
    bool canFail = false;
    float failChance = 0.15F;
    bool canMiss = false;
    float hitChance = 0.15F;
    bool useFlatHitChance = false;
    bool useRangeAttackSkill = false;
    bool useMeleeAttackSkill = false;
    std::vector<int> chainedAbilityIDList;

    // The owner of a clone.
    Ref<UnitQN> castingUnit;
    int factionID = 0;

    // How it is delivered.
    AbilityShootMode shootMode = AbilityShootMode::None;
    Ref<Object> shootObject;
    int numShots = 1;
    float delay = 0;
    float applyEffectDelay = 0;

    // How it looks and sounds.
    std::string iconUnavailableName;
    Ref<Object> effectUse;
    float effectUseDelay = 0;
    Ref<Object> effectTarget;
    float effectTargetDelay = 0;
    bool targetEffectCentreOnly = false;
    bool playNoAnimation = false;
    bool playNoSound = false;
    Asset<AudioClip> soundUse;
    Asset<AudioClip> soundHit;
};

using AbilityPtr = std::shared_ptr<UnitAbility>;

template <> struct Codec<UnitAbility> {
    static void Read(UnitAbility& ability, const DataNode& entry, const ReadContext& context);
};

} // namespace sixfold

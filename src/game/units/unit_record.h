#pragma once

#include <string>
#include <vector>

#include "game/units/attack_instance.h"
#include "game/units/unit_ability.h"

namespace sixfold {

class Tile;

/// Everything the rules know about a unit. Stats here are the base layer, which effects, equipment, levels and
/// difficulty change in place; read them through the getters of `UnitQN`, which add perks, ground and morale.
/// Chances and skills are fractions.
struct UnitRecord {
    // Identity.
    /// Also the name of the unit's template under "Units/".
    std::string unitName = "unit";
    std::string trimmedUnitName;
    std::string heroName;
    std::string desp = "Description for unit....";
    std::string iconName;
    UnitRace race = UnitRace::none;
    UnitCareer career = UnitCareer::none;
    int prefabID = 0;
    int factionID = 0;
    /// The faction to return to when a change of sides wears off; -1 while there is none.
    int defaultFactionID = -1;
    int pointCost = 5;
    int pointReward = 0;
    bool isContainer = false;
    bool isPureMelee = false;

    // Place in the party.
    int unitNum = kNoHeroNumber;
    int currentXP = 0;
    int levelNum = 0;
    bool isPartyMember = false;
    int partyMemberIndex = 0;
    bool isFighter = false;
    bool isWizard = false;
    bool isShooter = false;
    bool TwoHandedItemUser = false;

    // Life and action points.
    int fullHP = 10;
    int HP = 10;
    int fullAP = 5;
    int AP = 0;
    int HPGainMin = 0;
    int HPGainMax = 0;
    int APGainMin = 0;
    int APGainMax = 0;
    int APCostAttack = 1;
    int APCostMove = 1;

    // Moving and seeing.
    int turnPriority = 5;
    int movementRange = 3;
    int baseMovementRange = 0;
    int sight = 5;
    int movePerTurn = 1;
    bool hasChargeBonus = false;
    bool ignoreForZoneOfControl = false;
    bool invisibleVsRange = false;
    bool invisibleVsMelee = false;

    // Attacking.
    AttackMode attackMode = AttackMode::Melee;
    int attackPerTurn = 1;
    int counterPerTurn = 1;
    float counterDmgModifier = 1;
    /// The damage type that the unit's screens name; attacks use the melee and range types.
    int damageType = 0;
    /// Extra damage of any attack on a surrounded target.
    int targetSurroundedMeleeBonus = 0;
    /// Skill gained per attack in a row on the same enemy.
    float attackSameEnemyHitBonus = 0;
    int aPBonusPerHit = 0;

    int attackRangeMelee = 1;
    int meleeDamageMin = 2;
    int meleeDamageMax = 6;
    int damageTypeMelee = 0;
    float attMelee = 0.9F;
    float criticalMelee = 0.1F;
    /// Melee skill gained per hit this turn.
    float repeatedHitMeleeBonus = 0;
    int meleeDamageBlastRadius = 0;
    float meleeDamageBlastMultiplier = 0;
    bool autoHitWithMeleeAttacks = false;

    int attackRangeMin = 0;
    int attackRangeMax = 4;
    int baseAttackRangeMax = 0;
    int rangeDamageMin = 2;
    int rangeDamageMax = 6;
    int damageTypeRange = 0;
    float attRange = 0.7F;
    float criticalRange = 0.1F;
    int maxShortRange = 0;
    int maxMediumRange = 0;
    float shortRangeModifier = 0;
    float mediumRangeModifier = 0;
    float longRangeModifier = 0;
    float shortRangeHitBonus = 0;
    int rangedDamageBlastRadius = 0;
    float rangedDamageBlastMultiplier = 0;
    bool autoHitWithRangeAttacks = false;

    // Defending.
    int armorType = 0;
    float defend = 0.1F;
    float critDef = 0;
    int damageReduc = 0;

    // Conditions: the chances to inflict them and to shrug them off.
    float poisonMelee = 0, poisonRange = 0, poisonResist = 0;
    float stunMelee = 0, stunRange = 0, stunResist = 0;
    float blindMelee = 0, blindRange = 0, blindResist = 0;
    float bleedMelee = 0, bleedRange = 0, bleedResist = 0;

    // Morale.
    float courage = 0;
    float baseCourage = 0;
    /// The most courage that one of this unit's hits costs its victim.
    float intimidation = 0;
    float baseIntimidation = 0;
    /// A kill gives back fewer action points than this.
    int bloodLust = 0;
    int remainingBloodLust = 0;
    bool isLeader = false;
    bool isFearless = false;
    bool isPanicked = false;
    bool isBerserk = false;
    int ignoresMoraleForPatrols = 0;

    // This turn.
    Ref<Tile> occupiedTile;
    bool moved = false;
    bool attacked = false;
    bool abilityTriggered = false;
    int moveRemain = 1;
    int attackRemain = 1;
    int counterAttackRemain = 1;
    int tilesMovedThisTurn = 0;
    int successfulHitsThisTurn = 0;
    Ref<UnitQN> lastEnemyAttacked;
    int attacksOnSameEnemy = 0;
    bool isCharging = false;
    bool overwatching = false;
    Ref<Tile> lastMoveOriginTile;
    int lastMoveAPValue = 0;
    bool hasShownAPGainThisTurn = false;
    /// Moves and hits of the current action that are still under way.
    int actionQueued = 0;
    /// Hits of a counter-attack still under way. Kept apart, since a walker answers a watcher's shot in mid-walk.
    int counterQueued = 0;
    int cooldownTimer = 0;
    float waitingTime = 0;
    float waitedTime = 0;

    // Each counts the effects that impose the state.
    int stun = 0;
    int attackDisabled = 0;
    int movementDisabled = 0;
    int abilityDisabled = 0;

    // Abilities: database IDs and the unit's own clones of them.
    std::vector<int> abilityIDList;
    std::vector<int> passiveAbilityIDList;
    std::vector<int> onDeathAbilityIDList;
    std::vector<int> itemAbilityIDList;
    std::vector<AbilityPtr> unitAbilityList;
    std::vector<AbilityPtr> unitPassiveAbilityList;
    std::vector<AbilityPtr> unitOnDeathAbilityList;
    std::vector<AbilityPtr> unitItemAbilityList;
    bool abilityInitialized = false;
    int quickAbilityIndex = 0;
    std::vector<Ref<UnitQN>> summonedUnits;
    AbilityPtr activeAbilityPendingTarget;
    Ref<Tile> abilityTargetTile;

    // Effects lying on the unit.
    std::vector<AbilityPtr> activeUnitAbilityEffectList;
    std::vector<std::shared_ptr<Effect>> activeCollectibleAbilityEffectList;

    // What the command perks add.
    float bonusHP = 0, bonusAP = 0, bonusHPGain = 0, bonusAPGain = 0;
    float bonusTurnPriority = 0, bonusMoveRange = 0, bonusSight = 0;
    float bonusMovePerTurn = 0, bonusAttackPerTurn = 0, bonusCounterPerTurn = 0, bonusAttackRange = 0;
    float bonusDmgRMin = 0, bonusDmgRMax = 0, bonusDmgMMin = 0, bonusDmgMMax = 0, bonusDmgCounter = 0;
    float bonusAttR = 0, bonusAttM = 0, bonusCritR = 0, bonusCritM = 0;
    float bonusDefend = 0, bonusCritDef = 0, bonusDmgReduc = 0;
    float bonusAPCostAttack = 0, bonusAPCostMove = 0;

    float GetPerkHP() const { return bonusHP; }
    float GetPerkAP() const { return bonusAP; }
    float GetPerkHPGain() const { return bonusHPGain; }
    float GetPerkAPGain() const { return bonusAPGain; }
    float GetPerkTurnPriority() const { return bonusTurnPriority; }
    float GetPerkMoveRange() const { return bonusMoveRange; }
    float GetPerkSight() const { return bonusSight; }
    float GetPerkMovePerTurn() const { return bonusMovePerTurn; }
    float GetPerkAttackPerTurn() const { return bonusAttackPerTurn; }
    float GetPerkCounterPerTurn() const { return bonusCounterPerTurn; }
    float GetPerkAttackRange() const { return bonusAttackRange; }
    float GetPerkDmgRMin() const { return bonusDmgRMin; }
    float GetPerkDmgRMax() const { return bonusDmgRMax; }
    float GetPerkDmgMMin() const { return bonusDmgMMin; }
    float GetPerkDmgMMax() const { return bonusDmgMMax; }
    float GetPerkDmgCounter() const { return bonusDmgCounter; }
    float GetPerkRangeAttack() const { return bonusAttR; }
    float GetPerkMeleeAttack() const { return bonusAttM; }
    float GetPerkRangeCritical() const { return bonusCritR; }
    float GetPerkMeleeCritical() const { return bonusCritM; }
    float GetPerkDefend() const { return bonusDefend; }
    float GetPerkCritDef() const { return bonusCritDef; }
    float GetPerkAPCostAttack() const { return bonusAPCostAttack; }
    float GetPerkAPCostMove() const { return bonusAPCostMove; }
    int GetPerkDmgReduc() const { return static_cast<int>(bonusDmgReduc); }

    // The computer player's notes on the unit.
    /// Has been seen or hit, which wakes a unit that lies in wait.
    bool triggered = false;
    std::vector<Attacker> attackerList;
    bool onLowHealth = false;
    bool onLowMorale = false;
    bool prefersShooting = false;
    bool isReachFighter = false;
    bool hasBuff = false;
    bool hasHeal = false;
    bool hasAggressiveStance = false;
    bool hasDefensiveStance = false;
    int aggressiveStanceIndex = 0;
    int defensiveStanceIndex = 0;
    std::vector<int> HealingAbilityIndeces;
    std::vector<int> OtherAbilityIndices;
    /// Higher values make the computer use the unit's abilities more often.
    int abilityPrefMod = 0;
    bool ignoredByAI = false;

    // Arrival and allegiance.
    bool spawnedInGame = false;
    /// Rounds until a summoned unit expires; -1 for never.
    int spawnedLastDuration = -1;
    bool factionSwitched = false;
    bool stunIfNotPlayerFaction = false;
    bool isReprogramable = false;
    bool isMindControllable = false;
    bool isMindControlled = false;
    bool statsAdjustedForDifficulty = false;
    /// How near this unit of the player's side has come to a foe or its goal since the fight last changed, while
    /// the heroes are down (see `Standstill`); -1 before it is first looked at.
    int nearestApproach = -1;

    // Role in the level's objective.
    bool isKeyUnit = false;
    bool isEnemyToKill = false;
    bool isTargetToChangeFaction = false;
    bool isEscort = false;
    /// Does not keep its side in the battle.
    bool isNonEssential = false;
    bool carryingObjectiveItem = false;

    // What the unit's death sets off.
    bool explodeOnDeath = false;
    int explodeOnDeathMinDamage = 1;
    int explodeOnDeathMaxDamage = 2;
    int explodeRadius = 0;
    bool spawnCollectibleUponDestroyed = false;
    std::vector<std::string> linkedUnitNames;
    std::vector<Ref<UnitQN>> linkedUnits;
    /// The ability that strikes the linked units; 0 for none.
    int linkUnitAbilityIdOnDeath = 0;
    bool switchLinkedUnitsFactionOnDeath = false;
    int factionToSwithUnitsToOnDeath = 0;
    bool deathFinished = false;
};

} // namespace sixfold

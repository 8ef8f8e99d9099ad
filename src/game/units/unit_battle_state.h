/*
 * Lists the fields of a unit's record in one place, so that code can walk over them by name
 * without naming each one itself, and holds a table of the names whose values may differ after a
 * continue. ForEachUnitField hands a field's name and the field itself to the caller's visitor,
 * one after another in a fixed order. The names in kRebuiltOnContinue are the same text, which is
 * what ties the two together: a visitor can look a name up there to decide whether a difference
 * matters. Neither part keeps any state or reads a save itself.
 */
#pragma once

#include "game/units/unit_record.h"

#include <string_view>

namespace sixfold {

/// Every field of a unit's record, for a check that a continued battle is the one that was left. A snapshot saves
/// some of them, and a continue rebuilds the rest from the unit's template, its level and its hero's growth; those that
/// come back otherwise are in `kRebuiltOnContinue`, each with its reason. A new field of `UnitRecord` has to be added
/// here, and the size below tells when one has been.
template <class Record, class Visit> void ForEachUnitField(Record& unit, const Visit& visit) {
    // The size is that of the whole record as the compiler lays it out, so changing a field's
    // type, or building with a standard library whose strings and lists have another size, can
    // also trip this. Bring the list into line first and only then put in the new number, since
    // the number is the reminder.
    static_assert(sizeof(UnitRecord) == 1256, "a field has been added to or taken from UnitRecord: list it here");
    // Record is deduced from the argument, so a const record hands out const fields and a plain
    // one lets the visitor change them. The visitor has to take text, numbers, flags and lists
    // alike, as a generic lambda does, and its call operator must be const. The names are plain
    // text that the compiler can't compare with the table below, so a renamed field has to be
    // changed in both places.
    visit("unitName", unit.unitName);
    visit("trimmedUnitName", unit.trimmedUnitName);
    visit("heroName", unit.heroName);
    visit("desp", unit.desp);
    visit("iconName", unit.iconName);
    visit("race", unit.race);
    visit("career", unit.career);
    visit("prefabID", unit.prefabID);
    visit("factionID", unit.factionID);
    visit("defaultFactionID", unit.defaultFactionID);
    visit("pointCost", unit.pointCost);
    visit("pointReward", unit.pointReward);
    visit("isContainer", unit.isContainer);
    visit("isPureMelee", unit.isPureMelee);
    visit("unitNum", unit.unitNum);
    visit("currentXP", unit.currentXP);
    visit("levelNum", unit.levelNum);
    visit("isPartyMember", unit.isPartyMember);
    // Visited like the rest although the table below excuses it: being listed there doesn't take a
    // field out of this walk.
    visit("partyMemberIndex", unit.partyMemberIndex);
    visit("isFighter", unit.isFighter);
    visit("isWizard", unit.isWizard);
    visit("isShooter", unit.isShooter);
    visit("TwoHandedItemUser", unit.TwoHandedItemUser);
    visit("fullHP", unit.fullHP);
    // Starts out equal to fullHP unless content says otherwise. Damage stops it at 0, and healing
    // stops at what GetFullHP gives, which is asked instead of the plain fullHP.
    visit("HP", unit.HP);
    visit("fullAP", unit.fullAP);
    visit("AP", unit.AP);
    // This and HPGainMax are excused below because a pick-up may have changed them. The AP pair
    // after them isn't excused, so a difference in APGainMin or APGainMax counts.
    visit("HPGainMin", unit.HPGainMin);
    visit("HPGainMax", unit.HPGainMax);
    visit("APGainMin", unit.APGainMin);
    visit("APGainMax", unit.APGainMax);
    visit("APCostAttack", unit.APCostAttack);
    visit("APCostMove", unit.APCostMove);
    visit("turnPriority", unit.turnPriority);
    visit("movementRange", unit.movementRange);
    visit("baseMovementRange", unit.baseMovementRange);
    visit("sight", unit.sight);
    visit("movePerTurn", unit.movePerTurn);
    visit("hasChargeBonus", unit.hasChargeBonus);
    visit("ignoreForZoneOfControl", unit.ignoreForZoneOfControl);
    visit("invisibleVsRange", unit.invisibleVsRange);
    visit("invisibleVsMelee", unit.invisibleVsMelee);
    visit("attackMode", unit.attackMode);
    visit("attackPerTurn", unit.attackPerTurn);
    visit("counterPerTurn", unit.counterPerTurn);
    visit("counterDmgModifier", unit.counterDmgModifier);
    visit("damageType", unit.damageType);
    visit("targetSurroundedMeleeBonus", unit.targetSurroundedMeleeBonus);
    visit("attackSameEnemyHitBonus", unit.attackSameEnemyHitBonus);
    visit("aPBonusPerHit", unit.aPBonusPerHit);
    // The furthest distance for a counter-attack while ranged counters are switched off; the least
    // and greatest attack range aren't looked at then.
    visit("attackRangeMelee", unit.attackRangeMelee);
    visit("meleeDamageMin", unit.meleeDamageMin);
    visit("meleeDamageMax", unit.meleeDamageMax);
    visit("damageTypeMelee", unit.damageTypeMelee);
    visit("attMelee", unit.attMelee);
    visit("criticalMelee", unit.criticalMelee);
    visit("repeatedHitMeleeBonus", unit.repeatedHitMeleeBonus);
    // Below 1 a melee hit doesn't spread. From 1 up, units within that distance of the target take
    // the damage times meleeDamageBlastMultiplier, cut down to a whole number: 15 at 0.5 gives 7.
    visit("meleeDamageBlastRadius", unit.meleeDamageBlastRadius);
    visit("meleeDamageBlastMultiplier", unit.meleeDamageBlastMultiplier);
    visit("autoHitWithMeleeAttacks", unit.autoHitWithMeleeAttacks);
    visit("attackRangeMin", unit.attackRangeMin);
    visit("attackRangeMax", unit.attackRangeMax);
    visit("baseAttackRangeMax", unit.baseAttackRangeMax);
    visit("rangeDamageMin", unit.rangeDamageMin);
    visit("rangeDamageMax", unit.rangeDamageMax);
    visit("damageTypeRange", unit.damageTypeRange);
    visit("attRange", unit.attRange);
    visit("criticalRange", unit.criticalRange);
    visit("maxShortRange", unit.maxShortRange);
    visit("maxMediumRange", unit.maxMediumRange);
    visit("shortRangeModifier", unit.shortRangeModifier);
    visit("mediumRangeModifier", unit.mediumRangeModifier);
    visit("longRangeModifier", unit.longRangeModifier);
    visit("shortRangeHitBonus", unit.shortRangeHitBonus);
    visit("rangedDamageBlastRadius", unit.rangedDamageBlastRadius);
    visit("rangedDamageBlastMultiplier", unit.rangedDamageBlastMultiplier);
    visit("autoHitWithRangeAttacks", unit.autoHitWithRangeAttacks);
    visit("armorType", unit.armorType);
    visit("defend", unit.defend);
    visit("critDef", unit.critDef);
    visit("damageReduc", unit.damageReduc);
    // The attacker's chance to poison, from which the target's resistance is taken before the
    // roll; the three below work the same way. The result is held between 0 and 0.75, so 1.0
    // against a resistance of 0.1 still rolls at 0.75.
    visit("poisonMelee", unit.poisonMelee);
    visit("stunMelee", unit.stunMelee);
    visit("blindMelee", unit.blindMelee);
    visit("bleedMelee", unit.bleedMelee);
    visit("courage", unit.courage);
    visit("baseCourage", unit.baseCourage);
    // Limits the courage that one hit by this unit can take, together with a fixed limit of 0.15:
    // a value of 0.1 takes up to 0.1, and 0.4 takes up to 0.15.
    visit("intimidation", unit.intimidation);
    visit("baseIntimidation", unit.baseIntimidation);
    visit("bloodLust", unit.bloodLust);
    visit("remainingBloodLust", unit.remainingBloodLust);
    visit("isLeader", unit.isLeader);
    visit("isFearless", unit.isFearless);
    visit("isPanicked", unit.isPanicked);
    visit("isBerserk", unit.isBerserk);
    visit("ignoresMoraleForPatrols", unit.ignoresMoraleForPatrols);
    visit("occupiedTile", unit.occupiedTile);
    visit("moved", unit.moved);
    visit("attacked", unit.attacked);
    visit("abilityTriggered", unit.abilityTriggered);
    visit("moveRemain", unit.moveRemain);
    visit("attackRemain", unit.attackRemain);
    // Unlike moveRemain and attackRemain this isn't excused below, so a count that comes back
    // different is a real difference. It matters at once, since a unit with less than 1 left
    // answers no attack.
    visit("counterAttackRemain", unit.counterAttackRemain);
    visit("tilesMovedThisTurn", unit.tilesMovedThisTurn);
    visit("successfulHitsThisTurn", unit.successfulHitsThisTurn);
    // This and attacksOnSameEnemy describe one run of attacks and are excused together; bringing
    // back only one of them would leave a count without its enemy.
    visit("lastEnemyAttacked", unit.lastEnemyAttacked);
    visit("attacksOnSameEnemy", unit.attacksOnSameEnemy);
    visit("isCharging", unit.isCharging);
    visit("overwatching", unit.overwatching);
    visit("lastMoveOriginTile", unit.lastMoveOriginTile);
    visit("lastMoveAPValue", unit.lastMoveAPValue);
    visit("hasShownAPGainThisTurn", unit.hasShownAPGainThisTurn);
    visit("actionQueued", unit.actionQueued);
    visit("counterQueued", unit.counterQueued);
    visit("cooldownTimer", unit.cooldownTimer);
    visit("waitingTime", unit.waitingTime);
    visit("waitedTime", unit.waitedTime);
    visit("stun", unit.stun);
    visit("attackDisabled", unit.attackDisabled);
    visit("movementDisabled", unit.movementDisabled);
    visit("abilityDisabled", unit.abilityDisabled);
    // Content can set this list and the two after it, but neither itemAbilityIDList nor the four
    // lists of abilities that follow.
    visit("abilityIDList", unit.abilityIDList);
    visit("passiveAbilityIDList", unit.passiveAbilityIDList);
    visit("onDeathAbilityIDList", unit.onDeathAbilityIDList);
    visit("itemAbilityIDList", unit.itemAbilityIDList);
    visit("unitAbilityList", unit.unitAbilityList);
    visit("unitPassiveAbilityList", unit.unitPassiveAbilityList);
    visit("unitOnDeathAbilityList", unit.unitOnDeathAbilityList);
    visit("unitItemAbilityList", unit.unitItemAbilityList);
    visit("abilityInitialized", unit.abilityInitialized);
    visit("quickAbilityIndex", unit.quickAbilityIndex);
    visit("summonedUnits", unit.summonedUnits);
    visit("activeAbilityPendingTarget", unit.activeAbilityPendingTarget);
    visit("abilityTargetTile", unit.abilityTargetTile);
    visit("activeUnitAbilityEffectList", unit.activeUnitAbilityEffectList);
    visit("activeCollectibleAbilityEffectList", unit.activeCollectibleAbilityEffectList);
    visit("bonusHP", unit.bonusHP);
    visit("bonusTurnPriority", unit.bonusTurnPriority);
    visit("bonusMovePerTurn", unit.bonusMovePerTurn);
    visit("bonusDmgRMin", unit.bonusDmgRMin);
    visit("bonusAttR", unit.bonusAttR);
    visit("bonusDefend", unit.bonusDefend);
    visit("bonusAPCostAttack", unit.bonusAPCostAttack);
    // Set by an attack on the unit, even one that misses.
    visit("triggered", unit.triggered);
    // Holds each attacker once. An entry can outlive its unit, and GetNearestAttacker throws such
    // entries out before it measures distances.
    visit("attackerList", unit.attackerList);
    visit("onLowHealth", unit.onLowHealth);
    visit("onLowMorale", unit.onLowMorale);
    visit("prefersShooting", unit.prefersShooting);
    visit("isReachFighter", unit.isReachFighter);
    visit("hasBuff", unit.hasBuff);
    visit("hasHeal", unit.hasHeal);
    visit("hasAggressiveStance", unit.hasAggressiveStance);
    visit("hasDefensiveStance", unit.hasDefensiveStance);
    visit("aggressiveStanceIndex", unit.aggressiveStanceIndex);
    visit("defensiveStanceIndex", unit.defensiveStanceIndex);
    visit("HealingAbilityIndeces", unit.HealingAbilityIndeces);
    visit("OtherAbilityIndices", unit.OtherAbilityIndices);
    visit("abilityPrefMod", unit.abilityPrefMod);
    visit("ignoredByAI", unit.ignoredByAI);
    visit("spawnedInGame", unit.spawnedInGame);
    visit("spawnedLastDuration", unit.spawnedLastDuration);
    visit("factionSwitched", unit.factionSwitched);
    visit("stunIfNotPlayerFaction", unit.stunIfNotPlayerFaction);
    visit("isReprogramable", unit.isReprogramable);
    visit("isMindControllable", unit.isMindControllable);
    visit("isMindControlled", unit.isMindControlled);
    visit("statsAdjustedForDifficulty", unit.statsAdjustedForDifficulty);
    visit("nearestApproach", unit.nearestApproach);
    visit("isKeyUnit", unit.isKeyUnit);
    visit("isEnemyToKill", unit.isEnemyToKill);
    visit("isTargetToChangeFaction", unit.isTargetToChangeFaction);
    visit("isEscort", unit.isEscort);
    visit("isNonEssential", unit.isNonEssential);
    visit("carryingObjectiveItem", unit.carryingObjectiveItem);
    visit("explodeOnDeath", unit.explodeOnDeath);
    visit("explodeOnDeathMinDamage", unit.explodeOnDeathMinDamage);
    visit("explodeOnDeathMaxDamage", unit.explodeOnDeathMaxDamage);
    visit("explodeRadius", unit.explodeRadius);
    visit("spawnCollectibleUponDestroyed", unit.spawnCollectibleUponDestroyed);
    visit("linkedUnitNames", unit.linkedUnitNames);
    // Content gives linkedUnitNames only; this list of the units themselves isn't among the fields
    // it can set.
    visit("linkedUnits", unit.linkedUnits);
    visit("linkUnitAbilityIdOnDeath", unit.linkUnitAbilityIdOnDeath);
    visit("switchLinkedUnitsFactionOnDeath", unit.switchLinkedUnitsFactionOnDeath);
    visit("factionToSwithUnitsToOnDeath", unit.factionToSwithUnitsToOnDeath);
    // The place of a line decides only when a visitor meets the field, so a new field can go
    // beside the ones it belongs with and need not come last.
    visit("deathFinished", unit.deathFinished);
}

/// The fields that a continued battle does not bring back as they stood, and why that is sound.
inline constexpr std::pair<std::string_view, std::string_view> kRebuiltOnContinue[] = {
    {"actionQueued", "nothing is under way as a turn opens"},
    {"counterQueued", "nothing is under way as a turn opens"},
    // A side that has had its turn gets its allowances back, which it uses only in its next turn, when they are
    // renewed anyway.
    {"moved", "renewed before the unit's next turn"},
    {"attacked", "renewed before the unit's next turn"},
    {"abilityTriggered", "renewed before the unit's next turn"},
    {"moveRemain", "renewed before the unit's next turn"},
    {"attackRemain", "renewed before the unit's next turn"},
    {"successfulHitsThisTurn", "renewed before the unit's next turn"},
    {"hasShownAPGainThisTurn", "only says whether a number was shown"},
    // Under the action point rules these follow from the points left, and are worked out again as the unit's turn
    // opens.
    {"attackPerTurn", "worked out from the action points as the unit's turn opens"},
    {"movementRange", "worked out from the action points as the unit's turn opens"},
    {"onLowHealth", "read by nothing"},
    {"partyMemberIndex", "read by nothing"},
    // The snapshot names a pick-up's effects on a unit, but a continue does not bring them back, and with them goes
    // what they add.
    {"activeCollectibleAbilityEffectList", "effects of pick-ups do not outlast a continue"},
    {"HPGainMin", "what an effect of a pick-up adds does not outlast a continue"},
    {"HPGainMax", "what an effect of a pick-up adds does not outlast a continue"},
    {"lastEnemyAttacked", "a run of attacks on one enemy is broken by a continue"},
    {"attacksOnSameEnemy", "a run of attacks on one enemy is broken by a continue"},
    // What the computer remembers of the fight so far. It only sways its choices, and is learnt again at once.
    {"triggered", "the computer's memory"},
    {"attackerList", "the computer's memory"},
    {"prefersShooting", "the computer's memory"},
};

} // namespace sixfold

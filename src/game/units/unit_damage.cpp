/*
 * Carries an attack through to its effect on the unit that is hit: damage, conditions such as
 * poison, loss of courage, splash on units nearby, death and the counter-attack. ApplyHitEffect
 * takes an attack whose outcome is already settled, has ApplyDamage work it out on the target and
 * then decides whether the target strikes back. Direct hits and splash meet in DoApplyDamage, the
 * step that lowers HP and sets off a death. Healing is done here too, and so is the search through
 * the remembered attackers for the nearest one.
 */
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_audio.h"
#include "game/units/unit_support.h"

namespace sixfold {
namespace {

constexpr float kMaxConditionChance = 0.75F;
constexpr float kMaxCourageLostToHit = 0.15F;
constexpr float kMaxCourageFromHealing = 0.15F;
constexpr int kHeavyHit = 75;

struct Condition {
    const char* word;
    int abilityID;
    bool (UnitQN::*check)(const AttackInstance& attack) const;
};

constexpr Condition kConditions[] = {
    {"Poisoned", kPoisonAbilityID, &UnitQN::CheckAttackPoison},
    {"Stunned", kStunAbilityID, &UnitQN::CheckAttackStun},
    {"Blinded", kBlindAbilityID, &UnitQN::CheckAttackBlind},
    {"Bleeding", kBleedAbilityID, &UnitQN::CheckAttackBleed},
};

/// Being shot at is frightening for everyone close by; the neighbours feel both rows.
struct Fright {
    int radius;
    float maxCourageLost;
};

// The rows add up. A unit one tile away rolls twice and loses up to 0.05 + 0.03 = 0.08, one two
// tiles away up to 0.05.
constexpr Fright kGunfireFrights[] = {{2, 0.05F}, {1, 0.03F}};

// Resistance is taken off before the limit is applied: 1.0 against 0.1 gives 0.9 and rolls at
// 0.75. A resistance above the chance gives 0.
bool RollCondition(const AttackInstance& attack, float meleeChance, float rangeChance, float resistance) {
    return Chance(std::clamp((attack.IsMelee() ? meleeChance : rangeChance) - resistance, 0.0F, kMaxConditionChance));
}

void AppendWord(std::string& label, const char* word) { label += (label.empty() ? "" : " / ") + std::string(word); }

} // namespace

AttackPtr UnitQN::ApplyHitEffect(AttackPtr attInstance) {
    const Ref<UnitQN> attacker = attInstance->srcUnit;
    ApplyDamage(*attInstance);
    ShowAttackReaction(*attInstance);
    if (!ContainedInAttackerList(attacker)) attackerList.emplace_back(attacker);
    triggered = true;
    // Asked after the damage is done, because WouldCounterFrom refuses for a unit that the hit has
    // stunned or destroyed.
    if (CanCounter(*attInstance)) {
        attInstance->counterAttacking = true;
        StartRoutine(CounterAttackRoutine(attacker));
    }
    return attInstance;
}

bool UnitQN::CanCounter(const AttackInstance& attack) const {
    if (attack.type != AttackType::Range_Normal && attack.type != AttackType::Melee_Normal) return false;
    if (attack.destroyed || attack.srcUnit->IsDestroyed()) return false;
    return WouldCounterFrom(attack.srcUnit->occupiedTile);
}

bool UnitQN::WouldCounterFrom(Ref<Tile> attackerTile) const {
    if (!GameControlQN::IsCounterAttackEnabled() || IsStunned() || counterAttackRemain < 1 || IsDestroyed())
        return false;
    const int distance = AStar::Distance(occupiedTile, attackerTile);
    // A negative distance has to be turned away here, as it would pass the test against
    // attackRangeMelee below.
    if (distance < 0) return false;
    if (!GameControlQN::instance->allowRangedCounterAttacks) return distance <= attackRangeMelee;
    return distance >= GetAttackRangeMin() && distance <= GetAttackRangeMax();
}

void UnitQN::ApplyDamage(const AttackInstance& attInstance) {
    if (died_) return;
    const UnitQN& attacker = *attInstance.srcUnit;
    const int damage = attInstance.damageDone;
    // Comes before the test for a miss, so a shot that misses still frightens those close by.
    if (attInstance.IsRanged()) ShakeBystanders();
    if (attInstance.missed) {
        ShowUnitStatusMessage("missed");
        return;
    }

    if (!IsHidden()) {
        std::string label = InflictConditions(attInstance);
        if (attInstance.critical) {
            if (UnitControl::GetAllUnitsOfFaction(factionID).size() >= 2) attacker.audioQN->PlayCriticalHit();
            AppendWord(label, "Critical");
        }
        // Shows, for example, "Poisoned / Critical - 12", or just "12".
        ShowPlainText(label + (label.empty() ? "" : " - ") + std::to_string(damage));
    }
    if (damage > 0) ReduceCourage(Random::Value() * std::min(kMaxCourageLostToHit, attacker.intimidation));
    if (attInstance.IsMelee() && damage >= kHeavyHit && attacker.IsOfPlayerFaction()) {
        Prefs().SetInt("Heavy Hitter Achieved", 1);
    }
    DoApplyDamage(damage);
    // An attack made through an ability doesn't splash.
    if (!attInstance.unitAbility) SplashAround(attInstance);
}

void UnitQN::ShakeBystanders() {
    for (const Fright& fright : kGunfireFrights) {
        for (const Ref<Tile> tile : GridManager::GetTilesWithinRange(occupiedTile, fright.radius)) {
            if (tile->unit) tile->unit->ReduceCourage(Random::Value() * fright.maxCourageLost);
        }
    }
}

bool UnitQN::CheckAttackPoison(const AttackInstance& attInst) const {
    return RollCondition(attInst, attInst.srcUnit->poisonMelee, attInst.srcUnit->poisonRange, poisonResist);
}

bool UnitQN::CheckAttackStun(const AttackInstance& attInst) const {
    return RollCondition(attInst, attInst.srcUnit->stunMelee, attInst.srcUnit->stunRange, stunResist);
}

bool UnitQN::CheckAttackBlind(const AttackInstance& attInst) const {
    return RollCondition(attInst, attInst.srcUnit->blindMelee, attInst.srcUnit->blindRange, blindResist);
}

bool UnitQN::CheckAttackBleed(const AttackInstance& attInst) const {
    return RollCondition(attInst, attInst.srcUnit->bleedMelee, attInst.srcUnit->bleedRange, bleedResist);
}

std::string UnitQN::InflictConditions(const AttackInstance& attack) {
    std::string label;
    for (const Condition& condition : kConditions) {
        if (!(this->*condition.check)(attack)) continue;
        const AbilityPtr ability = AbilityManagerQN::GetUnitAbility(condition.abilityID);
        // An ability that isn't found leaves its word out of the label as well.
        if (!ability) continue;
        ApplyAbility(ability);
        AppendWord(label, condition.word);
        if (isBleeder) PlaceEffect(ability->effectUse, object().Position());
    }
    return label;
}

void UnitQN::SplashAround(const AttackInstance& attack) {
    if (!attack.IsMelee() && !attack.IsRanged()) return;
    const UnitQN& attacker = *attack.srcUnit;
    const int radius = attack.IsMelee() ? attacker.meleeDamageBlastRadius : attacker.rangedDamageBlastRadius;
    const float share = attack.IsMelee() ? attacker.meleeDamageBlastMultiplier : attacker.rangedDamageBlastMultiplier;
    if (radius < 1) return;
    for (const Ref<UnitQN> victim : UnitControl::GetAllUnitsWithinDistance(occupiedTile, radius)) {
        // The share is cut down to a whole number, so 0.5 of 15 is 7. Factions aren't looked at,
        // so units on the attacker's own side can be hit.
        if (victim != Ref<UnitQN>(this))
            victim->TakeBlast(static_cast<int>(share * static_cast<float>(attack.damageDone)));
    }
}

// Goes straight to DoApplyDamage, not through ApplyDamage, so a blast rolls no conditions and
// doesn't spread further.
void UnitQN::TakeBlast(int damage) {
    if (IsDestroyed()) return;
    DoApplyDamage(damage);
    ShowNumber(damage);
    if (IsDestroyed()) {
        ShowDeathVissually();
    } else {
        ShowDamageVisually();
    }
}

// Returns true only when this call brings the unit down; a unit already dead gives false, so its
// death isn't handled twice.
bool UnitQN::DoApplyDamage(int dmg) {
    if (died_) return false;
    const Ref<GameControlQN> control = GameControlQN::instance;
    // What a battle being rebuilt does to its units happened long ago.
    if (dmg > 0 && control && !control->battleLoadedFromSave) control->standstill.NoteBlow();
    HP = std::max(0, HP - dmg);
    hud::RefreshReadOuts();
    if (HP > 0) {
        RefreshLowHealthPassives();
        return false;
    }
    Die();
    // A unit on no tile dies without touching morale or auras; its on-death abilities still go
    // off.
    if (occupiedTile) {
        ModifyMoraleDueToDeath(this);
        RefreshAuraAbilities();
    }
    ApplyOnDeathAbilities();
    return true;
}

void UnitQN::ApplyHeal(int val) {
    if (died_) return;
    // Healing 5 at 18 of 20 adds 2. At full health nothing is added or shown, but courage is still
    // boosted.
    const int healed = std::min(GetFullHP() - HP, val);
    HP += healed;
    if (healed != 0) ShowUnitStatusMessage(std::to_string(healed));
    BoostCourage(Random::Value() * kMaxCourageFromHealing);
    if (HP > 0) RefreshLowHealthPassives();
}

bool UnitQN::ContainedInAttackerList(Ref<UnitQN> unit) const {
    return std::ranges::find(attackerList, unit, &Attacker::unit) != attackerList.end();
}

Ref<UnitQN> UnitQN::GetNearestAttacker() {
    // Entries whose unit is gone have to go first, since the distance below reads each unit's
    // position. With nobody left, the result is null.
    std::erase_if(attackerList, [](const Attacker& attacker) { return !attacker.unit; });
    const auto nearest = std::ranges::min_element(attackerList, {}, [this](const Attacker& attacker) {
        return DistanceBetween(attacker.unit->object().Position(), object().Position());
    });
    return nearest == attackerList.end() ? nullptr : nearest->unit;
}

} // namespace sixfold

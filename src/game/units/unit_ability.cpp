/*
 * Binds the data fields of an ability to its members, copies abilities, and answers whom one may
 * act on and whether a use fails. A user's ability is cloned for each receiver, and the clone
 * carries the caster and faction along, so hit chances can still be worked out when it arrives.
 * Targets judges by faction and target type, Affects by race and career; neither calls the other,
 * so a caller that needs both tests must make both. The queries change nothing in the ability.
 */
#include "game/units/unit_ability.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "game/battle/unit_control.h"
#include "game/units/unit_qn.h"

namespace sixfold {

// The names are the keys used in the data, so renaming one breaks entries that use it. The
// cooldown, the use count, the caster and the faction are left out because they are set during
// play.
void UnitAbility::Describe(Schema<UnitAbility>& schema) {
    schema.Inherit<Effect>()
        .Field("isAlwaysOnAbility", &UnitAbility::isAlwaysOnAbility)
        .Field("isNoMoveAbility", &UnitAbility::isNoMoveAbility)
        .Field("isLowMoveAbility", &UnitAbility::isLowMoveAbility)
        .Field("isHighMoveAbility", &UnitAbility::isHighMoveAbility)
        .Field("isLowHealthAbility", &UnitAbility::isLowHealthAbility)
        .Field("isManyEnemiesVisibleAbility", &UnitAbility::isManyEnemiesVisibleAbility)
        .Field("isAuraPassiveAbility", &UnitAbility::isAuraPassiveAbility)
        .Field("isOnEnemyKillAbility", &UnitAbility::isOnEnemyKillAbility)
        .Field("targetType", &UnitAbility::targetType)
        .Field("targetArea", &UnitAbility::targetArea)
        .Field("requireTargetSelection", &UnitAbility::requireTargetSelection)
        .Field("range", &UnitAbility::range)
        .Field("aoeRange", &UnitAbility::aoeRange)
        .Field("canAffectNonLOS", &UnitAbility::canAffectNonLOS)
        .Field("includeCasterInEffect", &UnitAbility::includeCasterInEffect)
        .Field("hasTargetRace", &UnitAbility::hasTargetRace)
        .Field("raceAffected", &UnitAbility::raceAffected)
        .Field("hasTargetCareer", &UnitAbility::hasTargetCareer)
        .Field("careerAffected", &UnitAbility::careerAffected)
        .Field("cost", &UnitAbility::cost)
        .Field("totalCost", &UnitAbility::totalCost)
        .Field("cdDuration", &UnitAbility::cdDuration)
        .Field("useLimit", &UnitAbility::useLimit)
        .Field("enableAttackAfter", &UnitAbility::enableAttackAfter)
        .Field("canFail", &UnitAbility::canFail)
        .Field("failChance", &UnitAbility::failChance)
        .Field("canMiss", &UnitAbility::canMiss)
        .Field("hitChance", &UnitAbility::hitChance)
        .Field("useFlatHitChance", &UnitAbility::useFlatHitChance)
        .Field("useRangeAttackSkill", &UnitAbility::useRangeAttackSkill)
        .Field("useMeleeAttackSkill", &UnitAbility::useMeleeAttackSkill)
        .Field("chainedAbilityIDList", &UnitAbility::chainedAbilityIDList)
        .Field("shootMode", &UnitAbility::shootMode)
        .Field("shootObject", &UnitAbility::shootObject)
        .Field("numShots", &UnitAbility::numShots)
        .Field("delay", &UnitAbility::delay)
        .Field("applyEffectDelay", &UnitAbility::applyEffectDelay)
        .Field("iconUnavailableName", &UnitAbility::iconUnavailableName)
        .Field("effectUse", &UnitAbility::effectUse)
        .Field("effectUseDelay", &UnitAbility::effectUseDelay)
        .Field("effectTarget", &UnitAbility::effectTarget)
        .Field("effectTargetDelay", &UnitAbility::effectTargetDelay)
        .Field("targetEffectCentreOnly", &UnitAbility::targetEffectCentreOnly)
        .Field("playNoAnimation", &UnitAbility::playNoAnimation)
        .Field("playNoSound", &UnitAbility::playNoSound)
        .Field("soundUse", &UnitAbility::soundUse)
        .Field("soundHit", &UnitAbility::soundHit);
}

AbilityPtr UnitAbility::Clone() const {
    auto clone = std::make_shared<UnitAbility>(*this);
    // The copy starts its own count at 1, whereas the caster's ability holds the length of a turn
    // cycle after payment. Everything else, the use count and cooldown included, is copied as it
    // stands.
    clone->countTillNextTurn = 1;
    return clone;
}

// A filter that is switched off lets every unit pass. With only the race filter on, the career is
// ignored; with both on, both must match.
bool UnitAbility::Affects(const UnitQN& unit) const {
    return (!hasTargetRace || unit.race == raceAffected) && (!hasTargetCareer || unit.career == careerAffected);
}

bool UnitAbility::Targets(int casterFactionID, const UnitQN& unit) const {
    if (TargetsTiles()) return false;
    if (targetType == AbilityTargetType::AllUnits) return true;
    // Only Friendly and Hostile get this far. For a hostile unit the left side is true, which
    // equals the right side for Hostile and not for Friendly; for any other unit it is the
    // reverse.
    return UnitControl::AreHostile(casterFactionID, unit.factionID) == (targetType == AbilityTargetType::Hostile);
}

// With failChance 0.15 a roll of 0.10 fails and one of 0.15 does not. No random number is drawn
// when the ability cannot fail.
bool UnitAbility::RollFailure() const { return canFail && Random::Value() < failChance; }

} // namespace sixfold

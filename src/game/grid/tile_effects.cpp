/*
 * Keeps the ability effects that lie on a tile and the modifier sums they add up to.
 * `ApplyAbility` rolls the amounts, adds them through `Shift` and strikes the unit standing here;
 * `OnNextTurn` counts the records down and `CalulateEffect` takes each amount back when its
 * duration ends. Both directions read the same row of `kModifiers` and the same stored value,
 * which is what brings the sums back to where they were. The tile listens to turn and death events
 * just while it holds at least one record.
 */
#include "engine/core/random.h"
#include "game/battle/game_control_qn.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"
#include "game/units/unit_qn_animation.h"

namespace sixfold {
namespace {

/// How one kind of attribute changes a tile. One row serves applying and taking back.
struct TileModifier {
    EffectAttrType type;
    // A row sets either `whole` or `fraction`; `Shift` uses `fraction` without a check when
    // `whole` is null.
    int Tile::*whole = nullptr;
    float Tile::*fraction = nullptr;
    int sign = 1;
    bool isRolled = false;
};

constexpr TileModifier kModifiers[] = {
    {.type = EffectAttrType::HPDamage, .whole = &Tile::HPGainModifier, .sign = -1, .isRolled = true},
    {.type = EffectAttrType::HPGain, .whole = &Tile::HPGainModifier, .isRolled = true},
    {.type = EffectAttrType::APDamage, .whole = &Tile::APGainModifier, .sign = -1, .isRolled = true},
    {.type = EffectAttrType::APGain, .whole = &Tile::APGainModifier, .isRolled = true},
    {.type = EffectAttrType::CourageDamage, .whole = &Tile::CourageGainModifier, .sign = -1, .isRolled = true},
    {.type = EffectAttrType::CourageGain, .whole = &Tile::CourageGainModifier, .isRolled = true},
    {.type = EffectAttrType::Damage, .whole = &Tile::damageModifier},
    {.type = EffectAttrType::AttackRange, .whole = &Tile::attRangeModifier},
    {.type = EffectAttrType::HitChance, .fraction = &Tile::attackModifier},
    {.type = EffectAttrType::DodgeChance, .fraction = &Tile::defendModifier},
    {.type = EffectAttrType::CriticalChance, .fraction = &Tile::criticalModifier},
    {.type = EffectAttrType::CriticalImmunity, .fraction = &Tile::critDefModifier},
};

/// Null for the kinds that mean nothing to a tile.
const TileModifier* ModifierOf(const EffectAttr& attribute) {
    const auto found = std::ranges::find(kModifiers, attribute.type, &TileModifier::type);
    return found == std::end(kModifiers) ? nullptr : found;
}

/// `times` is 1 to apply and -1 to take back.
void Shift(Tile& tile, const TileModifier& modifier, float value, int times) {
    // The value is cut to an integer in both directions, so they cancel exactly: HP damage of 7.8
    // applies as -7 and is taken back as +7.
    if (modifier.whole) tile.*modifier.whole += times * modifier.sign * TruncateToInt(value);
    else tile.*modifier.fraction += static_cast<float>(times * modifier.sign) * value;
}

/// What hits whoever stands on the tile at the moment the effect lands.
void Strike(UnitQN& unit, const TileModifier& modifier, int amount) {
    if (modifier.type == EffectAttrType::HPDamage) {
        unit.TakeBlast(amount);
        return;
    }
    if (modifier.sign < 0) unit.animationQN->PlayHit();
    // AP damage and AP gain share one field, so the sign tells them apart: damage of 2 becomes
    // `GainAP(-2)`. Courage changes nothing on the unit here beyond the hit animation for a loss.
    if (modifier.type == EffectAttrType::HPGain) unit.ApplyHeal(amount);
    else if (modifier.whole == &Tile::APGainModifier) unit.GainAP(modifier.sign * amount);
}

} // namespace

void Tile::ApplyAbility(std::shared_ptr<UnitAbility> ability) {
    for (EffectAttr& attribute : ability->effectAttrs) {
        const TileModifier* modifier = ModifierOf(attribute);
        if (!modifier) continue;
        // The roll overwrites `value`, so that the sum, the strike and the later taking back all
        // use one figure.
        if (modifier->isRolled) attribute.value = Random::Range(attribute.value, attribute.valueAlt);
        Shift(*this, *modifier, attribute.value, 1);
        // Asked anew each time, since the attribute before may have killed it.
        if (unit && !unit->IsDestroyed()) Strike(*unit, *modifier, TruncateToInt(attribute.value));
    }
    // Must come before the push: an empty list is the sign that the tile is not subscribed yet.
    if (activeUnitAbilityEffectList.empty()) SubscribeEvent();
    ability->countTillNextTurn = TurnCycleLength();
    activeUnitAbilityEffectList.push_back(std::move(ability));
}

void Tile::RestoreAbility(std::shared_ptr<UnitAbility> ability) {
    for (const EffectAttr& attribute : ability->effectAttrs) {
        // The saved value is already rolled, so it is added as it stands; rolling again would
        // change the effect.
        if (const TileModifier* modifier = ModifierOf(attribute)) Shift(*this, *modifier, attribute.value, 1);
    }
    if (activeUnitAbilityEffectList.empty()) SubscribeEvent();
    activeUnitAbilityEffectList.push_back(std::move(ability));
}

void Tile::SubscribeEvent() {
    GameControlQN::onNextTurnE.Subscribe(this, &Tile::OnNextTurn);
    UnitQN::onUnitDestroyedE.Subscribe(this, &Tile::OnUnitDestroyed);
}

void Tile::UnsubscribeEvent() {
    GameControlQN::onNextTurnE.Unsubscribe(this);
    UnitQN::onUnitDestroyedE.Unsubscribe(this);
}

void Tile::OnNextTurn() {
    std::vector<AbilityPtr> lasting;
    for (const AbilityPtr& ability : activeUnitAbilityEffectList) {
        // Deaths lower the count as well, so it may already be 0 when the turn comes and drop to
        // -1 here; hence `<=` and not `==`.
        const bool isDue = --ability->countTillNextTurn <= 0;
        if (isDue) ability->countTillNextTurn = TurnCycleLength();
        if (!isDue || CalulateEffect(*ability)) lasting.push_back(ability);
    }
    activeUnitAbilityEffectList = std::move(lasting);
    if (!activeUnitAbilityEffectList.empty()) return;

    UnsubscribeEvent();
    // Fractions that were added and taken back can leave a crumb, which would still count as a modifier.
    for (const TileModifier& modifier : kModifiers) {
        if (modifier.fraction) this->*modifier.fraction = 0;
    }
}

void Tile::OnUnitDestroyed(Ref<UnitQN> /*destroyed*/) {
    // Only the count moves here. A record that reaches 0 this way still waits for the next
    // `OnNextTurn` to tick.
    for (const AbilityPtr& ability : activeUnitAbilityEffectList) --ability->countTillNextTurn;
}

bool Tile::CalulateEffect(UnitAbility& ability) {
    for (EffectAttr& attribute : ability.effectAttrs) {
        const TileModifier* modifier = ModifierOf(attribute);
        // Duration counts ticks of the record, not single turns: one of 2 survives the first tick
        // at 1 and is taken back at the second. Kinds without a modifier run down too, so that
        // their records can end.
        if (--attribute.duration == 0 && modifier) Shift(*this, *modifier, attribute.value, -1);
    }
    // One that began at 0 is below it by now, and so stays for good.
    std::erase_if(ability.effectAttrs, [](const EffectAttr& attribute) { return attribute.duration == 0; });
    return !ability.effectAttrs.empty();
}

bool Tile::HasModifiers() const {
    // The sums are compared, not the records, so an HP gain of 3 and an HP damage of 3 cancel out
    // and count as no modifier.
    return HPGainModifier != 0 || APGainModifier != 0 || damageModifier != 0 || attRangeModifier != 0 ||
           sightModifier != 0 || attackModifier != 0 || defendModifier != 0 || criticalModifier != 0 ||
           critDefModifier != 0;
}

} // namespace sixfold

/*
 * Puts effects on a unit, counts them down and takes them off again. Abilities and collectible
 * effects sit in two lists but age alike: attributes are applied on arrival, Tick lowers their
 * duration once per turn cycle, and an attribute that runs out is undone through ChangeUnit. An
 * effect leaves its list when its last attribute is gone. Abilities that do not last act once and
 * are not listed.
 */
#include "engine/core/lists.h"
#include "game/battle/unit_control.h"
#include "game/units/damage_table.h"
#include "game/units/effect_kinds.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

/// Light enough to be read over the red of a hostile tile.
constexpr Color kEffectDamageColor{1, 0.42F, 0.36F, 1};

template <class EffectList> int CountOfType(const EffectList& effects, EffectType type) {
    return static_cast<int>(
        std::ranges::count_if(effects, [type](const auto& effect) { return effect->effectType == type; }));
}

// countTillNextTurn counts calls, duration counts whole cycles. With a cycle length of 2, the
// first call leaves 1 and skips the effect; the second reaches 0, resets the count and lowers the
// duration of each attribute.
template <class EffectList> void Tick(UnitQN& unit, EffectList& effects) {
    // An expiry can change sides, and with that add and remove effects.
    for (const auto& effect : EffectList(effects)) {
        // The loop runs over a copy, so an effect removed earlier in this pass has to be
        // recognised here.
        if (!Contains(effects, effect) || --effect->countTillNextTurn > 0) continue;
        effect->countTillNextTurn = TurnCycleLength();
        for (EffectAttr& attr : std::exchange(effect->effectAttrs, {})) {
            if (!unit.CalculateAbilityEffect(attr, false)) effect->effectAttrs.push_back(attr);
        }
        if (!effect->effectAttrs.empty()) continue;
        RemoveFirst(effects, effect);
        unit.AssignUnitIndicatorColour();
        UnitQN::onEffectExpiredE.Raise(unit);
    }
}

} // namespace

void UnitQN::ApplyAbility(const AbilityPtr& ability) {
    if (!ability->Affects(*this)) return;
    // While its attributes are applied, the ability is not yet in the active list. This entry lets
    // CheckForAbility find it, so an attribute that sets off the same passive or panic again does
    // not apply it twice.
    arrivingAbilities_.push_back(ability->name);
    for (const EffectAttr& attr : ability->effectAttrs) {
        if (ability->IsLasting()) ApplyAbilityEffectBuff(attr);
        else ApplyAbilityEffectDirect(attr);
    }
    arrivingAbilities_.pop_back();
    if (ability->IsLasting()) {
        // Auras do not start a countdown here; RefreshAuraAbilities takes them off and puts them
        // back.
        if (!ability->isAuraPassiveAbility) ability->countTillNextTurn = TurnCycleLength();
        activeUnitAbilityEffectList.push_back(ability);
    }
    onEffectAppliedE.Raise(this);
}

void UnitQN::ApplyCollectibleEffect(const Effect& effect) {
    // The countdown runs on a copy and leaves the caller's effect untouched.
    const auto own = std::make_shared<Effect>(effect);
    for (const EffectAttr& attr : own->effectAttrs) ApplyAbilityEffectBuff(attr);
    own->countTillNextTurn = TurnCycleLength();
    activeCollectibleAbilityEffectList.push_back(own);
    onEffectAppliedE.Raise(this);
}

// Matches by name, so the database's original finds the clone that is active. One call removes the
// first match.
void UnitQN::RemoveAbility(const AbilityPtr& ability) {
    const auto found = std::ranges::find_if(activeUnitAbilityEffectList,
                                            [&](const AbilityPtr& active) { return active->name == ability->name; });
    if (found == activeUnitAbilityEffectList.end()) return;
    // Attributes and list entry go before the undoing starts, so an undo that leads back here
    // finds nothing to undo twice.
    std::vector<EffectAttr> attrs = std::exchange((*found)->effectAttrs, {});
    activeUnitAbilityEffectList.erase(found);
    for (EffectAttr& attr : attrs) CalculateAbilityEffect(attr, true);
}

void UnitQN::ApplyAbilityEffectDirect(const EffectAttr& effect) {
    if (effect.IsVital()) ApplyVitalEffect(effect, false);
    else ApplyAbilityEffectStat(effect);
}

void UnitQN::ApplyAbilityEffectBuff(const EffectAttr& effect) {
    ApplyAbilityEffectStat(effect);
    if (effect.IsVital()) ApplyVitalEffect(effect, true);
}

void UnitQN::ApplyAbilityEffectStat(const EffectAttr& effect) { ChangeUnit(*this, effect, EffectStep::Apply); }

void UnitQN::ApplyVitalEffect(const EffectAttr& effect, bool lasting) {
    switch (effect.type) {
    case EffectAttrType::HPDamage: TakeEffectDamage(effect, lasting); break;
    case EffectAttrType::HPGain: ApplyHeal(TruncateToInt(effect.Roll())); break;
    case EffectAttrType::APGain: GainAP(TruncateToInt(effect.Roll())); break;
    case EffectAttrType::APDamage:
        GainAP(-TruncateToInt(effect.Roll()));
        if (!lasting) ShowEffectReaction();
        break;
    default: break;
    }
}

void UnitQN::TakeEffectDamage(const EffectAttr& effect, bool lasting) {
    if (IsDestroyed()) return;
    const float rolled = effect.Roll();
    const float modifier = DamageTable::GetModifier(armorType, effect.damageType);
    // Armour leaves at least 1 before the modifier is applied: a roll of 5 against a reduction of
    // 8 gives 1, and a modifier of 2 makes that 2.
    const float reduced = effect.ignoreArmour ? rolled : std::max(1.0F, rolled - static_cast<float>(GetDmgReduc()));
    const int damage = TruncateToInt(modifier * reduced);
    DoApplyDamage(damage);
    // A lasting effect shows what it will deal in each round to come, when armour no longer helps.
    if (!IsHidden())
        ShowMessageOverUnit(std::to_string(lasting ? TruncateToInt(rolled * modifier) : damage), kEffectDamageColor);
    ShowEffectReaction();
}

bool UnitQN::CalculateAbilityEffect(EffectAttr& effect, bool removeAll) {
    // The duration is lowered first: 2 becomes 1 and the attribute stays, 1 becomes 0 and it is
    // undone. removeAll undoes it whatever is left.
    if (--effect.duration >= 1 && !removeAll) return false;
    ChangeUnit(*this, effect, EffectStep::Undo);
    return true;
}

void UnitQN::CalculateEffect() {
    Tick(*this, activeUnitAbilityEffectList);
    Tick(*this, activeCollectibleAbilityEffectList);
}

void UnitQN::OnNextTurn() {
    if (died_) return;
    CalculateEffect();
    // With 3 factions left, two calls return here and the third lowers the cooldowns, so a
    // cooldown counts rounds, not turns.
    if (++cooldownTimer < Count(UnitControl::instance->GetFactionsWithUnitRemain())) return;
    cooldownTimer = 0;
    for (const AbilityPtr& ability : unitAbilityList) {
        if (ability->cooldown > 0) --ability->cooldown;
    }
}

void UnitQN::ReduceUnitAbilityCountTillNextDown() {
    // Reaching 0 has no consequence yet; the next Tick finds the count used up and acts on it.
    for (const auto& effect : activeUnitAbilityEffectList) --effect->countTillNextTurn;
    for (const auto& effect : activeCollectibleAbilityEffectList) --effect->countTillNextTurn;
}

int UnitQN::GetActiveBuffEffectCount() const {
    return CountOfType(activeUnitAbilityEffectList, EffectType::Buff) +
           CountOfType(activeCollectibleAbilityEffectList, EffectType::Buff);
}

int UnitQN::GetActiveDebuffEffectCount() const {
    return CountOfType(activeUnitAbilityEffectList, EffectType::Debuff) +
           CountOfType(activeCollectibleAbilityEffectList, EffectType::Debuff);
}

std::vector<std::shared_ptr<Effect>> UnitQN::GetAllActiveEffect() const {
    // The pointers are shared with the lists, so a change to one of these effects reaches the
    // unit.
    std::vector<std::shared_ptr<Effect>> all(activeUnitAbilityEffectList.begin(), activeUnitAbilityEffectList.end());
    all.insert(all.end(), activeCollectibleAbilityEffectList.begin(), activeCollectibleAbilityEffectList.end());
    all.insert(all.end(), unitOnDeathAbilityList.begin(), unitOnDeathAbilityList.end());
    return all;
}

} // namespace sixfold

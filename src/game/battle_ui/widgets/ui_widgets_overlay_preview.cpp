// What the selected unit could do on the tile under the pointer: the odds of an attack, or the cost of a move.

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/number_text.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/damage_table.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

constexpr std::string_view kAutomaticHit = "100% Hit Chance (Automatic Hit)";
constexpr Vec2 kMoveHoverOffset{-120, 80};
constexpr float kMoveHoverPadding = 128;

enum class Reach { Melee, Ranged };

/// "3 - 7": what gets through the target's damage reduction, which is always at least 1.
std::string DamageText(const UnitQN& attacker, const UnitQN& target, Reach reach, float multiplier) {
    const auto dealt = [&](int damage) {
        return std::max(TruncateToInt(multiplier * static_cast<float>(damage)) - target.GetDmgReduc(), 1);
    };
    const bool ranged = reach == Reach::Ranged;
    return fmt::format("{} - {}", dealt(ranged ? attacker.GetRangeDamageMin() : attacker.GetMeleeDamageMin()),
                       dealt(ranged ? attacker.GetRangeDamageMax() : attacker.GetMeleeDamageMax()));
}

bool AlwaysHits(const UnitQN& attacker, Reach reach) {
    return reach == Reach::Ranged ? attacker.autoHitWithRangeAttacks : attacker.autoHitWithMeleeAttacks;
}

std::string HitChance(const UnitQN& attacker, Ref<UnitQN> target, Reach reach) {
    return PercentText(reach == Reach::Ranged ? attacker.GetTotalHitChanceRange(target)
                                              : attacker.GetTotalHitChanceMelee(target));
}

std::string CriticalChance(const UnitQN& attacker, Ref<UnitQN> target, Reach reach) {
    return PercentText(reach == Reach::Ranged ? attacker.GetTotalCritChanceRange(target)
                                              : attacker.GetTotalCritChanceMelee(target));
}

std::string HitLine(const UnitQN& attacker, Ref<UnitQN> target, Reach reach) {
    if (AlwaysHits(attacker, reach)) return std::string(kAutomaticHit);
    const std::string total = HitChance(attacker, target, reach);
    const std::string defence =
        fmt::format("{} Evasion - {}% Cover", PercentText(target->GetDefend()),
                    PercentText(target->occupiedTile->GetCoverDefendBonus(attacker.occupiedTile)));
    if (reach == Reach::Melee) {
        return fmt::format("{}% Hit Chance ({} Attack Skill{} - {})", total, PercentText(attacker.GetMeleeAttack()),
                           target->isSurrounded() ? " + 25 Surround Bonus" : "", defence);
    }
    const float band = attacker.GetRangeToHitModifier(target->occupiedTile);
    return fmt::format("{}% {} ({} Attack Skill {} {} Range - {})", total, band > 0 ? "Hit Chance" : "Chance Hit",
                       PercentText(attacker.GetRangeAttack()), band > 0 ? '+' : '-', PercentText(std::abs(band)),
                       defence);
}

std::string AttackText(const UnitQN& attacker, Ref<UnitQN> target, int distance) {
    const bool shoots = distance > attacker.attackRangeMelee || attacker.attackMode == AttackMode::Range;
    const Reach reach = shoots ? Reach::Ranged : Reach::Melee;
    const float multiplier = DamageTable::GetModifier(target->armorType, attacker.damageType);
    return fmt::format("{}\n\nDamage: {} / Critical Chance: {}%{}", HitLine(attacker, target, reach),
                       DamageText(attacker, *target, reach, multiplier), CriticalChance(attacker, target, reach),
                       !shoots && target->isSurrounded() ? " (Including Surround Bonus)" : "");
}

std::optional<Reach> CounterReach(const UnitQN& defender, int distance) {
    if (!GameControlQN::IsCounterAttackEnabled() || defender.IsStunned()) return {};
    Log::Debug(fmt::format("Distance: {}", distance));
    if (defender.counterAttackRemain < 1) return {};
    if (distance <= defender.attackRangeMelee) return Reach::Melee;
    const bool shootsBack = GameControlQN::instance->allowRangedCounterAttacks &&
                            defender.attackMode == AttackMode::Hybrid && distance <= defender.GetAttackRangeMax();
    return shootsBack ? std::optional(Reach::Ranged) : std::nullopt;
}

void LogMeleeCounter(const UnitQN& defender) {
    Log::Debug(fmt::format("Preconvert Min Dmg{}", defender.GetMeleeDamageMin()));
    Log::Debug(fmt::format("Preconvert Max Dmg{}", defender.GetMeleeDamageMax()));
    Log::Debug(fmt::format("Damge Min: {}", defender.GetMeleeDamageMin()));
    Log::Debug(fmt::format("Damge Max: {}", defender.GetMeleeDamageMax()));
}

/// Empty when there is nothing to warn of.
std::string NoteText(Ref<UnitQN> attacker, const UnitQN& target, int distance) {
    if (target.isReprogramable && target.stunIfNotPlayerFaction) return "TARGET CAN BE REPROGRAMMED";
    const std::optional<Reach> reach = CounterReach(target, distance);
    if (!reach) return "";
    if (reach == Reach::Melee) LogMeleeCounter(target);
    const std::string hit =
        AlwaysHits(target, *reach) ? std::string(kAutomaticHit) : HitChance(target, attacker, *reach) + "% Hit Chance";
    return fmt::format("COUNTER ATTACK: {} / Damage: {} / Critical Chance: {}%", hit,
                       DamageText(target, *attacker, *reach, 1), CriticalChance(target, attacker, *reach));
}

void SlideAbilityRow(bool in) {
    PlayTween(UIWidgets::instance->abilMoveEffectTweenAL, in);
    PlayTween(UIWidgets::instance->abilMoveEffectTweenPos, in);
}

void ShowAbilitiesAffordable(const UnitQN& mover, int pointsLeft) {
    const UIWidgets& hub = *UIWidgets::instance;
    const auto& abilities = mover.unitAbilityList;
    LightPips(hub.abilIcon, 0);
    if (!hub.abilMoveScreenObj || Count(abilities) > Count(hub.abilIcon)) return;
    hub.abilMoveScreenObj->SetActive(true);
    for (int slot = 0; slot < Count(hub.abilIcon); ++slot) {
        Sprite& icon = *hub.abilIcon[slot];
        const bool isUsable = slot < Count(abilities) && pointsLeft >= abilities[slot]->cost &&
                              mover.IsAbilityAvailable(slot) == kAbilityAvailable;
        if (slot < Count(abilities)) icon.spriteName = abilities[slot]->iconName;
        icon.SetEnabled(isUsable);
        icon.object().SetActive(isUsable);
    }
    SlideAbilityRow(!abilities.empty());
}

} // namespace

void UIWidgetsOverlay::OnHoverTileEnter(Ref<Tile> tile) {
    targetTile = tile;
    const Ref<UnitQN> selected = UnitControl::selectedUnit;
    if (!selected || !selected->occupiedTile) return;
    if (tile->unit && tile->attackableToSelected) PreviewAttack(selected, tile->unit);
    else if (!tile->unit && tile->walkableToSelected) PreviewMove(selected, tile);
}

void UIWidgetsOverlay::OnHoverTileExit() {
    PlayTween(targetBoxTween, false);
    SetShown(hoverObject, false);
    SlideAbilityRow(false);
}

void UIWidgetsOverlay::PreviewAttack(Ref<UnitQN> attacker, Ref<UnitQN> target) {
    RefreshTargetBoxInfo(target);
    const int distance = GridManager::Distance(targetTile, attacker->occupiedTile);
    lbDesp1->text = AttackText(*attacker, target, distance);
    lbDesp2->text = NoteText(attacker, *target, distance);
    lbDesp2->object().SetActive(!lbDesp2->text.empty());
    const bool costsPoints = GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack;
    lbCost->text = costsPoints ? fmt::format("{}AP", std::max(1, attacker->APCostAttack)) : "";
    SetText(lbAction, target->unitName);
    infoBoxObject->SetActive(true);
    PlayTween(targetBoxTween, true);
}

void UIWidgetsOverlay::RefreshTargetBoxInfo(Ref<UnitQN> targetUnit) {
    if (!targetUnit || !targetTile || targetTile->unit != targetUnit) return;
    SetNumber(targetHPLbl, targetUnit->HP);
    SetNumber(targetAPlbl, targetUnit->AP);
    targetHPFill->fillAmount = Fraction(targetUnit->HP, targetUnit->fullHP);
    targetAPFill->fillAmount = Fraction(targetUnit->AP, targetUnit->GetFullAP());
    targetPortrait->spriteName = targetUnit->iconName;
    SetText(targetName, targetUnit->unitName);
}

void UIWidgetsOverlay::ShowTargetStats() {
    // The pointer is on the target box, so the usual test for being over the interface would always refuse.
    if (targetTile) targetTile->OnRightClickIgnoreUI();
}

void UIWidgetsOverlay::PreviewMove(Ref<UnitQN> mover, Ref<Tile> tile) {
    if (GameControlQN::MovementAPCostRule() != MovementAPCostRule::PerTile) return;
    if (!PinTowardsMiddle(hoverObject, tile->pos, kMoveHoverOffset)) return;
    const int steps = Count(AStar::SearchWalkablePos(tile, mover->occupiedTile));
    const int pointsLeft = mover->AP - steps * mover->APCostMove;
    const int attackCost = mover->GetAPCostAttack();
    lbHover->text = fmt::format("{}AP", steps * std::max(1, mover->APCostMove));
    lbHoverAttacks->text = fmt::format("x{}", pointsLeft > 0 && attackCost > 0 ? pointsLeft / attackCost : 0);
    for (const Ref<Sprite> plate : hoverBG) plate->size.x = std::trunc(lbHover->PrintedWidth() + kMoveHoverPadding);
    hoverObject->SetActive(true);
    ShowAbilitiesAffordable(*mover, pointsLeft);
}

} // namespace sixfold

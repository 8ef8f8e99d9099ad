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
#include "game/units/attack_instance.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

constexpr std::string_view kAutomaticHit = "100% Hit Chance (Automatic Hit)";
constexpr Vec2 kMoveHoverOffset{-120, 80};
// Added to the printed width of the cost text, so the plates behind it stay wider than the text
// itself.
constexpr float kMoveHoverPadding = 128;

enum class Reach { Melee, Ranged };

// In these helpers the attacker is whoever deals the blow being described. For a counterattack the
// defender is therefore passed first, and `counter` selects the matching attack type.
AttackType KindOf(Reach reach, bool counter) {
    if (reach == Reach::Melee) return counter ? AttackType::Melee_Counter : AttackType::Melee_Normal;
    return counter ? AttackType::Range_Counter : AttackType::Range_Normal;
}

/// "3 - 7": what an ordinary hit of this kind does, as the blow itself works it out.
std::string DamageText(const UnitQN& attacker, Ref<UnitQN> target, Reach reach, bool counter) {
    const AttackOdds::Span span = OddsOf(attacker, target, KindOf(reach, counter)).OrdinarySpan();
    return fmt::format("{} - {}", span.least, span.most);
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

// The total comes from the unit's own hit chance. The parts in brackets are fetched separately and
// are not added up here, so a new term in that calculation has to be added to this text by hand.
std::string HitLine(const UnitQN& attacker, Ref<UnitQN> target, Reach reach) {
    if (AlwaysHits(attacker, reach)) return std::string(kAutomaticHit);
    const std::string total = HitChance(attacker, target, reach);
    // Cover depends on where the attacker stands, so both units need an occupied tile by this
    // point.
    const std::string defence =
        fmt::format("{} Evasion - {}% Cover", PercentText(target->GetDefend()),
                    PercentText(target->occupiedTile->GetCoverDefendBonus(attacker.occupiedTile)));
    if (reach == Reach::Melee) {
        return fmt::format("{}% Hit Chance ({} Attack Skill{} - {})", total, PercentText(attacker.GetMeleeAttack()),
                           target->isSurrounded() ? " + 25 Surround Bonus" : "", defence);
    }
    // The sign is printed as a separate character, so the modifier goes through std::abs to avoid
    // a second minus. Zero is worded like a negative modifier.
    const float band = attacker.GetRangeToHitModifier(target->occupiedTile);
    return fmt::format("{}% {} ({} Attack Skill {} {} Range - {})", total, band > 0 ? "Hit Chance" : "Chance Hit",
                       PercentText(attacker.GetRangeAttack()), band > 0 ? '+' : '-', PercentText(std::abs(band)),
                       defence);
}

/// The way the unit would strike at whoever stands on `tile`.
Reach ReachOn(const UnitQN& unit, Ref<Tile> tile) { return unit.StrikesInMelee(tile) ? Reach::Melee : Reach::Ranged; }

// The reach is settled once, from the tile the target stands on, so that hit chance, damage and
// critical chance describe the same kind of blow.
std::string AttackText(const UnitQN& attacker, Ref<UnitQN> target) {
    const Reach reach = ReachOn(attacker, target->occupiedTile);
    return fmt::format("{}\n\nDamage: {} / Critical Chance: {}%{}", HitLine(attacker, target, reach),
                       DamageText(attacker, target, reach, false), CriticalChance(attacker, target, reach),
                       reach == Reach::Melee && target->isSurrounded() ? " (Including Surround Bonus)" : "");
}

/// None when the defender would not answer; otherwise the way it would, decided as the answer itself decides it.
std::optional<Reach> CounterReach(const UnitQN& defender, const UnitQN& attacker, int distance) {
    // An empty result here or below makes NoteText return no warning.
    if (!GameControlQN::IsCounterAttackEnabled() || defender.IsStunned()) return {};
    // The distance serves the log alone; whether and how the defender answers is worked out from
    // the attacker's tile.
    Log::Debug(fmt::format("Distance: {}", distance));
    if (!defender.WouldCounterFrom(attacker.occupiedTile)) return {};
    return ReachOn(defender, attacker.occupiedTile);
}

void LogMeleeCounter(const UnitQN& defender) {
    Log::Debug(fmt::format("Preconvert Min Dmg{}", defender.GetMeleeDamageMin()));
    Log::Debug(fmt::format("Preconvert Max Dmg{}", defender.GetMeleeDamageMax()));
    Log::Debug(fmt::format("Damge Min: {}", defender.GetMeleeDamageMin()));
    Log::Debug(fmt::format("Damge Max: {}", defender.GetMeleeDamageMax()));
}

/// Empty when there is nothing to warn of.
std::string NoteText(Ref<UnitQN> attacker, const UnitQN& target, int distance) {
    // This note takes precedence: a target that can be reprogrammed gets no counterattack line,
    // even if it would answer.
    if (target.isReprogramable && target.stunIfNotPlayerFaction) return "TARGET CAN BE REPROGRAMMED";
    const std::optional<Reach> reach = CounterReach(target, *attacker, distance);
    if (!reach) return "";
    if (reach == Reach::Melee) LogMeleeCounter(target);
    // The roles are swapped from here on: the target strikes and the attacker is struck.
    const std::string hit =
        AlwaysHits(target, *reach) ? std::string(kAutomaticHit) : HitChance(target, attacker, *reach) + "% Hit Chance";
    return fmt::format("COUNTER ATTACK: {} / Damage: {} / Critical Chance: {}%", hit,
                       DamageText(target, attacker, *reach, true), CriticalChance(target, attacker, *reach));
}

void SlideAbilityRow(bool in) {
    PlayTween(UIWidgets::instance->abilMoveEffectTweenAL, in);
    PlayTween(UIWidgets::instance->abilMoveEffectTweenPos, in);
}

// Shows which abilities the unit could still pay for after the move. The icons are cleared before
// the early return, so a unit with more abilities than there are icons does not inherit the
// previous unit's row.
void ShowAbilitiesAffordable(const UnitQN& mover, int pointsLeft) {
    const UIWidgets& hub = *UIWidgets::instance;
    const auto& abilities = mover.unitAbilityList;
    LightPips(hub.abilIcon, 0);
    if (!hub.abilMoveScreenObj || Count(abilities) > Count(hub.abilIcon)) return;
    hub.abilMoveScreenObj->SetActive(true);
    // The loop runs over the icons, not the abilities, to switch off those beyond the unit's last
    // ability. With 6 icons and 4 abilities, slots 4 and 5 fail the first test, which also keeps
    // them from reading past the list.
    for (int slot = 0; slot < Count(hub.abilIcon); ++slot) {
        Sprite& icon = *hub.abilIcon[slot];
        const bool isUsable = slot < Count(abilities) && pointsLeft >= abilities[slot]->cost &&
                              mover.IsAbilityAvailable(slot) == kAbilityAvailable;
        if (slot < Count(abilities)) icon.spriteName = abilities[slot]->iconName;
        icon.SetEnabled(isUsable);
        icon.object().SetActive(isUsable);
    }
    // The row slides in for a unit that has abilities, even when none of them is usable after the
    // move.
    SlideAbilityRow(!abilities.empty());
}

} // namespace

// The tile is stored before the early return because RefreshTargetBoxInfo and ShowTargetStats read
// it later, whether or not a unit is selected. An occupied tile that cannot be attacked, or an
// empty one that cannot be walked to, brings up no preview.
void UIWidgetsOverlay::OnHoverTileEnter(Ref<Tile> tile) {
    targetTile = tile;
    const Ref<UnitQN> selected = UnitControl::selectedUnit;
    if (!selected || !selected->occupiedTile) return;
    if (tile->unit && tile->attackableToSelected) PreviewAttack(selected, tile->unit);
    else if (!tile->unit && tile->walkableToSelected) PreviewMove(selected, tile);
}

// targetTile keeps its value, so ShowTargetStats still has a tile to act on after the pointer has
// moved from it to the target box.
void UIWidgetsOverlay::OnHoverTileExit() {
    PlayTween(targetBoxTween, false);
    SetShown(hoverObject, false);
    SlideAbilityRow(false);
}

// Relies on targetTile being the target's tile, as OnHoverTileEnter leaves it; otherwise
// RefreshTargetBoxInfo would leave the old figures in the box.
void UIWidgetsOverlay::PreviewAttack(Ref<UnitQN> attacker, Ref<UnitQN> target) {
    RefreshTargetBoxInfo(target);
    const int distance = GridManager::Distance(targetTile, attacker->occupiedTile);
    lbDesp1->text = AttackText(*attacker, target);
    lbDesp2->text = NoteText(attacker, *target, distance);
    lbDesp2->object().SetActive(!lbDesp2->text.empty());
    // The price is shown only when attacks are charged singly, and then as at least one point: an
    // APCostAttack of 0 reads "1AP", one of 3 reads "3AP". Under another rule the label is blank.
    const bool costsPoints = GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack;
    lbCost->text = costsPoints ? fmt::format("{}AP", std::max(1, attacker->APCostAttack)) : "";
    SetText(lbAction, target->unitName);
    infoBoxObject->SetActive(true);
    PlayTween(targetBoxTween, true);
}

// Ignores a unit that does not stand on the hovered tile, so a change to some other unit cannot
// overwrite the box.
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
    // When the box cannot be pinned, the preview ends here, before the path search.
    if (!PinTowardsMiddle(hoverObject, tile->pos, kMoveHoverOffset)) return;
    // The search takes the destination first and the mover's tile second, and the length of its
    // result is the number of steps to pay for.
    const int steps = Count(AStar::SearchWalkablePos(tile, mover->occupiedTile));
    // With 10 AP, 3 steps and a move cost of 2, 4 points are left. If an attack costs 2, the
    // labels read "6AP" and "x2".
    const int pointsLeft = mover->AP - steps * mover->APCostMove;
    const int attackCost = mover->GetAPCostAttack();
    lbHover->text = fmt::format("{}AP", steps * std::max(1, mover->APCostMove));
    // The integer division drops a remainder: 5 points at 2 per attack give "x2". The test also
    // prevents a division by zero and a negative count when the move uses up more than the unit
    // has.
    lbHoverAttacks->text = fmt::format("x{}", pointsLeft > 0 && attackCost > 0 ? pointsLeft / attackCost : 0);
    // The width must be measured after the new text is set. A text 57.6 wide gives 57.6 + 128 =
    // 185.6, cut to 185.
    for (const Ref<Sprite> plate : hoverBG) plate->size.x = std::trunc(lbHover->PrintedWidth() + kMoveHoverPadding);
    hoverObject->SetActive(true);
    ShowAbilitiesAffordable(*mover, pointsLeft);
}

} // namespace sixfold

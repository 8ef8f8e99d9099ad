/*
 * Draws over the battlefield: bars at the units, texts that rise and fade, and a summary for the
 * hovered tile. Events from the grid and from EffectOverlay only store state, namely the hovered
 * tile and a list of texts; OnGui reads that state and draws it. Each text has its own routine,
 * which moves and fades it and then takes it off the list. World positions go through PlaceOf, and
 * what has no place on the screen is skipped.
 */
#include "game/battle_ui/immediate/ui_overlay.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/render/camera.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/number_text.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/frontend/camera_control.h"
#include "game/grid/a_star.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/attack_instance.h"
#include "game/units/effect_overlay.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIOverlay> registered;

/// World units, and shares of a floating text's life, in a second.
constexpr float kTextRise = 1.5F;
// At 1.5 shares a second a text lives for about 0.67 seconds, and at 1.5 units a second it rises
// by about one world unit in that time.
constexpr float kTextFade = 1.5F;

constexpr float kBarWidth = 40;
constexpr Color kBarFrameColor{0.5F, 0.5F, 0.5F, 1};
constexpr Color kActionPointColor{0, 1, 1, 1};

/// None for what lies behind the camera.
std::optional<Vec2> PlaceOf(Vec3 position) {
    const Ref<Camera> camera = CameraControl::GetActiveCamera();
    if (!camera) return std::nullopt;
    const Vec3 point = camera->WorldToScreenPoint(position);
    if (point.z <= 0) return std::nullopt;
    return Gui::FromScreenPoint({point.x, point.y});
}

void DrawBars(const UnitQN& unit) {
    // Under fog of war the bars would give away where a hidden unit stands.
    if (GameControlQN::EnableFogOfWar() && !unit.IsVisibleToPlayer()) return;
    const std::optional<Vec2> place = PlaceOf(unit.object().Position());
    if (!place) return;
    const auto bar = [&place](float x, float y, float width, float height, Color tint) {
        // The unit's place is cut to whole numbers, so that the parts of the bars keep the same
        // whole offsets from each other.
        Gui::Picture({std::trunc(place->x - 13) + x, std::trunc(place->y) + y, width, height}, UI::texBar, tint);
    };
    bar(-1, 4, kBarWidth + 2, 8, kBarFrameColor);
    // Clamping keeps the bar inside its frame even when the points exceed the full value. With 15
    // of 20 hit points it is 0.75 * 40 = 30 wide.
    bar(0, 5, Clamp01(Fraction(unit.HP, unit.GetFullHP())) * kBarWidth, 3, kGreen);
    bar(0, 8, Clamp01(Fraction(unit.AP, unit.GetFullAP())) * kBarWidth, 3, kActionPointColor);
    bar(-15, 0, 15, 15, kWhite);
    bar(-14, 1, 13, 13, UnitControl::GetFactionColor(unit.factionID));
}

std::string AttackFigures(const UnitQN& attacker, Ref<UnitQN> target) {
    // Whether the attacker would strike in melee at the target's tile decides which set of figures
    // is used throughout: damage, hit chance and critical chance.
    const bool melee = attacker.StrikesInMelee(target->occupiedTile);
    const auto [least, most] =
        OddsOf(attacker, target, melee ? AttackType::Melee_Normal : AttackType::Range_Normal).OrdinarySpan();
    const std::string hit =
        PercentText(melee ? attacker.GetTotalHitChanceMelee(target) : attacker.GetTotalHitChanceRange(target));
    const std::string critical =
        PercentText(melee ? attacker.GetTotalCritChanceMelee(target) : attacker.GetTotalCritChanceRange(target));

    const std::string figures = fmt::format("{}%chance to hit\nDamage: {}-{}\n\n", hit, least, most);
    // The rounded text is compared, not the chance, so a chance of 0.004 also counts as "0" and
    // leaves the line out.
    return critical == "0" ? figures : fmt::format("{}Critical Chance: {}%", figures, critical);
}

void DrawAttackSummary(const UnitQN& attacker, Ref<Tile> tile) {
    // A cost is shown only where each attack is charged for; otherwise it stays 0 and the box gets
    // an empty text.
    const int cost = GameControlQN::AttackAPCostRule() == AttackAPCostRule::PerAttack ? attacker.APCostAttack : 0;
    InfoBox{"Attack", cost > 0 ? fmt::format("{}AP", cost) : "", AttackFigures(attacker, tile->unit),
            tile->unit->WouldCounterFrom(attacker.occupiedTile) ? "Target will counter attack" : "No Counter Attack"}
        .Draw();
}

void DrawWalkingCost(const UnitQN& walker, Ref<Tile> tile) {
    const std::optional<Vec2> place = PlaceOf(tile->pos);
    if (!place) return;
    const int steps = Count(AStar::SearchWalkablePos(walker.occupiedTile, tile));
    // A step counts as at least one point. Three steps at an APCostMove of 2 give "6AP", and at 0
    // they still give "3AP".
    const std::string text = fmt::format("{}AP", steps * std::max(1, walker.APCostMove));
    const GuiTextStyle style = Plain(16, Anchor::Center);
    const float width = Gui::TextWidth(text, style);
    // The box is 25 wider than its text and ends 25 to the left of the tile's place, however long
    // the text is.
    const Rect box{place->x - width - 50, place->y - 50, width + 25, 26};
    Gui::Note(box);
    Gui::Text(box, text, style);
}

} // namespace

void UIOverlay::OnEnable() {
    GuiScreen::OnEnable();
    GridManager::onHoverTileEnterE.Subscribe(this, &UIOverlay::OnHoverTileEnter);
    GridManager::onHoverTileExitE.Subscribe(this, &UIOverlay::OnHoverTileExit);
    EffectOverlay::onEffectOverlayE.Subscribe(this, &UIOverlay::OnEffectOverlay);
}

void UIOverlay::OnDisable() {
    GuiScreen::OnDisable();
    GridManager::onHoverTileEnterE.Unsubscribe(this);
    GridManager::onHoverTileExitE.Unsubscribe(this);
    EffectOverlay::onEffectOverlayE.Unsubscribe(this);
}

void UIOverlay::OnEffectOverlay(const EffectOverlay& eff) {
    // The list and the routine share one copy of the effect, so what the routine changes is what
    // DrawOverlay draws, and growth of the list cannot invalidate it.
    const auto shown = effectOverlayList.emplace_back(std::make_shared<EffectOverlay>(eff));
    if (!shown->useColor) shown->color = UI::colorH;
    StartRoutine(DamageOverlayRoutine(shown));
}

Routine UIOverlay::DamageOverlayRoutine(std::shared_ptr<EffectOverlay> eff) {
    for (float age = 0; age < 1;) {
        eff->pos.y += kTextRise * Clock::DeltaTime();
        // The alpha is set before the age grows, so the first frame is fully opaque and the value
        // stays above zero.
        eff->color.a = 1 - age;
        age += kTextFade * Clock::DeltaTime();
        co_await NextFrame();
    }
    // Shared pointers compare by address, so another text with the same message is not taken for
    // this one.
    RemoveFirst(effectOverlayList, eff);
}

void UIOverlay::OnGui() {
    DrawOverlay();
    for (const Ref<UnitQN> unit : UnitControl::GetAllUnit()) DrawBars(*unit);
    if (tileHovered) DrawHoverInfo();
}

void UIOverlay::DrawOverlay() const {
    for (const auto& eff : effectOverlayList) {
        const std::optional<Vec2> place = PlaceOf(eff->pos);
        if (!place) continue;
        Gui::Text({place->x - 150, place->y, 300, 60}, eff->msg,
                  {.size = 16, .color = eff->color, .align = Anchor::Top, .effect = TextEffect::Outline});
    }
}

void UIOverlay::DrawHoverInfo() const {
    const Ref<UnitQN> selected = UnitControl::selectedUnit;
    if (!selected || !selected->occupiedTile) return;
    // Attacking goes before walking. The unit is tested as well because DrawAttackSummary
    // dereferences it.
    if (tileHovered->attackableToSelected && tileHovered->unit) DrawAttackSummary(*selected, tileHovered);
    else if (tileHovered->walkableToSelected) DrawWalkingCost(*selected, tileHovered);
}

} // namespace sixfold

#include "game/battle_ui/widgets/order_prompt.h"

#include "engine/core/screen.h"
#include "engine/data/schema.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/board_cursor.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<OrderPrompt> registered;

/// Below the tile, and below the life bar of whoever stands there; where that would cover the interface, above the
/// tile.
constexpr Vec2 kBelowTile{0, -40};
constexpr Vec2 kAboveTile{0, 70};
/// Failing both, the prompt below the tile slides out from under what it covers, at most this often.
constexpr int kMostSlides = 6;
/// Between the prompt and what it slid away from, in pixels.
constexpr float kSlideMargin = 4;

enum class Order { None, Move, Attack, Skill };
/// By `Order`.
constexpr std::array kPrompts = {"", "Click again to move", "Click again to attack", "Click again to use"};

Order OrderOn(Ref<Tile> tile) {
    if (!tile || BoardCursor::IsBoardBusy() || !BoardCursor::IsBoardInPlay()) return Order::None;
    if (!UnitControl::selectedUnit || !UnitControl::selectedUnit->IsControllable()) return Order::None;
    if (GridManager::targetTileSelectMode) {
        const bool reaches = GridManager::AbilityReaches(*GridManager::currentUAB, GridManager::uABScrTile, tile);
        return reaches && tile->walkable ? Order::Skill : Order::None;
    }
    if (tile->attackableToSelected && tile->unit) return Order::Attack;
    return tile->walkableToSelected ? Order::Move : Order::None;
}

/// Off `cover` towards the middle of the screen, away from the edge that the cover stands by: the controls stand in
/// rows along the top and the bottom and in columns down the sides, so that a move across a column or up from a row
/// leaves all of it behind, where one along it would only reach its next control.
Vec2 SlideOff(Rect rect, Rect cover) {
    const Vec2 screen = Screen::Size();
    const Vec2 centre = cover.Center();
    const float shareFromSide = std::min(centre.x, screen.x - centre.x) / screen.x;
    const float shareFromTopOrBottom = std::min(centre.y, screen.y - centre.y) / screen.y;
    if (shareFromTopOrBottom < shareFromSide) {
        const bool upwards = centre.y < screen.y / 2;
        return {0, upwards ? cover.Max().y - rect.y + kSlideMargin : cover.y - rect.Max().y - kSlideMargin};
    }
    const bool rightwards = centre.x < screen.x / 2;
    return {rightwards ? cover.Max().x - rect.x + kSlideMargin : cover.x - rect.Max().x - kSlideMargin, 0};
}

/// Pins the prompt by the tile where it covers no control or panel; the layout keeps it on the screen.
bool PlacePrompt(Ref<Object> prompt, Ref<Tile> tile) {
    if (!PinToWorld(prompt, tile->pos, kBelowTile)) return false;
    if (!Canvas::ObjectOverlapping(Canvas::ScreenRect(prompt))) return true;
    PinToWorld(prompt, tile->pos, kAboveTile);
    if (!Canvas::ObjectOverlapping(Canvas::ScreenRect(prompt))) return true;
    PinToWorld(prompt, tile->pos, kBelowTile);
    for (int slides = 0; slides < kMostSlides; ++slides) {
        const Rect rect = Canvas::ScreenRect(prompt);
        const Ref<Object> cover = Canvas::ObjectOverlapping(rect);
        if (!cover) break;
        Canvas::MoveTo(prompt, rect.Center() + SlideOff(rect, Canvas::ScreenRect(cover)));
    }
    return true;
}

/// Null withdraws the offer.
void OfferMove(Ref<Tile> destination) {
    UIWidgets& hub = *UIWidgets::instance;
    if (hub.moveSelectedTile == destination) return;
    hub.moveSelectedTile = destination;
    hub.unitForMovement = destination ? UnitControl::selectedUnit : nullptr;
    if (destination) hub.ShowConfirmMoveButton();
    else hub.HideConfirmMoveButton();
}

} // namespace

void OrderPrompt::Describe(Schema<OrderPrompt>& schema) {
    schema.Field("promptLbl", &OrderPrompt::promptLbl).Handler("Withdraw", &OrderPrompt::Withdraw);
}

void OrderPrompt::OnEnable() {
    GameControlQN::onUnitInfoE.Subscribe(this, [this](Ref<Tile> tile) { touched_ = tile; });
    UnitQN::onUnitDeselectedE.Subscribe(this, [this] { touched_ = nullptr; });
}

void OrderPrompt::OnDisable() {
    GameControlQN::onUnitInfoE.Unsubscribe(this);
    UnitQN::onUnitDeselectedE.Unsubscribe(this);
}

Ref<Tile> OrderPrompt::MarkedTile() const {
    return touched_ && touched_ == GameControlQN::GetLastTileTouched() ? touched_ : nullptr;
}

void OrderPrompt::Withdraw() {
    if (const Ref<Tile> tile = std::exchange(GameControlQN::instance->lastTileTouched, nullptr))
        tile->OnTouchMouseExit();
}

void OrderPrompt::OnLateFrame() {
    const Ref<Tile> tile = MarkedTile();
    const Order order = OrderOn(tile);
    OfferMove(order == Order::Move ? tile : nullptr);
    if (order != Order::None) promptLbl->text = kPrompts.at(static_cast<std::size_t>(order));
    promptLbl->object().SetActive(order != Order::None && PlacePrompt(promptLbl->object(), tile));
}

} // namespace sixfold

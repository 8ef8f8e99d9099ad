#include "game/battle_ui/widgets/order_prompt.h"

#include "engine/data/schema.h"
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

/// Below the tile, and below the life bar of whoever stands there.
constexpr Vec2 kPromptOffset{0, -40};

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
    const bool isShown = order != Order::None && PinToWorld(promptLbl->object(), tile->pos, kPromptOffset);
    promptLbl->object().SetActive(isShown);
    if (isShown) promptLbl->text = kPrompts.at(static_cast<std::size_t>(order));
}

} // namespace sixfold

#include "game/battle_ui/widgets/board_cursor.h"

#include <array>

#include "engine/core/screen.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/cursor.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/order_prompt.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/battle_ui/widgets/ui_widgets_unit_placement.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<BoardCursor> registered;

const InputName kCursorUp{"Cursor Up"};
const InputName kCursorDown{"Cursor Down"};
const InputName kCursorLeft{"Cursor Left"};
const InputName kCursorRight{"Cursor Right"};

struct StepButton {
    const InputName* button;
    Vec2 direction; ///< As the player sees the board: x to the right, y away.
};

constexpr std::array<StepButton, 4> kSteps = {
    {{&kCursorUp, {0, 1}}, {&kCursorDown, {0, -1}}, {&kCursorLeft, {-1, 0}}, {&kCursorRight, {1, 0}}}};

/// A tile counts as lying in a direction when it is this far along it, and this many times further than off it.
constexpr float kLeastProgress = 0.3F;
constexpr float kSidewaysPenalty = 1.5F;
/// The camera follows a cursor that is further from the middle of the screen than this share of its size.
constexpr float kFollowShare = 0.3F;

Vec3 OnGround(Vec3 direction) { return Vec3{direction.x, 0, direction.z}.Normalized(); }

bool IsDeploying() {
    const UIWidgets& hub = *UIWidgets::instance;
    return hub.uiUnitPlacement->IsRunning() && !hub.IsAnyWindowOpen();
}

bool TakesCursor(const Tile& tile) { return IsDeploying() ? tile.openForPlacement : tile.walkable; }

Ref<Tile> NextTile(const Tile& from, Vec3 direction) {
    Ref<Tile> best;
    float bestCost = kInfinity;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        const Vec3 way = tile->pos - from.pos;
        const float progress = Dot(way, direction);
        if (progress < kLeastProgress || !TakesCursor(*tile)) continue;
        const float cost = progress + kSidewaysPenalty * (way - direction * progress).Length();
        if (cost >= bestCost) continue;
        best = tile;
        bestCost = cost;
    }
    return best;
}

void KeepInView(const Camera& camera, Ref<Tile> tile) {
    const Vec3 seen = camera.WorldToScreenPoint(tile->pos);
    const Vec2 size = Screen::Size();
    const bool inView =
        std::abs(seen.x / size.x - 0.5F) < kFollowShare && std::abs(seen.y / size.y - 0.5F) < kFollowShare;
    if (!inView && CameraControl::instance) CameraControl::instance->LerpToTargetPoint(tile->object());
}

/// Null before there is a cursor or a selected hero.
Ref<Tile> CursorTile() {
    if (GridManager::instance->highlightedTile) return GridManager::instance->highlightedTile;
    return UnitControl::selectedUnit ? UnitControl::selectedUnit->occupiedTile : nullptr;
}

/// There is nothing to preview before the battle, so only the marker moves.
void MarkForDeployment(Ref<Tile> tile) {
    GridManager& board = *GridManager::instance;
    board.highlightedTile = tile;
    if (board.indicatorCursor) board.indicatorCursor->SetPosition(tile->pos);
}

Ref<Tile> TileUnderMouse() {
    if (Cursor::HoveredObject()) return nullptr;
    const Ref<Tile> tile = GameControlQN::TileAtScreenPoint(Input::MousePosition());
    return tile && TakesCursor(*tile) ? tile : nullptr;
}

} // namespace

bool BoardCursor::IsBoardInPlay() {
    const UIWidgets& hub = *UIWidgets::instance;
    return GameControlQN::GetGameState() == GameState::InBattle && GameControlQN::IsPlayerTurn() &&
           !hub.IsAnyWindowOpen() && !hub.IsDialogOpen();
}

bool BoardCursor::IsBoardBusy() { return GameControlQN::IsActionInProgress() || GameControlQN::IsTurnPassing(); }

void BoardCursor::InspectTileUnderMouse() {
    const Ref<Tile> tile = GameControlQN::TileAtScreenPoint(Input::MousePosition());
    const bool wouldReveal = tile && tile->unit && !tile->unit->IsVisibleToPlayer();
    if (tile && !wouldReveal) tile->OnRightClick();
}

void BoardCursor::OnFrame() {
    NoteDevice();
    if (Input::AnyPressed() && (IsBoardInPlay() || IsDeploying())) {
        for (const StepButton& step : kSteps) {
            if (Input::Button(*step.button).pressed) Step(step.direction);
        }
    }
    if (followsMouse_) FollowMouse();
}

void BoardCursor::NoteDevice() {
    for (const InputEvent& event : Input::Events()) {
        if (std::holds_alternative<MouseMoveEvent>(event)) followsMouse_ = true;
        if (std::holds_alternative<FingerEvent>(event) || std::holds_alternative<PadButtonEvent>(event)) {
            followsMouse_ = false;
        }
    }
}

void BoardCursor::Step(Vec2 direction) {
    followsMouse_ = false;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Object& eye = camera->object();
    const Ref<Tile> from = CursorTile();
    Ref<Tile> to;
    if (from) to = NextTile(*from, OnGround(eye.Right()) * direction.x + OnGround(eye.Forward()) * direction.y);
    else if (IsDeploying() && !GridManager::GetAllPlaceableTiles().empty()) to = GridManager::GetAllPlaceableTiles()[0];
    if (!to) return;

    KeepInView(*camera, to);
    if (IsDeploying()) return MarkForDeployment(to);
    from->OnTouchMouseExit();
    to->OnTouchMouseEnter();
    GameControlQN::instance->lastTileTouched = to;
    shown_ = {.tile = to};
}

void BoardCursor::FollowMouse() {
    if (IsDeploying()) {
        if (const Ref<Tile> tile = TileUnderMouse()) MarkForDeployment(tile);
        return;
    }
    if (IsBoardBusy() || !Input::Touches().empty()) {
        shown_.hero = nullptr; // Whatever is happening, the preview will be out of date after it.
        return;
    }
    // A preview can bring the target box up under the mouse; dropping it then would make the box flicker.
    if (Cursor::HoveredObject() == UIWidgets::instance->overlay->infoBoxObject) return;

    Preview wanted;
    if (UnitControl::selectedUnit && IsBoardInPlay()) {
        wanted = {TileUnderMouse(), UnitControl::selectedUnit, GridManager::targetTileSelectMode};
    }
    const bool isUnderMouse = wanted.tile != nullptr;
    // On the way to a button or a box, the tile that was clicked stays the one that they are about.
    if (wanted.hero && !isUnderMouse) wanted.tile = Get<OrderPrompt>()->MarkedTile();
    if (wanted == shown_) return;

    if (shown_.tile) shown_.tile->OnTouchMouseExit();
    shown_ = wanted;
    if (!wanted.tile) return;
    wanted.tile->OnTouchMouseEnter();
    // The box would cover the area of a skill that is being aimed.
    if (isUnderMouse && !wanted.isAiming && wanted.tile->unit != wanted.hero)
        UIWidgets::instance->ShowHoverUnitBox(wanted.tile);
}

} // namespace sixfold

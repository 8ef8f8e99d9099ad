#include "game/battle_ui/widgets/board_cursor.h"

#include <array>

#include "engine/core/screen.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<BoardCursor> registered;

struct Step {
    std::string_view button;
    Vec2 direction; ///< As the player sees the board: x to the right, y away.
};

constexpr std::array<Step, 4> kSteps = {
    {{"Cursor Up", {0, 1}}, {"Cursor Down", {0, -1}}, {"Cursor Left", {-1, 0}}, {"Cursor Right", {1, 0}}}};

/// A tile counts as lying in a direction when it is this far along it, and this many times further than off it.
constexpr float kLeastProgress = 0.3F;
constexpr float kSidewaysPenalty = 1.5F;
/// The camera follows a cursor that is further from the middle of the screen than this share of its size.
constexpr float kFollowShare = 0.3F;

Vec3 OnGround(Vec3 direction) { return Vec3{direction.x, 0, direction.z}.Normalized(); }

Ref<Tile> NextTile(const Tile& from, Vec3 direction) {
    Ref<Tile> best;
    float bestCost = kInfinity;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        const Vec3 way = tile->pos - from.pos;
        const float progress = Dot(way, direction);
        if (!tile->walkable || progress < kLeastProgress) continue;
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

void MoveCursor(Vec2 step) {
    const Ref<Camera> camera = Camera::Main();
    Ref<Tile> from = GridManager::instance->highlightedTile;
    if (!from && UnitControl::selectedUnit) from = UnitControl::selectedUnit->occupiedTile;
    if (!camera || !from) return;
    const Object& eye = camera->object();
    const Ref<Tile> to = NextTile(*from, OnGround(eye.Right()) * step.x + OnGround(eye.Forward()) * step.y);
    if (!to) return;
    from->OnTouchMouseExit();
    to->OnTouchMouseEnter();
    GameControlQN::instance->lastTileTouched = to;
    KeepInView(*camera, to);
}

} // namespace

bool BoardCursor::IsBoardInPlay() {
    const UIWidgets& hub = *UIWidgets::instance;
    const bool hasDialog = (hub.tutorialA && hub.tutorialA->IsOpen()) || hub.uiHUD->endTurnConfirmUI->IsOpen();
    return GameControlQN::GetGameState() == GameState::InBattle && GameControlQN::IsPlayerTurn() &&
           !hub.IsAnyWindowOpen() && !hasDialog;
}

void BoardCursor::InspectTileUnderMouse() {
    const Ref<Tile> tile = GameControlQN::TileAtScreenPoint(Input::MousePosition());
    const bool wouldReveal = tile && tile->unit && !tile->unit->IsVisibleToPlayer();
    if (tile && !wouldReveal) tile->OnRightClick();
}

void BoardCursor::OnFrame() {
    if (!Input::AnyPressed() || !IsBoardInPlay()) return;
    for (const Step& step : kSteps) {
        if (Input::Button(step.button).pressed) MoveCursor(step.direction);
    }
}

} // namespace sixfold

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

/// Moves the board's highlighted tile with the mouse, the arrow keys or a controller's pad, as a finger does by
/// touching tiles. The mouse only previews: passing over a tile does not count as the first click on it.
class BoardCursor final : public Component {
public:
    /// Whether the player may act on the board now: it is their turn and no window or dialog stands before it.
    static bool IsBoardInPlay();
    /// An action is running or the turn is changing hands.
    static bool IsBoardBusy();
    /// The secondary click: opens the information on the tile under the mouse, or on the unit that stands there.
    static void InspectTileUnderMouse();

private:
    /// A preview is made again when any of this changes.
    struct Preview {
        Ref<Tile> tile;
        Ref<UnitQN> hero;
        bool isAiming = false;

        bool operator==(const Preview&) const = default;
    };

    void OnFrame() override;
    void NoteDevice();
    void Step(Vec2 direction);
    void FollowMouse();

    bool followsMouse_ = false;
    Preview shown_;
};

} // namespace sixfold

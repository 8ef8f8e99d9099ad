#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// Moves the board's highlighted tile with the arrow keys or a controller's pad, as a finger does by touching tiles.
class BoardCursor final : public Component {
public:
    /// Whether the player may act on the board now: it is their turn and no window or dialog stands before it.
    static bool IsBoardInPlay();
    /// The secondary click: opens the information on the tile under the mouse, or on the unit that stands there.
    static void InspectTileUnderMouse();

private:
    void OnFrame() override;
};

} // namespace sixfold

#pragma once

#include "engine/core/component.h"
#include "game/battle/battle_types.h"

namespace sixfold {

class ClipAnimation;

/// Opens a locked door once a hero holds one of its levers at the start of a round.
class LeverManager final : public Component {
public:
    static void Describe(Schema<LeverManager>& schema);

    /// The level has a door, and it is shut.
    bool IsDoorLocked() const { return doorAnimation && !doorOpened; }
    void CheckLeverStatus();
    Routine OpenDoor();
    Routine CloseDoor();
    /// For a saved battle in which the lever had been pulled.
    void OpenDoorAtOnce();

    /// The lever tiles.
    std::vector<Ref<Tile>> openTiles;
    Ref<Tile> doorTile;
    Ref<ClipAnimation> doorAnimation;
    Ref<ClipAnimation> leverAnimation;
    bool doorOpened = false;
};

/// A door whose effect stays hidden.
class DoorManager final : public Component {
public:
    static void Describe(Schema<DoorManager>& schema);

    Ref<Object> doorParticle;

private:
    void OnStart() override;
};

} // namespace sixfold

/*
 * Ties a level's door to its lever tiles. CheckLeverStatus looks for a hero on a lever and starts
 * the OpenDoor routine, which waits and then hands over to OpenDoorAtOnce; that step also works
 * alone, without the wait. Opening and closing each change the door's tile, its clip and
 * doorOpened together, and IsDoorLocked goes by that flag.
 */
#include "game/battle/lever_manager.h"

#include "engine/animation/clip_animation.h"
#include "engine/data/schema.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/unit_qn.h"

namespace sixfold {

namespace {

const RegisterComponents<LeverManager, DoorManager> registered;

constexpr float kLeverTravelTime = 0.5F;

} // namespace

void LeverManager::Describe(Schema<LeverManager>& schema) {
    schema.Field("openTiles", &LeverManager::openTiles)
        .Field("doorTile", &LeverManager::doorTile)
        .Field("doorAnimation", &LeverManager::doorAnimation)
        .Field("leverAnimation", &LeverManager::leverAnimation);
}

void LeverManager::CheckLeverStatus() {
    // A lever tile may be empty, so the unit is tested before its faction is read.
    const auto holdsHero = [](Ref<Tile> tile) { return tile->unit && tile->unit->factionID == kHeroFactionID; };
    if (std::ranges::none_of(openTiles, holdsHero)) return;
    if (leverAnimation) leverAnimation->Play("leverPull");
    StartRoutine(OpenDoor());
}

Routine LeverManager::OpenDoor() {
    co_await NextFrame();
    co_await Seconds(kLeverTravelTime);
    // Only now does doorOpened change, so IsDoorLocked stays true throughout the wait.
    OpenDoorAtOnce();
    GridManager::RefreshSelection();
}

void LeverManager::OpenDoorAtOnce() {
    doorTile->SetToDefault();
    doorAnimation->Play("open");
    doorOpened = true;
}

Routine LeverManager::CloseDoor() {
    co_await NextFrame();
    co_await Seconds(kLeverTravelTime);
    doorTile->SetToUnwalkable(true);
    doorAnimation->Play("close");
    doorAnimation->PlayQueued("idle");
    doorOpened = false;
}

void DoorManager::Describe(Schema<DoorManager>& schema) { schema.Field("doorParticle", &DoorManager::doorParticle); }

void DoorManager::OnStart() {
    if (doorParticle) doorParticle->SetActive(false);
}

} // namespace sixfold

/*
 * Shows and hides panels and switches the camera control off and on with them. The shared base
 * class does the work; the two screens differ in the starting state they pass to its constructor,
 * which is applied to the object a frame after the start.
 */
#include "game/inventory/item_screens.h"

#include "engine/data/schema.h"
#include "game/frontend/camera_control.h"

namespace sixfold {
namespace {

const RegisterComponents<LootScreen, ShopInventory> registered;

} // namespace

void CameraHoldingPanel::Describe(Schema<CameraHoldingPanel>& schema) {
    schema.Handler("Show", &CameraHoldingPanel::Show).Handler("Hide", &CameraHoldingPanel::Hide);
}

void CameraHoldingPanel::OnStart() { StartRoutine(TakeFirstState()); }

Routine CameraHoldingPanel::TakeFirstState() {
    co_await NextFrame();
    // Only the object's activity is set here, as isOn has had the same starting value since
    // construction.
    object().SetActive(beginsShown_);
}

void CameraHoldingPanel::Show() {
    isOn = true;
    object().SetActive(true);
    CameraControl::Disable();
}

void CameraHoldingPanel::Hide() {
    isOn = false;
    CameraControl::Enable();
    object().SetActive(false);
}

void LootScreen::Describe(Schema<LootScreen>& schema) { schema.Inherit<CameraHoldingPanel>(); }

void ShopInventory::Describe(Schema<ShopInventory>& schema) {
    schema.Inherit<CameraHoldingPanel>()
        .Field("gameOverLoot", &ShopInventory::gameOverLoot)
        .Handler("HideCloseButton", &ShopInventory::HideCloseButton);
}

} // namespace sixfold

/*
 * Connects clicks on the inventory screen to the objects that do the work. A portrait click passes
 * its party position to the inventory manager and moves the highlight, a unit selecter hands its
 * coordinates to a shared tween updater, and the load button equips items before it calls the
 * menu. The Describe functions bind fields and handlers to string names, which do not follow when
 * a member is renamed.
 */
#include "game/inventory/inventory_buttons.h"

#include "engine/data/schema.h"
#include "engine/widgets/tween.h"
#include "game/battle/equipment_manager.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/inventory/inventory_manager.h"

namespace sixfold {
namespace {

const RegisterComponents<InventoryPortraitButton, TweenPositionUpdater, InventoryUnitSelecter, LoadInvenOnClick>
    registered;

} // namespace

void InventoryPortraitButton::Describe(Schema<InventoryPortraitButton>& schema) {
    schema.Field("unitNumber", &InventoryPortraitButton::unitNumber)
        .Field("invMgr", &InventoryPortraitButton::invMgr)
        .Field("selectionHighlight", &InventoryPortraitButton::selectionHighlight)
        .Field("allHighlights", &InventoryPortraitButton::allHighlights)
        .Handler("HandlePortraitClick", &InventoryPortraitButton::HandlePortraitClick);
}

void InventoryPortraitButton::OnStart() {
    // The first hero starts highlighted, in step with the manager, whose selected position also
    // starts at 0.
    if (selectionHighlight) selectionHighlight->SetActive(unitNumber == 0);
}

void InventoryPortraitButton::HandlePortraitClick() {
    if (invMgr) invMgr->UpdateUnitDisplayStats(unitNumber);
    // All highlights go off before this one goes on. The list may contain this portrait's own
    // highlight, which the reverse order would switch off again.
    for (const Ref<Object> highlight : allHighlights) highlight->SetActive(false);
    if (selectionHighlight) selectionHighlight->SetActive(true);
}

void TweenPositionUpdater::Describe(Schema<TweenPositionUpdater>& schema) {
    schema.Field("posUnit", &TweenPositionUpdater::posUnit);
}

void TweenPositionUpdater::UpdateTweenStartPosition(float xCoord, float yCoord) {
    // Only x and y of the start change; its depth is carried over.
    posUnit->from = {xCoord, yCoord, posUnit->from.z};
}

void InventoryUnitSelecter::Describe(Schema<InventoryUnitSelecter>& schema) {
    schema.Field("updater", &InventoryUnitSelecter::updater)
        .Field("xCoord", &InventoryUnitSelecter::xCoord)
        .Field("yCoord", &InventoryUnitSelecter::yCoord)
        .Handler("OnClick", &InventoryUnitSelecter::OnClick);
}

void LoadInvenOnClick::Describe(Schema<LoadInvenOnClick>& schema) {
    schema.Field("equipMgr", &LoadInvenOnClick::equipMgr).Handler("OnClick", &LoadInvenOnClick::OnClick);
}

void LoadInvenOnClick::OnClick() {
    // Equipping comes first, so that the items have been applied by the time the menu call runs.
    equipMgr->EquipInventoryItems();
    UIWidgets::instance->OnInvenMenuButton();
}

} // namespace sixfold

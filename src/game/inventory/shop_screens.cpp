/*
 * Switches between the vendor's panels and opens the windows of the shop. The toggles turn a
 * choice into an index for ShowOnly, which leaves one panel active. On the first visit the start
 * component shows the explanation, and the shop opens when the OpenShop handler is called; on
 * later visits it opens at once. The same component has the inventory equipped on its first frame,
 * apart from the opening of the windows.
 */
#include "game/inventory/shop_screens.h"

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/data/schema.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_list.h"
#include "engine/widgets/tween.h"
#include "game/battle/equipment_manager.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/frontend/window_kit.h"
#include "game/inventory/shop_manager.h"

namespace sixfold {
namespace {

const RegisterComponents<ToggleVendorPacks, ToggleVendorBackpacks, ShowInventory, StartAutoClicker> registered;

/// Shared by all save slots.
constexpr std::string_view kExplainedKey = "Shown Shop Explanation";

// Panels that are not set are skipped but still count, so the others keep their index. An index
// outside the list hides them all: 5 with three panels leaves none active.
void ShowOnly(const std::vector<Ref<Object>>& panels, int shown) {
    for (int i = 0; i < Count(panels); ++i) {
        if (panels[i]) panels[i]->SetActive(i == shown);
    }
}

/// Anything but the first two choices means the last panel.
int OneOfThree(int choice) { return choice == 0 || choice == 1 ? choice : 2; }

} // namespace

void ToggleVendorPacks::Describe(Schema<ToggleVendorPacks>& schema) {
    schema.Field("packs", &ToggleVendorPacks::packs)
        .Field("vendFilter", &ToggleVendorPacks::vendFilter)
        .Field("packCheap", &ToggleVendorPacks::packCheap)
        .Field("packMed", &ToggleVendorPacks::packMed)
        .Field("packPrem", &ToggleVendorPacks::packPrem)
        .Field("valueID", &ToggleVendorPacks::valueID)
        .Handler("OnValueChange", &ToggleVendorPacks::OnValueChange)
        .Handler("OnButtonPress", &ToggleVendorPacks::OnButtonPress);
}

void ToggleVendorPacks::OnStart() { ShowOnly(packs, shownPack_); }

void ToggleVendorPacks::OnValueChange() {
    // The call also shows the player the message, so nothing more has to be said in the other
    // branch.
    if (!ShopManager::RefuseWhileCarrying()) {
        // Changed only when the switch is allowed. After a refusal it still holds the pack on
        // show, from which the popup's text is put back.
        shownPack_ = vendFilter->Index();
        ShowOnly(packs, shownPack_);
    } else if (vendFilter->label && HasIndex(vendFilter->items, shownPack_)) {
        // The popup goes on naming the pack that stays on show.
        vendFilter->label->text = vendFilter->items[shownPack_];
    }
}

// A valueID of 0 shows packCheap and 1 shows packMed; 2, 7 or -1 shows packPrem.
void ToggleVendorPacks::OnButtonPress() { ShowOnly({packCheap, packMed, packPrem}, OneOfThree(valueID)); }

void ToggleVendorBackpacks::Describe(Schema<ToggleVendorBackpacks>& schema) {
    schema.Field("vendLow", &ToggleVendorBackpacks::vendLow)
        .Field("vendMed", &ToggleVendorBackpacks::vendMed)
        .Field("vendHigh", &ToggleVendorBackpacks::vendHigh)
        .Field("vendFilter", &ToggleVendorBackpacks::vendFilter)
        .Handler("OnValueChange", &ToggleVendorBackpacks::OnValueChange);
}

void ToggleVendorBackpacks::OnStart() { ShowOnly({vendLow, vendMed, vendHigh}, 0); }

// The order of the list gives the choices their meaning: 0 is vendLow, 1 is vendMed, and anything
// else is vendHigh.
void ToggleVendorBackpacks::OnValueChange() { ShowOnly({vendLow, vendMed, vendHigh}, OneOfThree(vendFilter->Index())); }

void ShowInventory::Describe(Schema<ShowInventory>& schema) {
    schema.Field("shopGUI", &ShowInventory::shopGUI)
        .Field("vendorWindow", &ShowInventory::vendorWindow)
        .Field("instructionWindow", &ShowInventory::instructionWindow)
        .Field("delay", &ShowInventory::delay);
}

void ShowInventory::OnStart() { StartRoutine(ShowAfterDelay()); }

// The wait comes before the first call, so the inventory, the vendor and the instructions appear
// together once the delay is over.
Routine ShowInventory::ShowAfterDelay() {
    co_await Seconds(delay);
    shopGUI->OnInvenMenuButton();
    vendorWindow->SetActive(true);
    instructionWindow->SetActive(true);
}

void StartAutoClicker::Describe(Schema<StartAutoClicker>& schema) {
    schema.Field("shopStartWindow", &StartAutoClicker::shopStartWindow)
        .Field("shopShutters", &StartAutoClicker::shopShutters)
        .Field("equipMgr", &StartAutoClicker::equipMgr)
        .Field("invenTween", &StartAutoClicker::invenTween)
        .Handler("OpenShop", &StartAutoClicker::OpenShop);
}

void StartAutoClicker::OnStart() {
    Log::Debug("Shop Screen Test done");
    if (Prefs().GetFlag(kExplainedKey)) {
        OpenShop();
        // OpenShop calls CloseUI on this window, so its object is switched off only afterwards.
        shopStartWindow->object().SetActive(false);
    } else {
        // Set when the explanation opens, not when it is closed, so a player who leaves at once
        // will not see it again.
        Prefs().SetFlag(kExplainedKey, true);
        shopStartWindow->OpenUI();
    }
}

// Reached from OnStart on later visits and through the handler on the first. UIWidgets::instance
// must exist by then, while the HUD and the shutters may be missing.
void StartAutoClicker::OpenShop() {
    shopStartWindow->CloseUI();
    UIWidgets::instance->OnInvenMenuButton();
    if (UIWidgets::instance->uiHUD) UIWidgets::instance->uiHUD->HideHUDTween();
    if (shopShutters) shopShutters->CloseShutters();
    invenTween->PlayReverse();
}

void StartAutoClicker::OnFrame() {
    // The exchange returns false only the first time, so the items are equipped once and later
    // frames do nothing.
    if (!std::exchange(inventoryLoaded_, true)) equipMgr->EquipInventoryItems();
}

} // namespace sixfold

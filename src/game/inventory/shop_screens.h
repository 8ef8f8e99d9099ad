#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"

// The small components around the shop's windows.
namespace sixfold {

class EquipmentManager;
class PopupList;
class TweenPosition;
class UIFXShutters;
class UIStatistics;
class UIWidgets;

/// Shows one of the vendor's packs by a popup list, or one of three panels by a button.
class ToggleVendorPacks final : public Component {
public:
    static void Describe(Schema<ToggleVendorPacks>& schema);

    void OnValueChange();
    /// `valueID` 0 shows the cheap panel, 1 the medium one and anything else the premium one.
    void OnButtonPress();

    /// In the order of the popup's options.
    std::vector<Ref<Object>> packs;
    Ref<PopupList> vendFilter;
    Ref<Object> packCheap, packMed, packPrem;
    int valueID = 0;

private:
    void OnStart() override;

    int shownPack_ = -1;
};

/// Shows one of three vendor panels by a popup list.
class ToggleVendorBackpacks final : public Component {
public:
    static void Describe(Schema<ToggleVendorBackpacks>& schema);

    void OnValueChange();

    Ref<Object> vendLow, vendMed, vendHigh;
    Ref<PopupList> vendFilter;

private:
    void OnStart() override;
};

/// Opens the inventory and the vendor's windows after a delay.
class ShowInventory final : public Component {
public:
    static void Describe(Schema<ShowInventory>& schema);

    Ref<UIWidgets> shopGUI;
    Ref<Object> vendorWindow, instructionWindow;
    float delay = 2;

private:
    void OnStart() override;
    Routine ShowAfterDelay();
};

/// Opens a shop visit: loads the party's items and, on every visit but the first, skips the explanation.
class StartAutoClicker final : public Component {
public:
    static void Describe(Schema<StartAutoClicker>& schema);

    /// Closes the explanation and opens the wares.
    void OpenShop();

    Ref<UIStatistics> shopStartWindow;
    Ref<UIFXShutters> shopShutters;
    Ref<EquipmentManager> equipMgr;
    Ref<TweenPosition> invenTween;

private:
    void OnStart() override;
    void OnFrame() override;

    bool inventoryLoaded_ = false;
};

} // namespace sixfold

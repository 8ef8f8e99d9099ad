#pragma once

#include <vector>

#include "engine/core/component.h"

namespace sixfold {

class EquipmentManager;
class InventoryManager;
class TweenPosition;

/// A hero's portrait on the inventory screen.
class InventoryPortraitButton final : public Component {
public:
    static void Describe(Schema<InventoryPortraitButton>& schema);

    void HandlePortraitClick();

    int unitNumber = 0;
    Ref<InventoryManager> invMgr;
    /// Active while this hero is the selected one.
    Ref<Object> selectionHighlight;
    std::vector<Ref<Object>> allHighlights;

private:
    void OnStart() override;
};

/// Lets buttons choose where a slide starts.
class TweenPositionUpdater final : public Component {
public:
    static void Describe(Schema<TweenPositionUpdater>& schema);

    void UpdateTweenStartPosition(float xCoord, float yCoord);

    Ref<TweenPosition> posUnit;
};

class InventoryUnitSelecter final : public Component {
public:
    static void Describe(Schema<InventoryUnitSelecter>& schema);

    void OnClick() { updater->UpdateTweenStartPosition(xCoord, yCoord); }

    Ref<TweenPositionUpdater> updater;
    float xCoord = 0;
    float yCoord = 0;
};

/// A button that opens the inventory, loading the party's items first if that has not happened yet.
class LoadInvenOnClick final : public Component {
public:
    static void Describe(Schema<LoadInvenOnClick>& schema);

    void OnClick();

    Ref<EquipmentManager> equipMgr;
};

} // namespace sixfold

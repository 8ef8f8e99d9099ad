#pragma once

#include "engine/core/component.h"

namespace sixfold {

/// A panel that keeps the battle camera still while it is shown.
class CameraHoldingPanel : public Component {
public:
    static void Describe(Schema<CameraHoldingPanel>& schema);

    void Show();
    void Hide();

    bool isOn;

protected:
    /// The panel takes this state a frame after it starts, when all that is on it has started too.
    explicit CameraHoldingPanel(bool beginsShown) : isOn(beginsShown), beginsShown_(beginsShown) {}

private:
    void OnStart() override;
    Routine TakeFirstState();

    bool beginsShown_;
};

class LootScreen final : public CameraHoldingPanel {
public:
    LootScreen() : CameraHoldingPanel(false) {}
    static void Describe(Schema<LootScreen>& schema);
};

class ShopInventory final : public CameraHoldingPanel {
public:
    ShopInventory() : CameraHoldingPanel(true) {}
    static void Describe(Schema<ShopInventory>& schema);

    void HideCloseButton() { gameOverLoot->SetActive(true); }

    Ref<Object> gameOverLoot;
};

} // namespace sixfold

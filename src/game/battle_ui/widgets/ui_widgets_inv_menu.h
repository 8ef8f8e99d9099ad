#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/battle_ui/widgets/forward.h"

namespace sixfold {

/// The inventory panel of a battle, which is also the reward screen and, in a shop, carries the vendor's panel.
class UIWidgetsInvMenu final : public Component {
public:
    static void Describe(Schema<UIWidgetsInvMenu>& schema);

    void Show();
    void Hide();
    /// Turns the panel into a screen that is left by its continue button: no close button, no HUD, the loot on show.
    void HideCloseButton();
    void ToggleInvMenu();
    void JustEnable();
    void JustDisable();

    bool isOn = false;
    bool isShopScreen = false;
    Ref<TweenAlpha> alTween;
    Ref<Tween> posTween;
    Ref<UIUpgrades> newInvenWindow;
    std::vector<Ref<Object>> closeButton;
    Ref<Object> hPAPDisplay, endTurnButton, inventoryButton, perkButton, abilityButtons, closeInvenButton;
    Ref<Object> gameOverLoot, gameOverContinueButton, vendorScreen;
};

} // namespace sixfold

/*
 * Opens and closes the inventory panel, in battle and in the shop, and can strip it down to the
 * reward screen. Show and Hide mirror each other: they set isOn, switch the camera control off and
 * on, and drive the fade, the shutters and the inner window. Both read the shared hub, so
 * UIWidgets::instance must be set before either is called. HideCloseButton works one way, as Hide
 * does not bring back what it hid.
 */
#include "game/battle_ui/widgets/ui_widgets_inv_menu.h"

#include "engine/data/schema.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/screen_support.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

const RegisterComponents<UIWidgetsInvMenu> registered;

} // namespace

void UIWidgetsInvMenu::Describe(Schema<UIWidgetsInvMenu>& schema) {
    schema.Field("isShopScreen", &UIWidgetsInvMenu::isShopScreen)
        .Field("alTween", &UIWidgetsInvMenu::alTween)
        .Field("posTween", &UIWidgetsInvMenu::posTween)
        .Field("newInvenWindow", &UIWidgetsInvMenu::newInvenWindow)
        .Field("closeButton", &UIWidgetsInvMenu::closeButton)
        .Field("hPAPDisplay", &UIWidgetsInvMenu::hPAPDisplay)
        .Field("endTurnButton", &UIWidgetsInvMenu::endTurnButton)
        .Field("inventoryButton", &UIWidgetsInvMenu::inventoryButton)
        .Field("perkButton", &UIWidgetsInvMenu::perkButton)
        .Field("abilityButtons", &UIWidgetsInvMenu::abilityButtons)
        .Field("closeInvenButton", &UIWidgetsInvMenu::closeInvenButton)
        .Field("gameOverLoot", &UIWidgetsInvMenu::gameOverLoot)
        .Field("gameOverContinueButton", &UIWidgetsInvMenu::gameOverContinueButton)
        .Field("vendorScreen", &UIWidgetsInvMenu::vendorScreen)
        .Handler("ToggleInvMenu", &UIWidgetsInvMenu::ToggleInvMenu)
        .Handler("JustEnable", &UIWidgetsInvMenu::JustEnable)
        .Handler("JustDisable", &UIWidgetsInvMenu::JustDisable);
}

void UIWidgetsInvMenu::Show() {
    const UIWidgets& hub = *UIWidgets::instance;
    isOn = true;
    if (isShopScreen) {
        SetShown(vendorScreen, true);
        HideCloseButton();
    }
    // Gold is read once per opening; the labels do not follow later changes by themselves.
    for (const Ref<Label> label : hub.goldU) SetNumber(label, SlotGold());
    if (alTween) alTween->Replay();
    if (newInvenWindow) {
        if (hub.shutters) hub.shutters->OpenShutters();
        newInvenWindow->OpenUI();
    }
    CameraControl::Disable();
}

void UIWidgetsInvMenu::Hide() {
    const UIWidgets& hub = *UIWidgets::instance;
    isOn = false;
    CameraControl::Enable();
    if (isShopScreen) SetShown(vendorScreen, false);
    PlayTween(alTween, false);
    // The camera, the vendor's panel and the fade are dealt with by now; only the shutters and the
    // inner window depend on newInvenWindow, just as in Show.
    if (!newInvenWindow) return;
    if (hub.shutters) hub.shutters->CloseShutters();
    newInvenWindow->CloseUI();
}

void UIWidgetsInvMenu::HideCloseButton() {
    for (const Ref<Object> button : closeButton) SetShown(button, false);
    for (const Ref<Object> part :
         {hPAPDisplay, endTurnButton, inventoryButton, perkButton, closeInvenButton, abilityButtons}) {
        SetShown(part, false);
    }
    SetShown(gameOverLoot, true);
    SetShown(gameOverContinueButton, true);
}

void UIWidgetsInvMenu::ToggleInvMenu() {
    // Starts the position tween only while the fade stands at exactly 0; during a fade, or with no
    // fade tween, the call does nothing.
    if (alTween && alTween->Value() == 0) PlayTween(posTween, true);
}

void UIWidgetsInvMenu::JustEnable() { object().SetActive(true); }

void UIWidgetsInvMenu::JustDisable() { object().SetActive(false); }

} // namespace sixfold

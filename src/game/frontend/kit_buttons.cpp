/*
 * Changes how buttons look to match their state. UIUpgradeButton swaps a set of sprites and
 * colours between two looks, and UILabelButton recolours its label's effect while pressed.
 * ToggleFollower listens to the Toggle on its own object and passes the value to Show(bool), which
 * UIUpgradeItem and UIToggleButton each define.
 */
#include "game/frontend/kit_buttons.h"

#include "engine/data/schema.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"

namespace sixfold {
namespace {

const RegisterComponents<UIUpgradeButton, UIUpgradeItem, UIToggleButton, UILabelButton, UISFXSelfDestruct> registered;

// The first three names make up the open look and the next three the closed one, each in the order
// in which Show takes them: frame, icon, glow.
const SpriteNameInCode kOpenFrame("UI_Button06_Idle");
const SpriteNameInCode kPurchaseIcon("UI_Icon_Purchase");
const SpriteNameInCode kOpenGlow("UI_GlowGreen");
const SpriteNameInCode kClosedFrame("UI_Button06_Alt");
const SpriteNameInCode kStoreIcon("UI_Icon_Store");
const SpriteNameInCode kClosedGlow("UI_GlowOrange");
const SpriteNameInCode kToggleOn("UI_Button05_Selected");
const SpriteNameInCode kToggleOff("UI_Button05_Idle");

constexpr float kSelectionFadeTime = 0.2F;

} // namespace

void UIUpgradeButton::Describe(Schema<UIUpgradeButton>& schema) {
    schema.Field("buttonFrame", &UIUpgradeButton::buttonFrame)
        .Field("buttonIcon", &UIUpgradeButton::buttonIcon)
        .Field("buttonGlow", &UIUpgradeButton::buttonGlow)
        .Field("buttonLabel", &UIUpgradeButton::buttonLabel)
        .Field("enabledGradientTop", &UIUpgradeButton::enabledGradientTop)
        .Field("enabledGradientBase", &UIUpgradeButton::enabledGradientBase)
        .Field("disabledGradientTop", &UIUpgradeButton::disabledGradientTop)
        .Field("disabledGradientBase", &UIUpgradeButton::disabledGradientBase)
        .Field("sufficientCredits", &UIUpgradeButton::sufficientCredits)
        .Handler("CheckCredits", &UIUpgradeButton::CheckCredits)
        .Handler("EnableUpgrades", &UIUpgradeButton::EnableUpgrades)
        .Handler("DisableUpgrades", &UIUpgradeButton::DisableUpgrades);
}

// Changes looks alone: sufficientCredits and whether the button can be pressed stay as they are.
void UIUpgradeButton::EnableUpgrades() {
    Show(kOpenFrame, kPurchaseIcon, kOpenGlow, enabledGradientTop, enabledGradientBase);
}

void UIUpgradeButton::DisableUpgrades() {
    Show(kClosedFrame, kStoreIcon, kClosedGlow, disabledGradientTop, disabledGradientBase);
}

void UIUpgradeButton::Show(const std::string& frame, const std::string& icon, const std::string& glow, Color top,
                           Color base) {
    buttonFrame->spriteName = frame;
    buttonLabel->gradientTop = top;
    buttonLabel->gradientBottom = base;
    buttonIcon->spriteName = icon;
    // Has to follow the new name, so that the size is taken from the new picture and not from the
    // one it replaces.
    buttonIcon->SnapToPictureSize();
    buttonGlow->spriteName = glow;
}

// Enabling adds the handler and OnDisable removes it, so switching the object off and on does not
// pile up handlers. The direct call catches up with a value that changed while nothing was
// listening.
void ToggleFollower::OnEnable() {
    Get<Toggle>()->onChange.Add(this, [this] { OnToggleState(); });
    OnToggleState();
}

void ToggleFollower::OnDisable() {
    // Accepts a missing toggle, which OnEnable and OnToggleState require.
    if (const Ref<Toggle> toggle = Get<Toggle>()) toggle->onChange.Remove(this);
}

void ToggleFollower::OnToggleState() {
    const Ref<Toggle> toggle = Get<Toggle>();
    // A toggle that is on cannot be clicked, so the user cannot switch it off directly. Once its
    // value turns false by other means, it can be clicked again.
    toggle->SetInteractable(!toggle->Value());
    Show(toggle->Value());
}

void UIUpgradeItem::Describe(Schema<UIUpgradeItem>& schema) {
    schema.Field("selectionSprite", &UIUpgradeItem::selectionSprite);
}

// The mark fades over 0.2 seconds, whereas UIToggleButton switches its light at once.
void UIUpgradeItem::Show(bool isOn) { TweenAlpha::Start(selectionSprite->object(), kSelectionFadeTime, isOn ? 1 : 0); }

void UIToggleButton::Describe(Schema<UIToggleButton>& schema) {
    schema.Field("frameSprite", &UIToggleButton::frameSprite).Field("lightSprite", &UIToggleButton::lightSprite);
}

void UIToggleButton::Show(bool isOn) {
    lightSprite->SetActive(isOn);
    frameSprite->spriteName = isOn ? kToggleOn : kToggleOff;
}

void UILabelButton::Describe(Schema<UILabelButton>& schema) {
    schema.Field("buttonLabel", &UILabelButton::buttonLabel)
        .Field("pressedOutline", &UILabelButton::pressedOutline)
        .Field("idleOutline", &UILabelButton::idleOutline);
}

void UILabelButton::OnWake() {
    // Needs a TouchArea on the same object and an event that carries a bool, since std::get reads
    // the argument as one.
    Get<TouchArea>()->onPressChange.AddWithValue(this,
                                                 [this](const Argument& pressed) { OnPress(std::get<bool>(pressed)); });
}

void UILabelButton::OnPress(bool pressed) { buttonLabel->effectColor = pressed ? pressedOutline : idleOutline; }

void UISFXSelfDestruct::Describe(Schema<UISFXSelfDestruct>& schema) {
    schema.Field("selfdestructIn", &UISFXSelfDestruct::selfdestructIn);
}

} // namespace sixfold

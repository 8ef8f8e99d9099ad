#include "game/frontend/kit_buttons.h"

#include "engine/data/schema.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"

namespace sixfold {
namespace {

const RegisterComponents<UIUpgradeButton, UIUpgradeItem, UIToggleButton, UILabelButton, UISFXSelfDestruct> registered;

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

void UIUpgradeButton::EnableUpgrades() {
    Show("UI_Button06_Idle", "UI_Icon_Purchase", "UI_GlowGreen", enabledGradientTop, enabledGradientBase);
}

void UIUpgradeButton::DisableUpgrades() {
    Show("UI_Button06_Alt", "UI_Icon_Store", "UI_GlowOrange", disabledGradientTop, disabledGradientBase);
}

void UIUpgradeButton::Show(const char* frame, const char* icon, const char* glow, Color top, Color base) {
    buttonFrame->spriteName = frame;
    buttonLabel->gradientTop = top;
    buttonLabel->gradientBottom = base;
    buttonIcon->spriteName = icon;
    buttonIcon->SnapToPictureSize();
    buttonGlow->spriteName = glow;
}

void ToggleFollower::OnEnable() {
    Get<Toggle>()->onChange.Add(this, [this] { OnToggleState(); });
    OnToggleState();
}

void ToggleFollower::OnDisable() {
    if (const Ref<Toggle> toggle = Get<Toggle>()) toggle->onChange.Remove(this);
}

void ToggleFollower::OnToggleState() {
    const Ref<Toggle> toggle = Get<Toggle>();
    toggle->SetInteractable(!toggle->Value());
    Show(toggle->Value());
}

void UIUpgradeItem::Describe(Schema<UIUpgradeItem>& schema) {
    schema.Field("selectionSprite", &UIUpgradeItem::selectionSprite);
}

void UIUpgradeItem::Show(bool isOn) { TweenAlpha::Start(selectionSprite->object(), kSelectionFadeTime, isOn ? 1 : 0); }

void UIToggleButton::Describe(Schema<UIToggleButton>& schema) {
    schema.Field("frameSprite", &UIToggleButton::frameSprite).Field("lightSprite", &UIToggleButton::lightSprite);
}

void UIToggleButton::Show(bool isOn) {
    lightSprite->SetActive(isOn);
    frameSprite->spriteName = isOn ? "UI_Button05_Selected" : "UI_Button05_Idle";
}

void UILabelButton::Describe(Schema<UILabelButton>& schema) {
    schema.Field("buttonLabel", &UILabelButton::buttonLabel)
        .Field("pressedOutline", &UILabelButton::pressedOutline)
        .Field("idleOutline", &UILabelButton::idleOutline);
}

void UILabelButton::OnWake() {
    Get<TouchArea>()->onPressChange.AddWithValue(this,
                                                 [this](const Argument& pressed) { OnPress(std::get<bool>(pressed)); });
}

void UILabelButton::OnPress(bool pressed) { buttonLabel->effectColor = pressed ? pressedOutline : idleOutline; }

void UISFXSelfDestruct::Describe(Schema<UISFXSelfDestruct>& schema) {
    schema.Field("selfdestructIn", &UISFXSelfDestruct::selfdestructIn);
}

} // namespace sixfold

#pragma once

#include <string>

#include "engine/core/component.h"

namespace sixfold {

class Label;
class Sprite;

/// A purchase button that shows whether it can be afforded.
class UIUpgradeButton final : public Component {
public:
    static void Describe(Schema<UIUpgradeButton>& schema);

    void CheckCredits() { sufficientCredits ? EnableUpgrades() : DisableUpgrades(); }
    void EnableUpgrades();
    void DisableUpgrades();

    Ref<Sprite> buttonFrame;
    Ref<Sprite> buttonIcon;
    Ref<Sprite> buttonGlow;
    Ref<Label> buttonLabel;
    Color enabledGradientTop;
    Color enabledGradientBase;
    Color disabledGradientTop;
    Color disabledGradientBase;
    bool sufficientCredits = false;

private:
    void OnStart() override { CheckCredits(); }
    void Show(const std::string& frame, const std::string& icon, const std::string& glow, Color top, Color base);
};

/// Follows the toggle on its object, which takes no clicks while it is on.
class ToggleFollower : public Component {
public:
    void OnToggleState();

protected:
    virtual void Show(bool isOn) = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A row of a list whose selection fades in.
class UIUpgradeItem final : public ToggleFollower {
public:
    static void Describe(Schema<UIUpgradeItem>& schema);

    Ref<Sprite> selectionSprite;

private:
    void Show(bool isOn) override;
};

/// A button with a lamp.
class UIToggleButton final : public ToggleFollower {
public:
    static void Describe(Schema<UIToggleButton>& schema);

    Ref<Sprite> frameSprite;
    Ref<Object> lightSprite;

private:
    void Show(bool isOn) override;
};

/// Changes a label's outline while the touch area on its object is pressed.
class UILabelButton final : public Component {
public:
    static void Describe(Schema<UILabelButton>& schema);

    void OnPress(bool pressed);

    Ref<Label> buttonLabel;
    Color pressedOutline;
    Color idleOutline;

private:
    void OnWake() override;
};

/// Removes its object after a while.
class UISFXSelfDestruct final : public Component {
public:
    static void Describe(Schema<UISFXSelfDestruct>& schema);

    float selfdestructIn = 4;

private:
    void OnStart() override { Destroy(Ref<Object>(object()), selfdestructIn); }
};

} // namespace sixfold

#pragma once

#include "engine/core/component.h"
#include "engine/widgets/font.h"

// Small components that fit a scene to the options, the device and the edition.
namespace sixfold {

class TouchArea;
class TweenScale;

/// Hides its object when it starts, if the condition that device_switches.cpp lists for its class holds.
class HidingSwitch : public Component {
private:
    void OnStart() override;
    void Apply();

    bool isHiding_ = false;
};

class DisableCamControls final : public HidingSwitch {};
class ToggleZoomSlider final : public HidingSwitch {};
class DisableOnBattleMode0 final : public HidingSwitch {};
class DisableOnBattleMode1 final : public HidingSwitch {};
class DisableOnLowRAM final : public HidingSwitch {};
class DisableOnNoGlow final : public HidingSwitch {};
class DisableOnTutorial final : public HidingSwitch {};
class DisableOnFreeApp final : public HidingSwitch {};
class DisableOnPaidApp final : public HidingSwitch {};
class DisableOnAndroid final : public HidingSwitch {};
class DisableOnIOS final : public HidingSwitch {};
class DisableOnStandalone final : public HidingSwitch {};

/// Shows the camera buttons exactly while their option is on.
class ToggleCamControls final : public Component {
public:
    static void Describe(Schema<ToggleCamControls>& schema);

    Ref<Object> controlAnchor;

private:
    void OnStart() override;
    void Apply();
};

/// Shows its object, a decoration, exactly while the mist option is on.
class ToggleParticleEffect final : public Component {
private:
    void OnWake() override;
    void Apply();
};

/// On a phone or tablet: hides its object, or else makes what hovering would do happen on a press.
class DisableOnMobile final : public Component {
public:
    static void Describe(Schema<DisableOnMobile>& schema);

    bool disablerComponentOnly = false;
    Ref<TouchArea> eventTriggerToDisable;

private:
    void OnWake() override;
};

class DisableOptionsOnLowRAM final : public Component {
public:
    static void Describe(Schema<DisableOptionsOnLowRAM>& schema);

    /// With little memory, or in low-memory mode, hides the options and makes that mode permanent.
    void DisableAllLowRAMOptions();

    std::vector<Ref<Object>> heavyOptions;
};

class ToggleMe final : public Component {
public:
    static void Describe(Schema<ToggleMe>& schema);

    void ToggleThis();

    bool isOn = false;

private:
    void OnStart() override { object().SetActive(isOn); }
};

/// Enlarges and moves its object on a phone or tablet.
class ScaleForMobile final : public Component {
public:
    static void Describe(Schema<ScaleForMobile>& schema);

    float scaleValueMobile = 1;
    Vec3 offset;

private:
    void OnStart() override;
};

/// Scales its object by the interface-size option, from a half to one and a half.
class ScaleForStandalone final : public Component {
public:
    static void Describe(Schema<ScaleForStandalone>& schema);

    bool scaleByGlobalOptions = false;
    Vec3 offset;
    /// The widget on the object is not enlarged beyond these shares of the screen.
    float maxWidthShare = 1;
    float maxHeightShare = 1;

private:
    void OnStart() override;
    void OnFrame() override;
    void Apply();

    Vec3 unscaled_ = kOne;
    Vec2 canvasSize_;
};

/// Aims a scale tween at a size that grows with the screen's height.
class UpdateTweenScaleByScreen final : public Component {
public:
    static void Describe(Schema<UpdateTweenScaleByScreen>& schema);

    Ref<TweenScale> tScale;

private:
    void OnStart() override;
};

/// With little memory, gives every active label the interface hub's font.
class FontChanger final : public Component {
private:
    void OnStart() override;
};

/// Gives every label below it one font.
class FontSwitcher final : public Component {
public:
    static void Describe(Schema<FontSwitcher>& schema);

    Font uiLabelFont = Font::Text;
    bool enableSwitch = false;

private:
    void OnStart() override;
};

/// Grades a camera's picture while the post-effects option is on.
class ApplyPostEffects final : public Component {
public:
    static void Describe(Schema<ApplyPostEffects>& schema);

    /// The camera's object; its own when unset.
    Ref<Object> mainCam;

private:
    void OnStart() override;
    void Apply();
};

} // namespace sixfold

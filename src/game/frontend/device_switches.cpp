/*
 * Adapts a scene to the stored options, the device, the edition and the level through small
 * independent components. The hiding switches share one Apply and differ just in the rule that
 * kHidingRules holds for their class. Components that follow an option subscribe to onSavedE and
 * also run their Apply once at the start, so the first state and later saves take the same path.
 * The others act once or when called.
 */
#include "game/frontend/device_switches.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/data/schema.h"
#include "engine/platform/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/label.h"
#include "engine/widgets/touch_area.h"
#include "engine/widgets/tween.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/campaign/progress_manager.h"
#include "game/frontend/option_keys.h"

#include <typeindex>

namespace sixfold {
namespace {

using namespace options;

// A new HidingSwitch class needs a place here and a rule in kHidingRules; without the rule, the
// lookup in its OnStart throws.
const RegisterComponents<DisableCamControls, ToggleZoomSlider, DisableOnBattleMode0, DisableOnBattleMode1,
                         DisableOnLowRAM, DisableOnNoGlow, DisableOnTutorial, DisableOnFreeApp, DisableOnPaidApp,
                         DisableOnAndroid, DisableOnIOS, DisableOnStandalone, ToggleCamControls, ToggleParticleEffect,
                         DisableOnMobile, DisableOptionsOnLowRAM, ToggleMe, ScaleForMobile, ScaleForStandalone,
                         UpdateTweenScaleByScreen, FontChanger, FontSwitcher, ApplyPostEffects>
    registered;

bool RunsOn(Platform platform) { return Device::Current().platform == platform; }

bool IsFreeEdition() { return Device::Current().productName.find("Free") != std::string::npos; }

// Without a hub or a progress manager, the level does not count as a tutorial.
bool IsTutorialLevel() {
    const Ref<UIWidgets> hub = UIWidgets::instance;
    return hub && hub->proMgr && hub->proMgr->isTutorial;
}

struct HidingRule {
    bool (*hides)();
    /// Asked again when the options are saved, and then also brings back what it hid.
    bool followsOptions = false;
};

// Keyed by the component's actual class. DisableCamControls hides nothing until its option has
// been stored, whereas ToggleCamControls goes by the option's value alone. A rule without `true`
// is evaluated once, at the start, so a later change of battle mode or low-memory mode does not
// affect objects that have already started.
const std::map<std::type_index, HidingRule> kHidingRules{
    {typeid(DisableCamControls), {[] { return kShowCamControls.IsStored() && !kShowCamControls.IsOn(); }, true}},
    {typeid(ToggleZoomSlider), {[] { return !kDisableTouchZoomRotate.IsOn(); }, true}},
    {typeid(DisableOnBattleMode0), {[] { return BattleMode() == 0; }}},
    {typeid(DisableOnBattleMode1), {[] { return BattleMode() == 1; }}},
    {typeid(DisableOnLowRAM), {[] { return kLowRamMode.IsOn(); }}},
    {typeid(DisableOnNoGlow), {[] { return !kUiGlow.IsOn(); }, true}},
    {typeid(DisableOnTutorial), {IsTutorialLevel}},
    {typeid(DisableOnFreeApp), {[] { return IsFreeEdition() && Prefs().GetString(kColorGradingKey) != "RGB"; }}},
    {typeid(DisableOnPaidApp), {[] { return !IsFreeEdition(); }}},
    {typeid(DisableOnAndroid), {[] { return RunsOn(Platform::Android); }}},
    {typeid(DisableOnIOS), {[] { return RunsOn(Platform::IOS); }}},
    {typeid(DisableOnStandalone), {[] { return RunsOn(Platform::Desktop); }}},
};

// Appends to what `to` already runs and empties `from`, so that no action stays on both events: 2
// hover bindings and 1 press binding become 0 and 3.
void MoveBindings(Actions& from, Actions& to) {
    to.bindings.insert(to.bindings.end(), from.bindings.begin(), from.bindings.end());
    from.Clear();
}

} // namespace

void HidingSwitch::OnStart() {
    if (kHidingRules.at(typeid(*this)).followsOptions) onSavedE.Subscribe(this, &HidingSwitch::Apply);
    Apply();
}

void HidingSwitch::Apply() {
    const bool hides = kHidingRules.at(typeid(*this)).hides();
    // Acts just on a change. As isHiding_ starts false, a rule that does not hold leaves the
    // object as it was instead of forcing it to show.
    if (std::exchange(isHiding_, hides) != hides) object().SetActive(!hides);
}

void ToggleCamControls::Describe(Schema<ToggleCamControls>& schema) {
    schema.Field("controlAnchor", &ToggleCamControls::controlAnchor);
}

void ToggleCamControls::OnStart() {
    onSavedE.Subscribe(this, &ToggleCamControls::Apply);
    Apply();
}

void ToggleCamControls::Apply() {
    if (controlAnchor) controlAnchor->SetActive(kShowCamControls.IsOn());
}

void ToggleParticleEffect::OnWake() {
    kFog.EnsureStored();
    onSavedE.Subscribe(this, &ToggleParticleEffect::Apply);
    Apply();
}

// This switches off the component's own object, so it depends on the subscription to be called
// again and bring the object back.
void ToggleParticleEffect::Apply() { object().SetActive(kFog.IsOn()); }

void DisableOnMobile::Describe(Schema<DisableOnMobile>& schema) {
    schema.Field("disablerComponentOnly", &DisableOnMobile::disablerComponentOnly)
        .Field("eventTriggerToDisable", &DisableOnMobile::eventTriggerToDisable);
}

void DisableOnMobile::OnWake() {
    if (RunsOn(Platform::Desktop)) return;
    if (!disablerComponentOnly) {
        object().SetActive(false);
    } else if (eventTriggerToDisable) {
        MoveBindings(eventTriggerToDisable->onHoverOver, eventTriggerToDisable->onPress);
        MoveBindings(eventTriggerToDisable->onHoverOut, eventTriggerToDisable->onRelease);
    }
}

void DisableOptionsOnLowRAM::Describe(Schema<DisableOptionsOnLowRAM>& schema) {
    schema.Field("heavyOptions", &DisableOptionsOnLowRAM::heavyOptions)
        .Handler("DisableAllLowRAMOptions", &DisableOptionsOnLowRAM::DisableAllLowRAMOptions);
}

void DisableOptionsOnLowRAM::DisableAllLowRAMOptions() {
    // Either sign is enough. Storing the mode below lets later calls pass by the option even when
    // memory is no longer low.
    if (!IsMemoryLow() && !kLowRamMode.IsOn()) return;
    for (const Ref<Object> option : heavyOptions) option->SetActive(false);
    kLowRamMode.Set(true);
}

void ToggleMe::Describe(Schema<ToggleMe>& schema) {
    schema.Field("isOn", &ToggleMe::isOn).Handler("ToggleThis", &ToggleMe::ToggleThis);
}

void ToggleMe::ToggleThis() {
    // Goes by the flag, not by whether the object is active, so hiding the object from elsewhere
    // does not change what the next toggle does.
    isOn = !isOn;
    object().SetActive(isOn);
}

void ScaleForMobile::Describe(Schema<ScaleForMobile>& schema) {
    schema.Field("scaleValueMobile", &ScaleForMobile::scaleValueMobile).Field("offset", &ScaleForMobile::offset);
}

void ScaleForMobile::OnStart() {
    if (RunsOn(Platform::Desktop)) return;
    object().SetLocalScale(object().LocalScale() * scaleValueMobile);
    object().SetLocalPosition(object().LocalPosition() + offset);
}

void ScaleForStandalone::Describe(Schema<ScaleForStandalone>& schema) {
    schema.Field("scaleByGlobalOptions", &ScaleForStandalone::scaleByGlobalOptions)
        .Field("offset", &ScaleForStandalone::offset)
        .Field("maxWidthShare", &ScaleForStandalone::maxWidthShare)
        .Field("maxHeightShare", &ScaleForStandalone::maxHeightShare);
}

void ScaleForStandalone::OnStart() {
    if (!scaleByGlobalOptions) {
        // Otherwise OnFrame would call Apply, which would scale from the default unscaled_ instead
        // of the object's own scale.
        SetEnabled(false);
        return;
    }
    // Taken before the first Apply. Each Apply multiplies this stored scale, so repeated saves do
    // not compound.
    unscaled_ = object().LocalScale();
    object().SetLocalPosition(object().LocalPosition() + offset);
    onSavedE.Subscribe(this, &ScaleForStandalone::Apply);
    Apply();
}

void ScaleForStandalone::OnFrame() {
    if (canvasSize_ != Canvas::Size()) Apply();
}

void ScaleForStandalone::Apply() {
    constexpr float kSmallestScale = 0.5F;
    canvasSize_ = Canvas::Size();
    float scale = kSmallestScale + Clamp01(kUiScale.Value());
    if (const Ref<Widget> widget = Get<Widget>()) {
        // How far the widget can grow before it exceeds its share in either direction. The minimum
        // of 1 for the divisors avoids a division by zero for an empty widget.
        const float room = std::min(canvasSize_.x * maxWidthShare / std::max(widget->Width() * unscaled_.x, 1.0F),
                                    canvasSize_.y * maxHeightShare / std::max(widget->Height() * unscaled_.y, 1.0F));
        // Room limits enlargement but does not push the scale below 1: option 0.75 asks for 1.25,
        // which room 1.1 cuts to 1.1 and room 0.8 to 1. Option 0.2 still gives 0.7.
        scale = std::min(scale, std::max(room, 1.0F));
    }
    object().SetLocalScale(unscaled_ * scale);
}

void UpdateTweenScaleByScreen::Describe(Schema<UpdateTweenScaleByScreen>& schema) {
    schema.Field("tScale", &UpdateTweenScaleByScreen::tScale);
}

void UpdateTweenScaleByScreen::OnStart() {
    constexpr float kTallestScreen = 3840;
    constexpr float kScaleOnTallestScreen = 2.25F;
    Log::Info("Screen Height: " + std::to_string(Screen::Height()));
    // A screen 1920 high gives 1920 / 3840 * 2.25 = 1.125. Heights above 3840 are not capped.
    tScale->to = kOne * (Screen::Size().y / kTallestScreen * kScaleOnTallestScreen);
}

void FontChanger::OnStart() {
    // Asks about memory alone; the stored low-memory mode does not count here.
    if (!IsMemoryLow()) return;
    for (const Ref<Label> label : FindAll<Label>()) label->font = UIWidgets::instance->uiLabelFont;
}

void FontSwitcher::Describe(Schema<FontSwitcher>& schema) {
    schema.Field("uiLabelFont", &FontSwitcher::uiLabelFont).Field("enableSwitch", &FontSwitcher::enableSwitch);
}

void FontSwitcher::OnStart() {
    if (!enableSwitch) return;
    // Inactive labels are included so that parts shown later have the font too.
    for (const Ref<Label> label : object().GetAllInTree<Label>(Include::Inactive)) label->font = uiLabelFont;
}

void ApplyPostEffects::Describe(Schema<ApplyPostEffects>& schema) {
    schema.Field("mainCam", &ApplyPostEffects::mainCam);
}

void ApplyPostEffects::OnStart() {
    kPostEffects.EnsureStored();
    onSavedE.Subscribe(this, &ApplyPostEffects::Apply);
    Apply();
}

// The component is added even while the option is off, and then disabled, so a later save just has
// to enable it.
void ApplyPostEffects::Apply() {
    (mainCam ? *mainCam : object()).GetOrAdd<PostEffects>()->SetEnabled(kPostEffects.IsOn());
}

} // namespace sixfold

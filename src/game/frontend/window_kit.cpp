/*
 * Drives windows that slide and fade, along with two separate effects: a pair of shutter bars and
 * a looping radial sprite. KitWindow holds the shared cycle: a reset hides the window at its
 * closed point, opening moves the body and enables the controls once it arrives, and closing
 * reverses the motion and may end in another reset. ResetExtras, OpenExtras and CloseExtras let a
 * kind of window add steps, as FramedWindow does for its frame and side panels. A reset has to
 * come before the first opening, which OnStart and OpenUI ensure through wasReset_.
 */
#include "game/frontend/window_kit.h"

#include "engine/core/clock.h"
#include "engine/data/schema.h"
#include "engine/widgets/arrangement.h"
#include "engine/widgets/button.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/tween.h"
#include "game/frontend/statistic_widgets.h"

namespace sixfold {
namespace {

const RegisterComponents<UIMissions, UIOptions, UIAchievements, UIConfirmDialog, UILeaderboards, UIStatistics,
                         UIUpgrades, UIStore, UIFXShutters, UIFXRadialUnderlay>
    registered;

constexpr float kCloseTime = 0.5F;
constexpr float kFrameGrowTime = 0.2F;
constexpr float kSwingTime = 0.5F;
// Yaws of the left side panel.
constexpr float kOpenYaw = -15;
constexpr float kTurnedAwayYaw = -180;

constexpr std::size_t kHighlightedRow = 4;

constexpr float kShutterTime = 1;
constexpr float kShutHeight = 1000;

/// Each side panel that is set, with the sign of its yaws.
std::vector<std::pair<Ref<Object>, float>> SidesOf(const FramedWindow& window) {
    std::vector<std::pair<Ref<Object>, float>> sides;
    // The right panel mirrors the left: a yaw of -15 on the left becomes 15 on the right. An unset
    // panel is left out, so callers need no check.
    if (window.windowLeft) sides.emplace_back(window.windowLeft, 1);
    if (window.windowRight) sides.emplace_back(window.windowRight, -1);
    return sides;
}

/// A tween left running would undo a reset as soon as its object is active again.
template <class Kind> void StopTween(Ref<Object> object) {
    if (const Ref<Kind> tween = object->Get<Kind>()) tween->Stop();
}

} // namespace

void UIManager::Describe(Schema<UIManager>& schema) {
    schema.Field("interfaceButtons", &UIManager::interfaceButtons)
        .Field("interfaceColliders", &UIManager::interfaceColliders)
        .Handler("EnableUI", &UIManager::EnableUI)
        .Handler("DisableUI", &UIManager::DisableUI);
}

void UIManager::SetControlsEnabled(bool controlsEnabled) {
    controlsEnabled_ = controlsEnabled;
    for (const Ref<Object> button : interfaceButtons) button->Get<Button>()->SetInteractable(controlsEnabled);
    for (const Ref<TouchArea> area : interfaceColliders) area->SetEnabled(controlsEnabled);
}

void UIManager::SetWindowAlpha(float alpha) { WidgetOf(object())->alpha = alpha; }

void KitWindow::Describe(Schema<KitWindow>& schema) {
    // The body's key is each kind's own.
    schema.Inherit<UIManager>()
        .Field("closePoint", &KitWindow::closePoint)
        .Field("openPoint", &KitWindow::openPoint)
        .Field("onOpen", &KitWindow::onOpen)
        .Field("onClose", &KitWindow::onClose)
        .Handler("OpenUI", &KitWindow::OpenUI)
        .Handler("CloseUI", &KitWindow::CloseUI)
        .Handler("ResetUI", &KitWindow::ResetUI);
}

void KitWindow::OnStart() {
    // OpenUI may have run first and reset the window itself; another reset here would hide what
    // was just opened.
    if (!wasReset_) ResetUI();
}

// Jumps to the closed state without any motion. A direct call also ends the open state without
// running onClose.
void KitWindow::ResetUI() {
    wasReset_ = true;
    open_ = false;
    ResetExtras();
    DisableUI();
    SetWindowAlpha(0);
    object().SetActive(false);
    dialogBox->SetLocalPosition(closePoint->LocalPosition());
    dialogBox->SetLocalRotation(closePoint->LocalRotation());
}

void KitWindow::OpenUI() {
    if (!wasReset_) ResetUI();
    open_ = true;
    object().SetActive(true);
    TweenAlpha::Start(object(), manner_.fadeInTime, 1);
    // After a reset the controls stay off while the body travels, and InitUI turns them on at its
    // arrival. onOpen does not wait for that and runs as the motion starts.
    TweenTransform::Start(dialogBox, manner_.arrivalTime, openPoint, Ease::Out)->Then(this, &KitWindow::InitUI);
    onOpen.Run(object());
}

void KitWindow::InitUI() {
    // The extras start only now, so side panels and lists appear after the body has settled.
    OpenExtras();
    DestroyTween();
    EnableUI();
}

void KitWindow::CloseUI() {
    // Closing twice in a row runs onClose once, because the first call clears open_; the tweens
    // start each time.
    if (std::exchange(open_, false)) onClose.Run(object());
    CloseExtras();
    const Ref<TweenAlpha> fade = TweenAlpha::Start(object(), kCloseTime, 0);
    // A window that resets is switched off after the fade and begins its next opening from the
    // reset pose. One that does not is left active and transparent.
    if (manner_.resetsWhenClosed) fade->Then(this, &KitWindow::ResetUI);
    TweenTransform::Start(dialogBox, kCloseTime, closePoint, Ease::In)->Then(this, &KitWindow::DestroyTween);
}

void KitWindow::DestroyTween() { StopTween<TweenTransform>(dialogBox); }

void UIMissions::Describe(Schema<UIMissions>& schema) {
    schema.Inherit<KitWindow>().Field("dialogBox", &KitWindow::dialogBox);
}

void UIOptions::Describe(Schema<UIOptions>& schema) {
    schema.Inherit<KitWindow>().Field("dialogBox", &KitWindow::dialogBox);
}

void UIAchievements::Describe(Schema<UIAchievements>& schema) {
    schema.Inherit<KitWindow>().Field("dialogBox", &KitWindow::dialogBox);
}

void UIConfirmDialog::Describe(Schema<UIConfirmDialog>& schema) {
    schema.Inherit<KitWindow>().Field("mainDialog", &KitWindow::dialogBox);
}

void UIStatistics::Describe(Schema<UIStatistics>& schema) {
    schema.Inherit<FramedWindow>()
        .Field("windowLeft", &FramedWindow::windowLeft)
        .Field("windowRight", &FramedWindow::windowRight);
}

// The list takes the left slot and the purchase panel the right, so both join the mirrored swing
// of FramedWindow under keys of their own.
void UIUpgrades::Describe(Schema<UIUpgrades>& schema) {
    schema.Inherit<FramedWindow>()
        .Field("listDialog", &FramedWindow::windowLeft)
        .Field("purchaseDialog", &FramedWindow::windowRight);
}

void UIStore::Describe(Schema<UIStore>& schema) {
    schema.Inherit<FramedWindow>()
        .Field("bundlesLeft", &FramedWindow::windowLeft)
        .Field("bundlesRight", &FramedWindow::windowRight);
}

void UILeaderboards::Describe(Schema<UILeaderboards>& schema) {
    schema.Inherit<KitWindow>()
        .Field("dialogBox", &KitWindow::dialogBox)
        .Field("theList", &UILeaderboards::theList)
        .Field("entryPrefab", &UILeaderboards::entryPrefab);
}

void UILeaderboards::OpenExtras() {
    if (theList) theList->SetActive(true);
}

void UILeaderboards::PopulateLeaderBoard(const std::vector<PlayerScore>& scoreData) {
    entryList.clear();
    for (const PlayerScore& score : scoreData) {
        const Ref<Object> row = Instantiate(entryPrefab, theList);
        row->name = "LeaderboardListing " + std::to_string(entryList.size());
        entryList.push_back(row->Get<UILeaderBoardListing>());
        entryList.back()->UpdateListing(score.playerPosition, score.playerName, score.playerMultiplier,
                                        score.playerTime, score.playerScore);
    }
    theList->Get<Arrangement>()->Reposition();
    // The highlight goes by place in the list, not by playerPosition: with five rows the last one
    // gets it, and with four none does.
    if (entryList.size() > kHighlightedRow) entryList[kHighlightedRow]->HighlightEntry();
}

void FramedWindow::Describe(Schema<FramedWindow>& schema) {
    // The side panels' keys are each kind's own.
    schema.Inherit<KitWindow>()
        .Field("mainDialog", &KitWindow::dialogBox)
        .Field("resizeFrame", &FramedWindow::resizeFrame)
        .Field("frameScaleOpen", &FramedWindow::frameScaleOpen)
        .Field("frameScaleClosed", &FramedWindow::frameScaleClosed);
}

void FramedWindow::ResetExtras() {
    StopTween<TweenScale>(resizeFrame);
    resizeFrame->SetLocalScale(frameScaleClosed);
    for (const auto& [side, sign] : SidesOf(*this)) {
        side->SetActive(false);
        WidgetOf(side)->alpha = 0;
        side->SetLocalRotation(Quat::Euler(0, sign * swing_.resetYaw, 0));
    }
}

void FramedWindow::OpenExtras() {
    TweenScale::Start(resizeFrame, kFrameGrowTime, {frameScaleOpen.x, frameScaleOpen.y, 0}, Ease::Out);
    // The left panel swings to -15 degrees and the right to 15, while the frame grows alongside in
    // a shorter time.
    for (const auto& [side, sign] : SidesOf(*this)) {
        side->SetActive(true);
        TweenAlpha::Start(side, kSwingTime, 1);
        TweenRotation::Start(side, kSwingTime, {0, sign * kOpenYaw, 0}, Ease::Out);
    }
}

void FramedWindow::CloseExtras() {
    // Kinds that do not turn their panels away leave the yaw alone during the close. For the
    // others the turn takes as long as the window's fade, half a second.
    if (!swing_.turnsAwayOnClose) return;
    for (const auto& [side, sign] : SidesOf(*this)) {
        TweenRotation::Start(side, kSwingTime, {0, sign * kTurnedAwayYaw, 0}, Ease::In);
    }
}

void UIFXShutters::Describe(Schema<UIFXShutters>& schema) {
    schema.Field("topShutter", &UIFXShutters::topShutter)
        .Field("lowerShutter", &UIFXShutters::lowerShutter)
        .Field("screenCollider", &UIFXShutters::screenCollider)
        .Handler("OpenShutters", &UIFXShutters::OpenShutters)
        .Handler("CloseShutters", &UIFXShutters::CloseShutters);
}

// Opening means extending the bars: both grow to 1000, and the collider is on from the start,
// while they are still moving.
void UIFXShutters::OpenShutters() {
    for (const Ref<Widget> bar : {topShutter, lowerShutter}) {
        TweenHeight::Start(bar->object(), kShutterTime, kShutHeight, Ease::InOut);
    }
    screenCollider->SetEnabled(true);
}

void UIFXShutters::CloseShutters() {
    for (const Ref<Widget> bar : {topShutter, lowerShutter}) {
        TweenHeight::Start(bar->object(), kShutterTime, 0, Ease::Out);
    }
    screenCollider->SetEnabled(false);
}

void UIFXRadialUnderlay::Describe(Schema<UIFXRadialUnderlay>& schema) {
    schema.Field("timerLimit", &UIFXRadialUnderlay::timerLimit).Field("timerActive", &UIFXRadialUnderlay::timerActive);
}

void UIFXRadialUnderlay::OnWake() { textureFill = Get<Sprite>(); }

void UIFXRadialUnderlay::OnFrame() {
    if (!timerActive) return;
    timer += Clock::DeltaTime();
    // At the limit the cycle starts again from 0 and the sprite keeps its last look for that
    // frame. Returning here also keeps a limit of 0 from reaching the divisions below.
    if (timer >= timerLimit) {
        timer = 0;
        return;
    }
    // With a limit of 2, a timer at 0.5 gives a fill of 0.25 and an alpha of 0.75, so the sprite
    // fades as it fills.
    textureFill->fillAmount = timer / timerLimit;
    textureFill->alpha = 1 - timer / timerLimit;
}

} // namespace sixfold

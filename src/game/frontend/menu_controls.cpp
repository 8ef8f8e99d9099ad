/*
 * Holds the small controls of the menu scenes: the Escape key, the quit button, the choice of the
 * background scene, the version label and the settings button. An Escape press closes at most one
 * thing, trying the listed windows, then the options, then the credits, and only then toggling the
 * quit dialog. The options and credits flags are set from outside through handlers and cleared
 * here when Escape closes their window.
 */
#include "game/frontend/menu_controls.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/widgets/label.h"
#include "game/frontend/credits.h"
#include "game/frontend/option_keys.h"
#include "game/frontend/window_kit.h"

namespace sixfold {
namespace {

const RegisterComponents<BackButtonHanlderMainMenu, CloseApplicationOnClick, AnimationDirector, VersionNum,
                         SettingsButton>
    registered;

} // namespace

void BackButtonHanlderMainMenu::Describe(Schema<BackButtonHanlderMainMenu>& schema) {
    using Self = BackButtonHanlderMainMenu;
    schema.Field("quitConfirmUI", &Self::quitConfirmUI)
        .Field("shuttersUI", &Self::shuttersUI)
        .Field("optionsMenuUI", &Self::optionsMenuUI)
        .Field("creditsUI", &Self::creditsUI)
        .Field("otherWindows", &Self::otherWindows)
        .Handler("EnableOptionsUIFlag", &Self::EnableOptionsUIFlag)
        .Handler("DisableOptionsUIFlag", &Self::DisableOptionsUIFlag)
        .Handler("EnableCreditsUIFlag", &Self::EnableCreditsUIFlag)
        .Handler("DisableCreditsUIFlag", &Self::DisableCreditsUIFlag)
        .Handler("OnEscapeKey", &Self::OnEscapeKey);
}

// The order of the branches is the order of closing. With both flags set and no listed window
// open, the first press closes the options, the second the credits, and the third opens the quit
// dialog. `std::exchange` reads and clears a flag in one step, so the next press does not close
// the same window again.
void BackButtonHanlderMainMenu::OnFrame() {
    if (!Input::Of(Key::Escape).pressed) return;
    // Finds the first open window only, so several open ones take a press each. The list must hold
    // no empty reference.
    const auto other = std::ranges::find_if(otherWindows, [](Ref<KitWindow> window) { return window->IsOpen(); });
    if (other != otherWindows.end()) {
        (*other)->CloseUI();
        shuttersUI->CloseShutters();
    } else if (std::exchange(optionsUIOpen, false)) {
        optionsMenuUI->CloseUI();
        shuttersUI->CloseShutters();
    } else if (std::exchange(creditsUIOpen, false)) {
        creditsUI->CloseUI();
        shuttersUI->CloseShutters();
    } else {
        OnEscapeKey();
    }
}

// Needs both the dialog and the shutters, unlike `CloseApplicationOnClick::OnClick`, which can do
// without.
void BackButtonHanlderMainMenu::OnEscapeKey() {
    // The dialog is asked, because the quit button and its own buttons open and close it too.
    if (quitConfirmUI->IsOpen()) {
        quitConfirmUI->CloseUI();
        shuttersUI->CloseShutters();
    } else {
        shuttersUI->OpenShutters();
        quitConfirmUI->OpenUI();
    }
}

void CloseApplicationOnClick::Describe(Schema<CloseApplicationOnClick>& schema) {
    schema.Field("confirmQuitUI", &CloseApplicationOnClick::confirmQuitUI)
        .Field("shuttersUI", &CloseApplicationOnClick::shuttersUI)
        .Handler("OnClick", &CloseApplicationOnClick::OnClick)
        .Handler("CloseApplication", &CloseApplicationOnClick::CloseApplication);
}

void CloseApplicationOnClick::OnClick() {
    // With either one missing the click quits at once, and the return keeps the lines below from
    // using an empty reference.
    if (!confirmQuitUI || !shuttersUI) {
        CloseApplication();
        return;
    }
    confirmQuitUI->OpenUI();
    shuttersUI->OpenShutters();
}

void CloseApplicationOnClick::CloseApplication() { Engine::RequestQuit(); }

void AnimationDirector::Describe(Schema<AnimationDirector>& schema) {
    schema.Field("heroAnim", &AnimationDirector::heroAnim).Field("enemyAnim", &AnimationDirector::enemyAnim);
}

void AnimationDirector::OnStart() {
    // Must be read before the `Set` below, which stores the key. What counts is that the key
    // exists, not its value: without it the draw is skipped and the first sequence plays. Later
    // starts draw, and 0 gives `SequenceA`, anything else `SequenceB`.
    const bool playsFirst = !options::kFirstPlay.IsStored() || Decor::Range(0, 2) == 0;
    options::kFirstPlay.Set(false);
    // Both animators get the same sequence, so that hero and enemy act in the same scene.
    for (const Ref<Animator> animator : {heroAnim, enemyAnim}) {
        animator->SetBool(playsFirst ? "SequenceA" : "SequenceB", true);
    }
}

void VersionNum::Describe(Schema<VersionNum>& schema) { schema.Field("verLbl", &VersionNum::verLbl); }

void VersionNum::OnStart() {
    // Version "1.2" reads as "v 1.2".
    if (verLbl) verLbl->text = "v " + Device::Current().version;
}

void SettingsButton::Describe(Schema<SettingsButton>& schema) {
    schema.Field("pauseMenu", &SettingsButton::pauseMenu).Handler("OnPlayerClick", &SettingsButton::OnPlayerClick);
}

void SettingsButton::OnPlayerClick() {
    Log::Info("Button Pressed");
    pauseMenu->SetActive(true);
}

} // namespace sixfold

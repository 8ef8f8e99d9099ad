/*
 * Runs the immediate-mode battle screens: battle events switch them on and off, and OnGui draws
 * what fits the current state. A battle goes from placement through OnBattleStart to ShowResult,
 * and battleStarted covers the span in which this class draws and listens for the menu button.
 * Within that span the pause menu comes before the perk menu, and the perk menu before the HUD and
 * ability row. The pause also stops the game clock, so the flag and the time scale have to change
 * together.
 */
#include "game/battle_ui/immediate/ui.h"

#include "engine/core/clock.h"
#include "engine/core/scenes.h"
#include "engine/data/content_check.h"
#include "engine/data/schema.h"
#include "engine/input/input.h"
#include "engine/widgets/cursor.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui_ability_buttons.h"
#include "game/battle_ui/immediate/ui_game_over.h"
#include "game/battle_ui/immediate/ui_hud.h"
#include "game/battle_ui/immediate/ui_overlay.h"
#include "game/battle_ui/immediate/ui_perk_menu.h"
#include "game/battle_ui/immediate/ui_unit_placement.h"
#include "game/battle_ui/number_text.h"
#include "game/frontend/audio_manager.h"

namespace sixfold {
namespace {

const RegisterComponents<UI> registered;
const InputName kBattleMenu{"BattleMenu"};

// In seconds, with the battle screens still up, before the result covers the board.
constexpr float kPauseBeforeResult = 2;

/// A caption over a slider; true when the slider moved.
bool VolumeRow(float y, const std::string& name, float& volume) {
    Gui::Text(FromCenter(-60, y, 120, 30), name + ": " + PercentText(volume) + "%", Plain(12, Anchor::Top));
    return Gui::Slider(FromCenter(-60, y + 20, 120, 25), name, volume);
}

} // namespace

// The screens are used later without a null test, three of them already in OnWake, so an
// incomplete object has to be reported here.
void UI::Check(Problems& problems) const {
    const bool isComplete = Get<UIHUD>() && Get<UIOverlay>() && Get<UIAbilityButtons>() && Get<UIPerkMenu>() &&
                            Get<UIGameOver>() && Get<UIUnitPlacement>();
    problems.Require(isComplete, "needs all six immediate-mode battle screens on its object");
}

// Fills the static styles that other screens read when they draw, such as UIGameOver for its
// buttons, so it has to run before their first drawing.
void UI::InitButtonStyle() {
    const auto lettered = [](Color color) {
        return GuiTextStyle{.size = 14, .color = color, .align = Anchor::Center, .effect = TextEffect::Shadow};
    };
    buttonStyle = {lettered(colorH), colorN};
    buttonStyleAlt = {lettered(colorN), kWhite};
}

void UI::OnWake() {
    instance = this;
    uiHUD = Get<UIHUD>();
    uiOverlay = Get<UIOverlay>();
    uiAbility = Get<UIAbilityButtons>();
    uiPerkMenu = Get<UIPerkMenu>();
    uiGameOver = Get<UIGameOver>();
    uiUnitPlacement = Get<UIUnitPlacement>();
    // These three wait for their events: OnBattleStart, ShowResult and OnUnitPlacement. The HUD
    // and ability row stay enabled, but OnGui leaves them undrawn until the battle starts.
    uiOverlay->SetEnabled(false);
    uiGameOver->SetEnabled(false);
    uiUnitPlacement->SetEnabled(false);
    InitButtonStyle();
}

// The sliders start from the volumes in use; otherwise the first touch of one would write the
// default of the other.
void UI::OnStart() {
    musicVol = AudioManager::GetMusicVolume();
    sfxVol = AudioManager::GetSFXVolume();
}

void UI::OnEnable() {
    GuiScreen::OnEnable();
    GameControlQN::onBattleStartE.Subscribe(this, &UI::OnBattleStart);
    GameControlQN::onBattleEndE.Subscribe(this, &UI::OnBattleEnd);
    UnitControl::onPlacementUpdateE.Subscribe(this, &UI::OnUnitPlacement);
}

// Mirrors OnEnable. An event subscribed there needs its line here, or it would go on calling a
// screen that is switched off.
void UI::OnDisable() {
    GuiScreen::OnDisable();
    GameControlQN::onBattleStartE.Unsubscribe(this);
    GameControlQN::onBattleEndE.Unsubscribe(this);
    UnitControl::onPlacementUpdateE.Unsubscribe(this);
}

void UI::OnUnitPlacement() { uiUnitPlacement->SetEnabled(true); }

void UI::OnBattleStart() {
    battleStarted = true;
    uiOverlay->SetEnabled(true);
    // A battle that deploys its units by itself has announced each of them too.
    uiUnitPlacement->SetEnabled(false);
}

void UI::OnBattleEnd(int vicFactionID) { StartRoutine(ShowResult(vicFactionID)); }

Routine UI::ShowResult(int vicFactionID) {
    co_await Seconds(kPauseBeforeResult);
    // Cleared only after the wait, so OnGui draws the battle until this moment and then leaves the
    // screen to the result.
    battleStarted = false;
    uiOverlay->SetEnabled(false);
    uiGameOver->SetEnabled(true);
    uiGameOver->Show(vicFactionID);
}

void UI::OnFrame() {
    // The pause menu is drawn only in battle: at any other time the game would just freeze.
    if (battleStarted && Input::Button(kBattleMenu).pressed) OnEscape();
    // A controller's pointer stands in for a finger on the board too.
    if (Cursor::IsMovedByPad() && Cursor::WasPressed()) GameControlQN::instance->TouchBoard(Cursor::ScreenPoint());
}

// Closes what is open before it pauses: a press while aiming only cancels the aim, and one with
// the perk menu open goes to that menu. If both are on, one press deals with both.
void UI::OnEscape() {
    // Remembered beforehand, because leaving target selection makes IsOn false and the same press
    // would then open the pause menu.
    const bool wasAiming = uiAbility->IsOn();
    if (wasAiming) uiAbility->ExitUnitAbilityTargetSelect();
    if (uiPerkMenu->isOn) OnPerkMenu();
    else if (!wasAiming) TogglePause();
}

void UI::TogglePause() {
    pause = !pause;
    Clock::SetTimeScale(pause ? 0 : 1);
    // The HUD and ability row are disabled as well as hidden. The row hears no selection events
    // meanwhile and catches up in its own OnEnable.
    uiHUD->SetEnabled(!pause);
    uiAbility->SetEnabled(!pause);
    // Otherwise the perk menu would be back on screen after resuming.
    if (pause) uiPerkMenu->isOn = false;
}

void UI::OnPerkMenu() { instance->uiPerkMenu->OnPerkmenu(); }

void UI::ReloadScene() {
    // Restart is reached from the pause menu, where the time scale is 0, and the reloaded battle
    // would begin frozen without this.
    Clock::SetTimeScale(1);
    Scenes::LoadInBackground(Scenes::ActiveName());
}

void UI::OnGui() {
    if (!battleStarted) return;
    if (pause || uiPerkMenu->isOn) Gui::Veil();
    // Drawn before the choice below, so a click already decides what this same pass shows. The
    // button stays up during a pause and then resumes the game.
    if (Gui::Button(CornerButton(Anchor::TopRight), "Pause\nMenu", buttonStyle)) TogglePause();

    if (pause) {
        PauseMenu();
    } else if (uiPerkMenu->isOn) {
        uiPerkMenu->DrawPerkMenu();
    } else {
        // A click on the pause button above may have just disabled or enabled both, hence the test
        // at drawing time.
        if (uiHUD->IsEnabled()) uiHUD->Draw();
        if (uiAbility->IsEnabled()) uiAbility->Draw();
    }
}

void UI::PauseMenu() {
    Gui::Window(FromCenter(-85, -205, 170, 275));
    Gui::Text(FromCenter(-60, -190, 120, 25), "Paused", Title());
    Gui::Rule(FromCenter(-60, -163, 120, 10));

    // Both rows are called before their results are combined. Inside the condition, a moved music
    // slider would skip the second call, and the effects row would vanish for that pass.
    const bool musicMoved = VolumeRow(-140, "Music Volume", musicVol);
    const bool effectsMoved = VolumeRow(-85, "SFX Volume", sfxVol);
    if (musicMoved || effectsMoved) {
        AudioManager::SetSFXVolume(sfxVol);
        AudioManager::SetMusicVolume(musicVol);
    }

    if (Gui::Button(FromCenter(-60, -35, 120, 25), "Resume", buttonStyleAlt)) TogglePause();
    if (Gui::Button(FromCenter(-60, -5, 120, 25), "Restart", buttonStyleAlt)) ReloadScene();
    if (Gui::Button(FromCenter(-60, 25, 120, 25), "MainMenu", buttonStyleAlt)) GameControlQN::LoadMainMenu();
}

} // namespace sixfold

/*
 * Draws the end-turn and perk buttons while it is the player's turn. A turn event starts a routine
 * that waits before it reads whose turn it is, and Draw shows nothing while that flag is false.
 * Presses are passed on to UIWidgetsHUD and UI.
 */
#include "game/battle_ui/immediate/ui_hud.h"

#include "engine/data/schema.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/immediate/screen_parts.h"
#include "game/battle_ui/immediate/ui.h"
#include "game/battle_ui/immediate/ui_ability_buttons.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/grid/grid_manager.h"
#include "game/units/perk_manager_qn.h"

namespace sixfold {
namespace {

const RegisterComponents<UIHUD> registered;

} // namespace

// The manager is looked up once, at the start; without one the perk button is not drawn.
void UIHUD::OnStart() { perkManagerExist = bool(FindFirst<PerkManagerQN>()); }

void UIHUD::OnEnable() {
    GameControlQN::onNextTurnE.Subscribe(this, &UIHUD::OnNextTurn);
    // A turn can still change hands in the first frames of a pause, unheard.
    if (HasStarted()) OnNextTurn();
}

void UIHUD::OnDisable() { GameControlQN::onNextTurnE.Unsubscribe(this); }

void UIHUD::OnNextTurn() { StartRoutine(FindWhoseTurn()); }

Routine UIHUD::FindWhoseTurn() {
    co_await NextFrame();
    // With one unit per turn, whose turn it is gets read only once a unit is selected. Until then
    // isPlayerTurn keeps its former value.
    while (GameControlQN::GetTurnMode() == TurnMode::SingleUnitPerTurn && !UnitControl::selectedUnit) {
        co_await NextFrame();
    }
    isPlayerTurn = GameControlQN::IsPlayerTurn();
}

void UIHUD::Draw() {
    if (isPlayerTurn) PlayerHUD();
}

void UIHUD::PlayerHUD() {
    if (Gui::Button(CornerButton(Anchor::BottomRight), "Next\nTurn", UI::buttonStyle)) OnEndTurnButton();
    if (perkManagerExist && Gui::Button(CornerButton(Anchor::BottomLeft), "Perk\nMenu", UI::buttonStyle)) OnPerkMenu();
}

void UIHUD::OnEndTurnButton() {
    // Target selection is left first, so that no ability is still waiting for its tile when the
    // turn ends.
    if (GridManager::IsInTargetTileSelectMode()) Get<UIAbilityButtons>()->ExitUnitAbilityTargetSelect();
    UIWidgetsHUD::OnEndTurnButton();
}

void UIHUD::OnPerkMenu() { UI::OnPerkMenu(); }

} // namespace sixfold

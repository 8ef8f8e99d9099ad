// Keys, controller buttons and the right mouse button, by the state of the battle and by what is open.

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/cursor.h"
#include "engine/widgets/tween.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/board_cursor.h"
#include "game/battle_ui/widgets/ui_widgets.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/battle_ui/widgets/ui_widgets_unit_info.h"
#include "game/battle_ui/widgets/ui_widgets_unit_placement.h"
#include "game/frontend/window_kit.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/inventory/ui_item_slot.h"
#include "game/units/unit_qn.h"

#include <fmt/format.h>

namespace sixfold {
namespace {

using MenuState = BattleMenuSelectState;

// These strings are the keys under which the input layer looks up a button, so each must match its
// binding exactly, spaces included: "Next Unit" has one and "BattleMenu" has none.
const InputName kBattleMenu{"BattleMenu"};
const InputName kControllerSelect{"ControllerSelect"};
const InputName kNextUnit{"Next Unit"};
const InputName kEndTurn{"End Turn"};
const InputName kControllerAltSelect{"ControllerAltSelect"};
const InputName kResetUIPosition{"Reset UI Position"};
const InputName kControllerAbilSelect{"ControllerAbilSelect"};
const InputName kCommandMenu{"Command Menu"};
const InputName kUnitStats{"Unit Stats"};
const InputName kLog{"Log"};
const InputName kCommandRightSelect{"CommandRightSelect"};
const InputName kCommandLeftSelect{"CommandLeftSelect"};

bool Pressed(const InputName& name) { return Input::Button(name).pressed; }

// Accepts null, so callers can pass on the result of a lookup, such as DropAbilityHighlight,
// without testing it first.
void Click(Ref<Button> button) {
    if (button) button->ButtonClick();
}

// True while the selected unit has an ability waiting for its target; with no unit selected it is
// false.
bool IsAiming() { return UnitControl::selectedUnit && UnitControl::selectedUnit->activeAbilityPendingTarget; }

/// One frame's input.
class BattleInput {
public:
    // A new object serves each dispatched frame and holds nothing but the hub reference. Anything
    // that must last from one press to the next, such as abilButtonIndex, therefore lives in the
    // hub.
    explicit BattleInput(UIWidgets& hub) : hub_(hub) {}

    void Dispatch() {
        const GameState state = GameControlQN::GetGameState();
        if (state == GameState::InBattle) {
            if (GameControlQN::IsPlayerTurn()) DispatchPlayerTurn();
            // This stands outside the player-turn test, so the menu key also works during the
            // other side's turn; once the battle has ended it does nothing.
            if (Pressed(kBattleMenu) && !GameControlQN::battleEnded) CloseEverythingOrPause();
        } else if (hub_.uiUnitPlacement->IsRunning()) {
            if (!hub_.uiPauseMenu->isOn && !hub_.IsDialogOpen()) DispatchDeployment();
            // Unlike the deployment keys, this one is not held back by an open pause menu, because
            // the same key has to close that menu again.
            if (Pressed(kBattleMenu)) CloseEverythingOrPause();
        } else if (Pressed(kControllerSelect) && !hub_.uiPauseMenu->isOn && !hub_.IsDialogOpen()) {
            SelectOutsideBattle(state);
        }
    }

private:
    void SelectOutsideBattle(GameState state) {
        if (state == GameState::PreBattle) {
            Log::Debug("Button Clicked by Controller");
            Click(hub_.startButtonUI);
        } else if (state == GameState::RewardScreen) {
            Log::Debug("Select Button Clicked");
            // On the reward screen the select button acts only while the inventory is on;
            // otherwise the press is logged and dropped.
            if (hub_.isInvenOn) ClickUnderCursor();
        } else {
            Log::Debug("Game Over Button Clicked by Controller");
            Click(ResultButton(state));
        }
    }

    /// After a defeat there are two ways on, and the pointer chooses the other one.
    Ref<Button> ResultButton(GameState state) const {
        if (state == GameState::GameLost) {
            const Ref<Button> pointedAt = Cursor::HoveredObject() ? UIWidgets::FindButtonUnderCursor() : nullptr;
            return pointedAt ? pointedAt : hub_.gameOverLoseButtonUI;
        }
        // The level-up button comes first, but only while it exists and takes input; in every
        // other case the win button is used.
        const bool offersLevelUp = hub_.gameOverLevelUpButtonUI && hub_.gameOverLevelUpButtonUI->TakesInput();
        return offersLevelUp ? hub_.gameOverLevelUpButtonUI : hub_.gameOverWinButtonUI;
    }

    void DispatchDeployment() {
        UIWidgetsUnitPlacement& panel = *hub_.uiUnitPlacement;
        const Ref<Tile> marked = GridManager::instance->highlightedTile;
        if (Pressed(kNextUnit)) panel.OnNextUnitButton();
        if (Pressed(kEndTurn)) panel.OnAutoPlaceButton();
        if (Pressed(kControllerAltSelect) && marked && marked->unit) marked->OnTouchMouseDownNoUICheck();
        // From here on, one button has three meanings, tried in order: start the battle if the
        // whole faction is placed, else press the highlighted tile, else place units
        // automatically. The placement test runs after the keys above, so it sees what they
        // changed in this frame.
        if (!Pressed(kControllerSelect)) return;
        if (UnitControl::IsFactionAllUnitPlaced()) Click(panel.buttonStart.uiButton);
        else if (marked) marked->OnTouchMouseDownNoUICheck();
        else panel.OnAutoPlaceButton();
    }

    static void ClickUnderCursor() {
        Log::Debug("UI INV MENU IS ON");
        const Ref<Object> target = UIWidgets::FindColliderUnderCursor();
        if (!target) {
            Log::Debug("No Collider Found");
            Log::Debug(fmt::format("Cursor Position: {}x {}y 0z", Cursor::ScreenPoint().x, Cursor::ScreenPoint().y));
            return;
        }
        Log::Debug("Collider is not null");
        // An item slot gets its own virtual click and comes first; for any other collider the
        // button under the cursor is looked up instead, and finding none is harmless because Click
        // ignores null.
        if (const Ref<UIItemSlot> slot = target->Get<UIItemSlot>()) slot->VirtualClick();
        else Click(UIWidgets::FindButtonUnderCursor());
    }

    void DispatchPlayerTurn() {
        // A tutorial or a question waits for its own buttons; only the end-turn warning answers to the turn's keys.
        if (hub_.IsDialogOpen() && !WarnsOfEndTurn()) return;
        // Worked out once, before any key is handled, so a window opened further down in this
        // frame does not affect the end-turn and next-unit keys.
        const bool mayAct = !HasMainWindow() && !GridManager::targetTileSelectMode;
        if (Pressed(kEndTurn) && mayAct && GameControlQN::instance->battleStarted) hub_.uiHUD->OnNewEndTurnPress();
        if (Pressed(kResetUIPosition)) ResetWindowPositions();
        if (Pressed(kNextUnit) && mayAct) hub_.SelectNextHero();
        if (Input::Of(MouseButton::Right).pressed) RightClick();
        ToggleWindows();
        // State() is read afresh here and in the handlers below, since an earlier step can change
        // it: Select in AbilitySelect resets the state to None, and a BackOut in the same frame
        // then takes the board branch.
        if (State() == MenuState::CommandSelect) StepPerks();
        if (Pressed(kControllerSelect)) Select();
        if (Pressed(kControllerAltSelect)) BackOut();
        if (Pressed(kControllerAbilSelect)) StepAbilityHighlight();
    }

    static MenuState State() { return GameControlQN::GetBattleMenuState(); }

    // These windows block ending the turn and changing hero. Unit info, game rules and the ability
    // window are not counted here.
    bool HasMainWindow() const {
        return hub_.isInvenOn || hub_.logWindowOpen || hub_.uiPerkMenu->isOn || hub_.uiPauseMenu->isOn;
    }

    bool WarnsOfEndTurn() const { return hub_.uiHUD->endTurnConfirmUI->IsOpen(); }

    void ResetWindowPositions() {
        // Both windows are needed; if either is missing, neither is moved.
        if (!hub_.tileDrag || !hub_.unitDrag) return;
        hub_.tileDrag->object().SetLocalPosition({});
        hub_.unitDrag->object().SetLocalPosition({});
        hub_.UpdateDraggableWindowPositions();
    }

    void RightClick() {
        // While an ability is being aimed, the right button only leaves targeting; the tile under
        // the mouse is not inspected by the same click.
        if (IsAiming()) hub_.uiAbilityButtons->ExitUnitAbilityTargetSelect();
        else BoardCursor::InspectTileUnderMouse();
    }

    /// A key closes its own window, and opens it only while none of the others stands in the way.
    void ToggleWindows() {
        if (hub_.uiPauseMenu->isOn || hub_.isInvenOn || hub_.abilityWindowOpen) return;
        // A lambda rather than a stored value, so that each key below asks again and can take
        // account of what an earlier key opened in the same frame.
        const auto isFree = [this] { return !hub_.uiPerkMenu->isOn && !hub_.logWindowOpen && !hub_.gameRulesOpen; };
        if (Pressed(kCommandMenu)) {
            if (isFree()) hub_.OnPerkMenuButton();
            else hub_.ClosePerkMenu();
        }
        if (Input::Of(Key::F1).pressed) {
            if (isFree()) hub_.OpenGameRules();
            else hub_.CloseGameRules();
        }
        // Here isFree guards closing as well as opening, so the key does nothing while the perk
        // menu, log or rules are open. Opening also needs a selected unit.
        if (Pressed(kUnitStats) && isFree()) {
            if (hub_.uiUnitInfo->isOn) hub_.CloseUnitInfo();
            else if (UnitControl::selectedUnit) hub_.OnShowUnitInfo(UnitControl::selectedUnit);
        }
        if (Pressed(kLog)) {
            if (isFree()) hub_.OpenLogWindow();
            else hub_.CloseLogWindow();
        }
    }

    void StepPerks() {
        // Right wins if both buttons are pressed in the same frame.
        const bool isRight = Pressed(kCommandRightSelect);
        if (!isRight && !Pressed(kCommandLeftSelect)) return;
        Log::Debug(isRight ? "Right button clicked" : "Left button clicked");
        hub_.uiPerkMenu->StepSelection(isRight ? 1 : -1);
    }

    void Select() {
        Log::Debug("Select Button Clicked");
        // The order of the branches sets the priority: a perk or ability being chosen takes the
        // press before the inventory, the inventory before the end-turn warning, and the board
        // gets it last.
        if (State() == MenuState::CommandSelect) {
            if (!hub_.commandActivateButton) Log::Info("Command Activate button is null");
            if (hub_.commandControllerActivated) Click(hub_.commandActivateButton);
        } else if (State() == MenuState::AbilitySelect) {
            // Dropping the highlight first resets the menu state and un-hovers the button, and
            // only then is the returned button clicked. The index is kept, so the next step goes
            // on to the following ability.
            Click(DropAbilityHighlight());
        } else if (hub_.isInvenOn) {
            ClickUnderCursor();
        } else if (WarnsOfEndTurn()) {
            // With the warning open, the select button counts as another press of end turn.
            hub_.uiHUD->OnNewEndTurnPress();
        } else if (BoardCursor::IsBoardInPlay()) {
            if (const Ref<Tile> tile = GridManager::instance->highlightedTile) tile->OnTouchMouseDownNoUICheck();
            // The press may have changed the selected unit, so highlighting starts again from the
            // first ability.
            hub_.abilButtonIndex = 0;
        }
    }

    void BackOut() {
        switch (State()) {
        case MenuState::AbilitySelect:
            DropAbilityHighlight();
            hub_.abilButtonIndex = 0;
            break;
        case MenuState::CommandSelect: hub_.ClosePerkMenu(); break;
        case MenuState::UnitStatReview: hub_.CloseUnitInfo(); break;
        case MenuState::LogWindowReview: hub_.CloseLogWindow(); break;
        case MenuState::MainMenuReview: hub_.uiPauseMenu->OnResumeButton(); break;
        default: BackOutOnBoard();
        }
    }

    void BackOutOnBoard() {
        if (WarnsOfEndTurn()) {
            hub_.uiHUD->OnCancelEndTurn();
        } else if (IsAiming() || hub_.IsAnyWindowOpen()) {
            // The condition just tested is tested again inside, so from here the call takes the
            // closing branch and does not pause.
            CloseEverythingOrPause();
            hub_.abilButtonIndex = 0;
        } else {
            hub_.ShowSelectedEnemyUnitInfo();
        }
    }

    void StepAbilityHighlight() {
        if (hub_.IsAnyWindowOpen()) return;
        // Must come before the state is set, because dropping the highlight resets the state to
        // None.
        DropAbilityHighlight();
        GameControlQN::SetBattleMenuState(MenuState::AbilitySelect);
        Log::Debug("Ability Controller Selected");
        const Ref<UnitQN> unit = UnitControl::selectedUnit;
        // Limited by both lists, so that neither an ability without a button nor a button without
        // an ability is highlighted.
        const int count = unit ? std::min(Count(unit->unitAbilityList), Count(hub_.abilButtons)) : 0;
        if (count == 0) return;
        if (hub_.abilButtonIndex >= count) hub_.abilButtonIndex = 0;
        // The index is left pointing at the next button. With three abilities, presses highlight
        // 0, 1 and 2, leaving the index at 3; the fourth press finds 3 >= 3 and wraps to 0.
        hub_.abilButtons[hub_.abilButtonIndex++]->Hover(true);
        hub_.abilButtonControllerActivated = true;
    }

    /// Gives the button that was highlighted, if any.
    Ref<Button> DropAbilityHighlight() {
        GameControlQN::SetBattleMenuState(MenuState::None);
        // The index is one ahead of the highlighted button. At 0 this gives -1, which HasIndex
        // turns away below.
        const int highlighted = hub_.abilButtonIndex - 1;
        // The flag is cleared even if there turns out to be no valid button, so a second call in a
        // row returns null and does not hover or click anything twice.
        const bool wasOn = std::exchange(hub_.abilButtonControllerActivated, false);
        if (!wasOn || !HasIndex(hub_.abilButtons, highlighted)) return nullptr;
        hub_.abilButtons[highlighted]->Hover(false);
        return hub_.abilButtons[highlighted];
    }

    void CloseEverythingOrPause() {
        if (State() == MenuState::AbilitySelect) DropAbilityHighlight();
        // Pausing happens only when there is nothing to close: with a window open or an ability
        // being aimed, the first press closes and a second one pauses.
        if (!hub_.IsAnyWindowOpen() && !IsAiming()) {
            UIWidgets::OnPause();
            // TogglePause flips the state, so it is called only if the game is not paused by now;
            // otherwise it would resume it.
            if (!GameControlQN::IsPaused()) GameControlQN::TogglePause();
            return;
        }
        // The calls without a test run whether or not their window is open, so they must tolerate
        // a closed one.
        hub_.CloseGameRules();
        hub_.CloseUnitInfo();
        hub_.ClosePerkMenu();
        if (IsAiming()) hub_.uiAbilityButtons->ExitUnitAbilityTargetSelect();
        if (hub_.uiPauseMenu->isOn) hub_.uiPauseMenu->OnResumeButton();
        hub_.CloseTileEffects();
        if (hub_.isInvenOn) {
            if (hub_.invenTween) hub_.invenTween->PlayForward();
            hub_.OnInvenCloseButton();
        }
        hub_.CloseLogWindow();
        hub_.CloseAbilityWindow();
    }

    UIWidgets& hub_;
};

} // namespace

void UIWidgets::OnFrame() {
    // Without a game control or a HUD, or in a shop, battle input is off; Dispatch and its
    // handlers use both pointers without testing them again.
    const bool servesBattle = GameControlQN::instance && uiHUD && !isShopScreen;
    if (servesBattle && !exitingLevel && Input::AnyPressed()) BattleInput(*this).Dispatch();
}

} // namespace sixfold

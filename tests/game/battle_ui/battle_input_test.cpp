/*
 * Drives a running battle mostly with posted key and mouse events, and reads the outcome back from
 * the game's static state and the hub's widgets. The fixture's pointer helpers build on each
 * other: a tile is projected through the current camera, the pointer goes there, and a click adds
 * the button events. Frames are run between posting an event and checking its effect. Each test
 * starts a battle of its own, because selection, open windows and pause are shared by everything
 * that runs in it. A few tests call a button's handlers directly where the handler matters and not
 * the way to it.
 */
#include <fmt/format.h>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_list.h"
#include "game/battle_ui/screens_fixture.h"
#include "game/battle_ui/widgets/order_prompt.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_overlay.h"
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/frontend/camera_control.h"
#include "game/frontend/window_kit.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/perk_manager_qn.h"

namespace sixfold {
namespace {

using MenuState = BattleMenuSelectState;

class BattleInputTest : public BattleScreensTest {
protected:
    static MenuState State() { return GameControlQN::GetBattleMenuState(); }
    static bool IsBoardCovered() { return Hub().shutters->screenCollider->IsEnabled(); }
    static Label& Prompt() { return *Hub().Get<OrderPrompt>()->promptLbl; }

    void PointAt(Ref<Tile> tile) {
        // The projection depends on where the camera stands now, so it is worked out on each call
        // and must not be kept across a zoom or a change of window size.
        const Vec3 seen = Camera::Main()->WorldToScreenPoint(tile->pos);
        Input::Post(MouseMoveEvent{{seen.x, seen.y}});
        Step(3);
    }

    void Click(Ref<Tile> tile) {
        PointAt(tile);
        // Press and release are posted back to back with no frame between them; the half second
        // afterwards gives the order time to show before a test looks.
        for (const bool down : {true, false}) Input::Post(MouseButtonEvent{MouseButton::Left, down});
        Run(0.5F);
    }
};

TEST_F(BattleInputTest, StateAndShuttersFollowWhatIsOpenHoweverItIsClosed) {
    Start();
    // Each key is paired with the state its window reports. F1 covers the board like the others
    // but has no state of its own, so None is expected there even while it is open.
    const std::pair<Key, MenuState> windows[] = {{Key::L, MenuState::LogWindowReview},
                                                 {Key::C, MenuState::CommandSelect},
                                                 {Key::I, MenuState::UnitStatReview},
                                                 {Key::F1, MenuState::None},
                                                 {Key::Escape, MenuState::MainMenuReview}};
    for (const auto& [key, state] : windows) {
        // Each window is closed by its own key, by Escape and by Backspace, and must leave nothing
        // behind each time, since the next round opens it again from a free board.
        for (const Key closer : {key, Key::Escape, Key::Backspace}) {
            SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(key) << ", " << static_cast<int>(closer));
            Press(key);
            EXPECT_EQ(State(), state);
            EXPECT_TRUE(IsBoardCovered());
            // Only the menu behind Escape stops the game; the other four windows leave it
            // unpaused.
            EXPECT_EQ(GameControlQN::IsPaused(), key == Key::Escape);
            Press(closer);
            EXPECT_EQ(State(), MenuState::None);
            EXPECT_FALSE(IsBoardCovered() || Hub().IsAnyWindowOpen() || GameControlQN::IsPaused());
        }
    }
}

TEST_F(BattleInputTest, OneWindowKeepsTheOthersAndTheTurnKeysOut) {
    Start();
    Press(Key::C);
    // On a free board these keys open other windows, end the turn or change the selected hero.
    // With the command window up, none of them may get through, so the state, the flags and the
    // selection are all checked afterwards.
    for (const Key key : {Key::F1, Key::L, Key::I, Key::Return, Key::Tab, Key::Space}) Press(key);
    EXPECT_EQ(State(), MenuState::CommandSelect);
    EXPECT_FALSE(Hub().gameRulesOpen || Hub().logWindowOpen || GameControlQN::IsTurnPassing());
    EXPECT_EQ(UnitControl::selectedUnit, Hero(0));
}

TEST_F(BattleInputTest, ADialogKeepsTheTurnKeysOutButTheEndTurnWarningAnswersThem) {
    StartWithActionPoints();
    // The turn counts as over while it is passing and also once the other side has it, so the
    // check holds however far the change has got.
    const auto turnIsOver = [] { return GameControlQN::IsTurnPassing() || !GameControlQN::IsPlayerTurn(); };
    Hub().tutorialA->OpenUI();
    // A dialog is not one of the windows that IsAnyWindowOpen reports, so it has to hold these
    // keys back by itself.
    for (const Key key : {Key::Return, Key::Tab, Key::C, Key::L, Key::F1, Key::I, Key::X, Key::Space}) Press(key);
    EXPECT_FALSE(Hub().IsAnyWindowOpen() || turnIsOver());
    EXPECT_EQ(UnitControl::selectedUnit, Hero(0));

    Hub().tutorialA->CloseUI();
    // With points unspent the first Return only raises the warning, and the second one answers it
    // and ends the turn. The dialog must be closed first, or it would swallow both.
    Press(Key::Return);
    ASSERT_TRUE(Hub().uiHUD->endTurnConfirmUI->IsOpen());
    EXPECT_FALSE(turnIsOver());
    Press(Key::Return);
    EXPECT_TRUE(turnIsOver());
}

TEST_F(BattleInputTest, ResumeButtonUndoesAPauseMadeByKey) {
    Start();
    Press(Key::Escape);
    // The pause came from the key and is lifted by the button, so both ways have to work on the
    // same pause and the same menu state.
    Hub().uiPauseMenu->OnResumeButton();
    EXPECT_EQ(State(), MenuState::None);
    EXPECT_FALSE(IsBoardCovered() || GameControlQN::IsPaused());
}

TEST_F(BattleInputTest, PerkSelectionWrapsAndNoPerksMeansNoMenu) {
    Start();
    Press(Key::C);
    // The menu opens on the first perk, so one step left wraps round to the last, and one step
    // right from there wraps back to index 0.
    Press(Key::Left);
    EXPECT_EQ(Hub().uiPerkMenu->selectedPerk, PerkManagerQN::perkList.back());
    Press(Key::Right);
    EXPECT_EQ(Hub().uiPerkMenu->selectedPerkID, 0);
    Press(Key::Space);
    EXPECT_TRUE(Hub().uiPerkMenu->isOn);
    EXPECT_EQ(State(), MenuState::CommandSelect) << "a perk chosen, or refused, leaves the menu in charge";
    // The menu is closed before the list is emptied, so that the next press is an attempt to open
    // it with nothing to show.
    Press(Key::C);

    PerkManagerQN::perkList.clear();
    Press(Key::C);
    EXPECT_FALSE(Hub().uiPerkMenu->isOn || IsBoardCovered());
    EXPECT_EQ(State(), MenuState::None);
}

TEST_F(BattleInputTest, AbilityHighlightReachesTheNinthSlotAndWraps) {
    Start();
    auto& abilities = Hero(0)->unitAbilityList;
    while (Count(abilities) < 9) abilities.push_back(abilities[0]->Clone());
    // The odd cooldown of 7 makes the ninth slot recognisable by its message. Its cost is 0
    // because a lack of points is reported ahead of a cooldown and would hide it.
    abilities[8]->cooldown = 7;
    abilities[8]->totalCost = 0;
    Select(Hero(0));
    Run(1);

    // The first press lights slot 0, so the ninth lights slot 8, and Space then tries that
    // ability. The tenth press wraps back to slot 0.
    for (int i = 0; i < 9; ++i) Press(Key::X);
    Press(Key::Space);
    EXPECT_EQ(LastMessage(), "On Cooldown - Wait 7 Turns");
    EXPECT_EQ(State(), MenuState::None);
    Press(Key::X);
    EXPECT_TRUE(Hub().abilButtons[0]->IsHovered());
}

TEST_F(BattleInputTest, KeysPickAHeroMarkATileAndWalkThere) {
    Start();
    Press(Key::Tab);
    ASSERT_EQ(UnitControl::selectedUnit, Hero(1));
    // The hero stands on (0, 2), so two steps right mark (2, 2), and Space orders the walk there.
    Press(Key::Right);
    Press(Key::Right);
    Press(Key::Space);
    RunUntilIdle();
    EXPECT_EQ(Hero(1)->occupiedTile, At(2, 2));
    Press(Key::Tab);
    EXPECT_EQ(UnitControl::selectedUnit, Hero(0));

    // Turning to another hero withdrew the undo button, and its key with it.
    Press(Key::Tab);
    Run(1);
    // Had the key still worked, the hero would have gone back to (0, 2).
    Press(Key::U);
    RunUntilIdle();
    EXPECT_EQ(Hero(1)->occupiedTile, At(2, 2));
}

TEST_F(BattleInputTest, TheMousePreviewsWhatItPassesOverButAnOrderStillTakesTwoClicks) {
    Start();
    Run(3);
    const Ref<UnitQN> goblin = UnitAt(1, 0);
    PointAt(At(1, 0));
    // Pointing alone fills the damage preview and the unit box; the prompt stays away until
    // something is clicked.
    EXPECT_NE(Hub().overlay->lbDesp1->text.find("Damage: "), std::string::npos);
    EXPECT_EQ(Hub().hoverTileUnit, goblin);
    EXPECT_EQ(Hub().tileHoverUnitHP->text, std::to_string(goblin->HP));
    EXPECT_FALSE(Prompt().object().IsActive());
    PointAt(At(0, 1));
    EXPECT_EQ(GridManager::instance->highlightedTile, At(0, 1));
    EXPECT_FALSE(Hub().hoverTileUnit);

    Click(At(1, 0));
    EXPECT_EQ(Prompt().text, "Click again to attack");
    // A click on another tile moves the mark instead of confirming the attack, so the hero is
    // still where he began.
    Click(At(0, 1));
    EXPECT_EQ(Hero(0)->occupiedTile, At(0, 0));
    // The pointer leaves the marked tile and returns before the second click. The mark must
    // outlast that, or the click would count as a first one again.
    PointAt(At(1, 1));
    Click(At(0, 1));
    RunUntilIdle();
    EXPECT_EQ(Hero(0)->occupiedTile, At(0, 1));
    EXPECT_FALSE(Prompt().object().IsActive());
}

/// Whichever tile is marked, at whatever size of window and from near or far, the hint lies whole on the screen and
/// on none of the interface.
TEST_F(BattleInputTest, TheClickAgainHintKeepsOffTheInterfaceAllOverTheBoard) {
    std::string rows;
    for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 18; ++column) rows += column == 8 && row == 6 ? "P " : ". ";
        // The backslash is doubled so that the level text receives the two characters \n, which
        // its quoted string then turns into a line break. The board is 18 columns by 14 rows with
        // the hero at column 8, row 6.
        rows += "\\n";
    }
    StartBattle(fmt::format("board: {{map: \"{}a\"}}\nunits: {{a: Post}}\nstance: Passive", rows));
    // With this range the whole board is open to him. It is set before he is selected, because the
    // loop relies on the walkable marks made for the selected hero.
    Hero(0)->movementRange = 99;
    Select(Hero(0));

    // Faults are gathered rather than reported one by one, so a single run names every bad tile
    // with its window size and zoom.
    std::vector<std::string> faults;
    int marked = 0;
    for (const auto& [width, height] : {std::pair{960, 720}, {1280, 720}, {1920, 1080}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        // As near as the camera comes, then as far.
        for (const float notches : {8.0F, -16.0F}) {
            Input::Post(WheelEvent{notches});
            Run(1);
            for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
                const Vec3 seen = Camera::Main()->WorldToScreenPoint(tile->pos);
                // A tile can be clicked only if it lies in front of the camera, at least a pixel
                // inside the window, and with no interface object over that pixel.
                const bool reachable = seen.z > 0 && seen.x >= 1 && seen.y >= 1 && seen.x < width - 1 &&
                                       seen.y < height - 1 && !Canvas::ObjectOverlapping({seen.x, seen.y, 1, 1});
                if (!tile->walkableToSelected || tile->unit || !reachable) continue;
                PointAt(tile);
                // The click is posted here with three frames after it, since the half second that
                // Click runs would be spent again on hundreds of tiles.
                for (const bool down : {true, false}) Input::Post(MouseButtonEvent{MouseButton::Left, down});
                Step(3);
                ++marked;
                const std::string where =
                    fmt::format("{}x{}, {}, tile {} {} at {:.0f},{:.0f}", width, height, notches > 0 ? "near" : "far",
                                tile->column, tile->row, seen.x, seen.y);
                if (!Prompt().object().IsActive()) {
                    faults.push_back(where + ": no hint");
                    continue;
                }
                // The hint may touch the window's edge but not cross it. Only a hint that lies
                // wholly on the screen is then tested against the interface.
                const Rect hint = Canvas::ScreenRect(Prompt().object());
                if (hint.x < 0 || hint.y < 0 || hint.Max().x > width || hint.Max().y > height)
                    faults.push_back(fmt::format("{}: off the screen at {:.0f},{:.0f}", where, hint.x, hint.y));
                else if (const Ref<Object> cover = Canvas::ObjectOverlapping(hint))
                    faults.push_back(fmt::format("{}: on {}", where, cover->Path()));
            }
        }
    }
    // Without this the test would pass when no tile could be clicked at all. Four sizes at two
    // distances make eight passes, so more than 400 means over 50 tiles a pass on average.
    EXPECT_GT(marked, 400);
    EXPECT_EQ(faults, std::vector<std::string>{}) << faults.size() << " of " << marked;
}

TEST_F(BattleInputTest, AMarkedMoveIsConfirmedOrCalledOffByItsButtons) {
    Start();
    Run(3);
    // Running until idle lets a confirmed walk finish, so the hero's tile can be checked straight
    // after the press.
    const auto press = [this](const char* button) {
        FindObject(button)->Get<Button>()->ButtonClick();
        RunUntilIdle();
    };
    Click(At(0, 1));
    press("Cancel Move Button");
    // Since the mark was cancelled, this second click on the same tile counts as a first one.
    // Without the cancel it would have sent the hero off.
    Click(At(0, 1));
    EXPECT_EQ(Hero(0)->occupiedTile, At(0, 0)) << "the first click was taken back";
    press("Confirm Move Button");
    EXPECT_EQ(Hero(0)->occupiedTile, At(0, 1));
    EXPECT_FALSE(Hub().moveSelectedTile);
}

TEST_F(BattleInputTest, TheInfoWindowsCannotBeDraggedButAreBroughtHomeByTheirKey) {
    Start();
    EXPECT_FALSE(Hub().tileDrag->IsEnabled() || Hub().unitDrag->IsEnabled());
    // Dragging is switched off, so the window is moved by hand and its place stored explicitly.
    // The Home key then has to reset both the window and the stored value; resetting one alone
    // would leave them at odds.
    Hub().unitDrag->object().SetLocalPosition({40, 30, 0});
    Hub().UpdateDraggableWindowPositions();
    EXPECT_EQ(Prefs().GetFloat("Unit Position Y 2"), 30);
    Press(Key::Home);
    EXPECT_EQ(Hub().unitDrag->object().LocalPosition(), Vec3{});
    EXPECT_EQ(Prefs().GetFloat("Unit Position Y 2"), 0);
}

TEST_F(BattleInputTest, ACameraButtonActsWhileItIsHeld) {
    Start();
    // Inactive buttons are included, so the search does not depend on whether the zoom button is
    // shown at the moment.
    const auto buttons = Hub().object().GetAllInTree<Button>(Include::Inactive);
    Button& button = **std::ranges::find(buttons, "ZoomOut Button", [](auto each) { return each->object().name; });
    // Holding the button also suspends panning by touch, and letting go must restore it, so both
    // flags are checked at each end.
    button.onPress.Run(button.object());
    EXPECT_TRUE(CameraControl::instance->zoomOutButtonPressed && !CameraControl::instance->enableTouchPan);
    button.onRelease.Run(button.object());
    EXPECT_TRUE(!CameraControl::instance->zoomOutButtonPressed && CameraControl::instance->enableTouchPan);
}

} // namespace
} // namespace sixfold

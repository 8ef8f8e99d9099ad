#include "engine/widgets/button.h"
#include "game/battle_ui/screens_fixture.h"
#include "game/battle_ui/widgets/ui_widgets_ability_buttons.h"
#include "game/battle_ui/widgets/ui_widgets_hud.h"
#include "game/battle_ui/widgets/ui_widgets_pause_menu.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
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
};

TEST_F(BattleInputTest, StateAndShuttersFollowWhatIsOpenHoweverItIsClosed) {
    Start();
    const std::pair<Key, MenuState> windows[] = {{Key::L, MenuState::LogWindowReview},
                                                 {Key::C, MenuState::CommandSelect},
                                                 {Key::I, MenuState::UnitStatReview},
                                                 {Key::F1, MenuState::None},
                                                 {Key::Escape, MenuState::MainMenuReview}};
    for (const auto& [key, state] : windows) {
        for (const Key closer : {key, Key::Escape, Key::Backspace}) {
            SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(key) << ", " << static_cast<int>(closer));
            Press(key);
            EXPECT_EQ(State(), state);
            EXPECT_TRUE(IsBoardCovered());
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
    for (const Key key : {Key::F1, Key::L, Key::I, Key::Return, Key::Tab, Key::Space}) Press(key);
    EXPECT_EQ(State(), MenuState::CommandSelect);
    EXPECT_FALSE(Hub().gameRulesOpen || Hub().logWindowOpen || GameControlQN::IsTurnPassing());
    EXPECT_EQ(UnitControl::selectedUnit, Hero(0));
}

TEST_F(BattleInputTest, ResumeButtonUndoesAPauseMadeByKey) {
    Start();
    Press(Key::Escape);
    Hub().uiPauseMenu->OnResumeButton();
    EXPECT_EQ(State(), MenuState::None);
    EXPECT_FALSE(IsBoardCovered() || GameControlQN::IsPaused());
}

TEST_F(BattleInputTest, PerkSelectionWrapsAndNoPerksMeansNoMenu) {
    Start();
    Press(Key::C);
    Press(Key::Left);
    EXPECT_EQ(Hub().uiPerkMenu->selectedPerk, PerkManagerQN::perkList.back());
    Press(Key::Right);
    EXPECT_EQ(Hub().uiPerkMenu->selectedPerkID, 0);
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
    abilities[8]->cooldown = 7;
    abilities[8]->totalCost = 0;
    Select(Hero(0));
    Run(1);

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
    Press(Key::U);
    RunUntilIdle();
    EXPECT_EQ(Hero(1)->occupiedTile, At(2, 2));
}

} // namespace
} // namespace sixfold

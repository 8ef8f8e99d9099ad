/*
 * Fights both lesson battles through to a win while slot 2 holds a battle in progress, then
 * compares the saved preferences from before the lesson with those after it. The snapshot comes
 * only after the slot's flags are set and the main menu has loaded, so any later difference counts
 * against the lesson.
 */
#include "build_info.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "game/battle/unit_control.h"
#include "game/campaign/slot_keys.h"
#include "game/party/merc_manager.h"
#include "game/units/unit_qn.h"
#include "playtest/battle_bot.h"
#include "playtest/controls.h"
#include "playtest/fit_party.h"

#include <gtest/gtest.h>

namespace sixfold {
namespace {

PrefStore::Values SavedGames() {
    PrefStore::Values values = FilePrefs().All();
    for (const auto& entry : Prefs().All()) {
        // A key from Prefs() joins the snapshot only if it contains "Slot", so a lesson may change
        // other entries there without failing the comparison.
        if (entry.first.find("Slot") != std::string::npos) values.insert(entry);
    }
    return values;
}

TEST(LessonsTest, NeitherSeeNorChangeAGameThatIsInTheMiddleOfABattle) {
    Player player{{.contentDir = std::string(kSourceDir) + "/content"}};
    for (const auto& [lesson, heroes] : {std::pair{"QV-LearnerBattleB", 3U}, {"LearnerBattle", 4U}}) {
        SCOPED_TRACE(lesson);
        player.StartAfresh(1);
        SetActiveSlot(2);
        WriteFitParty(5);
        player.LoadScene("C1Q3R1");
        PlayTurns(player, 1);
        ASSERT_TRUE(IsBattleInProgress());
        Prefs().SetFlag(SlotKey(kMercEmployedKey), true);
        Prefs().SetFlag(SlotKey(" UlfInParty"), true);
        player.LoadScene("Main Menu");
        const PrefStore::Values before = SavedGames();

        player.LoadScene(lesson);
        BeginBattle(player);
        const UnitList party = UnitControl::GetAllUnitsOfFaction(0);
        // Head count and level must hold despite the party and the two flags just written to slot
        // 2.
        EXPECT_EQ(party.size(), heroes);
        for (const Ref<UnitQN> hero : party) EXPECT_EQ(hero->levelNum, 1);
        EXPECT_TRUE(PlayBattle(player).won);
        for (const char* button : {"Search Area", "Leave", "Leave Items"}) ClickControl(player, button);
        ASSERT_TRUE(player.WaitUntil([] { return Scenes::ActiveName() == "Main Menu"; }));

        EXPECT_EQ(SavedGames(), before);
        EXPECT_EQ(player.Faults(), 0);
    }
}

} // namespace
} // namespace sixfold

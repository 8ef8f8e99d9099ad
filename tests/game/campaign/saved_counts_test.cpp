// Counts, indices and lengths in a save that no game could have written: each is told to the player and sizes nothing.
#include "engine/core/lists.h"
#include "engine/prefs/prefs.h"
#include "game/battle/global_stats_qn.h"
#include "game/campaign/slot_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/inventory/item_keys.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/unit_qn.h"
#include "playtest/controls.h"
#include "support/battle_fixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <utility>

namespace sixfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using SavedCountsTest = EngineTest;

// Seven is the nearest count refused here, one above the six that the next test loads whole, and
// -1 covers the other side. PlayerUnit0 holds a usable 4, yet the list must come back empty: a bad
// count discards the list rather than being cut to size.
TEST_F(SavedCountsTest, APartyListLongerThanAPartyOrNegativeIsLeftOutAndTold) {
    for (const int count : {7, 5'000'000, INT_MAX, -1}) {
        SCOPED_TRACE(count);
        GlobalStatsQN::ResetAll();
        Prefs().SetInt("PlayerUnitCount", count);
        Prefs().SetInt("PlayerUnit0", 4);
        GlobalStatsQN::LoadData();
        EXPECT_THAT(GlobalStatsQN::playerUnitIDList, IsEmpty());
        // ElementsAre with a single matcher also fails on a second notice, so one load may
        // complain just once about the count.
        EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr("\"PlayerUnitCount\" holds " + std::to_string(count))));
        Restart(); // Each damaged key is told once in a run.
    }
}

TEST_F(SavedCountsTest, AWholePartyListLoadsAsSavedWithoutANotice) {
    GlobalStatsQN::ResetAll();
    Prefs().SetInt("PlayerUnitCount", 6);
    // The saved values 10 to 15 differ from their indices 0 to 5, so a loader that mixed up the
    // two, or lost the order, would fail below.
    for (int i = 0; i < 6; ++i) Prefs().SetInt("PlayerUnit" + std::to_string(i), 10 + i);
    GlobalStatsQN::LoadData();
    EXPECT_THAT(GlobalStatsQN::playerUnitIDList, ElementsAre(10, 11, 12, 13, 14, 15));
    EXPECT_THAT(TakeSaveNotices(), IsEmpty());
}

TEST_F(SavedCountsTest, ABackpackThatNoHeroCouldCarryReadsAsEmptyAndIsTold) {
    const HeroItemKeys stores[] = {HeroItemKeys::InActiveSlot(1), HeroItemKeys::InShopStore(2)};
    for (const HeroItemKeys& keys : stores) {
        for (const int count : {1001, INT_MAX, -5}) {
            SCOPED_TRACE(keys.Quantity() + " " + std::to_string(count));
            Prefs().SetInt(keys.Quantity(), count);
            EXPECT_EQ(keys.SavedQuantity(), 0);
            EXPECT_THAT(TakeSaveNotices(), ElementsAre(HasSubstr(std::to_string(count))));
            Restart();
        }
        // The same key now holds a plausible 20, which must come back unchanged and without a
        // notice: the value is refused, not the key.
        Prefs().SetInt(keys.Quantity(), 20);
        EXPECT_EQ(keys.SavedQuantity(), 20);
        EXPECT_THAT(TakeSaveNotices(), IsEmpty());
    }
}

class SavedBattleCountsTest : public BattleTest {
protected:
    // The notice is looked for as text on the screen, so the screens must be asked for before a
    // test body starts its battle.
    SavedBattleCountsTest() { withScreens = true; }
};

TEST_F(SavedBattleCountsTest, AnEffectCountPastWhatAUnitCarriesIsToldAndNoneOfItComesBack) {
    AddContent("ability Rot: {ID: 900, like: Curse, effects: [HPDamage 1 flat for 9]}");
    Restart();
    const std::string scene = LoadLevel(R"(
        board: {map: "P # a"}
        units: {a: Post})");
    BeginFight();
    UnitAt(2, 0)->ApplyAbility(AbilityManagerQN::GetUnitAbility(900));
    EndTurn();
    // The saved keys number a tile by its place in GetAllTiles, so the index of (2, 0) is looked
    // up there and not worked out from the coordinates.
    const int tile = IndexOf(GridManager::GetAllTiles(), At(2, 0));
    const std::string key = SlotKey(fmt::format(" Tile {} Unit Active Ability Effect Count", tile));
    // Proves that the key is spelled as the game spells it and that the effect was really saved.
    // Otherwise the damage would go to a key that nothing reads.
    ASSERT_EQ(FilePrefs().GetInt(key), 1);
    FilePrefs().SetInt(key, INT_MAX);

    Restart(2);
    LoadScene(scene);
    BeginFight();
    // The game's own window has taken the notice to show it.
    EXPECT_TRUE(IsTextShown(key + "\" holds 2147483647"));
    EXPECT_THAT(UnitAt(2, 0)->activeUnitAbilityEffectList, IsEmpty());
}

TEST_F(SavedBattleCountsTest, ABattleInProgressThatCannotBeReadIsToldAndSetAside) {
    const std::string scene = LoadLevel(R"(
        board: {map: "P # a"}
        units: {a: Post})");
    BeginFight();
    EndTurn();
    ASSERT_TRUE(IsBattleInProgress());
    // Both stores are copied while the battle is whole. Loading a damaged battle sets it aside, so
    // without these copies the second case would have no battle left to damage.
    const PrefStore slot = Prefs();
    const PrefStore snapshot = FilePrefs();

    // Builds a damage that overwrites the keys with the given ending. It walks a copy of the store
    // because it writes to the store as it goes. The suffix is held as a view, so it must outlive
    // the returned function, as a literal does.
    const auto setEvery = [](std::string_view suffix, PrefStore::Value value) {
        return [suffix, value] {
            const PrefStore before = FilePrefs();
            for (const auto& [key, old] : before.All()) {
                if (key.ends_with(suffix)) FilePrefs().Set(key, value);
            }
        };
    };
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"a count of tiles below none", [] { FilePrefs().SetInt(SlotKey(" Snapshot Tile Count"), -1); }},
        // The ally's side alone is a battle that goes on once the heroes have fallen; the enemy's alone is none.
        {"every unit on the enemy's side", setEvery(" Unit Faction ID", kEnemyFactionID)},
        {"a scene named in no text at all", [] { FilePrefs().SetString(SlotKey(" Snapshot Scene"), "\xff\xfe\xc3"); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        Prefs() = slot;
        FilePrefs() = snapshot;
        // The damage goes in after the stores are put back and before the restart, so the new run
        // meets it when it loads the scene.
        damage();
        Restart(2);
        LoadScene(scene);
        Run(1);
        EXPECT_TRUE(IsTextShown("the battle in progress could not be read"));
        EXPECT_FALSE(IsBattleInProgress());
        Restart(); // The next start tells again.
    }
}

} // namespace
} // namespace sixfold

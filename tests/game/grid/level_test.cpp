/*
 * Writes small levels as rows of signs plus a few keys, loads them, and checks what reaches the
 * units, the managers and the content check. Rows are listed from the top and a slash starts the
 * next one, so At(column, row) finds the object a sign stood for. AddLevel registers a level and
 * returns its name, which a scene load or another level's base can then use, while PlayLevel takes
 * the same rows and keys in one call.
 */
#include "engine/data/content_check.h"
#include "game/battle/ai_manager.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/faction_switcher.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/objective_manager.h"
#include "game/battle/patrol_manager.h"
#include "game/battle/unit_control.h"
#include "game/grid/board_test.h"
#include "game/grid/level_info.h"
#include "game/grid/prop_motion.h"
#include "game/units/unit_qn.h"

namespace sixfold {
namespace {

using LevelTest = BoardTest;

// Strength is compared between units instead of with fixed numbers: partyLevel 3 lifts the hero
// above 100 life, and strength 6 puts the Rook above the hero.
TEST_F(LevelTest, StrengthAndFieldsReachEveryUnitOfThatNameHoweverItArrives) {
    PlayLevel(TileType::Square, "a . b R",
              "partyLevel: 3, units: {b: {unit: Rook, strength: 6, set: {heroName: Grask}}},"
              "patrol: {members: [Rook], chance: 10, count: 1}");
    const Ref<UnitQN> placed = At(2, 0)->unit;
    EXPECT_GT(At(0, 0)->unit->fullHP, 100);
    EXPECT_GT(placed->fullHP, At(0, 0)->unit->fullHP);
    EXPECT_GT(placed->rangeDamageMin, At(0, 0)->unit->rangeDamageMin);
    EXPECT_EQ(placed->HP, placed->fullHP);

    // As a patrol or a saved battle makes it.
    const Ref<UnitQN> later = UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Rook"), At(3, 0), 1, 0);
    // This unit was made from the template and not from the rows, so equal life and the same hero
    // name show that the level's settings go by unit name.
    Step();
    EXPECT_EQ(later->fullHP, placed->fullHP);
    EXPECT_EQ(later->heroName, "Grask");

    // The new level gives no strength, and a Pawn copied from its template has 100 life, so
    // nothing of the earlier raise has stuck to it.
    PlayLevel(TileType::Square, "a . e");
    EXPECT_EQ(Instantiate(Templates::Find<UnitQN>("Units/Pawn"))->fullHP, 100);
}

TEST_F(LevelTest, MarksAreWiredToTheManagers) {
    // Places to look for below: b stands at 1,1, c at 2,2, the item at 3,0, the exit E at 4,0 and
    // the two R signs at 3,1 and 3,2.
    LoadScene(AddLevel(TileType::Square, "a L D 1 E/f b T R G/. e c R .",
                       "units: {b: {unit: Rook, joins: true}, c: {unit: Rook, alert: true}}, pickups: {1: Relic},"
                       "stance: Trigger, patrol: {members: [Rook], chance: 4, count: 2, firstRound: 5, faction: ally},"
                       "objective: {win: retrieveItem, item: 1, lose: keyUnitKilled, keyUnit: f}"));
    const ObjectiveManager& objective = *ObjectiveManager::instance;
    EXPECT_TRUE(objective.hasSpecialObjective);
    EXPECT_EQ(objective.exitTile, At(4, 0));
    EXPECT_EQ(objective.itemToRetrieve->collectibleName, At(3, 0)->collectible->collectibleName);
    EXPECT_EQ(objective.keyUnit->factionID, kAllyFactionID);
    EXPECT_EQ(FindFirst<FactionSwitcher>()->sideSwitchers, UnitList{At(1, 1)->unit});
    EXPECT_EQ(AIManager::GetAIStance(), AIStance::Trigger);
    EXPECT_TRUE(At(2, 2)->unit->triggered);

    const PatrolManager& patrol = *FindFirst<PatrolManager>();
    EXPECT_EQ(Places(patrol.entrySlots), "3,1 3,2");
    EXPECT_TRUE(patrol.doorAnimation && patrol.delayArrival && !patrol.newPatrolMethod);
    // Rounds count from one in the level and from zero in the manager, so firstRound 5 becomes 4.
    EXPECT_EQ(patrol.arrivalTurn, 4);
    EXPECT_EQ(patrol.patrolFactionID, kAllyFactionID);
}

TEST_F(LevelTest, APulledLeverSinksTheDoorAndOpensItsTile) {
    PlayLevel(TileType::Square, "a L D e");
    const Ref<Object> leaf = FindObject("DoorMotion")->Get<PropMotion>()->parts.at(0);
    // The shut door at 2,0 blocks the line between its two sides and also gives cover to the
    // lever's tile. Both effects must be gone once it has opened.
    EXPECT_FALSE(GridManager::IsInLOS(At(3, 0), At(1, 0)));
    EXPECT_TRUE(At(1, 0)->GotCover());

    // The lever is at 1,0, so the hero must have arrived there before CheckLeverStatus looks.
    // Run(3) then gives the leaf time to sink.
    UnitAt(0, 0)->Move(At(1, 0), false);
    RunUntilIdle();
    FindFirst<LeverManager>()->CheckLeverStatus();
    Run(3);
    EXPECT_TRUE(At(2, 0)->walkable);
    EXPECT_NEAR(leaf->Position().y, -1, 1e-3);
    EXPECT_TRUE(GridManager::IsInLOS(At(3, 0), At(1, 0)));
    EXPECT_FALSE(At(1, 0)->GotCover());
}

TEST_F(LevelTest, ALevelCanBeOneRowOnTopOfAnother) {
    const std::string first = AddLevel(TileType::Hex, "a e g", "title: Ford, partyLevel: 2");
    // Keys of the variant win over those of its base and the rest is inherited: the title stays
    // Ford, partyLevel 9 replaces 2, e becomes a Rook and none takes g off the map.
    AddContent("level Variant: {base: " + first + ", partyLevel: 9, units: {e: Rook, g: none}}");
    LoadScene("Variant");
    EXPECT_EQ(LevelInfo::instance->title, "Ford");
    EXPECT_EQ(LevelInfo::instance->strength, 9);
    EXPECT_EQ(At(1, 0)->unit->unitName, "Rook");
    EXPECT_FALSE(At(2, 0)->unit);
}

TEST_F(LevelTest, TheCheckNamesEachMistake) {
    struct Case {
        const char* rows;
        const char* keys;
        const char* boardKeys;
        // Part of the expected message, without the level's name, since that is chosen by
        // AddLevel.
        const char* complaint;
    };
    // Being cut off is a matter of walking: a half wall east of 2,0 is enough to part the enemy at
    // 3,0 from the heroes. In the third row the lever stands behind its own door, where the hero
    // cannot get at it.
    const Case cases[] = {
        {"a ~ e", "", "", "Tile 2,0 is cut off from the heroes"},
        {"a . . e", "", "walls: {half: [2 0 E]}", "Tile 3,0 is cut off from the heroes"},
        {"a D L e", "", "", "the door has no lever on the heroes' side"},
        {"a D e", "", "", "a door and a lever go together"},
        {". . e", "", "", "the map has no place for the heroes"},
        {"a X e", "", "", "'X' in column 1 of row 0: no such sign"},
        {"a ~e", "", "", "nothing can stand there"},
        {"a b e", "", "", "'b' is neither a unit nor a pick-up"},
        {"a e", "units: {c: Rook}", "", "'c' is not on the map"},
        {"a e", "units: {e: Bishop}", "", "there is no unit 'Bishop'"},
        {"a e", "units: {e: {set: {luck: 3}}}", "", "luck"},
        {"a e", "units: {a: {strength: 2}, e: {strength: 3}}", "", "all units of one name have the same strength"},
        {"a e e", "objective: {win: killSpecificEnemy, target: e}", "", "'e' must be on the map exactly once"},
        {"a e", "patrol: {members: [Rook], chance: 1, count: 1}", "", "a patrol needs an 'R'"},
        {"a e", "", "walls: {full: [0 0 NE]}", "these tiles have no side 'NE'"},
        {"a e", "", "walls: {full: [0 0 W]}", "no tile behind it"},
        {"a e", "weather: rain", "", "weather"},
    };
    for (const Case& test : cases) AddLevel(TileType::Square, test.rows, test.keys, test.boardKeys);
    const std::string sound = AddLevel(TileType::Square, "a L D e");

    const std::vector<std::string> problems = CheckContent();
    const auto mentions = [&problems](std::string_view text) {
        return std::ranges::any_of(problems, [text](auto& line) { return line.find(text) != std::string::npos; });
    };
    for (const Case& test : cases) EXPECT_TRUE(mentions(test.complaint)) << test.complaint;
    // The level's name in front ties these texts to the one correct level. Its enemy stands behind
    // a door, so a door with a lever within reach must count as a way through.
    for (const char* line : {": Tile", ": the door", ": the map"}) EXPECT_FALSE(mentions(sound + line));
}

} // namespace
} // namespace sixfold

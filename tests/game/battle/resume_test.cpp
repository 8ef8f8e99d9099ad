/*
 * Checks that a battle continued from its snapshot is the battle that was left. A test plays some
 * turns, describes the battle as text, restarts, loads the same scene, begins the fight again and
 * compares the two descriptions. Board() gives a readable picture of units and ground, while
 * DigestBattle() lists the battle field by field under keys that can be compared one by one. Two
 * stores take part, Prefs() and FilePrefs(); tests that go back to an earlier moment copy and put
 * back both together. Random::Seed() is used where play goes on after the continue, since
 * otherwise luck alone would make the two battles differ.
 */
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/core/scenes.h"
#include "engine/prefs/prefs.h"
#include "engine/widgets/label.h"
#include "game/battle/collectible_qn.h"
#include "game/battle/game_control_qn.h"
#include "game/battle/global_stats_qn.h"
#include "game/battle/lever_manager.h"
#include "game/battle/patrol_manager.h"
#include "game/battle/standstill.h"
#include "game/battle/unit_control.h"
#include "game/battle_ui/widgets/ui_widgets_perk_menu.h"
#include "game/campaign/in_game_save_manager.h"
#include "game/campaign/slot_keys.h"
#include "game/frontend/option_keys.h"
#include "game/grid/grid_manager.h"
#include "game/grid/tile.h"
#include "game/units/ability_manager_qn.h"
#include "game/units/perk_manager_qn.h"
#include "game/units/unit_battle_state.h"
#include "game/units/unit_qn.h"
#include "support/battle_fixture.h"

#include <fmt/format.h>

#include <map>

namespace sixfold {
namespace {

class ResumeTest : public BattleTest {
protected:
    // Asked for in the constructor, so that it holds before a test loads its first level.
    ResumeTest() { withScreens = true; }

    void Start(std::string_view level) {
        // The scene's name is kept because QuitAndContinue() has to load the very same scene after
        // the restart.
        scene_ = LoadLevel(level);
        BeginFight();
    }

    /// `beforeTheFight` runs once the scene is loaded, before the saved battle is rebuilt.
    void QuitAndContinue(const std::function<void()>& beforeTheFight = [] {}) {
        // The description to compare with must be taken before this call, as the units and tiles
        // of the old battle do not outlast it. Hooks on turns belong in `beforeTheFight`: by then
        // GameControlQN::instance is that of the new scene, and the first turn has not opened yet.
        Restart(2);
        LoadScene(scene_);
        beforeTheFight();
        BeginFight();
    }

    /// A line for each unit, with all that a player could tell apart.
    static std::string Board() {
        std::string text = fmt::format("round {}\n", GameControlQN::roundCounter);
        // Going by tile rather than by unit list gives both battles the same order, since a
        // continue does not keep the order in which units came onto the board.
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
            text += Ground(*tile);
            const Ref<UnitQN> unit = tile->unit;
            if (!unit) continue;
            text += fmt::format(
                "{},{} {} '{}' #{} level {} side {} life {}/{} points {}/{} costs {} {} damage {} {} armour {} stun {}",
                tile->column, tile->row, unit->unitName, unit->heroName, unit->unitNum, unit->levelNum, unit->factionID,
                unit->HP, unit->GetFullHP(), unit->AP, unit->GetFullAP(), unit->GetAPCostAttack(),
                unit->GetAPCostMove(), unit->GetMeleeDamageMax(), unit->GetRangeDamageMax(), unit->GetDmgReduc(),
                unit->stun);
            for (const AbilityPtr& ability : unit->unitAbilityList)
                text += fmt::format(" cooldown {}", ability->cooldown);
            std::vector<std::string> effects;
            for (const AbilityPtr& effect : unit->activeUnitAbilityEffectList) effects.push_back(effect->name);
            // The order in which effects were laid on a unit is not compared, only which there
            // are. Duplicates stay, so two doses of one effect appear as its name twice.
            std::ranges::sort(effects);
            text += fmt::format(" under {}\n", fmt::join(effects, ", "));
        }
        return text;
    }

    /// What lies on the tile and what it does to whoever stands there; nothing for bare ground.
    static std::string Ground(const Tile& tile) {
        // Both tests are needed: an effect may lie on a tile without changing its modifiers, and
        // modifiers left behind after their effect has gone must still show up as a difference.
        if (tile.activeUnitAbilityEffectList.empty() && !tile.HasModifiers()) return "";
        std::string text = fmt::format("{},{} ground life {} damage {} hit {}", tile.column, tile.row,
                                       tile.HPGainModifier, tile.damageModifier, tile.attackModifier);
        for (const AbilityPtr& effect : tile.activeUnitAbilityEffectList) {
            text += fmt::format(" {} next {}", effect->name, effect->countTillNextTurn);
            for (const EffectAttr& attribute : effect->effectAttrs)
                text += fmt::format(" {} for {}", attribute.value, attribute.duration);
        }
        return text + "\n";
    }

    /// One value of a unit's record as text; what it points at by name or place.
    template <class Value> static std::string Text(const Value& value) {
        // The branches go by the static type of the field. Enums come first and are written as
        // numbers, because fmt does not format a plain enum class by itself.
        if constexpr (std::is_enum_v<Value>) {
            return std::to_string(static_cast<int>(value));
        } else if constexpr (std::is_arithmetic_v<Value> || std::is_same_v<Value, std::string>) {
            return fmt::format("{}", value);
        } else if constexpr (std::is_same_v<Value, Ref<Tile>>) {
            // Tiles, units and abilities are rebuilt by a continue, so their addresses differ even
            // when all is well. They are therefore compared by place or name, and an empty
            // reference reads "none".
            return value ? fmt::format("{},{}", value->column, value->row) : "none";
        } else if constexpr (std::is_same_v<Value, Ref<UnitQN>>) {
            return value ? value->unitName : "none";
        } else if constexpr (std::is_same_v<Value, AbilityPtr>) {
            return value ? value->name : "none";
        } else if constexpr (std::is_same_v<Value, std::vector<AbilityPtr>>) {
            std::vector<std::string> abilities;
            for (const AbilityPtr& ability : value) {
                std::string text = fmt::format("{} cooldown {} used {} next {}", ability->name, ability->cooldown,
                                               ability->useCount, ability->countTillNextTurn);
                for (const EffectAttr& attribute : ability->effectAttrs)
                    text += fmt::format(" {}..{} for {}", attribute.value, attribute.valueAlt, attribute.duration);
                abilities.push_back(text);
            }
            // Sorted by the whole text, so that a different order of the same abilities does not
            // count as a difference.
            std::ranges::sort(abilities);
            return fmt::format("[{}]", fmt::join(abilities, "; "));
        } else if constexpr (std::is_same_v<Value, std::vector<int>> ||
                             std::is_same_v<Value, std::vector<std::string>>) {
            return fmt::format("[{}]", fmt::join(value, " "));
        } else {
            // The fallback for other containers compares only their size, not their contents. A
            // field of a new type without size() will not compile here and needs a branch of its
            // own.
            return fmt::format("{} of them", value.size());
        }
    }

    static Routine DigestNextFrame(std::vector<std::map<std::string, std::string>>& digests, int turn) {
        // The coroutine keeps a reference to the vector, not to an element, so the vector may grow
        // while it waits; it must still be alive one frame later. The entry for `turn` has to
        // exist by then, or at() throws.
        co_await NextFrame();
        digests.at(turn) = DigestBattle();
    }

    /// What the rules count beside the units: the sides in their order, the patrols still to come, the gold and
    /// the objective's item, and the door.
    static std::string RulesCounters() {
        const GameControlQN& control = *GameControlQN::instance;
        std::string text;
        // The sides are written in list order on purpose: a continue that brought them back in
        // another order would hand the turns out differently.
        for (const auto& faction : UnitControl::instance->allFactionList)
            text += fmt::format("side {} beaten {} ", faction->factionID, faction->defeated);
        // A level without patrols has no such part in its text. A missing lever manager below
        // reads as a door that is not open.
        if (const Ref<PatrolManager> patrols = control.patrolManager) {
            text += fmt::format("patrols {} in {} held {} ", patrols->maxPatrolsToAppear, patrols->arrivalTurn,
                                patrols->delayArrival);
        }
        return text + fmt::format("gold {} item {} door {}", control.goldCollectedInPlay, control.objectiveItemPickedUp,
                                  control.leverManager && control.leverManager->doorOpened);
    }

    /// The whole battle, field by field: the counters of the rules, the ground and every unit's record.
    using Digest = std::map<std::string, std::string>;
    // Keys begin with the place, followed by a space, and end with the field after the last space.
    // For a field named HP of an archer in column 8, row 1, the key is "8,1 Sparring Archer HP".
    // The comparison in EveryContinueIsTheBattleThatWasLeft cuts keys at those two spaces, so
    // names with spaces in between do no harm, but a field name must not contain one.
    static Digest DigestBattle() {
        const Standstill& standstill = GameControlQN::instance->standstill;
        Digest digest{{"turns", fmt::format("round {} turn {} step {}", GameControlQN::roundCounter,
                                            GameControlQN::turnID, GameControlQN::turnIDLoop)},
                      {"standstill", fmt::format("{} quiet {}", standstill.IsWatching(), standstill.QuietRounds())},
                      {"rules", RulesCounters()}};
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
            const std::string place = fmt::format("{},{}", tile->column, tile->row);
            // These three entries are made for each tile, occupied or not. So a unit that is there
            // in only one of two battles shows up as a changed "unit" entry.
            digest[place + " ground"] = Ground(*tile);
            digest[place + " pick-up"] = tile->collectible ? tile->collectible->collectibleName : "";
            const Ref<UnitQN> unit = tile->unit;
            digest[place + " unit"] = unit ? unit->unitName : "";
            if (!unit) continue;
            // The visitor hands over each field with its own type, and Text() picks the matching
            // form. Fields listed in kRebuiltOnContinue are left out, so a field added to that
            // list is no longer compared by this digest.
            ForEachUnitField(static_cast<const UnitRecord&>(*unit), [&](std::string_view field, const auto& value) {
                const auto isRebuilt = [&](const auto& rebuilt) { return rebuilt.first == field; };
                if (std::ranges::none_of(kRebuiltOnContinue, isRebuilt))
                    digest[fmt::format("{} {} {}", place, unit->unitName, field)] = Text(value);
            });
        }
        return digest;
    }

private:
    std::string scene_;
};

TEST_F(ResumeTest, AContinuedBattleStandsAsTheNextRoundWouldHaveBegun) {
    Prefs().SetInt(options::kBattleModeKey, 1);
    partyLevel = 4;
    Start(R"(
        board:
          map: |
            P P . . . . a .
             P P . . h . . b
            P P r . . . c .
        units: {a: Orc Brute, b: Goblin Shaman, c: Sparring Archer, r: {unit: Town Guard, joins: true}}
        partyLevel: 4)");
    // Leaves traces that a snapshot could lose: an ability used by the enemy in column 6, an
    // effect on one hero and a wound of 7 on another.
    UnitAt(6, 0)->ActivateAbility(1);
    Hero(2)->ApplyAbility(AbilityManagerQN::GetUnitAbility(4));
    Hero(4)->HP -= 7;
    RunUntilIdle();

    // The second pass goes on from a battle that has itself been continued, so an error that needs
    // two continues to show is caught as well. Each pass also leaves a gap in the party, which
    // must not shift the numbers of the other heroes.
    for (const int fallen : {1, 3}) {
        Kill(Hero(fallen));
        Run(5);
        EndTurn();
        const std::string uninterrupted = Board();
        QuitAndContinue();
        EXPECT_EQ(Board(), uninterrupted);
        EXPECT_TRUE(GameControlQN::IsPlayerTurn());
    }
}

TEST_F(ResumeTest, AContinueGivesTheTurnToTheSideThatWasNextToMove) {
    Prefs().SetInt(options::kBattleModeKey, 1);
    Start(R"(
        board:
          map: |
            P . . . . . . . . b
            P . f . . . . . . a
        units: {a: Sparring Archer, b: Sparring Partner, f: {unit: Sparring Archer, faction: ally}})");
    // The game is killed as a turn opens, just after the side before was saved. From there on the battle that went on
    // and the one continued from the save play with the same luck.
    constexpr std::uint64_t kLuck = 7;
    // Counted down by one as each turn opens; the kill falls on the turn that brings it to 0.
    // After that it goes below 0 and the handler does nothing until a new number is set.
    int turnsToTheKill = 0;
    std::optional<std::pair<PrefStore, PrefStore>> storesAtTheKill;
    const auto killAtTheTurn = [&] {
        if (--turnsToTheKill != 0) return;
        // The stores are copied, not referred to, as the battle that goes on keeps writing to
        // them. The seed is set at the same moment, so both battles draw the same luck from here.
        storesAtTheKill.emplace(Prefs(), FilePrefs());
        Random::Seed(kLuck);
    };
    // Subscribed anew for every battle, because the controller it is tied to belongs to the scene
    // and is replaced by a continue.
    const auto watchTheTurns = [&] { GameControlQN::onNextTurnE.Subscribe(GameControlQN::instance, killAtTheTurn); };
    watchTheTurns();

    // Once the first computer side has moved, then once both have.
    for (const int sidesMoved : {1, 2}) {
        SCOPED_TRACE(sidesMoved);
        // With sidesMoved 1 the number is 2: the first turn to open is that of the first computer
        // side, the second opens once that side has moved. With 2 it is 3, and the third turn is
        // the player's in the next round.
        turnsToTheKill = sidesMoved + 1;
        EndTurn();
        ASSERT_TRUE(storesAtTheKill);
        const std::string uninterrupted = Board();

        // Both stores go back to the moment of the kill. The first turn that the continued battle
        // opens is then the one at which the other was killed, so a count of 1 makes the handler
        // set the same seed there.
        std::tie(Prefs(), FilePrefs()) = *std::exchange(storesAtTheKill, std::nullopt);
        turnsToTheKill = 1;
        QuitAndContinue(watchTheTurns);
        EXPECT_EQ(Board(), uninterrupted);
    }
}

TEST_F(ResumeTest, ASnapshotOfAnOlderGameGoesOnWithTheNextRound) {
    Start(R"(
        board: {map: "P . . f . . a"}
        units: {a: Sparring Archer, f: {unit: Sparring Archer, faction: ally}})");
    At(1, 0)->ApplyAbility(AbilityManagerQN::GetUnitAbility(38));
    int turns = 0;
    GameControlQN::onNextTurnE.Subscribe(GameControlQN::instance, [&] { ++turns; });
    // OnEndTurn() is called directly, because the test must stop in the middle of the round, when
    // the first computer side has moved and the second is about to.
    GameControlQN::OnEndTurn();
    ASSERT_TRUE(RunUntil([&] { return turns == 2; })) << "the second computer side's turn never comes";
    const int round = GameControlQN::roundCounter;
    std::string standing;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        if (tile->unit) standing += fmt::format("{},{} {}\n", tile->column, tile->row, tile->unit->unitName);
    }
    // An older game saved neither the turn nor the ground.
    std::vector<std::string> newer;
    // The keys are gathered first and deleted after the loop, so that the store does not change
    // while its entries are being walked through.
    for (const auto& [key, value] : FilePrefs().All()) {
        if (key.find(" Turn ") != std::string::npos || key.find(" Ground ") != std::string::npos ||
            key.ends_with(" Counter Attacks Left"))
            newer.push_back(key);
    }
    // If those keys were ever renamed, nothing would be deleted and the test would quietly check
    // an ordinary snapshot instead.
    ASSERT_FALSE(newer.empty());
    for (const std::string& key : newer) FilePrefs().DeleteKey(key);

    QuitAndContinue();
    // Without a saved turn the game cannot tell which side was next, so it begins the following
    // round with the player. Units keep their places, and the ground comes back bare because no
    // effects on it were saved.
    EXPECT_EQ(GameControlQN::roundCounter, round + 1);
    EXPECT_TRUE(GameControlQN::IsPlayerTurn());
    std::string continued;
    for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
        if (tile->unit) continued += fmt::format("{},{} {}\n", tile->column, tile->row, tile->unit->unitName);
        EXPECT_TRUE(tile->activeUnitAbilityEffectList.empty());
    }
    EXPECT_EQ(continued, standing);
}

TEST_F(ResumeTest, BurningAndHealingGroundBurnAndHealOnAsIfNothingHadHappened) {
    Start(R"(
        board: {map: "P P . . a"}
        units: {a: Post})");
    // Fire for two rounds under the first hero and in the open, healing for three under the wounded second.
    for (const int column : {0, 2}) At(column, 0)->ApplyAbility(AbilityManagerQN::GetUnitAbility(38));
    At(1, 0)->ApplyAbility(AbilityManagerQN::GetUnitAbility(49));
    // The wound leaves room for the healing, which could not be seen on a hero at full life.
    Hero(1)->HP -= 15;
    RunUntilIdle();

    // Four rounds outlast the longest effect, which runs for three, so the round in which each
    // effect ends is also compared. Every round starts from a battle already continued.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        EndTurn();
        const std::string uninterrupted = Board();
        QuitAndContinue();
        EXPECT_EQ(Board(), uninterrupted);
    }
    EXPECT_TRUE(At(1, 0)->activeUnitAbilityEffectList.empty()) << "all of it has run out in the end";
}

TEST_F(ResumeTest, AWatcherThatHasFiredStaysSpent) {
    Start(R"(
        board: {map: "P . . . a . b"}
        units: {a: {unit: Post, set: {overwatching: true}}, b: {unit: Sparring Archer, set: {overwatching: true}}})");
    // Both watchers are armed by the level. Only the one in column 4 is spent, so a restore that
    // merely loaded the level again, or disarmed everyone, would fail one of the two checks.
    UnitAt(4, 0)->overwatching = false;
    EndTurn();
    QuitAndContinue();
    EXPECT_FALSE(UnitAt(4, 0)->overwatching);
    EXPECT_TRUE(UnitAt(6, 0)->overwatching);

    // A snapshot from before watchers were kept leaves each as the level arms it.
    const PrefStore::Values saved = FilePrefs().All();
    // The loop runs over a copy, since keys are deleted from the store inside it.
    for (const auto& [key, value] : saved) {
        if (key.ends_with(" Unit Overwatching")) FilePrefs().DeleteKey(key);
    }
    QuitAndContinue();
    EXPECT_TRUE(UnitAt(4, 0)->overwatching);
}

TEST_F(ResumeTest, AMarkWithoutASnapshotOfThisBattleBeginsItAfresh) {
    // Loaded only to learn its name and have its scene at hand. Its enemy stands in column 3,
    // while that of the battle begun next stands in column 2, which is how the last checks tell
    // the two apart.
    const std::string other = LoadLevel(R"(
        board: {map: "P . . a"}
        units: {a: Sparring Partner})");
    Start(R"(
        board: {map: "P # a"}
        units: {a: Post})");
    const std::string level = Scenes::ActiveName();
    // Two rounds are played so that the counter is past 1; a battle that begins afresh can then be
    // recognised by its counter of 1.
    EndTurn();
    EndTurn();
    ASSERT_TRUE(IsBattleInProgress());
    const PrefStore::Values snapshot = FilePrefs().All();
    // Finds the saved unit called Post and returns the key of another of its fields, by swapping
    // the ending " Unit Name" for the given one. It gives an empty string if there is no such
    // unit.
    const auto onThePost = [](std::string_view suffix) {
        for (const auto& [key, value] : FilePrefs().All()) {
            if (key.ends_with(" Unit Name") && value == PrefStore::Value(std::string("Post")))
                return key.substr(0, key.size() - std::string_view(" Unit Name").size()) + std::string(suffix);
        }
        return std::string();
    };

    struct Damage {
        std::string_view what;
        std::string scene;
        std::function<void()> write;
    };
    // The first two rows load a scene that the snapshot does not belong to. The last two load the
    // right scene, but with one entry about the Post made impossible.
    const Damage damages[] = {
        {"a snapshot of another battle", other, [] {}},
        {"no snapshot at all", other, [] { FilePrefs().DeleteKeysStartingWith("Slot "); }},
        {"a unit that nothing makes", level, [&] { FilePrefs().SetString(onThePost(" Unit Name"), "../x"); }},
        {"two units in one hero's place", level, [&] { FilePrefs().SetInt(onThePost(" Unit Num"), 0); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Restart(2);
        // As the slot screen finds the party again.
        GlobalStatsQN::SetPlayerUnitList({Templates::Find<UnitQN>("Units/" + Prefs().GetString(HeroKey(0, " Class")))});
        // The whole snapshot is written back before each damage, so that the rows do not add up.
        // The mark is set last and in the ordinary store, and the scene is loaded only after that,
        // because loading is when the mark is judged.
        for (const auto& [key, value] : snapshot) FilePrefs().Set(key, value);
        damage.write();
        Prefs().SetInt(SlotKey(" Is Battle in Progress"), 1);
        LoadScene(damage.scene);
        // Refusing the snapshot must also clear the mark, and both have to be settled before the
        // fight begins.
        EXPECT_FALSE(IsBattleInProgress());
        EXPECT_FALSE(GameControlQN::IsResumingBattle());
        BeginFight();
        EXPECT_EQ(UnitAt(damage.scene == other ? 3 : 2, 0)->unitName,
                  damage.scene == other ? "Sparring Partner" : "Post");
        EXPECT_EQ(Hero(0)->occupiedTile, At(0, 0));
        EXPECT_EQ(GameControlQN::roundCounter, 1);
    }
}

TEST_F(ResumeTest, SpellsOnTheMindLastTheirTimeAndCostAHeroNothing) {
    // Content is added before Restart(), so that the game starts with the new ability known. Its
    // two effects end at different times: the armour after one round, the change of side after
    // three.
    AddContent("ability Charm: {ID: 900, like: Mind, effects: [DamageReduction 5 for 1, ChangeTargetFaction for 3]}");
    Restart();
    options::kDifficulty.Set(0.25F, "Easy");
    partyLevel = 4;
    Start(R"(
        board: {map: "P P # a # b"}
        units: {a: {unit: Post, set: {isFearless: false}}, b: Post})");
    const auto charm = [](Ref<UnitQN> unit, int side) {
        const AbilityPtr spell = AbilityManagerQN::GetUnitAbility(900);
        // effectAttrs[1] is the second effect, ChangeTargetFaction, and its valueAlt names the
        // side that the unit goes over to. The courage is lowered for the spell to take hold, and
        // the assertion stops the lambda if it did not.
        spell->effectAttrs[1].valueAlt = static_cast<float>(side);
        unit->courage = 0.1F;
        unit->ApplyAbility(spell);
        ASSERT_EQ(unit->factionID, side);
    };
    const Ref<Tile> heroTile = Hero(1)->occupiedTile;
    // Kept as plain numbers, because the tile itself does not outlast the restart. The other
    // values are taken before the spells, so they are those of an unchanged unit.
    const std::pair heroPlace{heroTile->column, heroTile->row};
    const int heroLife = Hero(1)->GetFullHP();
    const int armour = UnitAt(3, 0)->GetDmgReduc();
    const int enemyLife = UnitAt(3, 0)->fullHP;
    Hero(0)->HP = Hero(0)->fullHP = 1000;
    charm(Hero(1), kEnemyFactionID);
    charm(UnitAt(3, 0), kHeroFactionID);
    // After two rounds the armour for one round has run out, while the change of side for three
    // still holds. The snapshot therefore has to carry a spell that is half over.
    EndTurn();
    EndTurn();

    QuitAndContinue();
    const Ref<UnitQN> hero = UnitAt(heroPlace.first, heroPlace.second);
    // While charmed the hero stood on the enemy's side, but must come back as the same member of
    // the party and not as a new enemy.
    EXPECT_EQ(hero, Hero(1));
    EXPECT_EQ(hero->GetFullHP(), heroLife);
    EXPECT_EQ(UnitAt(3, 0)->fullHP, enemyLife);
    EXPECT_EQ(UnitAt(3, 0)->GetDmgReduc(), armour) << "the part that had worn off stays off";
    // Two more rounds make four since the spells were cast, which is past their three, so both
    // units must be back on their own sides.
    EndTurn();
    EndTurn();
    EXPECT_EQ(hero->factionID, kHeroFactionID);
    EXPECT_EQ(UnitAt(3, 0)->factionID, kEnemyFactionID);
}

// A unit that changes sides keeps the level it has fought at, and one placed during the battle keeps the newcomers'.
TEST_F(ResumeTest, EveryUnitComesBackAtItsLevel) {
    partyLevel = 4;
    Start(R"(
        board: {map: "P . a . . b . ."}
        units: {a: Post, b: Post}
        partyLevel: 4)");
    ASSERT_EQ(UnitAt(2, 0)->levelNum, 4);
    UnitControl::ChangeUnitFaction(UnitAt(2, 0), kHeroFactionID);
    // This unit arrives at level 1, although the level and the party are at 4. Restoring everybody
    // at the level of the battle would therefore be wrong for it.
    ASSERT_TRUE(UnitControl::InsertUnit(Templates::Find<UnitQN>("Units/Post"), At(7, 0), kEnemyFactionID, 0));
    const auto levels = [] {
        std::string text;
        for (const Ref<Tile> tile : GridManager::GetAllTiles()) {
            if (const Ref<UnitQN> unit = tile->unit)
                text += fmt::format("{},{} level {} of side {}\n", tile->column, tile->row, unit->levelNum,
                                    unit->factionID);
        }
        return text;
    };
    EndTurn();
    const std::string uninterrupted = levels();
    // Both facts are checked in the battle that went on, as comparing the two texts alone would
    // also pass if they were equally wrong.
    ASSERT_NE(uninterrupted.find("2,0 level 4 of side 0"), std::string::npos) << uninterrupted;
    ASSERT_NE(uninterrupted.find("7,0 level 1 of side 1"), std::string::npos) << uninterrupted;

    QuitAndContinue();
    EXPECT_EQ(levels(), uninterrupted);
}

TEST_F(ResumeTest, StackedEffectsAndALastStandComeBack) {
    AddContent("ability Rot: {ID: 900, like: Curse, effects: [HPDamage 1 flat for 9, DamageReduction -1 for 9]}");
    Restart();
    Start(R"(
        board: {map: "P # a"}
        units: {a: Ash Templar}
        stance: Trigger)");
    // A fifth of full life is what brings the templar to its last stand; the assertion on the text
    // below confirms that it came.
    UnitAt(2, 0)->HP = UnitAt(2, 0)->fullHP / 5;
    // Two doses of the same ability must stay two separate effects. With the names sorted by
    // Board(), that reads "Last Stand, Rot, Rot".
    for (int dose = 0; dose < 2; ++dose) UnitAt(2, 0)->ApplyAbility(AbilityManagerQN::GetUnitAbility(900));
    EndTurn();
    const std::string uninterrupted = Board();
    ASSERT_NE(uninterrupted.find("Last Stand, Rot, Rot"), std::string::npos) << uninterrupted;

    QuitAndContinue();
    EXPECT_EQ(Board(), uninterrupted);
}

TEST_F(ResumeTest, APerkComesBackUnpaidAndUnannounced) {
    Start(R"(
        board: {map: "P # a"}
        units: {a: Post})");
    UIWidgetsPerkMenu::instance->Show();
    UIWidgetsPerkMenu::instance->OnUnlockPerkButton();
    // Read after the purchase, so that a continue which charged for the perk again, or gave the
    // points back, would show.
    const int points = PerkManagerQN::GetPoint();
    EndTurn();
    const std::string uninterrupted = Board();

    QuitAndContinue();
    EXPECT_EQ(Board(), uninterrupted);
    EXPECT_TRUE(PerkManagerQN::GetAllPerks()[0]->evoked);
    EXPECT_EQ(UIWidgetsPerkMenu::instance->lbPerkStatus->text, "Activated");
    EXPECT_EQ(PerkManagerQN::GetPoint(), points);
    EXPECT_EQ(PerkManagerQN::perkPoint, 0);

    // With the snapshot gone, the same steps begin the battle afresh. A perk bought during the
    // battle belongs to that battle, so it must not be unlocked here.
    InGameSaveManager::ClearBattleInProgressData();
    QuitAndContinue();
    EXPECT_FALSE(PerkManagerQN::GetAllPerks()[0]->unlocked);
}

TEST_F(ResumeTest, TheControllersOwnRestoreReadsTheOrdinaryStoreAndLeavesRoundAndLifeAlone) {
    partyLevel = 4;
    Start(R"(
        board: {map: "P . # a"}
        units: {a: Post})");
    // The first snapshot is made with the hero in column 1, with 5 life and a use count of 2, and
    // is copied to the ordinary store. The hero then goes back to column 0 and another round is
    // saved, so the two stores disagree. Finding the hero in column 1 below proves which of them
    // was read.
    Hero(0)->Move(At(1, 0), false);
    RunUntilIdle();
    Hero(0)->HP = 5;
    Hero(0)->unitAbilityList[0]->useCount = 2;
    EndTurn();
    for (const auto& [key, value] : FilePrefs().All()) Prefs().Set(key, value);
    Hero(0)->Move(At(0, 0), false);
    RunUntilIdle();
    EndTurn();

    // Called directly on the running battle, without a restart. The counter stays at 3 although
    // the copy is of round 2, and the count of 2 units shows that the old ones were replaced, not
    // joined.
    GameControlQN::instance->LoadBattleInProgress();
    Step(3);
    EXPECT_EQ(GameControlQN::roundCounter, 3);
    EXPECT_EQ(UnitControl::GetAllUnitCount(), 2);
    EXPECT_EQ(UnitAt(1, 0)->levelNum, 4);
    // The saved 5 is not applied, while the level and the use count are.
    EXPECT_GT(UnitAt(1, 0)->HP, 5);
    EXPECT_EQ(UnitAt(1, 0)->unitAbilityList[0]->useCount, 2);
}

// The rounds that the fight has stood still since the heroes fell are part of the battle, and so is the fallen party.
TEST_F(ResumeTest, AContinueNeitherStartsTheStandstillAnewNorRaisesTheFallen) {
    // The recruit stands between two trees and the enemy cannot get at it, so after the hero's
    // death nothing happens any more and the quiet rounds add up.
    constexpr std::string_view kWalledIn = R"(
        board: {map: "P . T r T . a"}
        units: {r: {unit: Post, joins: true}, a: Post})";
    Start(kWalledIn);
    const int fell = GameControlQN::roundCounter;
    Kill(Hero(0));
    // Continues after each round. If a continue reset the quiet rounds, the battle would go on
    // beyond the expected one; the limit of 10 and HasFailure() then keep the loop from running
    // without end.
    for (int round = 0; round < 10 && !GameControlQN::battleEnded && !HasFailure(); ++round) {
        EndTurn();
        if (!GameControlQN::battleEnded) QuitAndContinue();
    }
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameLost);
    EXPECT_EQ(GameControlQN::roundCounter, fell + Standstill::kQuietRoundsToLose);

    // With only an ally left the player has no turn, and the game is killed between two of the computer's.
    Start(R"(
        board: {map: "P . f . . . a"}
        units: {f: {unit: Post, faction: ally}, a: Post})");
    // Holds both stores as they were at the opening of every turn, so that the test can choose its
    // moment afterwards, when it knows where the battle ended.
    std::vector<std::pair<PrefStore, PrefStore>> turns;
    const auto keepEachTurn = [&] {
        GameControlQN::onNextTurnE.Subscribe(GameControlQN::instance,
                                             [&] { turns.emplace_back(Prefs(), FilePrefs()); });
    };
    keepEachTurn();
    Kill(Hero(0));
    // One call is enough to play to the end, because no player's turn comes up at which it would
    // stop.
    EndTurn();
    ASSERT_EQ(GameControlQN::GetGameState(), GameState::GameLost);
    const int lostIn = GameControlQN::roundCounter;
    ASSERT_GE(turns.size(), 4U);
    // The third entry from the end lies shortly before the loss, with rounds already counted as
    // quiet. The assertion above makes sure that there are enough turns for this.
    std::tie(Prefs(), FilePrefs()) = turns[turns.size() - 3];
    QuitAndContinue([] {
        EXPECT_TRUE(GameControlQN::IsResumingBattle()) << "the snapshot of a battle without its heroes is refused";
    });
    ASSERT_TRUE(RunUntil([] { return GameControlQN::battleEnded; }, 600));
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameLost);
    EXPECT_EQ(GameControlQN::roundCounter, lostIn);
    EXPECT_FALSE(At(0, 0)->unit) << "the hero has risen";
}

// The game is killed as each turn opens that follows a computer side's, just after that side was saved, and the
// battle is continued from there. To the end of that round, from which on both play with the same luck, it must stand
// as the battle that went on, field by field. A new round's upkeep hands its luck to the units in the order in which
// they came onto the board, which a continue does not keep; so the kills are made where a round goes on.
TEST_F(ResumeTest, EveryContinueIsTheBattleThatWasLeft) {
    // `setUp` runs after the battle has begun and before turns are recorded, so its changes have
    // to reach the continued battle through the snapshot alone.
    struct Battle {
        std::string_view what;
        std::string_view level;
        std::function<void()> setUp;
    };
    // Each has an ally, so that a computer side's turn is followed by another's within the round.
    const Battle battles[] = {
        {"an ally side", R"(
            board: {map: "P . f . . . . . . b\nP . . . . . . . . a"}
            units: {a: Sparring Archer, b: Sparring Partner, f: {unit: Sparring Archer, faction: ally}})",
         [] {}},
        {"lasting ground", R"(
            board: {map: "P P f . . . . a"}
            units: {a: Sparring Archer, f: {unit: Post, faction: ally}})",
         [] {
             At(1, 0)->ApplyAbility(AbilityManagerQN::GetUnitAbility(38));
             At(0, 0)->ApplyAbility(AbilityManagerQN::GetUnitAbility(49));
             Hero(0)->HP -= 15;
         }},
        {"an armed watcher", R"(
            board: {map: "P . . . . . . a . b\n. f . . . . . . . ."}
            units: {a: {unit: Sparring Archer, set: {overwatching: true}}, b: Sparring Partner,
                    f: {unit: Sparring Archer, faction: ally}})",
         [] {}},
        {"units placed during the battle, or turned", R"(
            board: {map: "P f . a . t . . . . R\n. . . . . . . . . . ."}
            units: {f: {unit: Sparring Archer, faction: ally}, a: Post, t: Post}
            patrol: {members: [Post], chance: 10, count: 3, firstRound: 2}
            partyLevel: 4)",
         [] { UnitControl::ChangeUnitFaction(UnitAt(5, 0), kHeroFactionID); }},
        {"after the heroes fell", R"(
            board: {map: "P . f . . . a . . b"}
            units: {f: {unit: Post, faction: ally}, a: Post, b: Post})",
         [] { Kill(Hero(0)); }},
    };
    constexpr std::uint64_t kLuck = 7;
    // Not every battle here comes to an end by itself, so recording stops after this many turns.
    constexpr int kMostTurns = 14;

    // Counts the turns from the first, and keeps the stores and the digest as each opens.
    struct Record {
        int turn = 0;
        bool lastWasComputers = false;
        int round = 0;
        std::vector<int> rounds;
        std::vector<std::optional<std::pair<PrefStore, PrefStore>>> kills;
        std::vector<Digest> digests;
    };
    // The handler writes through a reference, so the record has to live for as long as turns of
    // that battle open.
    const auto watch = [](Record& record) {
        GameControlQN::onNextTurnE.Subscribe(GameControlQN::instance, [&record] {
            record.kills.resize(record.turn + 1);
            record.digests.resize(record.turn + 1);
            record.rounds.push_back(GameControlQN::roundCounter);
            const bool roundGoesOn = std::exchange(record.round, GameControlQN::roundCounter) == record.round;
            if (record.lastWasComputers && roundGoesOn) record.kills[record.turn].emplace(Prefs(), FilePrefs());
            // Set last, so that at the next opening it tells about the side that has just moved.
            record.lastWasComputers = !GameControlQN::IsPlayerTurn();
            // Once every unit has seen the turn open, whenever it subscribed; nobody acts in that frame.
            GameControlQN::instance->StartRoutine(DigestNextFrame(record.digests, record.turn));
            // The seed depends on the number of the turn: turn 4 gets 7 + 4 = 11 in both battles,
            // however many turns were played before. The number goes up only here, after all
            // entries for this turn have been filed under it.
            Random::Seed(kLuck + static_cast<std::uint64_t>(record.turn++));
        });
    };
    // One EndTurn() can open several turns, so the count may pass the limit before the loop looks
    // at it again.
    const auto playOn = [this](const Record& record) {
        while (!GameControlQN::battleEnded && record.turn < kMostTurns) EndTurn();
    };

    for (const int battleMode : {0, 1}) {
        for (const Battle& battle : battles) {
            SCOPED_TRACE(fmt::format("{}, battle mode {}", battle.what, battleMode));
            Prefs().SetInt(options::kBattleModeKey, battleMode);
            Start(battle.level);
            battle.setUp();
            RunUntilIdle();
            Record uninterrupted;
            watch(uninterrupted);
            playOn(uninterrupted);
            const std::pair<PrefStore, PrefStore> atTheEnd{Prefs(), FilePrefs()};

            int continues = 0;
            for (int kill = 0; kill < Count(uninterrupted.kills); ++kill) {
                if (!uninterrupted.kills[kill]) continue;
                ++continues;
                std::tie(Prefs(), FilePrefs()) = *uninterrupted.kills[kill];
                // The continued battle counts on from the kill instead of from 0, so that the same
                // index means the same turn in both records. `rounds` is filled up to that index
                // because the handler appends to it.
                Record continued{.turn = kill, .round = uninterrupted.rounds[kill]};
                continued.rounds.resize(kill);
                QuitAndContinue([&] { watch(continued); });
                playOn(continued);
                // The first difference of each field, which is where its fault shows.
                std::map<std::string, std::string> differences;
                const int last = std::min(Count(continued.digests), Count(uninterrupted.digests));
                // Compares the turns that both records have, and only within the round of the
                // kill.
                for (int turn = kill; turn < last && uninterrupted.rounds[turn] == uninterrupted.rounds[kill]; ++turn) {
                    const Digest& was = uninterrupted.digests[turn];
                    const Digest& is = continued.digests[turn];
                    // Walking through the keys of the old digest is enough: an additional unit
                    // changes the "unit" entry of its tile, which exists in both.
                    for (const auto& [key, value] : was) {
                        // A unit that is not there differs in that, not in every one of its fields.
                        const std::string place = key.substr(0, key.find(' '));
                        const bool sameUnit =
                            is.contains(place + " unit") && is.at(place + " unit") == was.at(place + " unit");
                        const bool ofTheBattle = key == "turns" || key == "standstill" || key == "rules";
                        if (!sameUnit && !key.ends_with(" unit") && !ofTheBattle) continue;
                        const auto now = is.find(key);
                        const std::string after = now == is.end() ? "nothing" : now->second;
                        if (after == value) continue;
                        // For "turns", which has no space, rfind() gives npos; adding 1 wraps to 0
                        // and the whole key becomes the field.
                        const std::string field = key.substr(key.rfind(' ') + 1);
                        // try_emplace() does not overwrite, so the earliest turn stays.
                        differences.try_emplace(field,
                                                fmt::format("turn {}, {}: was {}, is {}", turn, key, value, after));
                    }
                }
                for (const auto& [field, where] : differences)
                    ADD_FAILURE() << field << " differs after a continue at turn " << kill << ", first at " << where;
            }
            // Without this, a battle that offers no moment to kill the game at would pass without
            // comparing anything.
            EXPECT_GE(continues, 2) << "too few computer turns to kill the game at";
            // Puts back the stores of the battle that was played through, so that the next one
            // does not start from the last kill.
            std::tie(Prefs(), FilePrefs()) = atTheEnd;
        }
    }
}

TEST_F(ResumeTest, TheAllyFightsOnAndHeldBackPatrolsKeepComing) {
    Start(R"(
        board: {map: "P f . a . . . . . . R\n. . . . . . . . . . ."}
        units: {f: {unit: Sparring Archer, faction: ally}, a: Post}
        patrol: {members: [Post], chance: 10, count: 9, firstRound: 3}
        rules: {turnMode: SingleUnitRealTime})");
    while (!At(10, 0)->unit && !HasFailure()) EndTurn();
    // The patrol's entry in column 10 is cleared again and again, as a unit standing there would
    // take the place of the next one.
    Kill(UnitAt(10, 0));
    for (int turn = 0; turn < 2; ++turn) EndTurn();
    if (At(10, 0)->unit) Kill(UnitAt(10, 0));
    EndTurn();

    QuitAndContinue();
    if (At(10, 0)->unit) Kill(UnitAt(10, 0));
    // Read after the continue, so the loss of life can only come from the battle that was
    // continued. The hero gets no orders, which leaves the fighting to the ally.
    const int life = UnitAt(3, 0)->HP;
    for (int turn = 0; turn < 4; ++turn) EndTurn();
    EXPECT_LT(UnitAt(3, 0)->HP, life);
    EXPECT_TRUE(At(10, 0)->unit);
}

// The continued battle is past its first round: the patrol comes in the round in which it would have come.
TEST_F(ResumeTest, APatrolComesInTheRoundItWouldHaveCome) {
    Start(R"(
        board: {map: "P . . a . . . . . . R"}
        units: {a: Post}
        patrol: {members: [Post], chance: 10, count: 1})");
    EndTurn();
    ASSERT_EQ(GameControlQN::roundCounter, 2);
    ASSERT_TRUE(At(10, 0)->unit) << "the patrol comes in the second round";
    Kill(At(10, 0)->unit);
    // Writes the level's one patrol back into the snapshot, so that the continued battle still has
    // one to bring.
    FilePrefs().SetInt(SlotKey(" Patrol Max To Appear"), 1);

    QuitAndContinue();
    EXPECT_EQ(GameControlQN::roundCounter, 2);
    EXPECT_TRUE(At(10, 0)->unit) << "the continued battle took its second round for its first";
}

TEST_F(ResumeTest, ACarriedItemAndAnOpenDoorSurvive) {
    Start(R"(
        board: {map: "E P L1 D a"}
        units: {a: Post}
        pickups: {1: Relic}
        objective: {win: retrieveItem, item: 1})");
    // Column 2 holds both the lever and the relic, so one step picks up the item and, when the
    // next round begins, opens the door in column 3.
    Hero(0)->Move(At(2, 0), false);
    RunUntilIdle();
    EndTurn();
    EndTurn();

    QuitAndContinue();
    EXPECT_TRUE(At(3, 0)->walkable);
    // Only the way to the exit is left. The win shows that the game still knows the relic to be in
    // the hero's hands.
    Hero(0)->Move(At(0, 0), false);
    RunUntilIdle();
    EndTurn();
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
}

TEST_F(ResumeTest, TheTargetToTurnIsFoundAgain) {
    Start(R"(
        board: {map: "P . t a"}
        units: {t: {unit: Post, set: {isFearless: false}}, a: Post}
        objective: {win: changeUnitFaction, target: t})");
    EndTurn();
    QuitAndContinue();
    // A target that was not found again might count as dead or already turned, so a whole round
    // has to pass without a result before the unit is turned.
    EndTurn();
    ASSERT_FALSE(GameControlQN::battleEnded);
    UnitControl::ChangeUnitFaction(UnitAt(2, 0), kHeroFactionID);
    EndTurn();
    EXPECT_EQ(GameControlQN::GetGameState(), GameState::GameWon);
}

} // namespace
} // namespace sixfold
